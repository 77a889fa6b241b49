// The elasto-plastic integration at a Gauss point (return to the yield
// surface, tension cut-off) and the element stress update over a mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/element_matrices.h"
#include "kernel/failure_criteria.h"
#include "kernel/plastic_return.h"
#include "kernel/principal_stresses.h"
#include "kernel/sparse_system.h"
#include "kernel/stress_update.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

using testing::BuildStructuredMesh;
using testing::RebuildAllStiffness;

constexpr double kE = 1000.0;
constexpr double kNu = 0.25;

// A kernel and one element's values: cohesion C, hardening H, tension T.
struct Point {
    CCAKernal kernel;
    std::vector<double> values;
    double stress[6] = {};
    double equivStrain = 0.0;
    double effectiveStress = 0.0;
    double tensileStrain = 0.0;

    Point(int problemType, double C, double H, double T)
    {
        BuildStructuredMesh(kernel, 1, 1, 1, {.problemType = problemType, .E = kE, .nu = kNu});
        values = kernel.m_elements[0].m_values;
        values[4] = C;
        values[5] = H;
        values[6] = 30.0;
        values[8] = T;
    }

    int K() const { return kernel.m_dofPerNode == 2 ? 4 : 6; }

    void Return(int criterion, const std::array<double, 6>& increment)
    {
        ReturnToYieldSurface(kernel, values, criterion, kernel.m_problemType, K(), increment.data(),
                             {stress, equivStrain, effectiveStress});
    }

    double F(int criterion) const
    {
        StressInvariants inv;
        return ComputeEffectiveStress(kernel, inv, criterion, values, stress);
    }
};

TEST(SubIncrementCount, ExcessOverTheStrengthFloor)
{
    struct Case {
        double excess, floor, scale;
        int expected;
    } const cases[] = {
        {0.3, 1.0, 0.0, 3},     {2.0, 1.0, 0.0, 17},   {0.5, 1.0, 0.0, 5},
        {1e-300, 1.0, 0.0, 1},  {1.0, 1e-300, 0.0, kMaxSubIncrements},
        {5.0, 0.0, 5.0, 9},     {5.0, -2.0, 5.0, 9},   {NAN, 1.0, 0.0, kMaxSubIncrements},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubIncrementCount(c.excess, c.floor, c.scale), c.expected)
            << c.excess << " over " << c.floor << " (scale " << c.scale << ")";
}

