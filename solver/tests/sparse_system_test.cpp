#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cctype>

#include "kernel/fatal_error.h"
#include "kernel/sparse_system.h"
#include "kernel/worker_pool.h"
#include "support/map_assembly.h"
#include "support/structured_mesh.h"
#include "workspace_copy.h"

namespace tirn {
namespace {

using testing::BuildStructuredMesh;
using testing::RebuildAllStiffness;

// The pool of the process with `count` threads for one test.
class ScopedWorkers {
public:
    explicit ScopedWorkers(int count) { SetWorkerCount(count); }
    ~ScopedWorkers() { SetWorkerCount(DefaultThreadCount()); }
};

std::vector<std::uint64_t> Bits(const std::vector<double>& values)
{
    std::vector<std::uint64_t> bits;
    for (const double v : values)
        bits.push_back(std::bit_cast<std::uint64_t>(v));
    return bits;
}

// Element matrices whose entries differ from element to element and are not
// exactly representable sums, so that any change in the order of summation
// shows in the last bits.
void PerturbStiffness(CCAKernal& kernel)
{
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        SquareMatrix& K = kernel.m_elements[e].m_stiffness;
        for (int i = 0; i < K.Order(); ++i)
            for (int j = 0; j < K.Order(); ++j)
                K[i][j] = K[i][j] * (1.0 + 0.1 * std::sin(e + 0.37 * i * j)) + 1e-3 / (1 + i + j + e);
    }
}

void PrescribeSomeUnknowns(CCAKernal& kernel)
{
    for (int n = 0; n < kernel.m_nodeCount; n += 3) {
        kernel.m_nodes[n].m_fixed[0] = 1;
        kernel.m_nodes[n].m_prescribed[0] = 0.001 * (n + 1);
    }
    for (int n = 0; n < kernel.m_nodeCount; ++n)
        for (int c = 0; c < kernel.m_dofPerNode; ++c)
            kernel.m_nodes[n].m_load[c] = std::cos(n + c);
}

void ExpectSameSystem(const GlobalSystem& actual, const testing::UpperSystem& expected)
{
    const testing::UpperSparseMatrix upper = testing::UpperTriangle(actual.matrix);
    EXPECT_EQ(upper.m_order, expected.matrix.m_order);
    EXPECT_EQ(upper.m_rowStart, expected.matrix.m_rowStart);
    EXPECT_EQ(upper.m_column, expected.matrix.m_column);
    EXPECT_EQ(Bits(upper.m_value), Bits(expected.matrix.m_value));
    EXPECT_EQ(Bits(actual.rightHandSide), Bits(expected.rightHandSide));
}

// Every block below the diagonal is the transpose of its mirror, bit for bit.
void ExpectSymmetricBlocks(const BlockSparseMatrix& K)
{
    const int U = K.m_blockSize;
    for (int p = 0; p < K.m_nodeCount; ++p) {
        for (auto k = K.m_rowStart[p]; k < K.m_rowStart[p + 1]; ++k) {
            const int q = K.m_blockNode[k];
            const auto mirror = std::find(K.m_blockNode.begin() + K.m_rowStart[q],
                                          K.m_blockNode.begin() + K.m_rowStart[q + 1], p) -
                                K.m_blockNode.begin();
            ASSERT_LT(mirror, K.m_rowStart[q + 1]);
            for (int a = 0; a < U; ++a)
                for (int c = 0; c < U; ++c)
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(K.Block(k)[a * U + c]),
                              std::bit_cast<std::uint64_t>(K.Block(mirror)[c * U + a]));
        }
    }
}

void ExpectSameAsMapAssembly(CCAKernal& kernel, int U)
{
    for (const int homogeneous : {0, 3}) {
        const GlobalSystem fast =
            AssembleGlobalSystem(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, U, homogeneous);
        const testing::UpperSystem reference = testing::AssembleWithOrderedMap(
            kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, U, homogeneous);
        ExpectSameSystem(fast, reference);
        ExpectSymmetricBlocks(fast.matrix);
    }
}

