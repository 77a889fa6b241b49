// The creep law: fluidity, yield value, the creep rate at a Gauss point, the
// creep-modified elasticity (checked against the derivative of the rate) and
// the small-matrix inversion.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/creep_law.h"
#include "kernel/failure_criteria.h"
#include "kernel/fatal_error.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

// One element with creep values: C 100, H 0, phi 30, g0 0.002, N 2, law,
// c 0.25, lambda 0.5; von Mises.
struct CreepPoint {
    explicit CreepPoint(int problemType = 2, int law = kPowerCreepLaw)
    {
        testing::BuildStructuredMesh(kernel, 1, 1, 1, {.problemType = problemType, .E = 1000.0, .nu = 0.25});
        kernel.m_failureCriterion = kVonMises;
        auto& v = element().m_values;
        // The resize keeps the elastic values already in front and fills the new entries with
        // zero, the hardening modulus among them. It has to precede the writes up to index 26.
        v.resize(27, 0.0);
        v[4] = 100.0;
        v[6] = 30.0;
        v[20] = 0.002;
        v[21] = 2.0;
        v[22] = law;
        v[25] = 0.25;
        v[26] = 0.5;
    }
    CElement& element() { return kernel.m_elements[0]; }
    int n() const { return kernel.m_storedStressCount; }

    // The creep rate at point 0 for the stress `stress`, as the creep update
    // evaluates it.
    std::array<double, 6> Rate(const std::array<double, 6>& stress)
    {
        // The order matters: the effective stress fills the invariants, the flow vector is built
        // from them, and the creep rate then scales that vector in place. Below the creep
        // threshold the vector comes back unscaled, so the result is a rate only for a creeping
        // stress. The call also overwrites the rate stored at point 0 of the element.
        StressInvariants inv;
        const double effective =
            ComputeEffectiveStress(kernel, inv, kernel.m_failureCriterion, element().m_values, stress.data());
        std::array<double, 6> a{};
        ComputeFlowVector(kernel, a.data(), inv, kernel.m_failureCriterion, n(), element().m_values);
        double F = 0.0, threshold = 0.0;
        ComputeCreepRate(kernel, a.data(), n(), 0, element(), effective, F, threshold);
        return a;
    }

    CCAKernal kernel;
};

TEST(CreepLaw, FluidityDecaysToItsLongTermFraction)
{
    CreepPoint p;
    const auto& v = p.element().m_values;
    p.kernel.m_time = 0.0;
    EXPECT_DOUBLE_EQ(CreepFluidity(p.kernel, v), 0.002);
    p.kernel.m_time = 2.0;
    // With lambda t = 0.5 * 2 = 1 the decaying part has fallen to 0.75 / e, giving a factor of
    // about 0.526.
    EXPECT_DOUBLE_EQ(CreepFluidity(p.kernel, v), 0.002 * (0.25 + 0.75 * std::exp(-1.0)));
    p.kernel.m_time = 1e4;
    // At this time the exponential underflows to zero, which leaves just the fraction c.
    EXPECT_DOUBLE_EQ(CreepFluidity(p.kernel, v), 0.002 * 0.25);
    // With c = 1 nothing is left to decay, so the full fluidity holds even at time 1e4.
    p.element().m_values[25] = 1.0;
    EXPECT_DOUBLE_EQ(CreepFluidity(p.kernel, p.element().m_values), 0.002);
}

