#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "kernel/element_matrices.h"

#include "kernel/sparse_system.h"
#include "kernel/worker_pool.h"
#include "support/reference_pcg.h"
#include "support/structured_mesh.h"
#include "workspace_copy.h"

namespace tirn {
namespace {

std::vector<double> SolveCube(double topLoad, RunLog& log)
{
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, 5, 5, 5, {.problemType = 4, .E = 30000.0, .nu = 0.2}, 0.2);
    testing::RebuildAllStiffness(kernel);
    testing::HoldBottomLoadTop(kernel, topLoad);
    AssembleAndSolve(kernel.m_nodes, kernel.m_elements, 8, 3, 0, log);
    std::vector<double> u;
    for (const Node& node : kernel.m_nodes)
        u.insert(u.end(), node.m_solution.begin(), node.m_solution.begin() + 3);
    return u;
}

// The stopping point is relative to the start residual: loads of 0.01 Pa in
// pascals or of 1e8 are solved as accurately as loads of 1.
TEST(PcgConvergence, DisplacementsScaleWithTheLoads)
{
    RunLog log;
    const std::vector<double> unit = SolveCube(-0.04, log);
    double largest = 0.0;
    for (const double v : unit)
        largest = std::max(largest, std::fabs(v));
    ASSERT_GT(largest, 0.0);
    for (const double scale : {1e-8, 1e8}) {
        const std::vector<double> scaled = SolveCube(-0.04 * scale, log);
        double worst = 0.0;
        for (std::size_t i = 0; i < unit.size(); ++i)
            worst = std::max(worst, std::fabs(scaled[i] / scale - unit[i]));
        EXPECT_LE(worst, 1e-6 * largest) << "loads scaled by " << scale;
    }
}

// Each solve leaves one line with its iteration count and residual in SSt.txt.
TEST(PcgConvergence, EachSolveLogsItsIterationsAndResidual)
{
    testing::WorkspaceCopy workspace("one_quad_plane_strain");
    RunLog log;
    ASSERT_TRUE(log.Open(workspace.Folder() / "SSt.txt"));
    SolveCube(-0.04, log);
    SolveCube(0.0, log);
    log.Close();
    const std::string text = testing::ReadText(workspace.Folder() / "SSt.txt");
    const auto first = text.find("EQUATION SOLVER: ");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(" iterations, residual ", first), std::string::npos) << text;
    // A system without loads needs no iteration.
    EXPECT_NE(text.find("EQUATION SOLVER: 0 iterations, residual 0.000000e+000 (start 0.000000e+000)\r\n"),
              std::string::npos)
        << text;
}

// The pool of the process with `count` threads for one test.
class ScopedWorkers {
public:
    explicit ScopedWorkers(int count) { SetWorkerCount(count); }
    ~ScopedWorkers() { SetWorkerCount(DefaultThreadCount()); }
};

// A 1 m cube of n^3 bricks (E = 30000 MPa) held at its base, 1 MPa on its top.
GlobalSystem CubeSystem(int n)
{
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, n, n, n, {.problemType = 4, .E = 30000.0, .nu = 0.2}, 1.0 / n);
    testing::RebuildAllStiffness(kernel);
    testing::HoldBottomLoadTop(kernel, -1.0 / ((n + 1) * (n + 1)));
    return AssembleGlobalSystem(kernel.m_nodes, kernel.m_elements, 8, 3, 0);
}

// On one thread the solver takes the steps of the row-wise solver it
// replaced, bit for bit, up to the same stopping point.
TEST(PcgSolve, OneThreadRepeatsTheRowWiseSolverBitForBit)
{
    ScopedWorkers threads(1);
    const GlobalSystem system = CubeSystem(10);
    std::vector<double> x(system.matrix.m_order, 0.0);
    const PcgOutcome outcome =
        PcgSolve(system.matrix, system.rightHandSide, x, kPcgTolerance, 1.0, system.prescribed);
    std::vector<double> expected(system.matrix.m_order, 0.0);
    const PcgOutcome reference =
        testing::ReferencePcgSolve(testing::UpperTriangle(system.matrix), system.rightHandSide, expected,
                                   kPcgTolerance * outcome.initialResidual);
    ASSERT_TRUE(reference.converged);
    EXPECT_EQ(outcome.iterations, reference.iterations);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(outcome.residual), std::bit_cast<std::uint64_t>(reference.residual));
    EXPECT_EQ(std::memcmp(x.data(), expected.data(), x.size() * sizeof(double)), 0);
}

