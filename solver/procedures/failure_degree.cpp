/*
 * Rates how near a stress state is to failure. Before yielding, the distance to a shear or tension
 * limit gives a value that reaches 1 at the limit; after yielding, the plastic strain relative to
 * its divisor is added to 1, except for equal principal stresses in three dimensions, where the
 * ratio stands alone. The element functions take one strain, the nodal ones two, and both pass
 * their result through Finish. Results are raw: a caller that needs the range 0 to 2 applies
 * ClampFailureDegree itself.
 */
#include "procedures/failure_degree.h"

#include <cmath>
#include <limits>

#include "kernel/kernel.h"
#include "kernel/principal_stresses.h"

namespace tirn {

namespace {

// Criteria with a form of their own before yielding; the two-dimensional functions test only the
// first, the three-dimensional ones both.
constexpr int kMohrCoulomb = 3;
constexpr int kTensionCutOff = 0;

struct Invariants {
    double p = 0.0;      // mean stress
    double q = 0.0;      // sqrt(J2)
    double theta = 0.0;  // Lode angle
    // Extreme principal stresses. Tension is positive, so the largest is the one compared with the
    // tensile strength.
    double largest = 0.0;
    double smallest = 0.0;
};

// Invariants of (sx, sy, sz, txy, tyz, tzx).
Invariants ComputeInvariants(const CCAKernal& kernel, const std::array<double, 6>& s)
{
    Invariants result;
    const double p = (s[0] + s[1] + s[2]) / 3.0;
    const double sx = s[0] - p, sy = s[1] - p, sz = s[2] - p;
    const double txy = s[3], tyz = s[4], tzx = s[5];
    const double j2 = 0.5 * (sx * sx + sy * sy + sz * sz) + txy * txy + tyz * tyz + tzx * tzx;
    const double q = std::sqrt(j2);
    const double j3 = sx * sy * sz + 2.0 * txy * tyz * tzx - sx * tyz * tyz - sy * tzx * tzx - sz * txy * txy;
    // Without a deviator the angle is undefined and the quotient would be 0/0; 0 is used instead.
    double x = q != 0.0 ? -3.0 * std::sqrt(3.0) * j3 / (2.0 * j2 * q) : 0.0;
    // Rounding can push the sine just past 1, where asin returns NaN.
    x = std::fmax(-1.0, std::fmin(1.0, x));
    result.p = p;
    result.q = q;
    result.theta = std::asin(x) / 3.0;
    // Uniaxial tension (3, 0, 0) gives p = 1, q = sqrt(3) and theta = -30 degrees; the radius is
    // 2, so the largest is 1 + 2 sin(90) = 3 and the smallest 1 + 2 sin(210) = 0.
    const double radius = 2.0 * q / std::sqrt(3.0);
    result.largest = p + radius * std::sin(2.0 * kernel.m_pi / 3.0 + result.theta);
    result.smallest = p + radius * std::sin(4.0 * kernel.m_pi / 3.0 + result.theta);
    return result;
}

// The stored plane order is sx, sy, txy, sz; the invariants need sz third.
std::array<double, 6> From2D(const double* s)
{
    return {s[0], s[1], s[3], s[2], 0.0, 0.0};
}

std::array<double, 6> From3D(const double* s)
{
    return {s[0], s[1], s[2], s[3], s[4], s[5]};
}

struct Strength {
    double cohesion;
    double friction;  // radians
    double tension;
};

double PrincipalForm(const Invariants& v, double largest, double smallest, const Strength& m)
{
    const double sinPhi = std::sin(m.friction), cosPhi = std::cos(m.friction);
    const double apex = (m.tension - m.cohesion * cosPhi) / (1.0 - sinPhi);
    if (apex >= (largest + smallest) / 2.0) {
        const double shear = v.p * sinPhi - m.cohesion * cosPhi;
        return 1.0 - ((std::cos(v.theta) - std::sin(v.theta) * sinPhi / std::sqrt(3.0)) * v.q + shear) / shear;
    }
    return 1.0 - (m.tension - largest) / (m.tension - apex);
}

double InvariantForm(const CCAKernal& kernel, const Invariants& v, const Strength& m)
{
    const double sinPhi = std::sin(m.friction), cosPhi = std::cos(m.friction);
    // The mean stress picks the branch here, not the principal stresses. The shear branch equals
    // that of PrincipalForm, with the angle factor moved into s: the result is -q / s, which is 1
    // when q equals -s.
    if (v.p - m.tension < 0.0) {
        const double s = (v.p * sinPhi - m.cohesion * cosPhi) /
                         (std::cos(v.theta) - std::sin(v.theta) * sinPhi / std::sqrt(3.0));
        return 1.0 - (s + v.q) / s;
    }
    const double t = (v.p - m.tension) / (2.0 * std::sin(2.0 * kernel.m_pi / 3.0 + v.theta));
    return 1.0 - (t + v.q) / t;
}

// A strain in units of its divisor; a zero divisor makes any positive strain
// unbounded (the clamp turns it into 2) and adds nothing for a zero strain.
double StrainRatio(double strain, double divisor)
{
    if (divisor != 0.0)
        return strain / divisor;
    return strain > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// w of a state: the form for a criterion that has one, 1 once yielded.
// Criteria without a failure degree of their own give 0 before yielding.
double Finish(double w, bool yielded, double strainRatio)
{
    // A stress beyond the limit without plastic strain stays just under the 1 that marks yielding.
    if (w > 1.0)
        w = 0.999;
    return yielded ? strainRatio + w : w;
}

Strength MakeStrength(const CCAKernal& kernel, double cohesion, double frictionDegrees, double tension)
{
    return {cohesion, frictionDegrees * kernel.m_degToRad, tension};
}

// Fills both outputs in either case. True for a state without shear, including zero stress, for
// which the callers skip the strength forms.
bool PrincipalValuesEqual(const std::array<double, 6>& s, double& largest, double& smallest)
{
    double principal[3];
    PrincipalStresses(s.data(), principal);
    largest = principal[0];
    smallest = principal[2];
    return std::fabs(largest - smallest) < 1e-15;
}

}  // namespace

double EvaluateFailureDegree2D(const CCAKernal& kernel, int criterion, const double* stress, double cohesion,
                               double frictionDegrees, double tensileStrength, double divisor, double strain)
{
    const bool yielded = strain > 0.0;
    double w = yielded ? 1.0 : 0.0;
    if (criterion == kMohrCoulomb && !yielded) {
        const Invariants v = ComputeInvariants(kernel, From2D(stress));
        w = PrincipalForm(v, v.largest, v.smallest, MakeStrength(kernel, cohesion, frictionDegrees, tensileStrength));
    }
    // A yielded state with strain 0.002 and divisor 0.01 gives 0.2 + 1 = 1.2.
    return Finish(w, yielded, yielded ? StrainRatio(strain, divisor) : 0.0);
}

double EvaluateFailureDegree3D(const CCAKernal& kernel, int criterion, const double* stress, double cohesion,
                               double frictionDegrees, double tensileStrength, double divisor, double strain)
{
    const bool yielded = strain > 0.0;
    const double ratio = yielded ? StrainRatio(strain, divisor) : 0.0;
    const std::array<double, 6> s = From3D(stress);
    double largest = 0.0, smallest = 0.0;
    if (PrincipalValuesEqual(s, largest, smallest))
        return Finish(0.0, yielded, ratio);
    double w = yielded ? 1.0 : 0.0;
    if ((criterion == kMohrCoulomb || criterion == kTensionCutOff) && !yielded) {
        const Invariants v = ComputeInvariants(kernel, s);
        // Takes the extremes already found by PrincipalStresses rather than those derived from the
        // Lode angle.
        w = PrincipalForm(v, largest, smallest, MakeStrength(kernel, cohesion, frictionDegrees, tensileStrength));
    }
    return Finish(w, yielded, ratio);
}

double EvaluateNodalFailureDegree2D(const CCAKernal& kernel, int criterion, const double* stress, double cohesion,
                                    double frictionDegrees, double tensileStrength,
                                    const std::array<double, 2>& divisors, const std::array<double, 2>& strains)
{
    const bool yielded = strains[0] > 0.0 || strains[1] > 0.0;
    // Either strain alone marks the node as yielded, and both ratios add up: strains 0.001 and
    // 0.002 with divisors of 0.01 give 0.3, hence 1.3 in total.
    const double ratio =
        yielded ? StrainRatio(strains[1], divisors[1]) + StrainRatio(strains[0], divisors[0]) : 0.0;
    double w = yielded ? 1.0 : 0.0;
    if (criterion == kMohrCoulomb && !yielded)
        w = InvariantForm(kernel, ComputeInvariants(kernel, From2D(stress)),
                          MakeStrength(kernel, cohesion, frictionDegrees, tensileStrength));
    return Finish(w, yielded, ratio);
}

double EvaluateNodalFailureDegree3D(const CCAKernal& kernel, int criterion, const double* stress, double cohesion,
                                    double frictionDegrees, double tensileStrength,
                                    const std::array<double, 2>& divisors, const std::array<double, 2>& strains)
{
    const bool yielded = strains[0] > 0.0 || strains[1] > 0.0;
    const double ratio =
        yielded ? StrainRatio(strains[1], divisors[1]) + StrainRatio(strains[0], divisors[0]) : 0.0;
    const std::array<double, 6> s = From3D(stress);
    double largest = 0.0, smallest = 0.0;
    if (PrincipalValuesEqual(s, largest, smallest))
        return Finish(0.0, yielded, ratio);
    double w = yielded ? 1.0 : 0.0;
    if (!yielded) {
        const Strength strength = MakeStrength(kernel, cohesion, frictionDegrees, tensileStrength);
        if (criterion == kMohrCoulomb)
            w = InvariantForm(kernel, ComputeInvariants(kernel, s), strength);
        else if (criterion == kTensionCutOff)
            w = PrincipalForm(ComputeInvariants(kernel, s), largest, smallest, strength);
    }
    return Finish(w, yielded, ratio);
}

double ClampFailureDegree(double value)
{
    // Written as a negation so that NaN also ends as 0; an infinite value becomes 2 below.
    if (!(value > 0.0))
        return 0.0;
    return value > 2.0 ? 2.0 : value;
}

}  // namespace tirn
