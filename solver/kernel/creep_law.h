#pragma once
// The creep law of the creep modes: viscoplastic flow driven by overstress.
// Where the effective stress of a Gauss point exceeds the yield value of the
// element's criterion by at least one per cent, the creep strain rate is the
// criterion's flow vector scaled by a fluidity that decays with model time and
// by a function of the relative overstress (exponential or power law).
//
// Element values used (creep modes carry 27): 4 cohesion C, 5 hardening
// modulus H, 6 friction angle, 20 fluidity g0, 21 exponent N, 22 law (0
// exponential, 1 power), 25 long-term fraction c, 26 decay rate lambda.
// m_strain of a Gauss point holds the creep strain rate per stress component
// and, in row m_storedStressCount (4 or 6), the accumulated equivalent creep
// strain.
#include <vector>

#include "kernel/elasticity.h"

namespace tirn {

class CCAKernal;
class CElement;

// Below this relative overstress a point does not creep.
inline constexpr double kCreepThreshold = 0.01;

// Material value 22 of the two laws.
inline constexpr int kExponentialCreepLaw = 0;
inline constexpr int kPowerCreepLaw = 1;

// g0 (c + (1 - c) exp(-lambda t)) at the kernel's m_time.
double CreepFluidity(const CCAKernal& kernel, const std::vector<double>& values);

// C, or C cos(phi) for the Mohr-Coulomb criteria 3 and 5, or the cone
// strength of criterion 4; plus H times the accumulated creep strain when
// H > 0; a value below 0.001 counts as 1.
double CreepYieldValue(const CCAKernal& kernel, const std::vector<double>& values, double creepStrain);

// Phi(F) and its derivative with respect to the effective stress.
struct Overstress {
    double value = 0.0;
    double derivative = 0.0;
};
// Law 0: exp(N F) - 1; any other law: F^N (the creep loop admits 0 and 1 only).
Overstress EvaluateOverstress(const std::vector<double>& values, double F, double yieldValue);

// At Gauss point g of `element` with effective stress `equivalentStress`:
// F = (effective - yield) / yield. When F >= 0.01 the first n entries of the
// flow vector `a` become g(t) Phi(F) a and are stored as the creep rate in
// rows 0 to n - 1 of m_strain; otherwise those rows become 0 and `a` stays.
// `threshold` receives 0.01.
void ComputeCreepRate(const CCAKernal& kernel, double* a, int n, int g, CElement& element, double equivalentStress,
                      double& relativeOverstress, double& threshold);

// Replaces the leading m_stressComponentCount block of D by
// (D^-1 + theta dt H)^-1, H the derivative of the (von Mises form of the)
// creep rate with respect to the stress at point g. D is left unchanged where
// the point does not exceed its yield value or has no deviatoric stress.
void ModifyElasticityForCreep(const CCAKernal& kernel, const CElement& element, int g, ElasticityMatrix& D);

// Inverse of the leading n x n block of A into `inverse` by Gauss-Jordan
// elimination without row exchanges; A is destroyed. A zero pivot (a
// singular elasticity matrix) ends the run.
void InvertSmallMatrix(ElasticityMatrix& A, ElasticityMatrix& inverse, int n);

}  // namespace tirn