TEST(CreepLaw, YieldValueOfEachCriterion)
{
    const double c30 = std::cos(30.0 * std::acos(-1.0) / 180.0);
    // The friction angle is 30 degrees throughout, from the fixture. The tangent Drucker-Prager
    // case comes to 6 * 2 * 0.866 / (2.5 * 1.732) = 2.4, where 0.5 is the sine of the angle. The
    // hardening case is 2 + 100 * 0.01 = 3.
    struct Case {
        int criterion;
        double C, H, creepStrain, expected;
    } const cases[] = {
        {kVonMises, 2.0, 0.0, 0.0, 2.0},
        {kTresca, 2.0, 0.0, 0.0, 2.0},
        {kLargestPrincipalStress, 2.0, 0.0, 0.0, 2.0},
        {kMohrCoulomb, 2.0, 0.0, 0.0, 2.0 * c30},
        {kMohrCoulombFixedCos, 2.0, 0.0, 0.0, 2.0 * c30},
        {kDruckerPragerTangent, 2.0, 0.0, 0.0, 6.0 * 2.0 * c30 / ((3.0 - 0.5) * std::sqrt(3.0))},
        {kVonMises, 2.0, 100.0, 0.01, 3.0},     // hardening
        {kVonMises, 2.0, -100.0, 0.01, 2.0},    // softening moduli add nothing
        {kVonMises, 0.0, 0.0, 0.0, 1.0},        // a vanishing yield value counts as 1
        {kVonMises, 0.0009, 0.0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        // A new point for each case keeps one case's values out of the next.
        CreepPoint p;
        p.kernel.m_failureCriterion = c.criterion;
        auto& v = p.element().m_values;
        v[4] = c.C;
        v[5] = c.H;
        EXPECT_NEAR(CreepYieldValue(p.kernel, v, c.creepStrain), c.expected, 1e-12) << c.criterion << " C " << c.C;
    }
}

TEST(CreepLaw, RateStartsAtOnePerCentOverstress)
{
    // Von Mises, C = 100: effective stress 101 is an overstress of exactly
    // 0.01, 100.99 one below it.
    CreepPoint p;
    double a[4] = {1.0, -1.0, 0.5, 0.0};
    double F = 0.0, threshold = 0.0;
    ComputeCreepRate(p.kernel, a, 4, 0, p.element(), 101.0, F, threshold);
    EXPECT_EQ(threshold, 0.01);
    // The overstress equals the threshold and the point still creeps, so the limit itself is
    // included.
    EXPECT_EQ(F, 0.01);
    // The scale is 0.002 * 0.0001 = 2e-7, applied to each entry of the flow vector.
    const double scale = 0.002 * std::pow(0.01, 2.0);  // g0 Phi(F) at t = 0
    EXPECT_DOUBLE_EQ(a[0], scale);
    // The stored rate is indexed by component first and Gauss point second.
    EXPECT_DOUBLE_EQ(p.element().m_state->m_strain[2][0], 0.5 * scale);

    double b[4] = {1.0, -1.0, 0.5, 0.0};
    // The same element is used again, so the stored rate of the first call has to be overwritten
    // with zeros. The caller's vector is left as it was, which is why b[0] stays 1.
    ComputeCreepRate(p.kernel, b, 4, 0, p.element(), 100.99, F, threshold);
    EXPECT_LT(F, 0.01);
    EXPECT_EQ(b[0], 1.0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.element().m_state->m_strain[i][0], 0.0);
}

TEST(CreepLaw, OverstressFunctionsOfBothLaws)
{
    CreepPoint power(2, kPowerCreepLaw);
    power.element().m_values[21] = 1.0;
    double a[4] = {2.0, 0.0, 0.0, 0.0};
    double F = 0.0, threshold = 0.0;
    ComputeCreepRate(power.kernel, a, 4, 0, power.element(), 150.0, F, threshold);
    // The yield value is 100, so an effective stress of 150 gives F = 0.5 and a rate of 0.002.
    EXPECT_DOUBLE_EQ(a[0], 0.002 * 0.5 * 2.0);  // g0 F a with N = 1, F = 0.5

    CreepPoint exponential(2, kExponentialCreepLaw);
    const auto phi = EvaluateOverstress(exponential.element().m_values, 0.5, 100.0);
    // The exponential law gives exp(N F) - 1, with N F = 2 * 0.5 = 1.
    EXPECT_DOUBLE_EQ(phi.value, std::exp(1.0) - 1.0);
    // The derivative is by effective stress, not by F, hence the division by the yield value 100.
    EXPECT_DOUBLE_EQ(phi.derivative, 2.0 * std::exp(1.0) / 100.0);
    const auto powerPhi = EvaluateOverstress(power.element().m_values, 0.5, 100.0);
    EXPECT_DOUBLE_EQ(powerPhi.derivative, 1.0 / 100.0);
}

TEST(InvertSmallMatrix, IdentityDiagonalAndElasticity)
{
    ElasticityMatrix A{}, inverse{};
    for (int i = 0; i < 3; ++i)
        A[i][i] = 1.0;
    InvertSmallMatrix(A, inverse, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(inverse[i][j], i == j ? 1.0 : 0.0);

    A = {};
    // Powers of two have exact reciprocals, so the results can be compared without a tolerance.
    A[0][0] = 2.0;
    A[1][1] = 4.0;
    A[2][2] = 8.0;
    InvertSmallMatrix(A, inverse, 3);
    EXPECT_EQ(inverse[0][0], 0.5);
    EXPECT_EQ(inverse[1][1], 0.25);
    EXPECT_EQ(inverse[2][2], 0.125);

    ElasticityMatrix D{};
    BuildElasticityMatrix(D, 4, 1000.0, 0.3);
    // The inversion gets a copy, because the product below needs the original matrix.
    ElasticityMatrix copy = D;
    InvertSmallMatrix(copy, inverse, 6);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            double product = 0.0;
            for (int k = 0; k < 6; ++k)
                product += D[i][k] * inverse[k][j];
            EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-12) << i << " " << j;
        }
    }

    ElasticityMatrix singular{};
    // The second row is zero, so no pivot is left for it and the inversion must throw.
    singular[0][0] = 1.0;
    EXPECT_THROW(InvertSmallMatrix(singular, inverse, 2), FatalError);
}

