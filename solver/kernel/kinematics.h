#pragma once
// Isoparametric kinematics of the four-node quadrilateral and the eight-node
// brick at their Gauss points: shape functions, Jacobian, global derivatives
// and the strain-displacement matrix B (engineering shear strains).
#include <array>

#include "kernel/element.h"

namespace tirn {

class CCAKernal;

inline constexpr int kMaxStrainRows = 6;

using ShapeValues = std::array<double, kMaxElementNodes>;
// One row per direction (natural or global), one value per element node.
using NodeRows = std::array<std::array<double, kMaxElementNodes>, 3>;
// Row d, slot k: global coordinate d of Gauss point k.
using GaussPointCoordinates = std::array<std::array<double, kMaxGaussPoints>, 3>;
// Strain rows: (ex, ey, ez, gxy, gyz, gzx) in 3D; (ex, ey, gxy) in 2D with the
// hoop strain as row 3 in the axisymmetric case. Columns: node-major unknowns.
using StrainDisplacementMatrix = std::array<std::array<double, kMaxElementDof>, kMaxStrainRows>;

struct NaturalPoint {
    double xi = 0.0;
    double eta = 0.0;
    double zeta = 0.0;
};

// Gauss point `index` of the two-point rule with abscissa a. Two dimensions
// visit (-a,-a), (-a,+a), (+a,-a), (+a,+a); three dimensions follow the brick's
// node order, bottom face first.
NaturalPoint GaussPoint(int index, int dimension, double abscissa);

// Gauss point `index` of the rule of Gauss order `order`: the element centre
// for order 1 (its only point), the two-point rule's points of GaussPoint
// otherwise.
NaturalPoint GaussPointOfOrder(int order, int index, int dimension, double abscissa);

// Shape values and natural derivatives of the quadrilateral (nodeCount 4, zeta
// unused) or the brick (nodeCount 8); any other count leaves the outputs alone.
void ShapeFunctions(NodeRows& naturalDerivatives, double xi, double eta, double zeta, int nodeCount,
                    ShapeValues& shape);

// Fills the coordinates of Gauss point `gaussIndex`, the global derivatives and
// B, and returns det J. `dimension` is the number of unknowns per node (2 or 3);
// problem type 3 adds the hoop row N/r to a two-dimensional B. A det J that is
// not positive ends the run ("DetJ <= 0").
double ComputeJacobianAndB(StrainDisplacementMatrix& B, const NodeRows& naturalDerivatives,
                           const NodeRows& nodeCoordinates, NodeRows& globalDerivatives, int nodeCount,
                           int dimension, int problemType, GaussPointCoordinates& gaussCoordinates, int gaussIndex,
                           const ShapeValues& shape);

// The coordinates of the element's first nodeCount nodes, one row per direction.
void GatherNodeCoordinateRows(const CCAKernal& kernel, const CElement& element, int nodeCount, NodeRows& rows);

}  // namespace tirn
