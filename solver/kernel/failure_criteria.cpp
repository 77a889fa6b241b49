/*
 * Evaluates failure criteria and the plastic flow quantities at a stress point.
 * ComputeEffectiveStress turns a stress vector into invariants and a scalar. ComputeFlowVector
 * needs those invariants, filled under the same dimension, to build the vector a, from which
 * ComputePlasticFlowTerms derives d and the plastic multiplier's factor.
 * ComputeTotalStrainAndStressIncrement stands apart and supplies strains and elastic stress
 * increments from the nodal solution. The kernel is only read; results go to the caller's arrays.
 */
#include "kernel/failure_criteria.h"

#include <algorithm>
#include <cmath>

#include "kernel/kernel.h"

namespace tirn {

namespace {

const double kSqrt3 = std::sqrt(3.0);

// Beyond this Lode angle (degrees) the forms with 1 / cos 3 theta lose every
// digit to cancellation; the criteria use their corner forms there.
constexpr double kCornerAngle = 29.0;

// Below this cos 3 theta the smooth form of the largest principal stress has
// lost more than half its digits.
constexpr double kNegligibleCos3Theta = 1e-8;

bool TwoDimensional(const CCAKernal& kernel)
{
    return kernel.m_dofPerNode == 2;
}

double FrictionAngle(const CCAKernal& kernel, const std::vector<double>& values)
{
    return values[6] * kernel.m_degToRad;
}

// Stress (or deviator) components named, whatever the dimension.
struct Components {
    double x, y, z, xy, yz, zx;
};

// In two dimensions the out-of-plane normal component comes last, after the shear, so entries 2
// and 3 change places here. Reading a planar vector in the other order would mix shear with normal
// stress.
Components Split(const double* v, bool twoDimensional)
{
    if (twoDimensional)
        return {v[0], v[1], v[3], v[2], 0.0, 0.0};
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

// Factors of the gradients of three times the mean stress, of sqrt J2 and of J3. A factor left at
// 0 drops its term.
struct FlowConstants {
    double c1 = 0.0;
    double c2 = 0.0;
    double c3 = 0.0;
};

// Besides dF/d(sqrt J2), c2 carries the part of the Lode angle's change that comes from J2, which
// is where tan 3 theta enters. c3 carries the part that comes from J3. Both divide by cos 3 theta,
// and c3 also by J2, so J2 must not be 0.
FlowConstants SelectFlowConstants(const CCAKernal& kernel, const StressInvariants& inv, int criterion,
                                  const std::vector<double>& values)
{
    const double theta = inv.theta;
    const bool atCorner = std::fabs(theta / kernel.m_degToRad) >= kCornerAngle;
    const double tan3 = std::tan(3.0 * theta);
    const double cos3 = std::cos(3.0 * theta);
    const double sinPhi = std::sin(FrictionAngle(kernel, values));
    FlowConstants k;
    switch (criterion) {
    case kLargestPrincipalStress: {
        const double alpha = theta + 2.0 * kernel.m_pi / 3.0;
        // One third, because the first gradient is that of the sum of the normal stresses, not of
        // their mean.
        k.c1 = 1.0 / 3.0;
        // The largest principal stress is smooth up to theta = +30 degrees,
        // where the two largest are equal; there tan 3 theta and 1 / cos 3
        // theta grow alike and cancel to no digit, and the mean of the two
        // gradients is taken. Towards -30 degrees both terms stay finite.
        if (theta > 0.0 && cos3 < kNegligibleCos3Theta) {
            // At theta = 30 degrees alpha is 150 degrees, so c2 = 2 / sqrt 3 * 0.5 = 0.577, and c3
            // stays 0.
            k.c2 = 2.0 / kSqrt3 * std::sin(alpha);
        } else {
            k.c2 = 2.0 / kSqrt3 * (std::sin(alpha) - std::cos(alpha) * tan3);
            k.c3 = -std::cos(alpha) / (inv.J2 * cos3);
        }
        break;
    }
    case kTresca:
        if (atCorner) {
            // This is 2 cos 30 degrees, so near a corner Tresca flows like von Mises. At theta = 0
            // the smooth form gives c2 = 2 and c3 = 0.
            k.c2 = kSqrt3;
        } else {
            k.c2 = 2.0 * (std::cos(theta) + std::sin(theta) * tan3);
            k.c3 = kSqrt3 * std::sin(theta) / (inv.J2 * cos3);
        }
        break;
    case kVonMises:
        k.c2 = kSqrt3;
        break;
    case kMohrCoulomb:
    case kMohrCoulombFixedCos:
        k.c1 = sinPhi / 3.0;
        if (atCorner) {
            // The sign follows sin theta in the effective stress, taken at exactly 30 degrees. For
            // a friction angle of 30 degrees c1 is 1/6, so c2 is 0.722 at the positive corner and
            // 1.010 at the negative one.
            const double p = theta > 0.0 ? -1.0 : 1.0;
            k.c2 = (kSqrt3 + p * k.c1 * kSqrt3) / 2.0;
        } else if (criterion == kMohrCoulomb) {
            k.c2 = std::cos(theta) * ((1.0 + std::tan(theta) * tan3) + k.c1 * kSqrt3 * (tan3 - std::tan(theta)));
            k.c3 = (kSqrt3 * std::sin(theta) + 3.0 * k.c1 * std::cos(theta)) / (2.0 * inv.J2 * cos3);
        } else {
            // Cos theta counts as the constant sqrt 3 / 2 here, so only the sin theta term adds a
            // Lode angle part.
            k.c2 = kSqrt3 / 2.0 + k.c1 * kSqrt3 * (std::cos(theta) * tan3 - std::sin(theta));
            k.c3 = 3.0 * k.c1 * std::cos(theta) / (2.0 * inv.J2 * cos3);
        }
        break;
    default:
        k.c1 = 2.0 * sinPhi / ((3.0 - sinPhi) * kSqrt3);
        k.c2 = 1.0;
        break;
    }
    return k;
}

}  // namespace

// For uniaxial tension of 3 the mean is 1 and the deviator (2, -1, -1), so J2 = 3, J3 = 2 and sin
// 3 theta = -1, which puts theta at -30 degrees. The largest principal stress, Tresca and von
// Mises forms then all return 3.
double ComputeEffectiveStress(const CCAKernal& kernel, StressInvariants& inv, int criterion,
                              const std::vector<double>& values, const double* stress)
{
    const bool planar = TwoDimensional(kernel);
    const Components s = Split(stress, planar);
    const double mean = (s.x + s.y + s.z) / 3.0;
    const double dx = s.x - mean;
    const double dy = s.y - mean;
    const double dz = s.z - mean;
    double J3 = 0.0;
    if (planar) {
        // Stored in the order of the stress vector itself, so that ComputeFlowVector can split it
        // the same way.
        inv.deviator = {dx, dy, s.xy, dz, 0.0, 0.0};
        inv.J2 = 0.5 * (dx * dx + dy * dy + dz * dz) + s.xy * s.xy;
        // Equals dz * (dx * dy - sxy * sxy), since the deviator's normal components add up to 0.
        J3 = dz * (dz * dz - inv.J2);
    } else {
        inv.deviator = {dx, dy, dz, s.xy, s.yz, s.zx};
        inv.J2 = 0.5 * (dx * dx + dy * dy + dz * dz) + s.xy * s.xy + s.yz * s.yz + s.zx * s.zx;
        J3 = 2.0 * s.xy * s.yz * s.zx + dx * dy * dz - dx * s.yz * s.yz - dy * s.zx * s.zx - dz * s.xy * s.xy;
    }
    inv.sqrtJ2 = std::sqrt(inv.J2);
    inv.sin3Theta = 0.0;
    // A purely hydrostatic stress has no Lode angle and would divide by 0, so it keeps 0. The
    // clamp catches rounding just past 1, for which asin would return NaN.
    if (inv.sqrtJ2 != 0.0)
        inv.sin3Theta = std::clamp(-3.0 * kSqrt3 * J3 / (2.0 * inv.J2 * inv.sqrtJ2), -1.0, 1.0);
    inv.theta = std::asin(inv.sin3Theta) / 3.0;

    const double phi = FrictionAngle(kernel, values);
    const double theta = inv.theta;
    const double root = inv.sqrtJ2;
    switch (criterion) {
    case kLargestPrincipalStress:
        // Adding 120 degrees selects the largest of the three principal stresses for every theta
        // within 30 degrees of 0.
        return mean + 2.0 * root / kSqrt3 * std::sin(theta + 2.0 * kernel.m_pi / 3.0);
    case kTresca:
        return 2.0 * root * std::cos(theta);
    case kVonMises:
        return kSqrt3 * root;
    case kMohrCoulomb:
        return mean * std::sin(phi) + root * (std::cos(theta) - std::sin(theta) * std::sin(phi) / kSqrt3);
    case kDruckerPragerTangent: {
        const double t = std::tan(phi);
        return 6.0 * mean * t / std::sqrt(9.0 + 12.0 * t * t) + root;
    }
    case kMohrCoulombFixedCos:
        return mean * std::sin(phi) + root * (kSqrt3 / 2.0 - std::sin(theta) * std::sin(phi) / kSqrt3);
    default:
        return 6.0 * mean * std::sin(phi) / ((3.0 - std::sin(phi)) * kSqrt3) + root;
    }
}

void ComputeFlowVector(const CCAKernal& kernel, double* a, const StressInvariants& inv, int criterion, int n,
                       const std::vector<double>& values)
{
    // The gradient of sqrt J2 divides by sqrt J2 and has no value here. The caller's a stays
    // untouched, so it must hold something meaningful beforehand.
    if (inv.sqrtJ2 == 0.0)
        return;
    const bool planar = TwoDimensional(kernel);
    const FlowConstants k = SelectFlowConstants(kernel, inv, criterion, values);
    const Components s = Split(inv.deviator.data(), planar);
    const double J2 = inv.J2;
    const double r = inv.sqrtJ2;
    double a1[6];
    double a2[6];
    double a3[6];
    if (planar) {
        const double v1[4] = {1.0, 1.0, 0.0, 1.0};
        // The shear entry lacks the factor 1/2 of the normal ones because the shear stress stands
        // twice in the stress tensor. The flow vector thus pairs with engineering shear strains.
        const double v2[4] = {s.x / (2.0 * r), s.y / (2.0 * r), s.xy / r, s.z / (2.0 * r)};
        const double v3[4] = {s.y * s.z + J2 / 3.0, s.x * s.z + J2 / 3.0, -2.0 * s.xy * s.z,
                              s.x * s.y - s.xy * s.xy + J2 / 3.0};
        std::copy(v1, v1 + 4, a1);
        std::copy(v2, v2 + 4, a2);
        std::copy(v3, v3 + 4, a3);
    } else {
        const double v1[6] = {1.0, 1.0, 1.0, 0.0, 0.0, 0.0};
        const double v2[6] = {s.x / (2.0 * r), s.y / (2.0 * r), s.z / (2.0 * r), s.xy / r, s.yz / r, s.zx / r};
        const double v3[6] = {s.y * s.z - s.yz * s.yz + J2 / 3.0,
                              s.x * s.z - s.zx * s.zx + J2 / 3.0,
                              s.x * s.y - s.xy * s.xy + J2 / 3.0,
                              2.0 * (s.yz * s.zx - s.z * s.xy),
                              2.0 * (s.zx * s.xy - s.x * s.yz),
                              2.0 * (s.xy * s.yz - s.y * s.zx)};
        std::copy(v1, v1 + 6, a1);
        std::copy(v2, v2 + 6, a2);
        std::copy(v3, v3 + 6, a3);
    }
    // In two dimensions only four entries of the gradients are set, so n must not exceed 4 there.
    for (int i = 0; i < n; ++i)
        a[i] = k.c1 * a1[i] + k.c2 * a2[i] + k.c3 * a3[i];
}

double ComputePlasticFlowTerms(const CCAKernal& kernel, const double* a, double* d, int problemType,
                               const std::vector<double>& values, int n)
{
    const double E = values[0];
    const double nu = values[1];
    // This is twice the shear modulus, hence the factor 0.5 on the shear entries below, which work
    // on engineering shear.
    const double G2 = E / (1.0 + nu);
    if (TwoDimensional(kernel)) {
        // With E = 15, nu = 0.25 and a = (1, 0, 0, 0) in plane stress, G2 is 12 and lambda 4, so d
        // starts with 16 and 4, as E / (1 - nu * nu) = 16 requires. The other form divides by 1 -
        // 2 nu, so nu = 0.5 must not reach it.
        const double lambda = problemType == 1 ? nu * E * (a[0] + a[1]) / (1.0 - nu * nu)
                                               : nu * E * (a[0] + a[1] + a[3]) / ((1.0 + nu) * (1.0 - 2.0 * nu));
        d[0] = G2 * a[0] + lambda;
        d[1] = G2 * a[1] + lambda;
        d[2] = 0.5 * G2 * a[2];
        d[3] = G2 * a[3] + lambda;
    } else {
        const double lambda = nu * E * (a[0] + a[1] + a[2]) / ((1.0 + nu) * (1.0 - 2.0 * nu));
        for (int i = 0; i < 3; ++i) {
            d[i] = G2 * a[i] + lambda;
            d[i + 3] = 0.5 * G2 * a[i + 3];
        }
    }
    double product = 0.0;
    for (int i = 0; i < n; ++i)
        product += a[i] * d[i];
    // The sum must not be 0; a negative hardening modulus lowers it.
    return 1.0 / (values[5] + product);
}

void ComputeTotalStrainAndStressIncrement(const CCAKernal& kernel, int elementIndex, const NodeRows& dNdx,
                                          const ElasticityMatrix& D, int dofPerNode, int nodeCount, double* strain,
                                          double* stressIncrement, int n, int problemType)
{
    const CElement& element = kernel.m_elements[elementIndex];
    double g[3][3] = {};  // increment gradient
    double G[3][3] = {};  // total gradient
    for (int i = 0; i < dofPerNode; ++i) {
        for (int j = 0; j < dofPerNode; ++j) {
            for (int k = 0; k < nodeCount; ++k) {
                const Node& node = kernel.m_nodes[element.m_nodeIds[k]];
                // Row i is the displacement component and column j the direction of the
                // derivative. The sum runs over node slots, so a node repeated in a degenerate
                // element adds once per slot.
                g[i][j] += dNdx[j][k] * node.m_solution[i];
                G[i][j] += dNdx[j][k] * node.m_displacement[i];
            }
        }
    }
    auto strainOf = [dofPerNode](const double (&grad)[3][3], double* e) {
        if (dofPerNode == 2) {
            e[0] = grad[0][0];
            e[1] = grad[1][1];
            // Engineering shear, the sum of both cross derivatives without a factor 1/2, which D
            // has to match.
            e[2] = grad[0][1] + grad[1][0];
            e[3] = 0.0;
        } else {
            e[0] = grad[0][0];
            e[1] = grad[1][1];
            e[2] = grad[2][2];
            e[3] = grad[0][1] + grad[1][0];
            e[4] = grad[1][2] + grad[2][1];
            e[5] = grad[0][2] + grad[2][0];
        }
    };
    double increment[6];
    strainOf(g, increment);
    for (int r = 0; r < n; ++r) {
        double sum = 0.0;
        for (int c = 0; c < n; ++c)
            sum += D[r][c] * increment[c];
        stressIncrement[r] = sum;
    }
    // The out-of-plane stress is set after the product because plane strain needs the finished
    // in-plane increments. In-plane increments of 10 and 20 with nu = 0.3 give 9. For other
    // problem types the entry is left as it stands.
    if (dofPerNode == 2) {
        if (problemType == 1)
            stressIncrement[3] = 0.0;
        else if (problemType == 2)
            stressIncrement[3] = element.m_values[1] * (stressIncrement[0] + stressIncrement[1]);
    }
    strainOf(G, strain);
}

}  // namespace tirn
