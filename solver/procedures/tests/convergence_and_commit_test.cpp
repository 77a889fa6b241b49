#include <gtest/gtest.h>

#include "procedures/convergence.h"
#include "procedures/step_commit.h"
#include "test_workspace.h"

namespace tirn {
namespace {

using testing::TestWorkspace;

// tri_quad_2d: material 1 (elements 1 and 3) softens linearly (model 1,
// s1 0.002, s2 0.004; E 30000, C 2 -> 0.2, phi 30 -> 25, T 1 -> 0.1);
// material 2 (element 2) is brittle (model 0; E 60000, C 4 -> 0.4,
// phi 35 -> 28, T 2 -> 0.2). Residual ratio 0.1.
class StepCommit : public ::testing::Test {
protected:
    StepCommit() : workspace("tri_quad_2d"), kernel(workspace.Read()), initial(TakeInitialElementValues(*kernel)) {}

    void SetMeanEquivStrain(int e, double k) { kernel->m_elements[e].m_state->m_equivStrain.fill(k); }
    const std::vector<double>& Values(int e) { return kernel->m_elements[e].m_values; }

    TestWorkspace workspace;
    std::unique_ptr<CCAKernal> kernel;
    InitialElementValues initial;
};

TEST_F(StepCommit, EveryElementSoftensByItsOwnMaterial)
{
    SetMeanEquivStrain(0, 0.001);
    kernel->m_elements[1].m_state->m_equivStrain[2] = 1e-6;  // one damaged point is enough for the brittle model
    kernel->m_elements[1].m_values[4] = 3.0;          // lowered since the values were taken
    CommitStepSoftening(*kernel, initial);

    EXPECT_DOUBLE_EQ(Values(0)[4], 2.0 + (0.2 - 2.0) * 0.5);
    EXPECT_DOUBLE_EQ(Values(0)[6], 25.0);  // residual angle below the initial: reached at once
    EXPECT_DOUBLE_EQ(Values(0)[0], 30000.0 + (3000.0 - 30000.0) * 0.25);
    EXPECT_DOUBLE_EQ(kernel->m_elements[0].m_referenceStrain, 0.002);

    EXPECT_DOUBLE_EQ(Values(1)[4], 0.4);
    EXPECT_DOUBLE_EQ(Values(1)[6], 28.0);
    EXPECT_DOUBLE_EQ(Values(1)[8], 0.2);
    EXPECT_DOUBLE_EQ(Values(1)[0], 6000.0);
    EXPECT_DOUBLE_EQ(initial.cohesion[1], 3.0);  // the value it left
    EXPECT_DOUBLE_EQ(kernel->m_elements[1].m_referenceStrain, 0.003);

    EXPECT_DOUBLE_EQ(Values(2)[4], 2.0);  // undamaged
    EXPECT_EQ(kernel->m_postFailureModel, 1);  // the load parameter, not a material's model
    EXPECT_DOUBLE_EQ(kernel->m_softeningStrain1, 0.002);
}

TEST_F(StepCommit, LinearSofteningStopsAtTheResidualValues)
{
    kernel->m_elements[0].m_values[10] = 40.0;
    initial = TakeInitialElementValues(*kernel);
    SetMeanEquivStrain(0, 0.002);  // k = s1
    CommitStepSoftening(*kernel, initial);
    EXPECT_DOUBLE_EQ(Values(0)[4], 0.2);
    EXPECT_DOUBLE_EQ(Values(0)[6], 35.0);  // rises towards 40 over s2
    SetMeanEquivStrain(0, 0.01);
    CommitStepSoftening(*kernel, initial);
    EXPECT_DOUBLE_EQ(Values(0)[4], 0.2);
    EXPECT_DOUBLE_EQ(Values(0)[6], 40.0);
    EXPECT_DOUBLE_EQ(Values(0)[0], 3000.0);
}

TEST_F(StepCommit, ResidualModelWaitsForTheSecondStrain)
{
    kernel->m_materials[0].m_values[17] = 2;
    SetMeanEquivStrain(0, 0.004);
    CommitStepSoftening(*kernel, initial);
    EXPECT_DOUBLE_EQ(Values(0)[4], 2.0);
    SetMeanEquivStrain(0, 0.005);
    kernel->m_elements[0].m_values[5] = -10.0;
    CommitStepSoftening(*kernel, initial);
    EXPECT_DOUBLE_EQ(Values(0)[4], 0.2);
    EXPECT_DOUBLE_EQ(Values(0)[7], 0.2);
    EXPECT_DOUBLE_EQ(Values(0)[5], 0.0);
    EXPECT_DOUBLE_EQ(Values(0)[6], 25.0);
    EXPECT_DOUBLE_EQ(Values(0)[0], 30000.0);
}

// The residual model lowers friction and modulus to their residual values but
// never raises them: a friction of 20 stays below the residual 25.
TEST_F(StepCommit, ResidualModelNeverRaisesTheFriction)
{
    kernel->m_materials[0].m_values[17] = 2;
    kernel->m_elements[0].m_values[6] = 20.0;
    SetMeanEquivStrain(0, 0.005);
    CommitStepSoftening(*kernel, initial);
    EXPECT_DOUBLE_EQ(Values(0)[6], 20.0);
    EXPECT_DOUBLE_EQ(Values(0)[4], 0.2);
}

TEST_F(StepCommit, ZeroSofteningStrainsReachTheResidualAtOnce)
{
    kernel->m_materials[0].m_values[18] = 0.0;
    kernel->m_materials[0].m_values[19] = 0.0;
    SetMeanEquivStrain(0, 1e-9);
    CommitStepSoftening(*kernel, initial);
    EXPECT_DOUBLE_EQ(Values(0)[4], 0.2);
    EXPECT_DOUBLE_EQ(Values(0)[0], 3000.0);
    EXPECT_DOUBLE_EQ(Values(2)[4], 2.0);
}

TEST(Convergence, RatioOfTheLastIncrementToTheStepDisplacement)
{
    TestWorkspace workspace("quad_strip_2x1");
    auto kernel = workspace.Read();
    const int n = kernel->m_nodeCount;
    std::vector<DofVector> step(n), applied(n);
    int notConverged = -1;
    EXPECT_EQ(MeasureConvergence(*kernel, notConverged, 1.0, step, applied), 0.0);  // nothing moved
    EXPECT_EQ(notConverged, 0);

    for (int i = 0; i < n; ++i) {
        kernel->m_nodes[i].m_solution = {1e-3 * i, 0.0, 0.0};
        step[i] = kernel->m_nodes[i].m_solution;
    }
    EXPECT_DOUBLE_EQ(MeasureConvergence(*kernel, notConverged, 1.0, step, applied), 100.0);
    EXPECT_EQ(notConverged, 1);
    EXPECT_DOUBLE_EQ(kernel->m_convergenceRatio, 100.0);

    // A ratio equal to the tolerance has converged.
    for (int i = 0; i < n; ++i) {
        kernel->m_nodes[i].m_solution = {};
        step[i] = {};
    }
    step[1] = {1.0, 0.0, 0.0};
    kernel->m_nodes[1].m_solution = {0.5, 0.0, 0.0};
    EXPECT_DOUBLE_EQ(MeasureConvergence(*kernel, notConverged, 50.0, step, applied), 50.0);
    EXPECT_EQ(notConverged, 0);
    // An increment whose squares sum below 1e-17 counts as none.
    step[1] = {1e-8, 0.0, 0.0};
    kernel->m_nodes[1].m_solution = {3e-9, 0.0, 0.0};
    EXPECT_EQ(MeasureConvergence(*kernel, notConverged, 1.0, step, applied), 0.0);
    EXPECT_EQ(notConverged, 0);
}

TEST(Convergence, OutOfBalanceForcesAreTheAppliedLoadLessTheInternalForces)
{
    TestWorkspace workspace("quad_strip_2x1");  // elements 1 2 5 4 and 2 3 6 5; node 1 fixed in x and y
    auto kernel = workspace.Read();
    kernel->m_nodes[0].m_fixed = {1, 1, 0};
    const int n = kernel->m_nodeCount;
    std::vector<DofVector> step(n), applied(n);
    applied[1] = {3.0, 0.0, 0.0};
    applied[0] = {100.0, 0.0, 0.0};
    kernel->m_elements[0].m_state->m_elementForce[2] = 1.0;  // node 2, x
    kernel->m_elements[1].m_state->m_elementForce[0] = 0.5;  // node 2, x
    int notConverged = 0;
    MeasureConvergence(*kernel, notConverged, 1.0, step, applied);
    EXPECT_DOUBLE_EQ(kernel->m_nodes[1].m_load[0], 1.5);
    EXPECT_DOUBLE_EQ(kernel->m_nodes[0].m_load[0], 100.0);
    EXPECT_DOUBLE_EQ(kernel->m_residualNorm, 1.5);  // the fixed node's imbalance is a reaction
}

}  // namespace
}  // namespace tirn
