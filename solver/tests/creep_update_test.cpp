// One creep iteration over the elements: the stress update of a Gauss point,
// the time step, the right-hand side of the next solve, and the creep ratio.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/creep_law.h"
#include "kernel/creep_update.h"
#include "kernel/equivalent_forces.h"
#include "kernel/failure_criteria.h"
#include "kernel/gauss_point_loop.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

// Two plane-strain unit quadrilaterals side by side, E 1000, nu 0.25,
// von Mises with C 100, creep g0 0.002, power law N 1, constant fluidity.
struct CreepMesh {
    CreepMesh()
    {
        testing::BuildStructuredMesh(kernel, 2, 1, 1, {.problemType = 2, .E = 1000.0, .nu = 0.25});
        kernel.m_failureCriterion = kVonMises;
        for (CElement& element : kernel.m_elements) {
            auto& v = element.m_values;
            v.resize(27, 0.0);
            v[4] = 100.0;
            v[20] = 0.002;
            v[21] = 1.0;
            v[22] = kPowerCreepLaw;
            v[25] = 1.0;
        }
        kernel.m_initialTimeStep = 0.01;
        kernel.m_timeStepGrowth = 2.0;
        kernel.m_creepStepLimit = 1e9;
        baseLoads.assign(kernel.m_nodeCount, DofVector{});
    }

    void SetStress(const std::array<double, 4>& stress)
    {
        for (CElement& element : kernel.m_elements)
            for (int g = 0; g < 4; ++g)
                for (int c = 0; c < 4; ++c)
                    element.m_state->m_stress[c][g] = stress[c];
    }

    CCAKernal kernel;
    std::vector<DofVector> baseLoads;
};

