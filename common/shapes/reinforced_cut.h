#pragma once
// The cut a reinforced shape starts when given a material: every element
// of the current 2D data set is cut along the outline, the tables rebuilt
// and renumbered, and the new ids of the inside elements handed back. Once
// per shape: while the element table is as the shape's cut left it, the
// ids of that cut come back and nothing is cut again.
#include <vector>

#include "cutting/cut_once.h"
#include "cutting/mesh_rebuild.h"

void CutCurrentDataSetOnce(CMarkCutRecord& record, const ElementCut& cut, std::vector<int>& ids);
