#pragma once
// Triangles of a simple polygon whose corners may include points along its
// edges: ears are cut only at corners that turn the polygon's way, so no
// triangle has zero area and every triangle keeps the polygon's turning sense.
#include <array>
#include <functional>
#include <vector>

#include "foundation/mpoint3.h"

struct PolygonCorner {
    MPoint3 point;
    int id;
};

// Twice the signed area in the x-y plane.
double SignedArea2(const std::vector<PolygonCorner>& polygon);
// Triangles as indexes into the polygon, turning as `sense` (+1
// counter-clockwise, -1 clockwise) says; a polygon turning the other way,
// or without area, gives none.
// `allowed`, when given, refuses diagonals (a new edge from a to b) that
// should not be cut while another ear is left.
using DiagonalTest = std::function<bool(const MPoint3& a, const MPoint3& b)>;
// `hasArea` says the caller knows the polygon encloses an area (a corner
// lies clearly off the outline its other corners follow), so that a sliver
// narrower than the margin kept around an ear's edges is still cut.
std::vector<std::array<int, 3>> TriangulatePolygon(const std::vector<PolygonCorner>& polygon, double sense,
                                                   const DiagonalTest& allowed = nullptr, bool hasArea = false);
