// The pieces of the dynamic loop: the Newmark constants, predictor and
// corrector, the damping and inertia forces, the load phases and the history
// files.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel/dynamic_input.h"
#include "kernel/element_matrices.h"
#include "procedures/dynamic_history.h"
#include "procedures/dynamic_load_ramp.h"
#include "procedures/dynamic_newmark.h"
#include "program_run.h"

namespace tirn {
namespace {

using testing::Lines;
using testing::Numbers;
using testing::TestWorkspace;

// The expected values are written out from time step 0.1, beta 0.3 and gamma 0.6: (0.5 - beta)
// dt^2 = 0.002, (1 - gamma) dt = 0.04, gamma dt = 0.06, 1 / (beta dt^2) = 333.3 and gamma / (beta
// dt) = 20.
TEST(Newmark, Constants)
{
    CCAKernal kernel;
    kernel.m_dynamicTimeStep = 0.1;
    kernel.m_newmarkBeta = 0.3;
    kernel.m_newmarkGamma = 0.6;
    SetNewmarkConstants(kernel);
    EXPECT_DOUBLE_EQ(kernel.m_predictorDispFactor, 0.2 * 0.01);
    EXPECT_DOUBLE_EQ(kernel.m_predictorVelFactor, 0.4 * 0.1);
    EXPECT_DOUBLE_EQ(kernel.m_correctorVelFactor, 0.6 * 0.1);
    EXPECT_DOUBLE_EQ(kernel.m_accelerationFactor, 1.0 / (0.3 * 0.01));
    EXPECT_DOUBLE_EQ(kernel.m_velocityFactor, 0.6 / (0.3 * 0.1));
}

// One node with one unknown in motion: u = 1, v = 2, a = 3, load acceleration
// 1. Newmark beta 0.3 and gamma 0.6 (numerical damping), so that no factor
// equals its complement: beta != 0.5 - beta, gamma != 1 - gamma.
struct MovingNode {
    CCAKernal kernel;

