/*
 * Brings the stress of a material point back to what its strength allows, in two independent
 * corrections. The plastic return adds a stress increment, splits the part beyond yield into equal
 * steps, subtracts the plastic flow of each and ends by scaling onto the hardened strength. The
 * tension cut-off does the same for the largest principal stress, working on principal values and
 * rotating them back. Both take their step count from one shared rule, and both write through the
 * caller's stress and strain measures, which therefore carry the history from call to call.
 */
#include "kernel/plastic_return.h"

#include <algorithm>
#include <cmath>

#include "kernel/dense_algebra.h"
#include "kernel/failure_criteria.h"
#include "kernel/kernel.h"
#include "kernel/principal_stresses.h"

namespace tirn {

namespace {

// The eigenvectors of the cut-off come from the stress tensor divided by its
// largest entry, so that the tolerance means the same in any stress unit.
constexpr double kEigenTolerance = 1e-12;
constexpr int kEigenRotationLimit = 1000;

double Dot(const double* a, const double* b, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += a[i] * b[i];
    return sum;
}

// The stress tensor scaled by its largest entry, row-major n x n.
template <int N>
void ScaledTensor(const double (&tensor)[N * N], double (&scaled)[N * N])
{
    double largest = 0.0;
    for (double entry : tensor)
        largest = std::max(largest, std::fabs(entry));
    // An all-zero tensor is copied as it is, which avoids 0 / 0.
    for (int i = 0; i < N * N; ++i)
        scaled[i] = largest > 0.0 ? tensor[i] / largest : tensor[i];
}

// S = V diag(values) V^T for the eigenvector columns of V (row-major N x N).
template <int N>
double Reassembled(const double (&V)[N * N], const double (&values)[N], int i, int j)
{
    double sum = 0.0;
    for (int k = 0; k < N; ++k)
        sum += V[i * N + k] * values[k] * V[j * N + k];
    return sum;
}

}  // namespace

// Strength before hardening, in the measure of the chosen criterion. For example, C = 10 with an
// angle of 30 degrees gives 8.66 for Mohr-Coulomb and 12 for the Drucker-Prager case.
double StrengthFloor(const CCAKernal& kernel, const std::vector<double>& values, int criterion)
{
    const double C = values[4];
    const double phi = values[6];
    switch (criterion) {
    case kMohrCoulomb:
        return C * std::cos(phi * kernel.m_degToRad);
    case kDruckerPragerTangent:
        return 6.0 * C * std::cos(phi * kernel.m_degToRad) / ((3.0 - std::sin(phi * 0.017453292)) * std::sqrt(3.0));
    case kLargestPrincipalStress:
        return values[8];
    default:
        return C;
    }
}

// Eight steps per strength's worth of excess, plus one, rounded down: excess 5 over floor 20 gives
// 5 * 8 / 20 + 1 = 3. `scale` stands in as divisor when the floor is not positive.
int SubIncrementCount(double excess, double floor, double scale)
{
    const double divisor = floor > 0.0 ? floor : scale;
    const double count = excess * 8.0 / divisor + 1.0;
    // Testing before the cast matters, since converting a NaN or an out-of-range double to int is
    // undefined.
    if (!(count < kMaxSubIncrements))  // also a count that is not a number
        return kMaxSubIncrements;
    return count < 1.0 ? 1 : static_cast<int>(count);
}

// `state.effectiveStress` must belong to `state.stress` on entry, because it decides how much of
// the increment is plastic; every exit stores the two together.
void ReturnToYieldSurface(const CCAKernal& kernel, const std::vector<double>& values, int criterion, int problemType,
                          int K, const double* increment, PlasticPointState state, EquivStrainGrowth growth)
{
    const double floor = StrengthFloor(kernel, values, criterion);
    const double H = values[5];
    // A strength softened below zero would turn the scaling below into a
    // reversal of the stress; it ends at zero.
    auto strength = [&] { return std::max(0.0, floor + H * state.equivStrain); };
    const bool signedGrowth = growth == EquivStrainGrowth::SignedInPlane && kernel.m_dofPerNode == 2;

    double trial[6];
    for (int k = 0; k < K; ++k)
        trial[k] = state.stress[k] + increment[k];
    StressInvariants invariants;
    const double F = ComputeEffectiveStress(kernel, invariants, criterion, values, trial);
    const double F0 = state.effectiveStress;
    const double Y = strength();

    double start[6];
    double step[6];
    int count = 0;
    // Already at yield and still loading: the whole increment is plastic.
    if (F0 - Y >= 0.0 && F - F0 > 0.0) {
        count = SubIncrementCount(F - F0, floor, F);
        for (int k = 0; k < K; ++k) {
            start[k] = state.stress[k];
            step[k] = increment[k] / count;
        }
    } else if (F0 - Y < 0.0 && F - Y > 0.0) {
        // Share of the increment beyond yield, interpolated linearly: F0 = 8, Y = 10, F = 14 gives
        // R = 4 / 6, so the first third is applied elastically in `start`. F > Y > F0 keeps the
        // divisor positive.
        const double R = (F - Y) / (F - F0);
        count = SubIncrementCount(F - Y, floor, F);
        for (int k = 0; k < K; ++k) {
            start[k] = state.stress[k] + (1.0 - R) * increment[k];
            step[k] = R * increment[k] / count;
        }
    } else {
        // Elastic loading or unloading: the trial stress stands and the equivalent strain does not
        // change.
        for (int k = 0; k < K; ++k)
            state.stress[k] += increment[k];
        state.effectiveStress = F;
        return;
    }

    // The flow vector keeps its last direction where the deviator vanishes.
    double a[6] = {};
    double d[6];
    for (int i = 0; i < count; ++i) {
        // Evaluated anew in each step because the flow vector is built from the invariants of the
        // current stress.
        const double Fs = ComputeEffectiveStress(kernel, invariants, criterion, values, start);
        ComputeFlowVector(kernel, a, invariants, criterion, K, values);
        const double beta = ComputePlasticFlowTerms(kernel, a, d, problemType, values, K);
        // A step that points back inside the surface would give a negative multiplier; zero makes
        // it purely elastic.
        const double lambda = std::max(0.0, beta * Dot(a, step, K));
        // Taken before `start` moves, so that it matches `Fs`, the divisor below.
        const double work = Dot(a, start, K);
        for (int k = 0; k < K; ++k)
            start[k] += step[k] - lambda * d[k];
        const double kappaIncrement = lambda > 0.0 && Fs != 0.0 ? lambda * work / Fs : 0.0;
        if (signedGrowth || kappaIncrement >= 0.0)
            state.equivStrain += kappaIncrement;
    }

    const double Fs = ComputeEffectiveStress(kernel, invariants, criterion, values, start);
    const double Yc = strength();
    // Removes the drift left by the finite steps, against the strength after hardening: Fs = 12
    // and Yc = 10 scale by 5 / 6. A stress below the strength is not scaled up.
    const double scale = Fs > Yc ? Yc / Fs : 1.0;
    for (int k = 0; k < K; ++k)
        state.stress[k] = scale * start[k];
    state.effectiveStress = scale * Fs;
}

// Limits the largest principal stress to T and adds the strain of the steps to `tensileStrain`.
// Both stay untouched when T is not exceeded. Requires nu below 0.5, where `factor` would divide
// by zero.
void ApplyTensionCutOff(const CCAKernal& kernel, const std::vector<double>& values, double* stress,
                        double& tensileStrain)
{
    const bool planar = kernel.m_dofPerNode == 2;
    const double E = values[0];
    const double nu = values[1];
    const double T = std::max(0.0, values[8]);

    double principal[3];  // descending
    if (planar) {
        const double centre = (stress[0] + stress[1]) / 2.0;
        const double radius =
            std::sqrt(0.25 * (stress[0] - stress[1]) * (stress[0] - stress[1]) + stress[2] * stress[2]);
        principal[0] = centre + radius;
        principal[1] = centre - radius;
    } else {
        PrincipalStresses(stress, principal);
    }
    const double excess = principal[0] - T;
    if (!(excess > 0.0))
        return;

    const double factor = E / ((1.0 + nu) * (1.0 - 2.0 * nu));
    const double D11 = (1.0 - nu) * factor;
    const double D12 = nu * factor;
    const int count = SubIncrementCount(excess, T, excess);
    const int others = planar ? 1 : 2;
    // The other principal stresses start shifted by nu * excess, which the steps take off again,
    // so without the correction in the loop P would end at the principal stresses found above.
    double P[3] = {T, principal[1] + nu * excess, planar ? 0.0 : principal[2] + nu * excess};
    const double stepMajor = excess / count;
    const double stepOther = -nu * excess / count;
    for (int i = 0; i < count; ++i) {
        // Overshoot left by the previous step, so zero in the first pass. With principal stress 12
        // and T = 10 there are two steps of 1: P[0] goes to 11, then 11 + 1 - 1 = 11.
        const double e = (P[0] - T) / D11;
        const double mu = std::max(0.0, e);
        if (e > 0.0)
            tensileStrain += e;
        P[0] += stepMajor - mu * D11;
        for (int j = 1; j <= others; ++j)
            P[j] += stepOther - mu * D12;
    }
    // Takes off the last step's overshoot, 10 / 11 in that example. P[0] exceeds T here, so the
    // divisor is positive; with T = 0 every principal stress becomes zero.
    const double scale = T / P[0];
    for (double& value : P)
        value *= scale;

    if (planar) {
        const double tensor[4] = {stress[0], stress[2], stress[2], stress[1]};
        double scaled[4];
        ScaledTensor<2>(tensor, scaled);
        double V[4];
        double eigenvalues[2];
        JacobiEigen2(scaled, V, eigenvalues, kEigenTolerance, kEigenRotationLimit);
        // Must follow the column order of V, smallest eigenvalue first. Only the directions are
        // used; the eigenvalues belong to the scaled tensor.
        const double ascending[2] = {P[1], P[0]};
        stress[0] = Reassembled<2>(V, ascending, 0, 0);
        stress[1] = Reassembled<2>(V, ascending, 1, 1);
        stress[2] = Reassembled<2>(V, ascending, 0, 1);
    } else {
        // Stress components are ordered xx, yy, zz, xy, yz, xz; the write-back below uses the same
        // places.
        const double tensor[9] = {stress[0], stress[3], stress[5], stress[3], stress[1],
                                  stress[4], stress[5], stress[4], stress[2]};
        double scaled[9];
        ScaledTensor<3>(tensor, scaled);
        double V[9];
        double eigenvalues[3];
        JacobiEigen3(scaled, V, eigenvalues, kEigenTolerance, kEigenRotationLimit);
        const double ascending[3] = {P[2], P[1], P[0]};
        stress[0] = Reassembled<3>(V, ascending, 0, 0);
        stress[1] = Reassembled<3>(V, ascending, 1, 1);
        stress[2] = Reassembled<3>(V, ascending, 2, 2);
        stress[3] = Reassembled<3>(V, ascending, 0, 1);
        stress[4] = Reassembled<3>(V, ascending, 1, 2);
        stress[5] = Reassembled<3>(V, ascending, 0, 2);
    }
}

}  // namespace tirn
