#pragma once
// Natural coordinates (xi, eta, zeta) of a global point in an eight-node brick:
// a multi-start Newton iteration on the trilinear map, with shortcuts for a
// point on a node, and start points on the face or edge that holds the point.
#include <array>

#include "kernel/kinematics.h"

namespace tirn {

// The corner coordinates of a brick by node position (x, y, z rows).
using BrickCorners = std::array<std::array<double, 8>, 3>;

enum class NaturalSearch {
    Found,         // the point is mapped and lies in the element
    NotConverged,  // no start led to a point inside the element
};

// Natural coordinates of (X, Y, Z) in the brick. The search works on the
// corners relative to the element's centre and size, so it behaves alike in
// any length unit and far from the origin. NotConverged when no start leads
// to a point inside the element within 1000 Newton iterations in all; `point`
// is then unspecified and the caller must not use it.
NaturalSearch CoordGlobToLocaTran(const BrickCorners& corners, double X, double Y, double Z, NaturalPoint& point);

// The first node position within 1e-13 of the point in every coordinate,
// with its natural corner in `point`; -1 (and `point` untouched) when none.
int Judge_PointOnElemNode(const BrickCorners& corners, double X, double Y, double Z, NaturalPoint& point);

// Where a point lies on the brick's boundary.
struct BoundaryLocation {
    int state = -1;  // -1 inside (not on the boundary), 1 on a face, 2 on an edge
    int face = -1;
    int edge = -1;
};
BoundaryLocation LocatePointOnBrickBoundary(const BrickCorners& corners, double X, double Y, double Z);

// Solves J delta = r for a 3 x 3 system by pivoting on the largest entry;
// false (and delta untouched) when the system is singular.
bool Solve3x3(const std::array<std::array<double, 3>, 3>& J, const std::array<double, 3>& r,
              std::array<double, 3>& delta);

}  // namespace tirn
