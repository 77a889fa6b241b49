#pragma once
// The elasto-plastic integration at one Gauss point, shared by the element
// stress updates: the return of an elastic increment to the yield surface in
// sub-increments, and the tension cut-off in principal axes.
#include <vector>

namespace tirn {

class CCAKernal;

// Sub-increments of one return or cut-off at most, so that a tiny strength
// can neither hang the update nor overflow the count.
inline constexpr int kMaxSubIncrements = 1000;

// The strength of a point without plastic strain (Y0): cohesion * cos(phi)
// for Mohr-Coulomb, the sine-form cone strength for Drucker-Prager (tangent
// form), the tensile strength for the largest-principal-stress criterion, the
// cohesion (value 4) otherwise.
double StrengthFloor(const CCAKernal& kernel, const std::vector<double>& values, int criterion);

// Number of sub-increments for an excess of `excess` over a strength `floor`:
// trunc(8 excess / floor + 1), capped at kMaxSubIncrements. A floor that is
// not positive counts the excess against `scale` instead (the trial
// effective stress), which gives nine.
int SubIncrementCount(double excess, double floor, double scale);

// The per-point state that the integration changes.
struct PlasticPointState {
    double* stress;           // componentCount values, updated in place
    double& equivStrain;      // accumulated equivalent plastic strain
    double& effectiveStress;  // effective stress of the last update
};

// Which plastic sub-increments add to the equivalent plastic strain: the
// static update lets a two-dimensional point also lose some (three-dimensional
// points only gain), the dynamic update lets every point only gain.
enum class EquivStrainGrowth { SignedInPlane, NonNegative };

// Adds the elastic increment `increment` (componentCount values: 4 in two
// dimensions, 6 in three) to the point's stress, returning the part beyond
// the yield surface Y = max(0, Y0 + H * equivStrain) in sub-increments along
// the flow vector of `criterion`; hardening (H > 0) or softening (H < 0)
// follows the equivalent plastic strain. A residual excess after the
// sub-increments is removed by scaling the stress onto the surface.
void ReturnToYieldSurface(const CCAKernal& kernel, const std::vector<double>& values, int criterion, int problemType,
                          int componentCount, const double* increment, PlasticPointState state,
                          EquivStrainGrowth growth = EquivStrainGrowth::SignedInPlane);

// Cuts the largest principal stress of the point down to the tensile
// strength T (value 8; T <= 0 means no tensile strength) in sub-increments,
// adding to `tensileStrain`. Two dimensions use (sx, sy, txy) only and keep sz.
void ApplyTensionCutOff(const CCAKernal& kernel, const std::vector<double>& values, double* stress,
                        double& tensileStrain);

}  // namespace tirn