TEST(ModifyElasticityForCreep, BelowTheYieldValueTheMatrixStaysBitForBit)
{
    CreepPoint p;
    // The implicit factor and the time step are both nonzero, so only the stress below the yield
    // value can explain an unchanged matrix.
    p.kernel.m_creepTheta = 1.0;
    p.kernel.m_timeStep = 0.5;
    p.element().m_state->m_stress[0][0] = 50.0;  // effective 50 < 100
    ElasticityMatrix D{};
    BuildElasticityMatrix(D, 2, 1000.0, 0.25);
    const ElasticityMatrix before = D;
    ModifyElasticityForCreep(p.kernel, p.element(), 0, D);
    EXPECT_EQ(D, before);
}

// D^-1 + theta dt dRate/dSigma, the derivative taken by central differences
// of the creep rate over the components that enter D.
void ExpectCreepJacobian(int problemType, const std::array<double, 6>& stress)
{
    for (int law : {kPowerCreepLaw, kExponentialCreepLaw}) {
        CreepPoint p(problemType, law);
        p.kernel.m_creepTheta = 0.6;
        p.kernel.m_timeStep = 0.25;
        // A time above zero brings the decay of the fluidity into both sides of the comparison;
        // the factor here is about 0.705.
        p.kernel.m_time = 1.0;
        // Fewer components enter D than are stored in the plane case. The stored out-of-plane
        // stress keeps its value while the others are varied.
        const int m = p.kernel.m_stressComponentCount;
        // The modified elasticity reads the stress from the element's state, whereas Rate takes it
        // as an argument, so both must be given the same values.
        for (int i = 0; i < p.n(); ++i)
            p.element().m_state->m_stress[i][0] = stress[i];
        ElasticityMatrix D{};
        BuildElasticityMatrix(D, problemType, 1000.0, 0.25);
        ElasticityMatrix modified = D;
        ModifyElasticityForCreep(p.kernel, p.element(), 0, modified);
        ElasticityMatrix compliance{}, modifiedCompliance{};
        // Inverting both matrices isolates the creep part: the two compliances differ by theta dt
        // times the derivative of the rate, here 0.15 times it.
        InvertSmallMatrix(D, compliance, m);
        InvertSmallMatrix(modified, modifiedCompliance, m);
        for (int j = 0; j < m; ++j) {
            const double h = 1e-4;
            auto plus = stress, minus = stress;
            plus[j] += h;
            minus[j] -= h;
            // Both shifted stresses must stay above the creep threshold, since Rate returns an
            // unscaled flow vector below it.
            const auto up = p.Rate(plus);
            const auto down = p.Rate(minus);
            for (int i = 0; i < m; ++i) {
                const double derivative = (up[i] - down[i]) / (2.0 * h);
                const double expected = compliance[i][j] + 0.6 * 0.25 * derivative;
                EXPECT_NEAR(modifiedCompliance[i][j], expected, 1e-8 * (1.0 + std::fabs(expected)))
                    << "type " << problemType << " law " << law << " entry " << i << ", " << j;
            }
        }
    }
}

TEST(ModifyElasticityForCreep, IsTheDerivativeOfTheVonMisesCreepRate)
{
    // The plane order is x, y, shear, out-of-plane; the three-dimensional one has the normal
    // stresses first. Both states therefore share the normal stresses 150, -40 and 20, with
    // effective stresses of about 176 and 179, well above the yield value 100.
    ExpectCreepJacobian(2, {150.0, -40.0, 30.0, 20.0, 0.0, 0.0});
    ExpectCreepJacobian(4, {150.0, -40.0, 20.0, 30.0, -10.0, 15.0});
}

}  // namespace
}  // namespace tirn