    explicit MovingNode(int predictorMode)
    {
        kernel.m_nodeCount = 1;
        kernel.m_dofPerNode = 1;
        kernel.m_nodes.resize(1);
        kernel.m_dynamicTimeStep = 0.1;
        kernel.m_newmarkBeta = 0.3;
        kernel.m_newmarkGamma = 0.6;
        kernel.m_predictorMode = predictorMode;
        // Comes after the time step, beta and gamma, from which the factors are derived.
        SetNewmarkConstants(kernel);
        kernel.m_stepDisplacement = {{1.0}};
        kernel.m_stepVelocity = {{2.0}};
        kernel.m_loadAcceleration = {{1.0}};
        Node& node = kernel.m_nodes[0];
        // The node's current displacement 5 and velocity 6 differ from the step's 1 and 2, so a
        // predictor that starts from the wrong pair gives a different result.
        node.m_displacement = {5.0};
        kernel.m_nodeVelocity = {{6.0}};
        kernel.m_nodeAcceleration = {{3.0}};
    }
};

TEST(Newmark, PredictorFromThePreviousStep)
{
    // The acceleration 3 and the load acceleration 1 act together as 4, which gives u = 1 + 0.2 +
    // 0.008 = 1.208 and v = 2 + 0.16 = 2.16.
    const double predictedU = 1.0 + 0.1 * 2.0 + 0.2 * 0.01 * 4.0;
    const double predictedV = 2.0 + 0.04 * 4.0;
    for (int mode : {1, 2}) {
        MovingNode moving(mode);
        CCAKernal& k = moving.kernel;
        // Has to come before the call for iteration 0, while the step's displacement still has its
        // starting value 1.
        PredictNewmarkStep(k, 1);  // later iterations predict nothing
        EXPECT_EQ(k.m_stepDisplacement[0][0], 1.0);
        PredictNewmarkStep(k, 0);
        const Node& node = k.m_nodes[0];
        EXPECT_DOUBLE_EQ(k.m_stepDisplacement[0][0], predictedU);
        EXPECT_DOUBLE_EQ(k.m_stepVelocity[0][0], predictedV);
        // The load acceleration is cleared once it has entered the prediction, so it cannot be
        // added again in the next step.
        EXPECT_EQ(k.m_loadAcceleration[0][0], 0.0);
        if (mode == 2) {
            // Restarted from the previous step's displacement and velocity.
            EXPECT_EQ(node.m_displacement[0], 1.0);
            EXPECT_EQ(k.m_nodeVelocity[0][0], 2.0);
            // The acceleration that belongs to going back from the predicted 1.208 to 1: -0.208 /
            // 0.003 = -69.3.
            EXPECT_DOUBLE_EQ(k.m_nodeAcceleration[0][0], (1.0 - predictedU) / (0.3 * 0.01));
        } else {
            // Mode 1 starts the iterations at the prediction itself. The distance from it is zero,
            // and so is the acceleration.
            EXPECT_DOUBLE_EQ(node.m_displacement[0], predictedU);
            EXPECT_DOUBLE_EQ(k.m_nodeVelocity[0][0], predictedV);
            EXPECT_EQ(k.m_nodeAcceleration[0][0], 0.0);
        }
    }
}

TEST(Newmark, CorrectorAndConvergence)
{
    MovingNode moving(1);
    CCAKernal& k = moving.kernel;
    k.m_dofPerNode = 2;
    k.m_stepDisplacement = {{1.0, 1.0}};
    k.m_stepVelocity = {{2.0, 2.0}};
    Node& node = k.m_nodes[0];
    // The second unknown is fixed. Its load of 100, its reference load of 7 and its distance of -1
    // from the prediction would show up in the results if it were treated as free.
    node.m_fixed = {0, 1, 0};
    node.m_displacement = {1.5, 0.0};
    node.m_solution = {0.3, 0.4};
    node.m_load = {3.0, 100.0};
    int notConverged = 0;
    const double ratio = MeasureConvergenceNewmark(k, notConverged, 10.0, {{4.0, 7.0}});
    // The solution (0.3, 0.4) has the squared length 0.25 and the displacement 1.5 has 2.25, so
    // the ratio is 33.3 per cent: above the tolerance 10 here and below the 40 of the last call.
    EXPECT_DOUBLE_EQ(ratio, 100.0 * std::sqrt(0.25 / 2.25));
    EXPECT_EQ(k.m_convergenceRatio, ratio);
    EXPECT_EQ(notConverged, 1);
    EXPECT_DOUBLE_EQ(k.m_residualNorm, 100.0 * 3.0 / 4.0);  // free unknowns only
    // The corrector works from the distance to the prediction: (1.5 - 1) / 0.003 = 166.7, and the
    // velocity follows as 2 + 0.06 * 166.7 = 12.
    EXPECT_DOUBLE_EQ(k.m_nodeAcceleration[0][0], 0.5 / (0.3 * 0.01));
    EXPECT_DOUBLE_EQ(k.m_nodeVelocity[0][0], 2.0 + 0.06 * k.m_nodeAcceleration[0][0]);
    EXPECT_EQ(k.m_nodeAcceleration[0][1], 0.0);
    EXPECT_EQ(k.m_nodeVelocity[0][1], 0.0);
    // The flag still holds 1 from the first call, so this call has to write the 0 itself.
    MeasureConvergenceNewmark(k, notConverged, 40.0, {{4.0, 7.0}});
    EXPECT_EQ(notConverged, 0);
}

// The one-element model of the dynamic fixture, with its matrices.
struct OneElement {
    // Declared before the kernel, which is read from it: members are initialised in the order of
    // their declaration.
    TestWorkspace workspace{"dynamic_sdof"};
    std::unique_ptr<CCAKernal> kernel = workspace.Read();

    OneElement()
    {
        BuildDynamicMassMatrices(*kernel);
        BuildElementStiffness(*kernel, 0, kernel->m_problemType, kernel->m_elements[0].m_stiffness);
        kernel->m_nodeVelocity.resize(4);
        kernel->m_nodeAcceleration.resize(4);
        // Velocities and accelerations get the same values, so that Product, which reads the
        // velocities, also serves to check the inertia forces.
        for (int n = 0; n < 4; ++n)
            kernel->m_nodeVelocity[n] = kernel->m_nodeAcceleration[n] = {0.1 * n, -0.2 * n, 0.0};
    }