TEST(GlobalAssembly, BitForBitTheOrderedMapAssembly)
{
    ScopedWorkers threads(4);
    CCAKernal quads;
    BuildStructuredMesh(quads, 4, 3, 0, {.problemType = 2});
    CCAKernal bricks;
    BuildStructuredMesh(bricks, 3, 2, 2, {.problemType = 4});
    testing::WorkspaceCopy degenerate("bricks_tet_pyramid");
    auto withDegenerateShapes = testing::ReadWorkspace(degenerate);
    for (CCAKernal* kernel : {&quads, &bricks, withDegenerateShapes.get()}) {
        RebuildAllStiffness(*kernel);
        PerturbStiffness(*kernel);
        PrescribeSomeUnknowns(*kernel);
        SCOPED_TRACE(kernel->m_dimension);
        ExpectSameAsMapAssembly(*kernel, kernel->m_dofPerNode);
        // One unknown per node, as the coupled mode solves its scalar fields.
        ExpectSameAsMapAssembly(*kernel, 1);
    }
}

TEST(GlobalAssembly, PatternHoldsEveryNodePairEvenWithZeroEntries)
{
    CCAKernal kernel;
    BuildStructuredMesh(kernel, 2, 1, 0, {.problemType = 2});
    for (CElement& element : kernel.m_elements)
        element.m_stiffness = SquareMatrix(8);  // all zeros
    const GlobalSystem system = AssembleGlobalSystem(kernel.m_nodes, kernel.m_elements, 4, 2, 0);
    const testing::UpperSparseMatrix upper = testing::UpperTriangle(system.matrix);
    // Node 0 shares an element with nodes 1, 3 and 4: 2 + 3 * 2 entries in its first row.
    EXPECT_EQ(upper.m_rowStart[1] - upper.m_rowStart[0], 8);
    EXPECT_EQ(upper.m_column[0], 0);
    for (const double value : system.matrix.m_value)
        EXPECT_EQ(value, 0.0);
}

// A chain of n unknowns: 2 on the diagonal, -1 beside it.
BlockSparseMatrix Chain(int n)
{
    BlockSparseMatrix K;
    K.m_order = K.m_nodeCount = n;
    K.m_blockSize = 1;
    K.m_rowStart.push_back(0);
    for (int i = 0; i < n; ++i) {
        for (int j = std::max(0, i - 1); j <= std::min(n - 1, i + 1); ++j) {
            if (j == i)
                K.m_diagonal.push_back(static_cast<std::int64_t>(K.m_value.size()));
            K.m_blockNode.push_back(j);
            K.m_value.push_back(j == i ? 2.0 : -1.0);
        }
        K.m_rowStart.push_back(static_cast<std::int64_t>(K.m_value.size()));
    }
    return K;
}

TEST(PcgSolve, SolvesASymmetricSystem)
{
    const BlockSparseMatrix K = Chain(50);
    std::vector<double> expected(50);
    for (int i = 0; i < 50; ++i)
        expected[i] = std::sin(0.1 * i);
    std::vector<double> b(50);
    SymmetricMatVec(K, expected.data(), b.data());
    std::vector<double> x(50, 0.0);
    const PcgOutcome outcome = PcgSolve(K, b, x, kPcgTolerance, 1.0);
    EXPECT_TRUE(outcome.converged);
    for (int i = 0; i < 50; ++i)
        EXPECT_NEAR(x[i], expected[i], 1e-9);

    // Zero loads: no iteration, the start vector is the answer.
    std::vector<double> zero(50, 0.0);
    const PcgOutcome none = PcgSolve(K, std::vector<double>(50, 0.0), zero, kPcgTolerance, 1.0);
    EXPECT_EQ(none.iterations, 0);
    EXPECT_EQ(zero, std::vector<double>(50, 0.0));
}

