// The initial states of the excavation modes in a uniform column, the
// gravity loads, and the release of excavated elements.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/boundary_conditions.h"
#include "kernel/excavation_step.h"
#include "kernel/sparse_system.h"
#include "kernel/stress_update.h"
#include "procedures/convergence.h"
#include "procedures/dispatch.h"
#include "procedures/initial_stress_release.h"
#include "procedures/mechanical_step.h"
#include "support/structured_mesh.h"
#include "test_workspace.h"

namespace tirn {
namespace {

using testing::TestWorkspace;

// column_2d: four unit quadrilaterals stacked to a height of 4, plane strain,
// nu = 0 (so the column carries its loads as a bar), density 2, elastic; the
// bottom held in y, the sides free. In-situ stress (-1, -2, 0, -0.5).
struct ColumnRun {
    explicit ColumnRun(int mode) : workspace("column_2d")
    {
        workspace.SetLoadParameter(24, std::to_string(mode));
        kernel = workspace.Read();
        EXPECT_EQ(ReadForcesAndDispatch(*kernel), AnalysisOutcome::Finished);
    }

    // sigma_y at every Gauss point of every element against expected(y of the
    // element centre).
    template <typename Expected>
    void ExpectSigmaY(Expected expected) const
    {
        for (int e = 0; e < 4; ++e)
            for (int g = 0; g < 4; ++g)
                EXPECT_NEAR(kernel->m_elements[e].m_state->m_stress[1][g], expected(e + 0.5), 1e-9) << "element " << e;
    }

    TestWorkspace workspace;
    std::unique_ptr<CCAKernal> kernel;
};

TEST(InitialState, ModeOneKeepsTheInSituStressInBalance)
{
    ColumnRun run(1);
    for (const CElement& element : run.kernel->m_elements) {
        for (int g = 0; g < 4; ++g) {
            EXPECT_NEAR(element.m_state->m_stress[0][g], -1.0, 1e-12);
            EXPECT_NEAR(element.m_state->m_stress[1][g], -2.0, 1e-12);
            EXPECT_NEAR(element.m_state->m_stress[2][g], 0.0, 1e-12);
            EXPECT_NEAR(element.m_state->m_stress[3][g], -0.5, 1e-12);
        }
    }
    for (const Node& node : run.kernel->m_nodes)
        EXPECT_EQ(node.m_displacement, (DofVector{}));
}

TEST(InitialState, ModeTwoLoadsTheSurfacePressuresOfTheInSituStress)
{
    // The top edge carries pattern 222, which takes minus sigma_y = 2.
    ColumnRun run(2);
    run.ExpectSigmaY([](double) { return -2.0; });
    for (int g = 0; g < 4; ++g)
        EXPECT_NEAR(run.kernel->m_elements[0].m_state->m_stress[0][g], 0.0, 1e-9);
}

TEST(InitialState, ModeThreeAddsTheSelfWeightToTheInSituStress)
{
    ColumnRun run(3);
    run.ExpectSigmaY([](double y) { return -2.0 - 2.0 * 9.8 * (4.0 - y); });
    for (int g = 0; g < 4; ++g)
        EXPECT_NEAR(run.kernel->m_elements[3].m_state->m_stress[0][g], -1.0, 1e-9);
}

TEST(InitialState, ModeFourTurnsTheDepthStressIntoLoads)
{
    // sigma_y = y rho p18 + p15 with rho 2, p18 10, p15 -1; each element
    // carries it at its centre (its mean over the element).
    ColumnRun run(4);
    run.ExpectSigmaY([](double y) { return y * 2.0 * 10.0 - 1.0; });
    for (int g = 0; g < 4; ++g)
        EXPECT_NEAR(run.kernel->m_elements[1].m_state->m_stress[0][g], 0.0, 1e-9);
}

TEST(InitialState, DepthStressOfThreeDimensionsBecomesNodalForces)
{
    // Two unit bricks stacked to z = 2; load parameters 14 to 19 = 0, 0, 0,
    // 1, 1, 1 give sigma_x = sigma_y = sigma_z = z. The forces B^T sigma of a
    // set of nodes sum to the integral of sigma times the derivative of the
    // sum of their shape functions: the top layer (sum z - 1 in the upper
    // brick) gets the integral of z from 1 to 2 along z, the nodes at x = 1
    // (sum x) the integral of z over the whole column along x.
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, 1, 1, 2, {.problemType = 4});
    kernel.m_analysisMode = 4;
    kernel.m_rampIncrements = {1.0, 1.0, 1.0, 0.0};
    std::vector<DofVector> load(kernel.m_nodeCount), release(kernel.m_nodeCount);
    BuildInitialState(kernel, load, release);
    double top = 0.0, sideX = 0.0;
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        const Node& node = kernel.m_nodes[n];
        EXPECT_EQ(node.m_nodalForce, release[n]);
        if (node.m_coord[2] == 2.0)
            top += release[n][2];
        if (node.m_coord[0] == 1.0)
            sideX += release[n][0];
    }
    EXPECT_NEAR(top, 1.5, 1e-12);
    EXPECT_NEAR(sideX, 2.0, 1e-12);
    for (const CElement& element : kernel.m_elements)
        for (int g = 0; g < 8; ++g)
            for (int c = 0; c < 6; ++c)
                EXPECT_EQ(element.m_state->m_stress[c][g], 0.0);
}