    // row i of (a K + b M) times the nodes' velocities.
    double Product(int i, double a, double b) const
    {
        // Unknown j is component j % 2 of the element's node j / 2. With a single element in the
        // model, a row of this product is already the whole force on the node.
        const CElement& element = kernel->m_elements[0];
        double sum = 0.0;
        for (int j = 0; j < 8; ++j)
            sum += (a * element.m_stiffness[i][j] + b * element.m_mass[i][j]) *
                   kernel->m_nodeVelocity[element.m_nodeIds[j / 2]][j % 2];
        return sum;
    }
};

TEST(Newmark, DampingActsWithThePlainStiffnessAndInertiaWithTheMass)
{
    OneElement model;
    CCAKernal& k = *model.kernel;
    k.m_dynamicTimeStep = 0.01;
    k.m_newmarkBeta = 0.3;
    k.m_newmarkGamma = 0.7;
    k.m_rayleighAlpha = 0.3;
    k.m_rayleighBeta = 0.02;
    SetNewmarkConstants(k);
    // Both forces are assembled before FormEffectiveStiffness, which overwrites the element
    // stiffness that the damping needs in its plain form.
    AssembleDampingForces(k);
    AssembleInertiaForces(k);
    for (int i = 0; i < 8; ++i) {
        const int n = k.m_elements[0].m_nodeIds[i / 2];
        EXPECT_NEAR(k.m_dampingForce[n][i % 2], model.Product(i, 0.02, 0.3), 1e-9) << i;
        EXPECT_NEAR(k.m_inertiaForce[n][i % 2], model.Product(i, 0.0, 1.0), 1e-9) << i;
    }
    // The effective stiffness of the solve.
    const double K01 = k.m_elements[0].m_stiffness[0][1], M00 = k.m_elements[0].m_mass[0][0];
    const double K00 = k.m_elements[0].m_stiffness[0][0];
    FormEffectiveStiffness(k);
    // gamma / (beta dt) and 1 / (beta dt^2).
    const double velocityFactor = 0.7 / (0.3 * 0.01), accelerationFactor = 1.0 / (0.3 * 0.0001);
    // This entry couples x and y of one node, where the expected value has no mass term. The
    // diagonal entry below has both parts.
    EXPECT_DOUBLE_EQ(k.m_elements[0].m_stiffness[0][1], (1.0 + 0.02 * velocityFactor) * K01);
    EXPECT_DOUBLE_EQ(k.m_elements[0].m_stiffness[0][0],
                     (1.0 + 0.02 * velocityFactor) * K00 + (0.3 * velocityFactor + accelerationFactor) * M00);
}

TEST(Newmark, LoadAccelerationSolvesWithTheMass)
{
    OneElement model;
    CCAKernal& k = *model.kernel;
    k.m_loadAcceleration.assign(k.m_nodeCount, DofVector{});
    // Clears the loads that came with the fixture, so that the one set below acts alone.
    for (Node& node : k.m_nodes)
        node.m_load = {};
    k.m_nodes[2].m_load = {0.0, -0.5, 0.0};  // node 3 moves in y only
    SolveLoadAcceleration(k);
    // Row 5 is the y component of the element's third node (2 * 2 + 1). As the only free unknown,
    // its acceleration is the force divided by that one diagonal mass.
    EXPECT_NEAR(k.m_loadAcceleration[2][1], -0.5 / k.m_elements[0].m_mass[5][5], 1e-9);
    EXPECT_EQ(k.m_loadAcceleration[2][0], 0.0);
    // The solve works through the nodes' solution and clears it afterwards, so the acceleration is
    // not left there to be taken for a displacement.
    EXPECT_EQ(k.m_nodes[2].m_solution[1], 0.0);
    EXPECT_DOUBLE_EQ(k.m_nodes[2].m_diagonalBlock[1][1], k.m_elements[0].m_mass[5][5]);
}

// The nine targets and increments are three phases of three components, so the first component has
// the indices 0, 3 and 6. The pattern has the opposite sign to the increment: -0.1 is applied as
// 0.1. An empty list stands for a step without any evaluation.
struct PhaseCase {
    const char* name;
    std::array<double, 9> targets;
    std::array<double, 9> increments;
    // Per step: the first component's pattern value of every evaluation, and
    // whether the load still changes.
    std::vector<std::pair<std::vector<double>, bool>> steps;
};

// Ten increments of 0.1 up to 1, ten back down to 0, then nothing.
PhaseCase TenthsUpAndDown()
{
    // Ten additions of 0.1 in floating point end just below 1, so this case fails if the end of a
    // phase is found by a strict comparison, which would ask for an eleventh increment.
    PhaseCase c{"tenths up and down", {-1, 0, 0, 0, 0, 0, 0, 0, 0}, {-0.1, 0, 0, 0.1, 0, 0, 0, 0, 0}, {}};
    for (int s = 0; s < 10; ++s)
        c.steps.push_back({{0.1}, true});
    // The step that finds the rise complete evaluates it once with 0 and goes straight on to the
    // first decrement, so no step is lost between phases.
    c.steps.push_back({{0.0, -0.1}, true});
    for (int s = 0; s < 9; ++s)
        c.steps.push_back({{-0.1}, true});
    // The fall is complete and the third phase, with target 0, ends at once: two zero evaluations,
    // and the load no longer changes.
    c.steps.push_back({{0.0, 0.0}, false});
    return c;
}

TEST(DynamicLoadPhases, EvaluationsPerStep)
{
    // In the second case the level goes 1, 0.7, 0.4, 0.1, -0.2: the last decrement is applied in
    // full although it passes zero, and only the next step finds the phase complete.
    const PhaseCase cases[] = {
        TenthsUpAndDown(),
        {"a falling phase stops where it passes zero",
         {-1, 0, 0, 0, 0, 0, 0, 0, 0},
         {-1, 0, 0, 0.3, 0, 0, 0, 0, 0},
         {{{1.0}, true}, {{0.0, -0.3}, true}, {{-0.3}, true}, {{-0.3}, true}, {{-0.3}, true}, {{0.0, 0.0}, false}}},
        {"rise, hold, nothing more",
         {-2, 0, 0, -2, 0, 0, 0, 0, 0},
         {-1, 0, 0, 0, 0, 0, 0, 0, 0},
         {{{1.0}, true}, {{1.0}, true}, {{0.0, 0.0, 0.0}, false}, {{}, false}}},
        {"rise, fall to zero, rise again",
         {-1, 0, 0, 0, 0, 0, -1, 0, 0},
         {-1, 0, 0, 1, 0, 0, -0.5, 0, 0},
         {{{1.0}, true}, {{0.0, -1.0}, true}, {{0.0, 0.5}, true}, {{0.5}, true}, {{0.0}, false}}},
        {"a zero increment never completes",
         {-1, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0},
         {{{0.0}, true}, {{0.0}, true}, {{0.0}, true}}},
        {"zero targets complete at once",
         {0, 0, 0, 0, 0, 0, 0, 0, 0},
         {-1, -1, -1, 1, 1, 1, -1, -1, -1},
         {{{0.0, 0.0, 0.0}, false}, {{}, false}}},
    };
    for (const PhaseCase& c : cases) {
        CCAKernal kernel;
        kernel.m_loadTargets = c.targets;
        kernel.m_loadIncrements = c.increments;
        // The phases keep their progress from one EvaluateStep to the next, so each case needs its
        // own object and its steps in order.
        DynamicLoadPhases phases(kernel);
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            std::vector<double> applied;
            const bool changes = phases.EvaluateStep([&](const std::array<double, 4>& p) {
                EXPECT_EQ(p[3], p[2]);
                applied.push_back(p[0]);
            });
            // Compared exactly: the pattern holds the increment itself, not a difference of
            // accumulated levels, which would carry rounding.
            EXPECT_EQ(applied, c.steps[s].first) << c.name << ", step " << s;
            EXPECT_EQ(changes, c.steps[s].second) << c.name << ", step " << s;
        }
    }
}

// The history writer on the one-element model: nodes 3 and 0 monitored, node
// 3 twice, and indices that are no node (one of them the node count).
struct HistoryRun {
    TestWorkspace workspace{"dynamic_sdof"};
    std::unique_ptr<CCAKernal> kernel = workspace.Read();

