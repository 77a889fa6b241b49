/*
 * Computes creep rates at the points of an element and the elasticity matrix that accounts for
 * creep within a time step. CreepFluidity and CreepYieldValue supply the rate coefficient and the
 * yield value, and EvaluateOverstress turns the relative overstress F into a flow function with
 * its derivative. ComputeCreepRate scales a flow vector with them, while ModifyElasticityForCreep
 * adds a creep part to the inverse of D. Both read the accumulated creep strain from the element
 * state, so it must be up to date first.
 */
#include "kernel/creep_law.h"

#include <cmath>

#include "kernel/failure_criteria.h"
#include "kernel/fatal_error.h"
#include "kernel/kernel.h"

namespace tirn {

namespace {

const double kSqrt3 = std::sqrt(3.0);

// The accumulated equivalent creep strain sits in the row after the stress
// components.
double AccumulatedCreepStrain(const CCAKernal& kernel, const CElement& element, int g)
{
    return element.m_state->m_strain[kernel.m_storedStressCount][g];
}

}  // namespace

// At time 0 the result is values[20]; for a positive values[26] it decays towards values[20] *
// values[25]. With 2 and 0.25 it falls from 2 to 0.5.
double CreepFluidity(const CCAKernal& kernel, const std::vector<double>& values)
{
    const double fraction = values[25];
    return values[20] * (fraction + (1.0 - fraction) * std::exp(-values[26] * kernel.m_time));
}

// The yield value must match the effective stress of the chosen criterion. For C = 10 and 30
// degrees, the Mohr-Coulomb cases give 8.66, the tangent Drucker-Prager case gives 12.0, and other
// criteria use C itself.
double CreepYieldValue(const CCAKernal& kernel, const std::vector<double>& values, double creepStrain)
{
    const double C = values[4];
    const double phi = values[6] * kernel.m_degToRad;
    double yield = C;
    switch (kernel.m_failureCriterion) {
    case kMohrCoulomb:
    case kMohrCoulombFixedCos:
        yield = C * std::cos(phi);
        break;
    case kDruckerPragerTangent:
        yield = 6.0 * C * std::cos(phi) / ((3.0 - std::sin(phi)) * kSqrt3);
        break;
    default:
        break;
    }
    const double H = values[5];
    if (H > 0.0)
        yield += H * creepStrain;
    // The callers divide by the result, so a vanishing or negative value is replaced.
    if (yield < 0.001)
        yield = 1.0;
    return yield;
}

// The derivative is taken with respect to stress, not F, hence the division by yieldValue. In the
// power law N = 3, F = 0.5 and a yield value of 10 give 0.125 and 3 * 0.25 / 10 = 0.075.
Overstress EvaluateOverstress(const std::vector<double>& values, double F, double yieldValue)
{
    const double N = values[21];
    if (static_cast<int>(values[22]) == kExponentialCreepLaw) {
        const double growth = std::exp(N * F);
        return {growth - 1.0, N * growth / yieldValue};
    }
    return {std::pow(F, N), N * std::pow(F, N - 1.0) / yieldValue};
}

// On entry a holds the flow direction, on return the creep rate, which is also stored in the first
// n strain rows of point g.
void ComputeCreepRate(const CCAKernal& kernel, double* a, int n, int g, CElement& element, double equivalentStress,
                      double& relativeOverstress, double& threshold)
{
    threshold = kCreepThreshold;
    const auto& values = element.m_values;
    const double gamma = CreepFluidity(kernel, values);
    const double yield = CreepYieldValue(kernel, values, AccumulatedCreepStrain(kernel, element, g));
    const double F = (equivalentStress - yield) / yield;
    relativeOverstress = F;
    // Below the threshold only the stored rate is cleared and a keeps its incoming values;
    // relativeOverstress and threshold let a caller tell the two cases apart.
    if (F < kCreepThreshold) {
        for (int i = 0; i < n; ++i)
            element.m_state->m_strain[i][g] = 0.0;
        return;
    }
    const double scale = gamma * EvaluateOverstress(values, F, yield).value;
    for (int i = 0; i < n; ++i) {
        a[i] *= scale;
        element.m_state->m_strain[i][g] = a[i];
    }
}

// Replaces D by the inverse of (D^-1 + theta * dt * J), where J is the derivative of the creep
// rate with respect to stress. With theta = 0 the added part vanishes and D is kept up to
// rounding.
void ModifyElasticityForCreep(const CCAKernal& kernel, const CElement& element, int g, ElasticityMatrix& D)
{
    const auto& values = element.m_values;
    double stress[6] = {};
    for (int i = 0; i < kernel.m_storedStressCount; ++i)
        stress[i] = element.m_state->m_stress[i][g];
    StressInvariants inv;
    const double effective = ComputeEffectiveStress(kernel, inv, kernel.m_failureCriterion, values, stress);
    const double yield = CreepYieldValue(kernel, values, AccumulatedCreepStrain(kernel, element, g));
    const double F = (effective - yield) / yield;
    // Without a deviatoric stress the flow direction, and so the Jacobian,
    // is undefined; the point then keeps its elastic matrix.
    if (!(F > 0.0) || !(inv.J2 > 0.0))
        return;
    const double gamma = CreepFluidity(kernel, values);
    const Overstress phi = EvaluateOverstress(values, F, yield);
    const double root = inv.sqrtJ2;
    const double J2 = inv.J2;
    // A weights the projector P, the change of the deviator at fixed magnitude; Q weights the
    // outer product S, the change of the rate along the deviator.
    const double A = gamma * kSqrt3 * phi.value / (2.0 * root);
    const double Q = gamma * (0.75 * phi.derivative / J2 - 3.0 * phi.value / (4.0 * kSqrt3 * root * J2));

    // Deviatoric projector P and outer product S of the deviator, engineering
    // shears; the normal components come first in either dimension.
    const int m = kernel.m_stressComponentCount;
    const int normals = m == 3 ? 2 : 3;
    ElasticityMatrix H{};
    const double factor = kernel.m_creepTheta * kernel.m_timeStep;
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            const bool normalI = i < normals;
            const bool normalJ = j < normals;
            double P = 0.0;
            // Engineering shears are twice the tensor ones, hence 2 on the shear diagonal of P and
            // a factor of 2 in S for each shear index.
            if (normalI && normalJ)
                P = i == j ? 0.666666667 : -0.333333333;
            else if (i == j)
                P = 2.0;
            const double S = (normalI ? 1.0 : 2.0) * (normalJ ? 1.0 : 2.0) * inv.deviator[i] * inv.deviator[j];
            H[i][j] = factor * (Q * S + A * P);
        }
    }
    ElasticityMatrix compliance{};
    // The inversion destroys its first argument, which is harmless here because D receives the
    // final result below.
    InvertSmallMatrix(D, compliance, m);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j)
            compliance[i][j] += H[i][j];
    InvertSmallMatrix(compliance, D, m);
}

