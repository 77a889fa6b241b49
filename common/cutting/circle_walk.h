#pragma once
// The walk of an element's boundary against a circle, shared by the circle
// test and cut of quadrilaterals and triangles: the corners in element
// order with the points where the circle meets an edge between them, and
// the flag of an edge lying inside the circle.
#include <vector>

#include "foundation/mpoint3.h"

struct ElementCorners;

struct CirclePointList {
    std::vector<MPoint3> points;
    std::vector<int> corner;  // the corner index at a position, -1 for a point of the circle
    bool insideFlag = false;
};

// For a cut, an edge with an end on the circle (within 1e-7) gets no point:
// read from either end it then agrees with its neighbour, and a chord from
// a node on the circle is never cut again.
CirclePointList WalkCircle(const ElementCorners& corners, const MPoint3& centre, double radius, bool forCut);
// Whether the circle can be cut by: a finite radius above 0 and a finite centre.
bool IsUsableCircle(const MPoint3& centre, double radius);
