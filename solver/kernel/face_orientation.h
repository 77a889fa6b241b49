#pragma once
// Turns the normal of a loaded face into its element: a test point on the
// normal line at the element centre's distance must lie in the element.
#include <array>
#include <vector>

#include "kernel/element.h"
#include "kernel/node.h"

namespace tirn {

// Volume of the tetrahedron with apex p over the nodes at positions a, b, c.
double TetraVolume(const std::vector<Node>& nodes, const std::array<int, kMaxElementNodes>& nodeIds, const Point3& p,
                   int a, int b, int c);

// True when the point lies in the element or on its boundary (degenerate
// bricks included). The tolerance is relative to the element's volume.
bool PointInBrick(const std::vector<Node>& nodes, const std::vector<CElement>& elements, int elementIndex,
                  const Point3& point);

// Reverses `normal` unless it points into the element. For a quadrilateral
// face of a brick and a triangular face of a tetrahedron (distinct nodes at
// positions 0, 1, 2 and 4). The normal need not have unit length.
void OrientQuadFaceNormal(const std::vector<Node>& nodes, const std::vector<CElement>& elements, int elementIndex,
                          Point3& normal, const Point3& faceCentre);
void OrientTriangleFaceNormal(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                              int elementIndex, Point3& normal, const Point3& faceCentre);

}  // namespace tirn