TEST(CreepEquivalentStrain, TwoAndThreeDimensionalForms)
{
    const double uniaxial2D[4] = {1.0, 0.0, 0.0, 0.0};
    const double shear2D[4] = {0.0, 0.0, 3.0, 0.0};
    const double hoop2D[4] = {0.0, 0.0, 0.0, 1.0};
    EXPECT_DOUBLE_EQ(CreepEquivalentStrain(uniaxial2D, true), std::sqrt(2.0 / 3.0));
    EXPECT_DOUBLE_EQ(CreepEquivalentStrain(shear2D, true), std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(CreepEquivalentStrain(hoop2D, true), std::sqrt(2.0 / 3.0));
    const double shear3D[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 3.0};
    const double normal3D[6] = {0.0, 0.0, 1.0, 0.0, 0.0, 0.0};
    EXPECT_DOUBLE_EQ(CreepEquivalentStrain(shear3D, false), std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(CreepEquivalentStrain(normal3D, false), std::sqrt(2.0 / 3.0));
}

// A unit value in one component at a time: a component read in place of
// another, or with the weight of the other kind, changes the sum.
TEST(CreepEquivalentStrain, EachComponentCountsWithItsOwnWeight)
{
    const double normal = std::sqrt(2.0 / 3.0);
    const double shear = std::sqrt(1.0 / 3.0);
    struct Case {
        bool twoDimensional;
        int component;
        double expected;
    };
    const Case cases[] = {{true, 0, normal},  {true, 1, normal},  {true, 2, shear},   {true, 3, normal},
                          {false, 0, normal}, {false, 1, normal}, {false, 2, normal}, {false, 3, shear},
                          {false, 4, shear},  {false, 5, shear}};
    for (const Case& c : cases) {
        double v[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        v[c.component] = 1.0;
        EXPECT_DOUBLE_EQ(CreepEquivalentStrain(v, c.twoDimensional), c.expected)
            << (c.twoDimensional ? "2D" : "3D") << " component " << c.component;
    }
}

TEST(UpdateCreepPointStress, ElasticIncrementLessTheCreepOfTheTimeStep)
{
    CreepMesh mesh;
    CCAKernal& k = mesh.kernel;
    // A uniform strain increment ex = 1e-3 (u = 1e-3 x) on a displacement
    // of twice that.
    for (Node& node : k.m_nodes) {
        node.m_solution = {1e-3 * node.m_coord[0], 0.0, 0.0};
        node.m_displacement = {2e-3 * node.m_coord[0], 0.0, 0.0};
    }
    CElement& element = k.m_elements[0];
    element.m_state->m_strain[0][1] = 0.02;  // creep rate ex
    element.m_state->m_strain[1][1] = -0.01;
    k.m_timeStep = 0.01;
    ElasticityMatrix D{};
    BuildElasticityMatrix(D, 2, 1000.0, 0.25);
    GaussPointLoop loop(k, element, 2);
    loop.Evaluate(1);
    double total[6] = {};
    UpdateCreepPointStress(k, 0, loop.GlobalDerivatives(), D, 1, total);
    EXPECT_NEAR(total[0], 2e-3, 1e-15);
    EXPECT_NEAR(total[1], 0.0, 1e-15);
    const double de[3] = {1e-3 - 2e-4, 1e-4, 0.0};
    const double dsx = D[0][0] * de[0] + D[0][1] * de[1];
    const double dsy = D[1][0] * de[0] + D[1][1] * de[1];
    EXPECT_NEAR(element.m_state->m_stress[0][1], dsx, 1e-12);
    EXPECT_NEAR(element.m_state->m_stress[1][1], dsy, 1e-12);
    EXPECT_NEAR(element.m_state->m_stress[3][1], 0.25 * (dsx + dsy), 1e-12);  // plane strain
    EXPECT_EQ(element.m_state->m_stress[0][0], 0.0);  // other points untouched
}

TEST(UpdateCreepElement, IterationZeroIsElasticAndStartsTheInitialTimeStep)
{
    CreepMesh mesh;
    CCAKernal& k = mesh.kernel;
    mesh.SetStress({300.0, 0.0, 0.0, 0.0});  // effective 300 > 100: creeps
    k.m_elements[0].m_state->m_strain[0][0] = 5.0;  // a rate of an earlier step
    k.m_creepStepLimit = 1e-12;             // would forbid any step
    UpdateCreepElement(k, 0, mesh.baseLoads);
    EXPECT_EQ(k.m_timeStep, 0.01);
    for (const CElement& element : k.m_elements) {
        EXPECT_EQ(element.m_state->m_strain[4][0], 0.0);  // no creep at a time step of 0
        EXPECT_EQ(element.m_state->m_equivStrain[0], 0.0);
        EXPECT_EQ(element.m_state->m_stress[0][0], 300.0);
        EXPECT_GT(element.m_state->m_strain[0][0], 0.0);  // the new rate
        EXPECT_LT(element.m_state->m_strain[1][0], 0.0);
    }
}

TEST(UpdateCreepElement, TimeStepGrowsAtMostByTheGrowthFactorAndTheStepLimit)
{
    CreepMesh mesh;
    CCAKernal& k = mesh.kernel;
    for (Node& node : k.m_nodes)
        node.m_displacement = {1e-3 * node.m_coord[0], 0.0, 0.0};  // total strain ex = 1e-3
    mesh.SetStress({300.0, 0.0, 0.0, 0.0});
    k.m_timeStep = 0.01;
    UpdateCreepElement(k, 1, mesh.baseLoads);
    EXPECT_EQ(k.m_timeStep, 0.02);

    // A creeping point allows limit * strain / rate.
    mesh.SetStress({300.0, 0.0, 0.0, 0.0});
    k.m_creepStepLimit = 0.05;
    k.m_timeStep = 0.01;
    UpdateCreepElement(k, 1, mesh.baseLoads);
    const double strain[4] = {1e-3, 0.0, 0.0, 0.0};
    const CElement& element = k.m_elements[0];
    const auto& strainRate = element.m_state->m_strain;
    const double rate[4] = {strainRate[0][0], strainRate[1][0], strainRate[2][0], strainRate[3][0]};
    EXPECT_DOUBLE_EQ(k.m_timeStep, 0.05 * CreepEquivalentStrain(strain, true) / CreepEquivalentStrain(rate, true));
    EXPECT_LT(k.m_timeStep, 0.02);

    // Points below the creep threshold impose no limit.
    mesh.SetStress({50.0, 0.0, 0.0, 0.0});
    k.m_timeStep = 0.01;
    UpdateCreepElement(k, 1, mesh.baseLoads);
    EXPECT_EQ(k.m_timeStep, 0.02);
}

// With an implicit factor theta > 0 the stress increment of a creeping point
// goes through the creep-modified elasticity; theta 0 keeps the elastic one.
TEST(UpdateCreepElement, ImplicitFactorUsesTheCreepModifiedElasticity)
{
    for (double theta : {0.0, 1.0}) {
        CreepMesh mesh;
        CCAKernal& k = mesh.kernel;
        mesh.SetStress({300.0, 0.0, 0.0, 0.0});  // creeps
        for (Node& node : k.m_nodes)
            node.m_solution = node.m_displacement = {1e-3 * node.m_coord[0], 0.0, 0.0};
        k.m_creepTheta = theta;
        k.m_timeStep = 1.0;
        ElasticityMatrix D{};
        BuildElasticityMatrix(D, 2, 1000.0, 0.25);
        if (theta > 0.0)
            ModifyElasticityForCreep(k, k.m_elements[0], 0, D);
        UpdateCreepElement(k, 1, mesh.baseLoads);
        EXPECT_NEAR(k.m_elements[0].m_state->m_stress[0][0], 300.0 + D[0][0] * 1e-3, 1e-9) << "theta " << theta;
        EXPECT_NEAR(k.m_elements[0].m_state->m_stress[1][0], D[1][0] * 1e-3, 1e-9) << "theta " << theta;
    }
}

TEST(UpdateCreepElement, WithoutCreepTheRightHandSideIsTheResidualOfTheStresses)
{
    CreepMesh mesh;
    CCAKernal& k = mesh.kernel;
    const std::array<double, 4> stress = {50.0, -20.0, 10.0, 7.5};
    mesh.SetStress(stress);
    for (int n = 0; n < k.m_nodeCount; ++n)
        mesh.baseLoads[n] = {1.0 + n, -2.0, 0.0};
    k.m_timeStep = 0.01;
    UpdateCreepElement(k, 1, mesh.baseLoads);
    std::vector<DofVector> internal(k.m_nodeCount);
    k.m_initialStress = {50.0, -20.0, 10.0, 7.5, 0.0, 0.0};
    AssembleInitialStressForces(k, 2, 4, 2, 3, internal);
    for (int n = 0; n < k.m_nodeCount; ++n)
        for (int d = 0; d < 2; ++d)
            EXPECT_NEAR(k.m_nodes[n].m_load[d], mesh.baseLoads[n][d] - internal[n][d], 1e-9) << n << " " << d;
    EXPECT_EQ(SumEquivalentStrain(k, 0, 1.0), 0);
    EXPECT_EQ(k.m_convergenceRatio, 0.0);
}

TEST(UpdateCreepElement, RemovedElementsHoldNoStressButTakeTheirLastCreep)
{
    CreepMesh mesh;
    CCAKernal& k = mesh.kernel;
    mesh.SetStress({300.0, 0.0, 0.0, 0.0});
    CElement& removed = k.m_elements[1];
    removed.m_removed = 1;
    removed.m_state->m_strain[0][0] = 0.5;  // its last rate
    k.m_timeStep = 0.01;
    UpdateCreepElement(k, 1, mesh.baseLoads);
    const double rate[4] = {0.005, 0.0, 0.0, 0.0};
    EXPECT_DOUBLE_EQ(removed.m_state->m_strain[4][0], CreepEquivalentStrain(rate, true));
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(removed.m_state->m_stress[0][g], 0.0);
        EXPECT_EQ(removed.m_state->m_strain[0][g], 0.0);  // zero stress: no new creep
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(removed.m_state->m_elementForce[i], 0.0);
    // Nodes 2 and 5 (x = 2) belong to the removed element only.
    EXPECT_EQ(k.m_nodes[2].m_load, (DofVector{}));
    EXPECT_EQ(k.m_nodes[5].m_load, (DofVector{}));
}

TEST(SumEquivalentStrain, RatioAgainstTheFirstIterationOfTheStep)
{
    CreepMesh mesh;
    CCAKernal& k = mesh.kernel;
    for (CElement& element : k.m_elements)
        for (int g = 0; g < 4; ++g)
            element.m_state->m_strain[0][g] = 1.0;
    k.m_timeStep = 0.02;
    EXPECT_EQ(SumEquivalentStrain(k, 0, 99.0), 1);
    EXPECT_DOUBLE_EQ(k.m_convergenceRatio, 100.0);
    EXPECT_DOUBLE_EQ(k.m_creepReferenceSum, 8 * 0.02 * std::sqrt(2.0 / 3.0));
    k.m_timeStep = 0.01;
    EXPECT_EQ(SumEquivalentStrain(k, 1, 50.0), 0);  // equal to the tolerance: settled
    EXPECT_DOUBLE_EQ(k.m_convergenceRatio, 50.0);
    EXPECT_EQ(SumEquivalentStrain(k, 2, 49.0), 1);
}

}  // namespace
}  // namespace tirn