    HistoryRun(const std::string& monitored, int interval)
    {
        workspace.WriteInput("requestDD.txt", monitored);
        // The count written to timestep.txt is taken from the request text, so the two files
        // agree; the entries that are no node are counted too.
        const int count = static_cast<int>(Numbers(monitored).size());
        workspace.WriteInput("timestep.txt", std::to_string(interval) + " 0 " + std::to_string(count) +
                                                 " 1 0.5 0 0 0.25 0.5 0 0 0 0 10 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
        // Both input files must be written before this call, which takes the interval, the time
        // step 0.5 and the requested nodes from them.
        SetUpDynamicIo(*kernel, workspace.Folder() / "input");
        kernel->m_nodeVelocity.resize(4);
        kernel->m_nodeAcceleration.resize(4);
        // Each value tells its node and its quantity: node 3 has displacement (3, 30), velocity 6
        // and acceleration 9.
        for (int n = 0; n < 4; ++n) {
            Node& node = kernel->m_nodes[n];
            node.m_displacement = {1.0 * n, 10.0 * n, 0.0};
            kernel->m_nodeVelocity[n] = {2.0 * n, 0.0, 0.0};
            kernel->m_nodeAcceleration[n] = {3.0 * n, 0.0, 0.0};
            node.m_nodalOutput = {n + 0.1, n + 0.2, n + 0.3, n + 0.4, n + 0.5, n + 0.6};
        }
    }

    // To be called before the files are read back, so that lines still held in a buffer are on
    // disk.
    void CloseFiles()
    {
        kernel->m_dispHistoryFile->Close();
        kernel->m_velocityHistoryFile->Close();
        kernel->m_accelerationHistoryFile->Close();
        kernel->m_stressHistoryFile->Close();
    }
};

TEST(DynamicHistories, GroupsInNodeOrderEveryIntervalSteps)
{
    HistoryRun run("3 0 3 9 4 -1", 3);
    for (int d = 0; d < 6; ++d)
        WriteDynamicHistories(*run.kernel, d);
    // The time advances on every call, not only on those that write: six steps of 0.5.
    EXPECT_DOUBLE_EQ(run.kernel->m_time, 3.0);
    run.CloseFiles();
    const auto displacement = Lines(run.workspace.Data("DispOnNode.txt"));
    ASSERT_EQ(displacement.size(), 2u);  // after steps 2 and 5
    // Nodes 0, 3, 3: the time and two components each, 15 characters apiece.
    EXPECT_EQ(displacement[0].size(), 9u * 15u);
    // The first line is written after three steps, at time 1.5. Nodes come in ascending order, the
    // repeated 3 keeps both its groups, and 9, 4 and -1 are dropped.
    EXPECT_EQ(Numbers(displacement[0]), (std::vector<double>{1.5, 0, 0, 1.5, 3, 30, 1.5, 3, 30}));
    EXPECT_EQ(Numbers(displacement[1])[0], 3.0);
    // Index 4 is the x component in the second group, that of node 3; index 3 is the time repeated
    // for that group.
    EXPECT_EQ(Numbers(Lines(run.workspace.Data("Velocity.txt"))[0])[4], 6.0);
    EXPECT_EQ(Numbers(Lines(run.workspace.Data("Acce.txt"))[0])[4], 9.0);
    // Stress: the first U + 3 nodal output values.
    const auto stress = Numbers(Lines(run.workspace.Data("Stress.txt"))[0]);
    // Three groups of the time and five values, with two unknowns per node.
    ASSERT_EQ(stress.size(), 18u);
    EXPECT_EQ(std::vector<double>(stress.begin(), stress.begin() + 6),
              (std::vector<double>{1.5, 0.1, 0.2, 0.3, 0.4, 0.5}));
}

TEST(DynamicHistories, NoMonitoredNodeWritesEmptyLines)
{
    HistoryRun run("", 1);
    WriteDynamicHistories(*run.kernel, 0);
    WriteDynamicHistories(*run.kernel, 1);
    run.CloseFiles();
    // A step that is due ends its line even with nothing to put on it, so the number of lines
    // still follows the steps.
    for (const char* file : {"DispOnNode.txt", "Velocity.txt", "Acce.txt", "Stress.txt"})
        EXPECT_EQ(Lines(run.workspace.Data(file)), (std::vector<std::string>{"", ""})) << file;
}

}  // namespace
}  // namespace tirn