TEST(ReturnToYieldSurface, StrengthFloorOfEachCriterion)
{
    const Point p(4, 10.0, 0.0, 3.0);  // cohesion 10, phi 30, tensile strength 3
    struct Case {
        int criterion;
        double floor;
    } const cases[] = {
        {kLargestPrincipalStress, 3.0},        {kTresca, 10.0}, {kVonMises, 10.0},
        {kMohrCoulomb, 5.0 * std::sqrt(3.0)},  // C cos phi
        {kDruckerPragerTangent, 12.0},         // 6 C cos phi / ((3 - sin phi) sqrt 3)
        {kMohrCoulombFixedCos, 10.0},          {6, 10.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StrengthFloor(p.kernel, p.values, c.criterion), c.floor, 1e-6) << "criterion " << c.criterion;
}

// Uniaxial von Mises loading from F0 = Y0 / 2 to a trial 2 Y0 without
// hardening: the first third of the increment (5 of 15) is elastic and brings
// the point to the surface; the plastic rest moves every normal stress by a
// third of it, keeping the deviator, and adds itself over 3 G to the
// equivalent strain.
TEST(ReturnToYieldSurface, ElasticPartOfATransitionComesFirst)
{
    Point p(4, 10.0, 0.0, 100.0);
    p.stress[0] = 5.0;
    p.effectiveStress = 5.0;
    p.Return(kVonMises, {15.0, 0, 0, 0, 0, 0});
    const double G = kE / (2.0 * (1.0 + kNu));
    EXPECT_NEAR(p.equivStrain, 10.0 / (3.0 * G), 1e-9 * 10.0 / (3.0 * G));
    const double expected[6] = {10.0 + 10.0 / 3.0, 10.0 / 3.0, 10.0 / 3.0, 0, 0, 0};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(p.stress[k], expected[k], 1e-9) << k;
}

TEST(ReturnToYieldSurface, ElasticBelowAndAtTheSurface)
{
    Point p(4, 10.0, 0.0, 100.0);
    p.Return(kVonMises, {5.0, 0, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(p.stress[0], 5.0);
    EXPECT_DOUBLE_EQ(p.effectiveStress, 5.0);
    // To exactly the strength: still elastic, the effective stress is that F.
    p.Return(kVonMises, {5.0, 0, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(p.stress[0], 10.0);
    EXPECT_DOUBLE_EQ(p.effectiveStress, 10.0);
    EXPECT_EQ(p.equivStrain, 0.0);
    // At the strength, unloading is elastic.
    p.Return(kVonMises, {-1.0, 0, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(p.stress[0], 9.0);
    EXPECT_EQ(p.equivStrain, 0.0);
}

// From F0 = Y0 / 2 to a trial 1.5 Y0: half the increment is elastic, the rest
// plastic; the stress ends on the surface and the plastic strain grows.
TEST(ReturnToYieldSurface, ElasticPlasticTransitionEndsOnTheSurface)
{
    // Criterion 4 flows along the sine-form cone but measures with the
    // tangent form, so it ends inside its surface; the others end on it.
    for (int criterion : {kVonMises, kTresca, kMohrCoulomb, kMohrCoulombFixedCos, 6}) {
        for (double H : {0.0, 50.0, -50.0}) {
            Point p(4, 10.0, H, 100.0);
            const double Y0 = StrengthFloor(p.kernel, p.values, criterion);
            // A shear path in the xy plane: F grows linearly with tau.
            p.Return(criterion, {0, 0, 0, 1.0, 0, 0});
            const double unit = p.effectiveStress;
            p.stress[3] = 0.5 * Y0 / unit;
            p.effectiveStress = p.F(criterion);
            p.Return(criterion, {0, 0, 0, Y0 / unit, 0, 0});
            const double Y = Y0 + H * p.equivStrain;
            EXPECT_GT(p.equivStrain, 0.0) << "criterion " << criterion << ", H " << H;
            EXPECT_NEAR(p.F(criterion), Y, 1e-9 * Y0) << "criterion " << criterion << ", H " << H;
            EXPECT_NEAR(p.effectiveStress, Y, 1e-9 * Y0) << "criterion " << criterion << ", H " << H;
        }
    }
}

// However far the trial stress goes, the effective stress never exceeds
// Y0 + H kappa; a strength softened below zero leaves zero, not a reversed stress.
TEST(ReturnToYieldSurface, NeverBeyondTheCurrentStrength)
{
    for (double H : {0.0, 100.0, -500.0}) {
        Point p(4, 1.0, H, 100.0);
        for (int step = 0; step < 3; ++step) {
            p.Return(kVonMises, {50.0, -20.0, 5.0, 3.0, 1.0, -2.0});
            const double Y = std::max(0.0, 1.0 + H * p.equivStrain);
            EXPECT_LE(p.F(kVonMises), Y * (1.0 + 1e-12)) << "H " << H << ", step " << step;
            for (int k = 0; k < 6; ++k)
                EXPECT_TRUE(std::isfinite(p.stress[k]));
        }
        if (H < 0.0) {
            EXPECT_NEAR(p.F(kVonMises), 0.0, 1e-12);
        }
    }
}

// A cohesionless Mohr-Coulomb material (Y0 = 0) returns in a bounded number
// of sub-increments and stays finite.
TEST(ReturnToYieldSurface, ZeroStrengthFloor)
{
    Point p(4, 0.0, 0.0, 0.0);
    p.Return(kMohrCoulomb, {-10.0, -10.0, -10.0, 8.0, 0, 0});
    for (double s : p.stress)
        EXPECT_TRUE(std::isfinite(s));
    EXPECT_LE(p.F(kMohrCoulomb), 1e-9);
    EXPECT_GT(p.equivStrain, 0.0);
}

// Criterion 4 flows along the sine-form cone but measures with the tangent
// form: under a high mean pressure a sub-increment can start where the
// tangent form is negative while the work along the flow is positive, so its
// equivalent strain increment is negative. Three-dimensional points only gain
// equivalent strain; two-dimensional points take the increment with its sign.
TEST(ReturnToYieldSurface, ThreeDimensionalPointsOnlyGainEquivalentStrain)
{
    for (int problemType : {4, 2}) {
        Point p(problemType, 10.0, 0.0, 100.0);
        const double Y0 = StrengthFloor(p.kernel, p.values, kDruckerPragerTangent);
        // Mean stress -100 and a shear of 80: tangent form -16, sine form +11.
        const std::array<double, 6> start =
            problemType == 4 ? std::array<double, 6>{-100, -100, -100, 80, 0, 0}
                             : std::array<double, 6>{-100, -100, 80, -100, 0, 0};
        std::copy(start.begin(), start.end(), p.stress);
        ASSERT_LT(p.F(kDruckerPragerTangent), 0.0);
        p.effectiveStress = Y0;  // at the strength, so the whole increment is plastic
        std::array<double, 6> shear{};
        shear[problemType == 4 ? 3 : 2] = 30.0;
        p.Return(kDruckerPragerTangent, shear);
        if (problemType == 4)
            EXPECT_EQ(p.equivStrain, 0.0) << "three dimensions";
        else
            EXPECT_LT(p.equivStrain, 0.0) << "two dimensions";
    }
}

TEST(TensionCutOff, LargestPrincipalStressEndsAtTheTensileStrength)
{
    const double T = 8.0;
    struct Case {
        const char* name;
        int problemType;
        std::array<double, 6> stress;
        bool cut;
        bool strainGrows;
    } const cases[] = {
        {"at T", 4, {T, 0, 0, 0, 0, 0}, false, false},
        {"below T/8 over T", 4, {T + 0.5, -1, 0, 0, 0, 0}, true, false},
        {"far over T", 4, {3 * T, 2, -5, 4, 1, -3}, true, true},
        {"plane, far over T", 2, {3 * T, 2, 4, -7}, true, true},
    };
    for (const auto& c : cases) {
        Point p(c.problemType, 10.0, 0.0, T);
        std::copy(c.stress.begin(), c.stress.end(), p.stress);
        ApplyTensionCutOff(p.kernel, p.values, p.stress, p.tensileStrain);
        double largest = 0.0;
        if (c.problemType == 4) {
            double principal[3];
            PrincipalStresses(p.stress, principal);
            largest = principal[0];
        } else {
            largest = (p.stress[0] + p.stress[1]) / 2.0 +
                      std::hypot((p.stress[0] - p.stress[1]) / 2.0, p.stress[2]);
            EXPECT_EQ(p.stress[3], c.stress[3]) << c.name << ": sz is kept";
        }
        if (c.cut)
            EXPECT_NEAR(largest, T, 1e-7 * T) << c.name;  // the closed form's own rounding
        else
            EXPECT_EQ(p.stress[0], c.stress[0]) << c.name;
        EXPECT_EQ(p.tensileStrain > 0.0, c.strainGrows) << c.name;
    }
}

// The principal directions do not depend on the stress unit: the same state
// in MPa and in Pa gives the same result, scaled.
TEST(TensionCutOff, IndependentOfTheStressUnit)
{
    const std::array<double, 6> mpa = {3.0, 0.5, -1.0, 1.2, 0.4, -0.8};
    Point a(4, 10.0, 0.0, 1.0);
    Point b(4, 10.0, 0.0, 1.0e6);
    a.values[0] = 1e4;
    b.values[0] = 1e10;
    for (int k = 0; k < 6; ++k) {
        a.stress[k] = mpa[k];
        b.stress[k] = mpa[k] * 1e6;
    }
    ApplyTensionCutOff(a.kernel, a.values, a.stress, a.tensileStrain);
    ApplyTensionCutOff(b.kernel, b.values, b.stress, b.tensileStrain);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(b.stress[k] / 1e6, a.stress[k], 1e-9) << k;
    EXPECT_NEAR(b.tensileStrain, a.tensileStrain, 1e-12 * (1.0 + a.tensileStrain));
    // The cut keeps the principal directions: the new stress commutes with the old.
    auto tensor = [](const double* s) {
        return std::array<std::array<double, 3>, 3>{
            {{s[0], s[3], s[5]}, {s[3], s[1], s[4]}, {s[5], s[4], s[2]}}};
    };
    const auto before = tensor(mpa.data());
    const auto after = tensor(a.stress);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double commutator = 0.0;
            for (int m = 0; m < 3; ++m)
                commutator += before[i][m] * after[m][j] - after[i][m] * before[m][j];
            EXPECT_NEAR(commutator, 0.0, 1e-9) << i << ", " << j;
        }
    }
}

// The tensile strength goes to the principal direction that exceeded it, the
// other principal values to theirs. Worked by hand for T = 8, nu = 0.25 and a
// largest principal stress of 24: x = 16 in 17 sub-increments; the largest
// value stays at T + 16/17 after the first, every other one falls by
// 4/17 + 16/51 in each after the first; scaled by T / (T + 16/17) = 17/19
// this leaves T and (s + 4 - 4 - 256/51) * 17/19 for a smaller principal s.
TEST(TensionCutOff, RebuildsTheStressInItsOwnPrincipalAxes)
{
    const double T = 8.0;
    using Axis = std::array<double, 3>;
    struct Case {
        const char* name;
        int problemType;
        std::array<Axis, 3> axes;  // orthonormal, the first along the largest principal stress
        Axis principal;            // descending
        Axis expected;             // after the cut-off, along the same axes
    };
    const double c = std::cos(0.5), s = std::sin(0.5);
    const Case cases[] = {
        {"plane, uniaxial along a rotated axis", 2, {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}}, {24, 0, 0},
         {T, -256.0 / 57.0, 0}},
        {"uniaxial along (1, 2, 2)", 4, {{{1.0 / 3, 2.0 / 3, 2.0 / 3}, {2.0 / 3, 1.0 / 3, -2.0 / 3},
                                          {2.0 / 3, -2.0 / 3, 1.0 / 3}}},
         {24, 0, 0}, {T, -256.0 / 57.0, -256.0 / 57.0}},
        {"three distinct principal stresses", 4, {{{2.0 / 3, 1.0 / 3, -2.0 / 3}, {2.0 / 3, -2.0 / 3, 1.0 / 3},
                                                   {1.0 / 3, 2.0 / 3, 2.0 / 3}}},
         {24, 2, -5}, {T, -154.0 / 57.0, -511.0 / 57.0}},
    };
    // sum of value_i * axis_i axis_i^T, as the stored components of the dimension
    auto tensor = [](const Case& c, const Axis& values, double* out) {
        double m[3][3] = {};
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    m[i][j] += values[k] * c.axes[k][i] * c.axes[k][j];
        if (c.problemType == 4) {
            const double v[6] = {m[0][0], m[1][1], m[2][2], m[0][1], m[1][2], m[0][2]};
            std::copy(v, v + 6, out);
        } else {
            const double v[4] = {m[0][0], m[1][1], m[0][1], -3.0};  // sz apart from the plane
            std::copy(v, v + 4, out);
        }
    };
    for (const Case& c : cases) {
        Point p(c.problemType, 10.0, 0.0, T);
        tensor(c, c.principal, p.stress);
        ApplyTensionCutOff(p.kernel, p.values, p.stress, p.tensileStrain);
        double expected[6] = {};
        tensor(c, c.expected, expected);
        // The closed form of the three-dimensional principal stresses rounds
        // at about 1e-7 of the stress; a value on the wrong axis is off by units.
        for (int k = 0; k < p.K(); ++k)
            EXPECT_NEAR(p.stress[k], expected[k], 1e-6 * T) << c.name << ", component " << k;
        const double D11 = 0.75 * kE / (1.25 * 0.5);
        const double tensileStrain = 16.0 * (16.0 / 17.0) / D11;
        EXPECT_NEAR(p.tensileStrain, tensileStrain, 1e-6 * tensileStrain) << c.name;
    }
}

TEST(TensionCutOff, NoTensileStrength)
{
    for (double T : {0.0, -3.0}) {
        Point p(4, 10.0, 0.0, T);
        const double stress[6] = {2.0, -1.0, -4.0, 0.5, 0, 0};
        std::copy(stress, stress + 6, p.stress);
        ApplyTensionCutOff(p.kernel, p.values, p.stress, p.tensileStrain);
        for (double s : p.stress)
            EXPECT_TRUE(std::isfinite(s)) << "T " << T;
        double principal[3];
        PrincipalStresses(p.stress, principal);
        EXPECT_LE(principal[0], 1e-12) << "T " << T;
    }
}

// The element stress update over a mesh: displacements imposed on the nodes.
struct Mesh {
    CCAKernal kernel;

    Mesh(int problemType, int nx, int ny, int nz, double thickness = 0.0)
    {
        BuildStructuredMesh(kernel, nx, ny, nz,
                            {.problemType = problemType, .E = kE, .nu = kNu, .thickness = thickness});
        for (CElement& element : kernel.m_elements) {
            element.m_values[4] = 1e6;  // strong: elastic
            element.m_values[8] = 1e6;
        }
    }

    // Sets the increment of the last solve and adds it to the displacement.
    template <typename Field>
    void Displace(Field field)
    {
        for (Node& node : kernel.m_nodes) {
            node.m_solution = field(node.m_coord);
            for (int c = 0; c < 3; ++c)
                node.m_displacement[c] += node.m_solution[c];
        }
    }

    void Update(bool checkFailure)
    {
        UpdateElementStress(kernel, kernel.m_problemType, kernel.m_nodesPerElement, kernel.m_dofPerNode,
                            kernel.m_stressComponentCount, kernel.m_failureCriterion, checkFailure);
    }
};

// Elastic internal forces equal the element stiffness times the element's
// displacements, with the same Gauss-point weights (thickness, 2 pi r).
TEST(UpdateElementStress, ElasticForcesEqualStiffnessTimesDisplacement)
{
    struct Case {
        int problemType;
        double thickness;
    } const cases[] = {{1, 0.5}, {2, 0.0}, {2, 3.0}, {3, 0.0}, {4, 0.0}};
    for (const auto& c : cases) {
        Mesh mesh(c.problemType, 2, 2, 1, c.thickness);
        CCAKernal& k = mesh.kernel;
        for (Node& node : k.m_nodes)  // away from the axis
            node.m_coord[0] += 1.0;
        mesh.Displace([](const Point3& x) {
            return DofVector{0.001 * x[0] * x[1] + 0.0002 * x[2], -0.0007 * x[0] + 0.0003 * x[1] * x[1],
                             0.0005 * x[1] * x[2]};
        });
        RebuildAllStiffness(k);
        mesh.Update(false);
        const int U = k.m_dofPerNode;
        for (const CElement& element : k.m_elements) {
            for (int i = 0; i < k.m_elementDofCount; ++i) {
                double expected = 0.0;
                for (int j = 0; j < k.m_elementDofCount; ++j)
                    expected += element.m_stiffness[i][j] * k.m_nodes[element.m_nodeIds[j / U]].m_displacement[j % U];
                EXPECT_NEAR(element.m_state->m_elementForce[i], expected, 1e-9)
                    << "problem type " << c.problemType << ", thickness " << c.thickness << ", unknown " << i;
            }
        }
    }
}

// Uniform strain: stress D eps at every Gauss point, stored strain as the
// kernel keeps it (total in two dimensions, the increment in three).
TEST(UpdateElementStress, UniformStrainGivesUniformStress)
{
    for (int problemType : {2, 4}) {
        Mesh mesh(problemType, 1, 1, 1);
        CCAKernal& k = mesh.kernel;
        for (int twice = 0; twice < 2; ++twice) {
            mesh.Displace([](const Point3& x) { return DofVector{0.001 * x[0], 0.0, 0.0}; });
            mesh.Update(true);
        }
        const double factor = kE / ((1 + kNu) * (1 - 2 * kNu));
        const CElement& element = k.m_elements[0];
        for (int g = 0; g < k.m_gaussPointCount; ++g) {
            EXPECT_NEAR(element.m_state->m_stress[0][g], 2 * 0.001 * (1 - kNu) * factor, 1e-9);
            EXPECT_NEAR(element.m_state->m_stress[1][g], 2 * 0.001 * kNu * factor, 1e-9);
            if (problemType == 2) {
                EXPECT_NEAR(element.m_state->m_stress[3][g], 2 * 0.001 * kNu * factor, 1e-9) << "sz of plane strain";
                EXPECT_NEAR(element.m_state->m_strain[0][g], 0.002, 1e-12) << "total strain";
            } else {
                EXPECT_NEAR(element.m_state->m_strain[0][g], 0.001, 1e-12) << "strain increment";
            }
            EXPECT_GT(element.m_state->m_effectiveStress[g], 0.0);
            EXPECT_EQ(element.m_state->m_equivStrain[g], 0.0);
        }
    }
}

TEST(UpdateElementStress, RemovedElementHasNoStressAndNoForces)
{
    Mesh mesh(4, 2, 1, 1);
    CCAKernal& k = mesh.kernel;
    k.m_elements[1].m_removed = 1;
    for (int c = 0; c < 6; ++c)
        k.m_elements[1].m_state->m_stress[c].fill(5.0);
    mesh.Displace([](const Point3& x) { return DofVector{0.001 * x[0], 0.0, 0.0}; });
    mesh.Update(true);
    const CElement& removed = k.m_elements[1];
    for (double f : removed.m_state->m_elementForce)
        EXPECT_EQ(f, 0.0);
    for (int c = 0; c < 6; ++c)
        for (int g = 0; g < 8; ++g)
            EXPECT_EQ(removed.m_state->m_stress[c][g], 0.0);
    EXPECT_NEAR(removed.m_state->m_strain[0][0], 0.001, 1e-12) << "the strain is still stored";
    EXPECT_EQ(removed.m_state->m_effectiveStress[0], 0.0);
    EXPECT_NE(k.m_elements[0].m_state->m_elementForce[0], 0.0);
}

// A bar pulled far beyond its strength: the stresses stay on the yield
// surface, the equivalent plastic strain grows, and with failure checking off
// the same increment is simply elastic.
TEST(UpdateElementStress, PlasticFlowBeyondTheStrength)
{
    Mesh plastic(4, 1, 1, 1);
    Mesh elastic(4, 1, 1, 1);
    for (Mesh* mesh : {&plastic, &elastic}) {
        mesh->kernel.m_failureCriterion = kVonMises;
        mesh->kernel.m_elements[0].m_values[4] = 1.0;
        mesh->Displace([](const Point3& x) { return DofVector{0.01 * x[0], 0.0, 0.0}; });
    }
    plastic.Update(true);
    elastic.Update(false);
    const CElement& p = plastic.kernel.m_elements[0];
    const CElement& e = elastic.kernel.m_elements[0];
    for (int g = 0; g < 8; ++g) {
        double stress[6];
        for (int c = 0; c < 6; ++c)
            stress[c] = p.m_state->m_stress[c][g];
        StressInvariants inv;
        EXPECT_NEAR(ComputeEffectiveStress(plastic.kernel, inv, kVonMises, p.m_values, stress), 1.0, 1e-9);
        EXPECT_GT(p.m_state->m_equivStrain[g], 0.0);
        EXPECT_NEAR(e.m_state->m_stress[0][g], 0.01 * (1 - kNu) * kE / ((1 + kNu) * (1 - 2 * kNu)), 1e-9);
        EXPECT_EQ(e.m_state->m_equivStrain[g], 0.0);
    }
}

}  // namespace
}  // namespace tirn
