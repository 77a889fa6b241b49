// Assembly and solution of the global stiffness system on a 200 x 200
// quadrilateral mesh and a 40 x 40 x 40 brick mesh, as ratios against the
// straightforward assembly through one ordered map, run in the same process.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

#include "counting_allocator.h"
#include "kernel/sparse_system.h"
#include "support/map_assembly.h"
#include "support/structured_mesh.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The fastest of `runs` runs.
double BestSecondsOf(int runs, const std::function<void()>& work)
{
    // The first run seeds the minimum, so the work runs once even when `runs` is below 1.
    double best = SecondsOf(work);
    for (int run = 1; run < runs; ++run)
        best = std::min(best, SecondsOf(work));
    return best;
}

// Compares bytes rather than numbers, so 0.0 and -0.0 count as different while two NaNs with the
// same bits count as equal. The size test comes first and keeps memcmp within both arrays.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The assembled matrix holds both triangles and the reference only the upper one, so the upper
// triangle is extracted before comparing. Row starts and columns must match exactly too: equal
// values at other positions do not pass.
bool SameSystem(const tirn::GlobalSystem& a, const tirn::testing::UpperSystem& b)
{
    const tirn::testing::UpperSparseMatrix upper = tirn::testing::UpperTriangle(a.matrix);
    return upper.m_rowStart == b.matrix.m_rowStart && upper.m_column == b.matrix.m_column &&
           SameBits(upper.m_value, b.matrix.m_value) && SameBits(a.rightHandSide, b.rightHandSide);
}

void RunCase(const char* name, int nx, int ny, int nz, int problemType)
{
    tirn::CCAKernal kernel;
    tirn::testing::BuildStructuredMesh(kernel, nx, ny, nz, {.problemType = problemType});
    tirn::testing::RebuildAllStiffness(kernel);
    tirn::testing::HoldBottomLoadTop(kernel, -1.0);
    const auto& nodes = kernel.m_nodes;
    const auto& elements = kernel.m_elements;
    const int n = kernel.m_nodesPerElement;
    const int U = kernel.m_dofPerNode;

    tirn::testing::UpperSystem reference;
    // Each repeat overwrites `reference`, so the system of the last run is the one compared below,
    // whichever run was fastest.
    const double referenceSeconds = BestSecondsOf(
        2, [&] { reference = tirn::testing::AssembleWithOrderedMap(nodes, elements, n, U, 0); });
    tirn::GlobalSystem fast;
    const double assemblySeconds =
        BestSecondsOf(3, [&] { fast = tirn::AssembleGlobalSystem(nodes, elements, n, U, 0); });
    const bool identical = SameSystem(fast, reference);
    reference = {};

    // These sizes are read now because `fast` is emptied before the byte count below needs them.
    const std::size_t N = static_cast<std::size_t>(fast.matrix.m_order);
    const std::size_t entries = fast.matrix.m_value.size();
    const std::size_t blocks = fast.matrix.m_blockNode.size();
    std::vector<double> x(N, 0.0);
    tirn::PcgOutcome outcome;
    // Timed once, from a zero start vector; a repeat would start from the solution already in `x`
    // unless it were cleared.
    const double solveSeconds =
        SecondsOf([&] { outcome = tirn::PcgSolve(fast.matrix, fast.rightHandSide, x, tirn::kPcgTolerance, 1.0); });
    fast = {};
    x = {};

    // The block matrix and the vectors of one call: right-hand side,
    // solution, the saved diagonal and the six of the conjugate gradients.
    const std::size_t compressedBytes = entries * sizeof(double) + blocks * sizeof(std::int32_t) +
                                        2 * (N / U + 1) * sizeof(std::int64_t) + 9 * N * sizeof(double);
    tirn::RunLog console;
    // Read after `fast` and `x` are emptied, with the mesh still live. The peak restarts from this
    // same level, so the difference taken afterwards leaves the mesh out and cannot fall below
    // zero.
    const std::size_t before = bench::LiveHeapBytes();
    bench::ResetHeapPeak();
    const double wholeSeconds = SecondsOf(
        [&] { tirn::AssembleAndSolve(kernel.m_nodes, kernel.m_elements, n, U, 0, console); });
    const std::size_t peakBytes = bench::PeakHeapBytes() - before;

    std::printf("%s: %zu unknowns, %zu stored entries (both triangles, %zu node blocks)\n", name, N, entries,
                blocks);
    std::printf("  reference assembly (ordered map)     %8.3f s   = 1\n", referenceSeconds);
    std::printf("  assembly                             %8.3f s   speed-up %.1f x  (%s the reference, bit for bit)\n",
                assemblySeconds, referenceSeconds / assemblySeconds, identical ? "same as" : "DIFFERENT FROM");
    std::printf("  solve (%4d PCG iterations%s)    %8.3f s   = %.2f x reference assembly\n", outcome.iterations,
                outcome.converged ? "" : ", limit", solveSeconds, solveSeconds / referenceSeconds);
    std::printf("  AssembleAndSolve                     %8.3f s   = %.2f x reference assembly\n", wholeSeconds,
                wholeSeconds / referenceSeconds);
    // A ratio of 1 means the call never held more heap than the matrix and vectors counted above;
    // anything beyond that is temporary assembly storage or other allocations.
    std::printf("  AssembleAndSolve peak heap / (compressed matrix + work vectors) = %.2f  (%.1f MB / %.1f MB)\n",
                static_cast<double>(peakBytes) / compressedBytes, peakBytes / 1e6, compressedBytes / 1e6);
}

}  // namespace

int main()
{
    // A zero `nz` goes with the flat quadrilateral mesh.
    RunCase("2D, 200 x 200 quadrilaterals", 200, 200, 0, 2);
    RunCase("3D, 40 x 40 x 40 bricks", 40, 40, 40, 4);
    return 0;
}
