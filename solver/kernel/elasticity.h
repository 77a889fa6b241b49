#pragma once
// Elasticity matrices D (6 x 6, rows and columns in the strain order of B;
// two-dimensional models use the upper-left 3 x 3 block, plus the hoop row
// and column 3 in the axisymmetric case).
#include <array>

namespace tirn {

class CCAKernal;

using ElasticityMatrix = std::array<std::array<double, 6>, 6>;

// Isotropic D of problem type 1 (plane stress), 2 (plane strain),
// 3 (axisymmetric) or any other (three-dimensional).
void BuildElasticityMatrix(ElasticityMatrix& D, int problemType, double E, double nu);

// Transversely isotropic D: E, nu in the plane of isotropy; E2, nu2 and the
// shear modulus G2 across it; angles in degrees orient the axis of symmetry.
// Parameters that give no positive-definite material end the run.
void BuildTransverseIsotropicMatrix3D(ElasticityMatrix& D, double E, double E2, double nu, double nu2, double G2,
                                      double theta1, double theta2);
// The same reduced to plane stress; fills only the upper-left 3 x 3 block.
void BuildTransverseIsotropicMatrix2D(ElasticityMatrix& D, double E, double E2, double nu, double nu2, double G2,
                                      double theta1);

// D of an element: transversely isotropic from its material's values when the
// material has flag 3, otherwise isotropic from the element's own E and nu.
void BuildElementElasticity(const CCAKernal& kernel, int elementIndex, ElasticityMatrix& D);

}  // namespace tirn