TEST(AssembleGravityForces, WeightOfOneElementWithAndWithoutThickness)
{
    struct Case {
        double thickness, density, expectedY;
    } const cases[] = {{0.0, 2.0, -19.6 * 6.0}, {0.5, 2.0, -9.8 * 6.0}, {0.0, 0.0, 0.0}};
    for (const Case& c : cases) {
        CCAKernal kernel;
        testing::BuildStructuredMesh(kernel, 1, 1, 1, {.thickness = c.thickness, .density = c.density}, 1.0);
        // Stretch the unit square to 2 x 3 (area 6).
        for (Node& node : kernel.m_nodes) {
            node.m_coord[0] *= 2.0;
            node.m_coord[1] *= 3.0;
        }
        std::vector<DofVector> forces(kernel.m_nodeCount);
        AssembleGravityForces(kernel, 0.0, 9.8, forces);
        DofVector total{};
        for (const DofVector& f : forces)
            for (int d = 0; d < 2; ++d)
                total[d] += f[d];
        EXPECT_NEAR(total[1], c.expectedY, 1e-9) << c.thickness << " " << c.density;
        EXPECT_NEAR(total[0], 0.0, 1e-12);
    }
}

TEST(ExcavationRelease, OutOfBalanceForcesAreTheInternalForcesTheElementsHeld)
{
    // excavation_2d: 6 x 6 unit quadrilaterals, the central 2 x 2 of material
    // 2; the first excavation step removes the upper two of them.
    TestWorkspace workspace("excavation_2d");
    auto kernel = workspace.Read();
    CCAKernal& k = *kernel;
    k.m_analysisMode = 1;
    ReadNodalForces(k);
    ReadBoundaryConditions(k, 0, 0.0);
    std::vector<DofVector> applied(k.m_nodeCount), release(k.m_nodeCount);
    BuildInitialState(k, applied, release);
    // The in-situ state: each element's internal forces from its stresses.
    UpdateElementStress(k, k.m_problemType, 4, 2, 3, k.m_failureCriterion, false);
    std::vector<DofVector> held(k.m_nodeCount);
    ReadExcavationStep(k, -1, 2);
    ReadExcavationStep(k, 0, 2);
    int removed = 0;
    for (const CElement& element : k.m_elements) {
        if (element.m_removed != 1)
            continue;
        ++removed;
        for (int j = 0; j < 4; ++j)
            for (int d = 0; d < 2; ++d)
                held[element.m_nodeIds[j]][d] += element.m_state->m_elementForce[2 * j + d];
    }
    ASSERT_EQ(removed, 2);

    ReleaseRemovedElements(k);
    for (const CElement& element : k.m_elements) {
        if (element.m_removed == 1) {
            EXPECT_EQ(element.m_values[0], kExcavatedModulus);
            EXPECT_EQ(element.m_state->m_stress[1][0], 0.0);
        }
    }
    RebuildElementStiffness(k);
    for (Node& node : k.m_nodes)
        node.m_load = {};
    AssembleAndSolve(k.m_nodes, k.m_elements, 4, 2, 0, k.m_sstFile);
    UpdateElementStress(k, k.m_problemType, 4, 2, 3, k.m_failureCriterion, false);
    std::vector<DofVector> step(k.m_nodeCount);
    int notConverged = 0;
    MeasureConvergenceFreeDofs(k, 0, notConverged, 1.0, step, applied);
    double largest = 0.0;
    for (int n = 0; n < k.m_nodeCount; ++n) {
        for (int d = 0; d < 2; ++d) {
            const double expected = k.m_nodes[n].m_fixed[d] == 1 ? 0.0 : held[n][d];
            EXPECT_NEAR(k.m_nodes[n].m_load[d], expected, 1e-9) << "node " << n + 1 << " unknown " << d;
            largest = std::max(largest, std::fabs(expected));
        }
    }
    EXPECT_GT(largest, 1.0);  // the opening's boundary carries real forces
}

TEST(ExcavationRelease, NodesWithoutAnElementLeftKeepNoDisplacement)
{
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, 2, 1, 1, {});
    kernel.m_nodes.emplace_back();  // a node of no element
    ++kernel.m_nodeCount;
    for (Node& node : kernel.m_nodes)
        node.m_displacement = node.m_solution = {1.0, 2.0, 0.0};
    kernel.m_elements[0].m_removed = 1;
    ReleaseIsolatedNodes(kernel);
    // Nodes 0 and 3 belong to the removed element only; 1 and 4 also to the other.
    for (int n : {0, 3, 6})
        EXPECT_EQ(kernel.m_nodes[n].m_displacement, (DofVector{})) << n;
    for (int n : {1, 2, 4, 5})
        EXPECT_EQ(kernel.m_nodes[n].m_solution, (DofVector{1.0, 2.0, 0.0})) << n;
}

}  // namespace
}  // namespace tirn
