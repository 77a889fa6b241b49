#pragma once
// The failure degree RFD of the result files: below 1 how close a stress state
// is to the Mohr-Coulomb surface with tension cut-off, 1 plus the equivalent
// plastic strain in units of a reference strain once the state has yielded.
// Callers clamp the result with ClampFailureDegree.
#include <array>

namespace tirn {

class CCAKernal;

// Stress (sx, sy, txy, sz) at a Gauss point; e its equivalent strain, d the
// element's reference strain.
double EvaluateFailureDegree2D(const CCAKernal& kernel, int criterion, const double* stress, double cohesion,
                               double frictionDegrees, double tensileStrength, double divisor, double strain);
// Stress (sx, sy, sz, txy, tyz, tzx).
double EvaluateFailureDegree3D(const CCAKernal& kernel, int criterion, const double* stress, double cohesion,
                               double frictionDegrees, double tensileStrength, double divisor, double strain);

// At a node: strains (Epstn, Epttn) with their divisors.
double EvaluateNodalFailureDegree2D(const CCAKernal& kernel, int criterion, const double* stress, double cohesion,
                                    double frictionDegrees, double tensileStrength,
                                    const std::array<double, 2>& divisors, const std::array<double, 2>& strains);
double EvaluateNodalFailureDegree3D(const CCAKernal& kernel, int criterion, const double* stress, double cohesion,
                                    double frictionDegrees, double tensileStrength,
                                    const std::array<double, 2>& divisors, const std::array<double, 2>& strains);

// The output range [0, 2]; a value that is not a number (a degenerate
// strength, such as zero cohesion at zero stress) counts as 0.
double ClampFailureDegree(double value);

}  // namespace tirn
