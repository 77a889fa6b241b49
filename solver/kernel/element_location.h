#pragma once
// Points inside one element: natural coordinates of two points (the ends of a
// bolt piece), the matrix interpolating the element's nodal values at them,
// the forward map from natural to global coordinates.
#include <array>
#include <vector>

#include "kernel/element.h"
#include "kernel/kinematics.h"
#include "kernel/node.h"

namespace tirn {

// Rows (u_A, v_A[, w_A], u_B, v_B[, w_B]), columns the element's unknowns
// node-major (8 in two dimensions, 24 in three); unused entries are 0.
using PointInterpolationMatrix = std::array<std::array<double, kMaxElementDof>, 6>;

// Natural coordinates of two points of element `elementIndex` (dimension 2:
// the quadrilateral, zeta left 0; dimension 3: the brick). False when a point
// cannot be placed in the element; the coordinates are then unspecified.
bool LocatePointsInElement(const std::vector<Node>& nodes, const std::vector<CElement>& elements, NaturalPoint& first,
                           NaturalPoint& second, int elementIndex, int dimension, const Point3& point1,
                           const Point3& point2);

// A root of a t^2 + b t + c = 0 in the natural range [-1, 1] (with a margin of
// 1e-6), or 0. A negative discriminant below -1e-6 ends the run ("delte < 0.0").
double QuadraticRootInRange(double a, double b, double c);

// Clears the matrix, locates both points and fills the shape values. False
// (matrix all zero) when a point cannot be placed in the element.
bool InterpolateAtElementPoint(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                               int elementIndex, PointInterpolationMatrix& matrix, int dimension, const Point3& point1,
                               const Point3& point2);

// The global point of natural coordinates (xi, eta, zeta) from the element's
// node coordinates (rows x, y, z); magnitudes below 1e-16 become exactly 0.
Point3 NaturalToGlobalPoint(const NodeRows& coordinates, const NaturalPoint& point, int dimension);

// The coordinates of the element's first nodeCount nodes, one row per direction.
void GatherElementNodeCoords(NodeRows& coordinates, int elementIndex, const std::vector<Node>& nodes,
                             const std::vector<CElement>& elements, int nodeCount);

}  // namespace tirn