// On several threads the sweeps go by coloured blocks of nodes: the answer
// agrees with one thread's within the solve's tolerance, in about as many
// iterations, and is the same bit for bit on any number of threads.
TEST(PcgSolve, SeveralThreadsAgreeWithOneAndWithEachOther)
{
    const GlobalSystem system = CubeSystem(22);
    const auto solve = [&system](int threads, std::vector<double>& x) {
        ScopedWorkers workers(threads);
        x.assign(system.matrix.m_order, 0.0);
        return PcgSolve(system.matrix, system.rightHandSide, x, kPcgTolerance, 1.0, system.prescribed);
    };
    std::vector<double> serial, two, seven;
    const PcgOutcome one = solve(1, serial);
    const PcgOutcome withTwo = solve(2, two);
    const PcgOutcome withSeven = solve(7, seven);
    ASSERT_TRUE(one.converged);
    ASSERT_TRUE(withTwo.converged);
    EXPECT_LE(withTwo.iterations, one.iterations * 1.1) << one.iterations << " iterations on one thread";
    double largest = 0.0, difference = 0.0;
    for (std::size_t i = 0; i < serial.size(); ++i) {
        largest = std::max(largest, std::fabs(serial[i]));
        difference = std::max(difference, std::fabs(two[i] - serial[i]));
    }
    ASSERT_GT(largest, 0.0);
    EXPECT_LE(difference, 1e-9 * largest);
    EXPECT_NE(std::memcmp(two.data(), serial.data(), two.size() * sizeof(double)), 0) << "not the threaded order";
    EXPECT_EQ(withSeven.iterations, withTwo.iterations);
    EXPECT_EQ(std::memcmp(two.data(), seven.data(), two.size() * sizeof(double)), 0);
}

// The later solves of a step stop against the step's load: a rounding-level
// out-of-balance load is solved in a few iterations, as far as the step's
// first solve went, not to 1e-20 of its own size. A later load larger than
// the step's is still solved to its own scale.
TEST(PcgConvergence, LaterSolvesOfAStepStopAgainstTheStepLoad)
{
    const GlobalSystem system = CubeSystem(6);
    std::vector<double> x(system.matrix.m_order, 0.0);
    const PcgOutcome first = PcgSolve(system.matrix, system.rightHandSide, x, kPcgTolerance, 1.0, system.prescribed);
    ASSERT_TRUE(first.converged);

    const auto scaled = [&system](double factor) {
        std::vector<double> b = system.rightHandSide;
        for (double& v : b)
            v *= factor;
        return b;
    };
    const auto solve = [&](double factor, double stepReference, std::vector<double>& u) {
        u.assign(system.matrix.m_order, 0.0);
        return PcgSolve(system.matrix, scaled(factor), u, kPcgTolerance, 1.0, system.prescribed, stepReference);
    };
    std::vector<double> own, againstStep;
    const PcgOutcome ownScale = solve(1e-6, 0.0, own);
    const PcgOutcome stepScale = solve(1e-6, first.initialResidual, againstStep);
    ASSERT_TRUE(ownScale.converged);
    ASSERT_TRUE(stepScale.converged);
    EXPECT_LT(stepScale.iterations, ownScale.iterations / 2);
    EXPECT_LE(stepScale.residual, kPcgTolerance * first.initialResidual);
    double largest = 0.0, difference = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        largest = std::max(largest, std::fabs(x[i]));
        difference = std::max(difference, std::fabs(againstStep[i] - 1e-6 * x[i]));
    }
    EXPECT_LE(difference, 1e-6 * largest);  // as far as the step's first solve went

    std::vector<double> larger;
    const PcgOutcome largerLoad = solve(1e3, first.initialResidual, larger);
    EXPECT_LE(largerLoad.residual, kPcgTolerance * largerLoad.initialResidual);
}

