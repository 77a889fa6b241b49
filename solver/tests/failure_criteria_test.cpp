// Effective stresses and flow vectors of the failure criteria at known stress
// states, and the flow vectors against numerical gradients.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/elasticity.h"
#include "kernel/failure_criteria.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

using testing::BuildStructuredMesh;

constexpr double kPhi = 30.0;

struct Model {
    CCAKernal kernel;
    std::vector<double> values;

    explicit Model(int problemType)
    {
        BuildStructuredMesh(kernel, 1, 1, 1, {.problemType = problemType, .E = 1000.0, .nu = 0.25});
        values = kernel.m_elements[0].m_values;
        values[5] = 10.0;  // H
        values[6] = kPhi;
    }

    double F(int criterion, const double* stress) const
    {
        StressInvariants invariants;
        return ComputeEffectiveStress(kernel, invariants, criterion, values, stress);
    }
};

const double kSinPhi = std::sin(kPhi * std::acos(-1.0) / 180.0);

struct EffectiveStressCase {
    const char* state;
    std::array<double, 6> stress;  // sx, sy, sz, txy, tyz, tzx
    int criterion;
    double expected;
};

TEST(EffectiveStress, KnownStatesInThreeDimensions)
{
    const Model model(4);
    const double s = 6.0;
    const double tau = 2.0;
    const EffectiveStressCase cases[] = {
        {"uniaxial tension", {s, 0, 0, 0, 0, 0}, kLargestPrincipalStress, s},
        {"uniaxial tension", {s, 0, 0, 0, 0, 0}, kTresca, s},
        {"uniaxial tension", {s, 0, 0, 0, 0, 0}, kVonMises, s},
        {"uniaxial compression", {0, 0, -s, 0, 0, 0}, kLargestPrincipalStress, 0.0},
        {"uniaxial compression", {0, 0, -s, 0, 0, 0}, kTresca, s},
        {"pure shear", {0, 0, 0, tau, 0, 0}, kLargestPrincipalStress, tau},
        {"pure shear", {0, 0, 0, tau, 0, 0}, kTresca, 2.0 * tau},
        {"pure shear", {0, 0, 0, 0, tau, 0}, kVonMises, std::sqrt(3.0) * tau},
        // Mohr-Coulomb in shear: (s1 - s3)/2 cos... with s1 = tau, s3 = -tau.
        {"pure shear", {0, 0, 0, 0, 0, tau}, kMohrCoulomb, tau},
        {"pure shear", {0, 0, 0, 0, 0, tau}, kMohrCoulombFixedCos, std::sqrt(3.0) / 2.0 * tau},
        // (s1 - s3) / 2 + (s1 + s3) / 2 sin phi at the two corners.
        {"uniaxial tension", {s, 0, 0, 0, 0, 0}, kMohrCoulomb, 0.75 * s},
        {"uniaxial compression", {0, 0, -s, 0, 0, 0}, kMohrCoulomb, 0.25 * s},
        {"uniaxial compression", {0, 0, -s, 0, 0, 0}, kMohrCoulombFixedCos, 0.25 * s},
        {"hydrostatic", {s, s, s, 0, 0, 0}, kLargestPrincipalStress, s},
        {"hydrostatic", {s, s, s, 0, 0, 0}, kTresca, 0.0},
        {"hydrostatic", {s, s, s, 0, 0, 0}, kVonMises, 0.0},
        {"hydrostatic", {s, s, s, 0, 0, 0}, kMohrCoulomb, s * kSinPhi},
        {"hydrostatic", {s, s, s, 0, 0, 0}, kMohrCoulombFixedCos, s * kSinPhi},
        {"hydrostatic", {s, s, s, 0, 0, 0}, 6, 6.0 * s * kSinPhi / ((3.0 - kSinPhi) * std::sqrt(3.0))},
        {"hydrostatic", {s, s, s, 0, 0, 0}, kDruckerPragerTangent,
         6.0 * s * std::tan(kPhi * std::acos(-1.0) / 180.0) /
             std::sqrt(9.0 + 12.0 * std::pow(std::tan(kPhi * std::acos(-1.0) / 180.0), 2))},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(model.F(c.criterion, c.stress.data()), c.expected, 1e-12 * (1.0 + std::fabs(c.expected)))
            << c.state << ", criterion " << c.criterion;
}

TEST(EffectiveStress, UniaxialTensionInvariants)
{
    const Model model(4);
    const double stress[6] = {3.0, 0, 0, 0, 0, 0};
    StressInvariants inv;
    ComputeEffectiveStress(model.kernel, inv, kVonMises, model.values, stress);
    EXPECT_DOUBLE_EQ(inv.sqrtJ2, 3.0 / std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(inv.sin3Theta, -1.0);
    EXPECT_NEAR(inv.theta, -std::acos(-1.0) / 6.0, 1e-15);
    EXPECT_DOUBLE_EQ(inv.deviator[0], 2.0);
    EXPECT_DOUBLE_EQ(inv.deviator[1], -1.0);

    const double hydrostatic[6] = {-2.0, -2.0, -2.0, 0, 0, 0};
    ComputeEffectiveStress(model.kernel, inv, kMohrCoulomb, model.values, hydrostatic);
    EXPECT_EQ(inv.sqrtJ2, 0.0);
    EXPECT_EQ(inv.sin3Theta, 0.0);
    EXPECT_EQ(inv.theta, 0.0);
}

// In two dimensions sz (entry 3) enters the mean stress and J2.
TEST(EffectiveStress, TwoDimensionsCountTheOutOfPlaneStress)
{
    const Model model(2);
    const double planeUniaxial[4] = {5.0, 0.0, 0.0, 0.0};
    EXPECT_NEAR(model.F(kVonMises, planeUniaxial), 5.0, 1e-12);
    const double withSz[4] = {5.0, 0.0, 0.0, 5.0};  // sx = sz: von Mises of (5, 0, 5) is 5
    EXPECT_NEAR(model.F(kVonMises, withSz), 5.0, 1e-12);
    const double equalBiaxial[4] = {5.0, 5.0, 0.0, 5.0};
    EXPECT_NEAR(model.F(kVonMises, equalBiaxial), 0.0, 1e-12);
    EXPECT_NEAR(model.F(kLargestPrincipalStress, equalBiaxial), 5.0, 1e-12);
}

// The flow vector is the gradient of the effective stress (for criterion 4 the
// gradient of the sine-form cone, as the strength floor uses).
TEST(FlowVector, IsTheGradientOfTheEffectiveStress)
{
    const std::array<double, 6> states[] = {
        {3.0, -1.0, 0.5, 0.7, -0.4, 0.2},
        {-4.0, -2.5, -1.0, 0.3, 0.9, -0.6},
        {1.0, 2.0, 3.0, 0.5, 0.25, 1.5},
        {5.0, 4.8, 0.0, 0.0, 0.0, 0.0},  // Lode angle +28 degrees, just inside the smooth forms
        {5.0, 0.2, 0.0, 0.0, 0.0, 0.0},  // -28 degrees
    };
    for (int problemType : {2, 4}) {
        const Model model(problemType);
        const int n = problemType == 4 ? 6 : 4;
        for (const auto& state : states) {
            for (int criterion = 0; criterion <= 6; ++criterion) {
                StressInvariants inv;
                ComputeEffectiveStress(model.kernel, inv, criterion, model.values, state.data());
                ASSERT_LT(std::fabs(inv.theta) * 180.0 / std::acos(-1.0), 29.0);
                double a[6] = {};
                ComputeFlowVector(model.kernel, a, inv, criterion, n, model.values);
                const int gradientOf = criterion == kDruckerPragerTangent ? 6 : criterion;
                for (int i = 0; i < n; ++i) {
                    auto plus = state;
                    auto minus = state;
                    const double h = 1e-6;
                    plus[i] += h;
                    minus[i] -= h;
                    const double numeric =
                        (model.F(gradientOf, plus.data()) - model.F(gradientOf, minus.data())) / (2.0 * h);
                    EXPECT_NEAR(a[i], numeric, 1e-7) << "problem type " << problemType << ", criterion "
                                                     << criterion << ", component " << i;
                }
            }
        }
    }
}

// At the corners (|theta| near 30 degrees) the corner forms hold: uniaxial
// tension gives the exact gradients of the largest principal stress and of
// von Mises, and Tresca takes the von Mises direction.
TEST(FlowVector, CornerFormsAtUniaxialTension)
{
    const Model model(4);
    const double stress[6] = {4.0, 0, 0, 0, 0, 0};
    StressInvariants inv;
    ComputeEffectiveStress(model.kernel, inv, kLargestPrincipalStress, model.values, stress);
    double a[6] = {};
    ComputeFlowVector(model.kernel, a, inv, kLargestPrincipalStress, 6, model.values);
    const double expected[6] = {1, 0, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(a[i], expected[i], 1e-12) << i;

    for (int criterion : {kTresca, kVonMises}) {
        ComputeFlowVector(model.kernel, a, inv, criterion, 6, model.values);
        const double vonMises[6] = {1.0, -0.5, -0.5, 0, 0, 0};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(a[i], vonMises[i], 1e-12) << "criterion " << criterion << ", component " << i;
    }
}

// Inside the corner band of the other criteria the largest principal stress
// is still smooth, and its flow vector is its gradient: one largest value,
// close to the second (+29.5 degrees) or to the third (-29.5).
TEST(FlowVector, LargestPrincipalStressIsSmoothNextToItsCorners)
{
    const std::array<double, 6> states[] = {
        {5.0, 4.95, 0.0, 0.0, 0.0, 0.0},
        {5.0, 0.05, 0.0, 0.0, 0.0, 0.0},
    };
    const Model model(4);
    for (const auto& state : states) {
        StressInvariants inv;
        ComputeEffectiveStress(model.kernel, inv, kLargestPrincipalStress, model.values, state.data());
        ASSERT_NEAR(std::fabs(inv.theta) * 180.0 / std::acos(-1.0), 29.5, 0.1);
        double a[6] = {};
        ComputeFlowVector(model.kernel, a, inv, kLargestPrincipalStress, 6, model.values);
        const double gradient[6] = {1, 0, 0, 0, 0, 0};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(a[i], gradient[i], 1e-9) << "sy " << state[1] << ", component " << i;
    }
}

// Where two principal stresses are equal the largest principal stress has a
// corner; its flow vector there must still be a subgradient: no small change
// of the stress raises F by less than the flow vector predicts. Both signs of
// the Lode angle, in three and in two dimensions.
TEST(FlowVector, LargestPrincipalStressIsASubgradientAtItsCorners)
{
    struct Case {
        int problemType;
        std::array<double, 6> stress;
    };
    const Case cases[] = {
        {4, {4, 0, 0, 0, 0, 0}},   // theta = -30: one largest value
        {4, {7, 2, 2, 0, 0, 0}},   // theta = -30
        {4, {5, 5, 1, 0, 0, 0}},   // theta = +30: two largest values
        {4, {1, 1, 0, 0, 0, 0}},   // theta = +30
        {4, {2, 7, 7, 0, 0, 0}},   // theta = +30
        {4, {0, 0, -4, 0, 0, 0}},  // theta = +30 in compression
        {2, {4, 0, 0, 0}},         // (sx, sy, txy, sz)
        {2, {5, 5, 0, 0}},
        {2, {5, 0, 0, 5}},
    };
    for (const Case& c : cases) {
        const Model model(c.problemType);
        const int n = c.problemType == 4 ? 6 : 4;
        StressInvariants inv;
        const double F = model.F(kLargestPrincipalStress, c.stress.data());
        ComputeEffectiveStress(model.kernel, inv, kLargestPrincipalStress, model.values, c.stress.data());
        ASSERT_NEAR(std::fabs(inv.theta) * 180.0 / std::acos(-1.0), 30.0, 1e-5);
        double a[6] = {};
        ComputeFlowVector(model.kernel, a, inv, kLargestPrincipalStress, n, model.values);
        for (int i = 0; i < n; ++i) {
            for (double h : {-1e-3, 1e-3}) {
                auto changed = c.stress;
                changed[i] += h;
                EXPECT_GE(model.F(kLargestPrincipalStress, changed.data()) - F, a[i] * h - 1e-9)
                    << "problem type " << c.problemType << ", stress " << c.stress[0] << " " << c.stress[1] << " "
                    << c.stress[2] << ", component " << i << ", change " << h;
            }
        }
    }
}

// From |theta| = 29 degrees on, both Mohr-Coulomb forms take the corner
// direction C1 a1 + C2 a2 with C2 = (sqrt 3 + p C1 sqrt 3) / 2, p = -1 on the
// compression side (theta > 0): at phi = 30 degrees C1 = 1/6, so C2 is
// 7 sqrt 3 / 12 for theta < 0 and 5 sqrt 3 / 12 for theta > 0.
TEST(FlowVector, MohrCoulombCornerForms)
{
    const double r3 = std::sqrt(3.0);
    struct Case {
        const char* state;
        std::array<double, 6> stress;
        double c2;
    };
    const Case cases[] = {
        {"uniaxial tension, theta -30", {4, 0, 0, 0, 0, 0}, 7.0 * r3 / 12.0},
        {"uniaxial compression, theta +30", {0, 0, -4, 0, 0, 0}, 5.0 * r3 / 12.0},
        {"theta -29.5", {5, 0.05, 0, 0, 0, 0}, 7.0 * r3 / 12.0},
        {"theta +29.5", {5, 4.95, 0, 0, 0, 0}, 5.0 * r3 / 12.0},
    };
    const Model model(4);
    for (const Case& c : cases) {
        for (int criterion : {kMohrCoulomb, kMohrCoulombFixedCos}) {
            StressInvariants inv;
            ComputeEffectiveStress(model.kernel, inv, criterion, model.values, c.stress.data());
            ASSERT_GE(std::fabs(inv.theta) * 180.0 / std::acos(-1.0), 29.0) << c.state;
            double a[6] = {};
            ComputeFlowVector(model.kernel, a, inv, criterion, 6, model.values);
            for (int i = 0; i < 6; ++i) {
                const double expected = (i < 3 ? 1.0 / 6.0 : 0.0) +
                                        c.c2 * inv.deviator[i] / ((i < 3 ? 2.0 : 1.0) * inv.sqrtJ2);
                EXPECT_NEAR(a[i], expected, 1e-12) << c.state << ", criterion " << criterion << ", component " << i;
            }
        }
    }
    // The two uniaxial states in numbers.
    StressInvariants inv;
    double a[6] = {};
    const double tension[6] = {4, 0, 0, 0, 0, 0};
    ComputeEffectiveStress(model.kernel, inv, kMohrCoulomb, model.values, tension);
    ComputeFlowVector(model.kernel, a, inv, kMohrCoulomb, 6, model.values);
    EXPECT_NEAR(a[0], 0.75, 1e-12);
    EXPECT_NEAR(a[1], -0.125, 1e-12);
    const double compression[6] = {0, 0, -4, 0, 0, 0};
    ComputeEffectiveStress(model.kernel, inv, kMohrCoulomb, model.values, compression);
    ComputeFlowVector(model.kernel, a, inv, kMohrCoulomb, 6, model.values);
    EXPECT_NEAR(a[0], 0.375, 1e-12);
    EXPECT_NEAR(a[2], -0.25, 1e-12);
}

TEST(FlowVector, HydrostaticStressLeavesTheVectorAlone)
{
    const Model model(4);
    const double stress[6] = {2.0, 2.0, 2.0, 0, 0, 0};
    StressInvariants inv;
    ComputeEffectiveStress(model.kernel, inv, kMohrCoulomb, model.values, stress);
    double a[6] = {7, 7, 7, 7, 7, 7};
    ComputeFlowVector(model.kernel, a, inv, kMohrCoulomb, 6, model.values);
    for (double v : a)
        EXPECT_EQ(v, 7.0);
}

TEST(PlasticFlowTerms, ElasticityTimesFlowVectorAndMultiplierFactor)
{
    for (int problemType : {1, 2, 4}) {
        const Model model(problemType);
        const int n = problemType == 4 ? 6 : 4;
        const double a[6] = {0.3, -0.2, 0.5, 0.1, -0.4, 0.25};
        double d[6] = {};
        const double beta = ComputePlasticFlowTerms(model.kernel, a, d, problemType, model.values, n);
        // D a with the full isotropic matrix; in two dimensions rows (x, y, xy, z).
        ElasticityMatrix D{};
        BuildElasticityMatrix(D, 4, 1000.0, 0.25);
        const int map2D[4] = {0, 1, 3, 2};  // 2D entry -> 3D component
        double product = 0.0;
        for (int i = 0; i < n; ++i) {
            double expected = 0.0;
            const int r = n == 6 ? i : map2D[i];
            for (int j = 0; j < n; ++j)
                expected += D[r][n == 6 ? j : map2D[j]] * a[j];
            if (problemType == 1 && i != 2) {
                // Plane stress: E / (1 - nu^2) (a_i + nu a_other) in the plane.
                const double E = 1000.0, nu = 0.25;
                const double lambda = nu * E * (a[0] + a[1]) / (1.0 - nu * nu);
                expected = E / (1.0 + nu) * a[i] + lambda;
            }
            EXPECT_NEAR(d[i], expected, 1e-9) << "problem type " << problemType << ", entry " << i;
            product += a[i] * d[i];
        }
        EXPECT_NEAR(beta, 1.0 / (10.0 + product), 1e-15);
    }
}

// An elastic strain increment: plane strain gives dsz = nu (dsx + dsy), plane
// stress dsz = 0; the strain written is the total one.
TEST(TotalStrainAndStressIncrement, OutOfPlaneStressByProblemType)
{
    for (int problemType : {1, 2}) {
        Model model(problemType);
        CCAKernal& k = model.kernel;
        for (Node& node : k.m_nodes) {
            node.m_solution = {0.001 * node.m_coord[0], -0.0005 * node.m_coord[1], 0.0};
            node.m_displacement = {0.003 * node.m_coord[0], 0.0, 0.0};
        }
        ElasticityMatrix D{};
        BuildElasticityMatrix(D, problemType, 1000.0, 0.25);
        NodeRows dNdx{};
        // Unit square: dN/dx at the centre.
        const double dx[4] = {-0.5, 0.5, 0.5, -0.5};
        const double dy[4] = {-0.5, -0.5, 0.5, 0.5};
        for (int j = 0; j < 4; ++j) {
            dNdx[0][j] = dx[j];
            dNdx[1][j] = dy[j];
        }
        double strain[6] = {};
        double increment[6] = {9, 9, 9, 9, 9, 9};
        ComputeTotalStrainAndStressIncrement(k, 0, dNdx, D, 2, 4, strain, increment, 3, problemType);
        EXPECT_NEAR(strain[0], 0.003, 1e-15);
        EXPECT_EQ(strain[3], 0.0);
        EXPECT_NEAR(increment[0], D[0][0] * 0.001 + D[0][1] * -0.0005, 1e-12);
        EXPECT_NEAR(increment[1], D[1][0] * 0.001 + D[1][1] * -0.0005, 1e-12);
        const double expectedZ = problemType == 1 ? 0.0 : 0.25 * (increment[0] + increment[1]);
        EXPECT_NEAR(increment[3], expectedZ, 1e-15) << "problem type " << problemType;
    }
}

}  // namespace
}  // namespace tirn