// Also over-relaxed, where the diagonal is divided by omega: at omega 1 a
// sweep that ignored it would go unseen.
TEST(PcgSolve, SweepsInvertTheirTriangles)
{
    const BlockSparseMatrix K = Chain(5);
    const std::vector<double> y = {1, 2, 3, 4, 5};
    for (double omega : {1.0, 1.3}) {
        std::vector<double> z(5);
        SsorForwardSweep(K, y.data(), z.data(), omega);
        // (D / omega + L) z = y with L the lower neighbours.
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(2.0 / omega * z[i] - (i > 0 ? z[i - 1] : 0.0), y[i], 1e-15) << "omega " << omega;
        SsorBackwardSweep(K, y.data(), z.data(), omega);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(2.0 / omega * z[i] - (i < 4 ? z[i + 1] : 0.0), y[i], 1e-15) << "omega " << omega;
    }
}

class AssembleAndSolveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildStructuredMesh(m_kernel, 3, 1, 0, {.problemType = 1, .E = 1.0, .nu = 0.0});
        RebuildAllStiffness(m_kernel);
        // The left edge held, the right edge pulled.
        for (int n : {0, 4}) {
            m_kernel.m_nodes[n].m_fixed = {1, 1, 0};
        }
        m_kernel.m_nodes[3].m_load[0] = m_kernel.m_nodes[7].m_load[0] = 0.5;
    }

    void Solve(int homogeneous)
    {
        AssembleAndSolve(m_kernel.m_nodes, m_kernel.m_elements, 4, 2, homogeneous, m_log);
    }

    CCAKernal m_kernel;
    RunLog m_log;
};

TEST_F(AssembleAndSolveTest, PrescribedValuesOverrideLoads)
{
    Node& corner = m_kernel.m_nodes[7];
    corner.m_fixed[0] = 1;
    corner.m_prescribed[0] = 0.25;
    corner.m_load[0] = 1e6;  // discarded
    Solve(0);
    EXPECT_NEAR(corner.m_solution[0], 0.25, 1e-12);
    EXPECT_NEAR(m_kernel.m_nodes[0].m_solution[0], 0.0, 1e-12);
    EXPECT_EQ(corner.m_load[0], 1e6);

    Solve(1);  // later iterations hold prescribed unknowns at a zero increment
    EXPECT_NEAR(corner.m_solution[0], 0.0, 1e-12);
}

TEST_F(AssembleAndSolveTest, NodesOfRemovedElementsOnlyGetNoSolution)
{
    m_kernel.m_elements[2].m_removed = 1;
    Solve(0);
    EXPECT_EQ(m_kernel.m_nodes[3].m_solution[0], 0.0);
    EXPECT_EQ(m_kernel.m_nodes[7].m_solution[0], 0.0);
    EXPECT_NE(m_kernel.m_nodes[2].m_solution[0], 0.0);  // still has a live element
}

TEST_F(AssembleAndSolveTest, OneUnknownPerNode)
{
    // A scalar field with the top-left 4 x 4 block of every element matrix:
    // a conduction matrix, with the left edge at 0 and the right edge at 3.
    for (CElement& element : m_kernel.m_elements) {
        element.m_stiffness.Fill(0.0);
        const double conduction[4][4] = {
            {4, -1, -2, -1}, {-1, 4, -1, -2}, {-2, -1, 4, -1}, {-1, -2, -1, 4}};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                element.m_stiffness[i][j] = conduction[i][j] / 6.0;
    }
    for (int n = 0; n < m_kernel.m_nodeCount; ++n) {
        Node& node = m_kernel.m_nodes[n];
        node.m_load[0] = 0.0;
        const int x = n % 4;
        node.m_fixed[0] = (x == 0 || x == 3) ? 1 : 0;
        node.m_prescribed[0] = x;
    }
    AssembleAndSolve(m_kernel.m_nodes, m_kernel.m_elements, 4, 1, 0, m_log);
    for (int n = 0; n < m_kernel.m_nodeCount; ++n)
        EXPECT_NEAR(m_kernel.m_nodes[n].m_solution[0], n % 4, 1e-9);
}

