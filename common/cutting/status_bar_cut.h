#pragma once
// A mark's cut of the current data set, run once (see CMarkCutRecord) with
// its progress in the status bar: a large mesh takes a while, so the bar
// counts and Escape stops the pass. A stopped pass leaves the model as it
// was and is not remembered, so the next request cuts again.
#include <functional>
#include <vector>

#include "cutting/cut_once.h"
#include "cutting/mesh_rebuild.h"

// Runs the pass on the current data set, asking `progress` as it goes.
using ProgressedCut = std::function<void(std::vector<int>& ids, const CutProgress& progress)>;

void CutCurrentDataSetOnceShowingProgress(CMarkCutRecord& record, const ProgressedCut& cut, std::vector<int>& ids);
