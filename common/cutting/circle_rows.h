#pragma once
// One row of a circle cut's case table and how it is made: the crossing
// nodes Xk (by list position) first, in ascending position, then the
// triangles in order, then the inside ones.
#include <vector>

#include "foundation/mpoint3.h"

class CElement;
struct CirclePointList;
struct ElementCorners;
struct OutlineCutPass;

// A corner Ck is k, a crossing Xk is kX + k; an outline corner inside the
// element (made after the crossings) is kOutlineCorner.
constexpr int kX = 10;
constexpr int kOutlineCorner = 3 * kX;

struct CircleRow {
    std::vector<int> crossings;                  // list positions, ascending
    std::vector<std::vector<int>> pieces;        // three tokens each
    std::vector<int> inside;                     // piece indexes
};

// False when the list does not hold every corner once, or a crossing of
// the row does not stand at a position that holds a point of the circle.
bool RowFitsList(const CircleRow& row, const CirclePointList& list, int cornerCount);
void MakeCircleRow(const CircleRow& row, const CirclePointList& list, const ElementCorners& corners,
                   const CElement& element, OutlineCutPass& pass, const MPoint3* outlineCorner = nullptr);
