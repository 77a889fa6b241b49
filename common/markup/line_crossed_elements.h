#pragma once
// The elements of the current 2D data set that a straight segment crosses:
// what the line marks (the selection line, the region shapes' line) report
// as crossed.
#include <vector>

#include "foundation/mpoint3.h"

// Appends, in element order, the id of every element the segment crosses:
// in z = 0 for a 2D data set, in space for a 3D one. Nothing without a
// current data set.
void AppendElementsCrossedByLine(const MPoint3& first, const MPoint3& second, std::vector<int>& ids);
