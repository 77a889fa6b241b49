#pragma once
// The failure criteria in invariant form: every criterion is an effective
// stress F(mean stress, sqrt J2, Lode angle), and its gradient with respect to
// the stress (the flow vector) is C1 a1 + C2 a2 + C3 a3.
// Stress vectors: (sx, sy, txy, sz) in two dimensions, (sx, sy, sz, txy, tyz,
// tzx) in three; tension positive. The dimension is the kernel's m_dofPerNode.
#include <array>
#include <vector>

#include "kernel/elasticity.h"
#include "kernel/kinematics.h"

namespace tirn {

class CCAKernal;

// Criterion selectors (m_failureCriterion); any other value is the
// Drucker-Prager criterion in its sine form.
inline constexpr int kLargestPrincipalStress = 0;
inline constexpr int kTresca = 1;
inline constexpr int kVonMises = 2;
inline constexpr int kMohrCoulomb = 3;
inline constexpr int kDruckerPragerTangent = 4;
inline constexpr int kMohrCoulombFixedCos = 5;

// The invariants of one stress vector.
struct StressInvariants {
    std::array<double, 6> deviator{};  // normal components minus the mean stress, shears unchanged
    double sin3Theta = 0.0;            // clamped to [-1, 1]; 0 when sqrt J2 is 0
    double sqrtJ2 = 0.0;
    double theta = 0.0;  // Lode angle in radians, in [-pi/6, pi/6]
    double J2 = 0.0;
};

// Fills the invariants of `stress` and returns the effective stress F of
// criterion `criterion`. `values` are the element's values (6 is the
// friction angle in degrees).
double ComputeEffectiveStress(const CCAKernal& kernel, StressInvariants& invariants, int criterion,
                              const std::vector<double>& values, const double* stress);

// Writes the first n entries of the flow vector a (n = 4 in two dimensions,
// 6 in three). Leaves a as it was when sqrt J2 is 0.
void ComputeFlowVector(const CCAKernal& kernel, double* a, const StressInvariants& invariants, int criterion, int n,
                       const std::vector<double>& values);

// d = D a with the isotropic elasticity of the element's E and nu (plane
// stress for problem type 1 in two dimensions); returns
// beta = 1 / (H + a . d) with H the element's hardening modulus (value 5).
double ComputePlasticFlowTerms(const CCAKernal& kernel, const double* a, double* d, int problemType,
                               const std::vector<double>& values, int n);

// At one Gauss point of element `elementIndex`: the elastic stress increment
// D * (strain increment of the nodes' m_solution) over the first n components
// (n = m_stressComponentCount), with the out-of-plane entry 3 set to 0 in plane
// stress and to nu (dsx + dsy) in plane strain; and the total strain of the
// nodes' m_displacement, (ex, ey, gxy, 0) in two dimensions.
void ComputeTotalStrainAndStressIncrement(const CCAKernal& kernel, int elementIndex,
                                          const NodeRows& globalDerivatives, const ElasticityMatrix& D,
                                          int dofPerNode, int nodeCount, double* strain, double* stressIncrement,
                                          int n, int problemType);

}  // namespace tirn