// Gauss-Jordan elimination that leaves A as the identity. Rows are not exchanged, so every pivot
// must be nonzero in the given order.
void InvertSmallMatrix(ElasticityMatrix& A, ElasticityMatrix& inverse, int n)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            inverse[i][j] = i == j ? 1.0 : 0.0;
    for (int k = 0; k < n; ++k) {
        const double pivot = A[k][k];
        if (pivot == 0.0 || !std::isfinite(pivot))
            throw FatalError("A singular elasticity matrix cannot be inverted in the creep update\n");
        for (int j = 0; j < n; ++j) {
            A[k][j] /= pivot;
            inverse[k][j] /= pivot;
        }
        for (int i = k + 1; i < n; ++i) {
            // Saved before the loop, which overwrites A[i][k] itself.
            const double f = A[i][k];
            for (int j = 0; j < n; ++j) {
                A[i][j] -= f * A[k][j];
                inverse[i][j] -= f * inverse[k][j];
            }
        }
    }
    // Clears the entries above the diagonal from the last column back, so row j is already reduced
    // when it is subtracted. For {{2, 1}, {0, 4}}, f = 0.5 turns the first inverse row from {0.5,
    // 0} into {0.5, -0.125}.
    for (int j = n - 1; j >= 1; --j) {
        for (int i = 0; i < j; ++i) {
            const double f = A[i][j];
            for (int c = 0; c < n; ++c) {
                A[i][c] -= f * A[j][c];
                inverse[i][c] -= f * inverse[j][c];
            }
        }
    }
}

}  // namespace tirn
