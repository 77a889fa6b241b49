/*
 * Evaluates single stress states in two and three dimensions, through both the Gauss point and the
 * nodal form, and compares the degree with hand-derived values. The fixture supplies a kernel and
 * wrappers that fix the material, so a test passes a stress array plus the strain, divisor or
 * tension it varies. With zero strain the result comes from the stress alone; with a strain, the
 * ratio of strain to divisor is added. The evaluators do not limit their result, so tests that
 * need the range 0 to 2 apply ClampFailureDegree themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernel/kernel.h"
#include "kernel/model_input.h"
#include "procedures/failure_degree.h"

namespace tirn {
namespace {

constexpr int kMohrCoulomb = 3;
constexpr double kCohesion = 2.0, kFriction = 30.0, kTension = 1.0;

class FailureDegree : public ::testing::Test {
protected:
    // This call is the only setup the kernel gets, and the tests read m_degToRad from it to derive
    // their expected values.
    FailureDegree() { SetKernelConstants(kernel); }

    // The parameters run strain, divisor, tension, but the evaluator takes tension, divisor,
    // strain; keep the swap when adding an argument.
    double Gauss2D(const std::array<double, 4>& s, double strain = 0.0, double divisor = 0.002,
                   double tension = kTension) const
    {
        return EvaluateFailureDegree2D(kernel, kMohrCoulomb, s.data(), kCohesion, kFriction, tension, divisor, strain);
    }
    double Gauss3D(const std::array<double, 6>& s, double strain = 0.0) const
    {
        return EvaluateFailureDegree3D(kernel, kMohrCoulomb, s.data(), kCohesion, kFriction, kTension, 0.002, strain);
    }
    double Nodal2D(const std::array<double, 4>& s, std::array<double, 2> strains = {0.0, 0.0},
                   std::array<double, 2> divisors = {0.002, 0.002}) const
    {
        return EvaluateNodalFailureDegree2D(kernel, kMohrCoulomb, s.data(), kCohesion, kFriction, kTension, divisors,
                                            strains);
    }
    double Nodal3D(const std::array<double, 6>& s, std::array<double, 2> strains = {0.0, 0.0}) const
    {
        return EvaluateNodalFailureDegree3D(kernel, kMohrCoulomb, s.data(), kCohesion, kFriction, kTension,
                                            {0.002, 0.002}, strains);
    }

    CCAKernal kernel;
};

TEST_F(FailureDegree, ZeroStressIsFarFromFailure)
{
    EXPECT_NEAR(Nodal2D({0, 0, 0, 0}), 0.0, 1e-12);
    EXPECT_NEAR(Nodal3D({0, 0, 0, 0, 0, 0}), 0.0, 1e-12);
    EXPECT_EQ(Gauss3D({0, 0, 0, 0, 0, 0}), 0.0);  // equal principal stresses
    // Shear branch when T >= C cos(phi); tension branch otherwise.
    EXPECT_NEAR(Gauss2D({0, 0, 0, 0}, 0.0, 0.002, 5.0), 0.0, 1e-12);
    const double phi = kFriction * kernel.m_degToRad;
    const double apex = (kTension - kCohesion * std::cos(phi)) / (1.0 - std::sin(phi));
    // With C cos(phi) = 1.732 and T = 1, apex is -0.732 / 0.5 = -1.464, so the unstressed state
    // gives 1 - 1 / 2.464, about 0.594 and not 0.
    EXPECT_NEAR(Gauss2D({0, 0, 0, 0}), 1.0 - kTension / (kTension - apex), 1e-12);
}

TEST_F(FailureDegree, RisesTowardsOneUnderUniaxialCompression)
{
    const double phi = kFriction * kernel.m_degToRad;
    // For C = 2 and phi = 30 degrees this is 3.464 / 0.5, about 6.93.
    const double strength = 2.0 * kCohesion * std::cos(phi) / (1.0 - std::sin(phi));
    const double half = Gauss2D({-strength / 2, 0, 0, 0});
    const double atStrength = Gauss2D({-strength, 0, 0, 0});
    EXPECT_GT(half, 0.1);
    EXPECT_LT(half, 0.9);
    EXPECT_NEAR(atStrength, 1.0, 1e-3);
    EXPECT_NEAR(Gauss3D({0, -strength, 0, 0, 0, 0}), 1.0, 1e-3);
    EXPECT_NEAR(Nodal3D({-strength, 0, 0, 0, 0, 0}), 1.0, 1e-3);
}

TEST_F(FailureDegree, YieldedStatesAddTheirStrainRatios)
{
    // The yielded state counts 1, and 0.001 / 0.002 adds 0.5.
    EXPECT_DOUBLE_EQ(Gauss2D({-1, -1, 0, 0}, 0.001), 1.5);
    // The raw value is 1 + 0.003 / 0.002 = 2.5, which the clamp cuts to 2.
    EXPECT_DOUBLE_EQ(ClampFailureDegree(Gauss2D({-1, -1, 0, 0}, 0.003)), 2.0);
    // A node counts as yielded by either strain.
    EXPECT_DOUBLE_EQ(Nodal2D({-1, -1, 0, 0}, {0.0, 0.001}), 1.5);
    EXPECT_DOUBLE_EQ(Nodal2D({-1, -1, 0, 0}, {0.001, 0.001}, {0.002, 0.004}), 1.75);
    // Equal principal stresses: w = 0 even when yielded.
    EXPECT_DOUBLE_EQ(Nodal3D({-1, -1, -1, 0, 0, 0}, {0.001, 0.0}), 0.5);
}

TEST_F(FailureDegree, FormsAboveOneAreCappedBelowIt)
{
    // Pure shear far beyond the strength.
    EXPECT_DOUBLE_EQ(Nodal2D({0, 0, 100, 0}), 0.999);
}

TEST_F(FailureDegree, ZeroDivisorsAndUndefinedFormsStayInRange)
{
    EXPECT_DOUBLE_EQ(ClampFailureDegree(Gauss2D({-1, -1, 0, 0}, 0.001, 0.0)), 2.0);
    // The first pair is 0 over 0. It must not make the sum NaN, because the clamp turns NaN into 0
    // and the strain of the second pair would be lost.
    EXPECT_DOUBLE_EQ(ClampFailureDegree(Nodal2D({-1, -1, 0, 0}, {0.0, 0.001}, {0.0, 0.0})), 2.0);
    EXPECT_DOUBLE_EQ(ClampFailureDegree(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_DOUBLE_EQ(ClampFailureDegree(-0.5), 0.0);
    // Zero cohesion at zero stress divides 0 by 0.
    const std::array<double, 4> zero{};
    EXPECT_DOUBLE_EQ(ClampFailureDegree(EvaluateNodalFailureDegree2D(kernel, kMohrCoulomb, zero.data(), 0.0, 30.0,
                                                                     0.0, {1, 1}, {0, 0})),
                     0.0);
}

TEST_F(FailureDegree, CriteriaWithoutAFormGiveZeroOrTheirStrain)
{
    const std::array<double, 4> s = {-5, -1, 0.5, 0};
    EXPECT_DOUBLE_EQ(EvaluateFailureDegree2D(kernel, 1, s.data(), kCohesion, kFriction, kTension, 0.002, 0.0), 0.0);
    // Only the strain differs from the call above: 1 + 0.001 / 0.002 = 1.5.
    EXPECT_DOUBLE_EQ(EvaluateFailureDegree2D(kernel, 1, s.data(), kCohesion, kFriction, kTension, 0.002, 0.001), 1.5);
}

}  // namespace
}  // namespace tirn
