#pragma once
// The case tables of the circle cuts (tokens of circle_rows.h).
#include "cutting/circle_rows.h"

struct CirclePointList;

// The row for a list and its corner classes (indexes ascending); null when
// no row applies. `on` and `inside` follow the classes of the list's size.
const CircleRow* QuadCircleRow(int listSize, const std::vector<int>& on, const std::vector<int>& inside);
const CircleRow* TriangleCircleRow(int listSize, const std::vector<int>& on, const std::vector<int>& inside);