TEST_F(AssembleAndSolveTest, ZeroDiagonalEndsTheRunWithAMessage)
{
    for (CElement& element : m_kernel.m_elements)
        element.m_stiffness.Fill(0.0);
    try {
        Solve(0);
        ADD_FAILURE() << "a singular system was solved";
    } catch (const FatalError& error) {
        EXPECT_NE(std::string(error.what()).find("zero diagonal at node 1, unknown 1"), std::string::npos)
            << error.what();
    }
}

TEST_F(AssembleAndSolveTest, ValuesThatAreNotNumbersEndTheRun)
{
    m_kernel.m_elements[1].m_stiffness[3][3] = std::nan("");
    try {
        Solve(0);
        ADD_FAILURE() << "a system with a NaN was solved";
    } catch (const FatalError& error) {
        EXPECT_NE(std::string(error.what()).find("not a number"), std::string::npos) << error.what();
    }
}

// "residual d.dddddde+ddd)" as the log prints the residual measure.
bool HoldsResidual(const std::string& text)
{
    const std::string pattern = "residual 0.000000e+000)";
    for (std::size_t at = text.find("residual "); at != std::string::npos; at = text.find("residual ", at + 1)) {
        if (text.size() - at < pattern.size())
            return false;
        bool matches = true;
        for (std::size_t i = 0; i < pattern.size() && matches; ++i) {
            const char want = pattern[i];
            const char got = text[at + i];
            if (std::isdigit(static_cast<unsigned char>(want)))
                matches = std::isdigit(static_cast<unsigned char>(got)) != 0;
            else if (want == '+')
                matches = got == '+' || got == '-';
            else
                matches = got == want;
        }
        if (matches)
            return true;
    }
    return false;
}

// A solve that reaches the iteration limit ends the run: its last iterate is
// no answer. The message names the limit and lands in SSt.txt too.
TEST(AssembleAndSolve, NonConvergenceEndsTheRun)
{
    CCAKernal kernel;
    BuildStructuredMesh(kernel, 400, 1, 0, {.problemType = 1, .E = 1.0, .nu = 0.3});
    RebuildAllStiffness(kernel);
    kernel.m_nodes[0].m_fixed = {1, 1, 0};
    kernel.m_nodes[401].m_fixed = {1, 0, 0};
    kernel.m_nodes[400].m_load[1] = 1e9;  // a residual that rounding keeps far above 1e-20
    const int limit = PcgIterationLimit(AssembleStiffness(kernel.m_elements, kernel.m_nodeCount, 4, 2));

    testing::WorkspaceCopy workspace("one_quad_plane_strain");
    RunLog log;
    ASSERT_TRUE(log.Open(workspace.Folder() / "SSt.txt"));
    const std::string expected = "The equation solver did not converge in " + std::to_string(limit) + " iterations";
    try {
        AssembleAndSolve(kernel.m_nodes, kernel.m_elements, 4, 2, 0, log);
        ADD_FAILURE() << "the run went on";
    } catch (const FatalError& error) {
        EXPECT_EQ(std::string(error.what()).find(expected), 0u) << error.what();
    }
    log.Close();
    const std::string file = testing::ReadText(workspace.Folder() / "SSt.txt");
    EXPECT_NE(file.find(expected), std::string::npos) << file;
    EXPECT_TRUE(HoldsResidual(file)) << file;
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
}

// The limit grows with the nodes along a side: the square root of the
// unknowns in the plane, their cube root in space, never below 1000.
TEST(AssembleAndSolve, IterationLimitGrowsWithTheModel)
{
    struct Case {
        int unknowns, blockSize, limit;
    };
    for (const Case& c : {Case{3 * 1000, 3, 1000}, Case{3 * 121 * 121 * 121, 3, 5236}, Case{2 * 2001 * 2001, 2, 84896},
                          Case{1 * 1500 * 1500, 1, 45000}, Case{1000, 2, 1000}}) {
        BlockSparseMatrix K;
        K.m_order = c.unknowns;
        K.m_blockSize = c.blockSize;
        EXPECT_EQ(PcgIterationLimit(K), c.limit) << c.unknowns << " unknowns of " << c.blockSize;
    }
}

}  // namespace
}  // namespace tirn