// SolveAssembled with a step measure: the step's first solve records its
// load, a later one (homogeneous) stops against it; without the measure each
// solve stands alone.
TEST(PcgConvergence, TheFirstSolveOfAStepRecordsItsLoad)
{
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, 4, 4, 4, {.problemType = 4, .E = 30000.0, .nu = 0.2}, 0.25);
    testing::RebuildAllStiffness(kernel);
    testing::HoldBottomLoadTop(kernel, -0.04);
    BlockSparseMatrix K = AssembleStiffness(kernel.m_elements, kernel.m_nodeCount, 8, 3);
    RunLog log;
    StepLoadMeasure step;
    SolveAssembled(kernel.m_nodes, kernel.m_elements, K, 0, log, &step);
    EXPECT_GT(step.reference, 0.0);
    const double recorded = step.reference;
    const double full = kernel.m_nodes.back().m_solution[2];

    for (Node& node : kernel.m_nodes)
        for (double& load : node.m_load)
            load *= 1e-9;
    SolveAssembled(kernel.m_nodes, kernel.m_elements, K, 1, log, &step);
    EXPECT_EQ(step.reference, recorded);
    const double atStepScale = kernel.m_nodes.back().m_solution[2];
    SolveAssembled(kernel.m_nodes, kernel.m_elements, K, 1, log);
    const double alone = kernel.m_nodes.back().m_solution[2];
    // Both within the accuracy of the step's first solve.
    EXPECT_NE(atStepScale, alone);
    EXPECT_NEAR(atStepScale, alone, 1e-9 * std::fabs(full));
}

// A solve puts the penalty of the prescribed unknowns on the diagonal and
// takes it off again, so the next iteration of a step reuses the matrix.
TEST(PcgSolve, SolveAssembledLeavesTheMatrixAsItWas)
{
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, 3, 3, 3, {.problemType = 4, .E = 30000.0, .nu = 0.2}, 0.2);
    testing::RebuildAllStiffness(kernel);
    testing::HoldBottomLoadTop(kernel, -0.1);
    kernel.m_nodes[5].m_fixed[0] = 1;
    kernel.m_nodes[5].m_prescribed[0] = 1e-4;
    BlockSparseMatrix K = AssembleStiffness(kernel.m_elements, kernel.m_nodeCount, 8, 3);
    const std::vector<double> before = K.m_value;
    RunLog log;
    SolveAssembled(kernel.m_nodes, kernel.m_elements, K, 0, log);
    EXPECT_EQ(std::memcmp(K.m_value.data(), before.data(), before.size() * sizeof(double)), 0);
    EXPECT_NEAR(kernel.m_nodes[5].m_solution[0], 1e-4, 1e-12);
}

// Element matrices computed batch by batch as the assembly reaches them give
// the matrix of the stored ones, bit for bit, on any number of threads.
TEST(PcgSolve, ComputedElementMatricesAssembleAsStoredOnes)
{
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, 18, 16, 17, {.problemType = 4, .E = 30000.0, .nu = 0.2}, 0.1);
    kernel.m_elements[7].m_nodeIds[6] = kernel.m_elements[7].m_nodeIds[5];  // a degenerate brick
    const ElementMatrixSource computed{[&kernel](int e, SquareMatrix& matrix) {
        BuildElementStiffness(kernel, e, kernel.m_problemType, matrix);
    }};
    ScopedWorkers threads(5);
    const BlockSparseMatrix fromComputed = AssembleStiffness(kernel.m_elements, kernel.m_nodeCount, 8, 3, computed);
    testing::RebuildAllStiffness(kernel);
    const BlockSparseMatrix fromStored = AssembleStiffness(kernel.m_elements, kernel.m_nodeCount, 8, 3);
    EXPECT_EQ(fromComputed.m_blockNode, fromStored.m_blockNode);
    ASSERT_EQ(fromComputed.m_value.size(), fromStored.m_value.size());
    EXPECT_EQ(std::memcmp(fromComputed.m_value.data(), fromStored.m_value.data(),
                          fromStored.m_value.size() * sizeof(double)),
              0);
}

}  // namespace
}  // namespace tirn
