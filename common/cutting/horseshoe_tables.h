#pragma once
// The case tables of the horseshoe cut (tokens of circle_rows.h: corner k,
// kX + position in P for a hit, kOutlineCorner for Q1 or Q2). A lookup
// gives null when the table has no row for the corner classes.
#include <vector>

#include "cutting/circle_rows.h"

// Only the arc crosses. Corner classes as ascending index lists.
const CircleRow* ArcFourPointRow(const std::vector<int>& on, const std::vector<int>& inside);
const CircleRow* ArcFivePointRow(const std::vector<int>& on, const std::vector<int>& inside);
// `tableOne` is true when sub-case 1 (two inside the circle, two in the
// rectangle) applies: then only its table is read.
const CircleRow* ArcSixPointRow(const std::vector<int>& inside, const std::vector<int>& inRectangle, bool& tableOne);
const CircleRow* ArcSevenPointRow(const std::vector<int>& inside);
// One straight side crosses; two neighbouring corners in the rectangle.
const CircleRow* OneSideRow(const std::vector<int>& inRectangle);
// Two sides meeting at an outline corner inside the element; one corner in
// the rectangle.
const CircleRow* TwoSidesRow(const std::vector<int>& inRectangle);
// The arc and a wall; `singleCorner` allows the rows of one inside corner.
const CircleRow* ArcAndWallRow(const std::vector<int>& inside, bool singleCorner);
