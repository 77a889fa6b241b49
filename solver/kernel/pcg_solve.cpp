// The conjugate gradients with the symmetric Gauss-Seidel sweeps of the
// Eisenstat form, over blocks of consecutive nodes.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "kernel/sparse_system.h"
#include "kernel/worker_pool.h"

namespace tirn {

namespace {

// The order of the sweeps: blocks of consecutive nodes, coloured so that no
// two blocks of a colour share an element; the blocks colour by colour, the
// nodes of a block in their order. A single block is equation order.
struct BlockOrder {
    int blockNodes = 0;                     // nodes per block, the last block may hold fewer
    std::vector<std::int32_t> colour;       // per block
    std::vector<std::int32_t> colourStart;  // colour count + 1, into `blocks`
    std::vector<std::int32_t> blocks;       // colour by colour, ascending within a colour

    int BlockCount() const { return static_cast<int>(colour.size()); }
    int ColourCount() const { return static_cast<int>(colourStart.size()) - 1; }
};

// The block [first, last) of a sweep in a coloured order: whether a forward
// sweep solves node q before node p of the block. Null: equation order.
struct BlockPlace {
    const BlockOrder* order;
    int first, last, colour;

    bool Before(int q, int p) const
    {
        if (q >= first && q < last)
            return q < p;
        return order->colour[q / order->blockNodes] < colour;
    }
};

// Row p * U + a: z = omega (y - sum of the earlier terms) / diagonal. The
// terms of a row are added in ascending column order, in equation order the
// order in which a sweep over the stored upper triangle scatters them.
template <int U>
void ForwardNode(const BlockSparseMatrix& K, const BlockPlace* place, int p, const double* y, double* z,
                 double omega)
{
    double sums[U] = {};
    const auto last = place ? K.m_rowStart[p + 1] : K.m_diagonal[p];
    for (auto k = K.m_rowStart[p]; k < last; ++k) {
        if (place && !place->Before(K.m_blockNode[k], p))
            continue;
        const double* block = K.Block(k);
        const double* solved = z + static_cast<std::size_t>(K.m_blockNode[k]) * U;
        for (int c = 0; c < U; ++c)
            for (int a = 0; a < U; ++a)
                sums[a] += block[a * U + c] * solved[c];
    }
    const double* own = K.Block(K.m_diagonal[p]);
    const std::size_t base = static_cast<std::size_t>(p) * U;
    for (int a = 0; a < U; ++a) {
        z[base + a] = omega * (y[base + a] - sums[a]) / own[a * (U + 1)];
        for (int later = a + 1; later < U; ++later)
            sums[later] += own[later * U + a] * z[base + a];
    }
}

// Row p * U + a from the last unknown of p down: the later terms in
// descending column order. One pass over the row gathers the terms of every
// unknown of p from the other nodes.
template <int U>
void BackwardNode(const BlockSparseMatrix& K, const BlockPlace* place, int p, const double* y, double* z,
                  double omega)
{
    double sums[U] = {};
    const auto first = place ? K.m_rowStart[p] : K.m_diagonal[p] + 1;
    for (auto k = K.m_rowStart[p + 1] - 1; k >= first; --k) {
        const int q = K.m_blockNode[k];
        if (place && (q == p || place->Before(q, p)))
            continue;
        const double* block = K.Block(k);
        const double* solved = z + static_cast<std::size_t>(q) * U;
        for (int a = 0; a < U; ++a)
            for (int c = U - 1; c >= 0; --c)
                sums[a] += block[a * U + c] * solved[c];
    }
    const double* own = K.Block(K.m_diagonal[p]);
    const std::size_t base = static_cast<std::size_t>(p) * U;
    for (int a = U - 1; a >= 0; --a) {
        for (int c = U - 1; c > a; --c)
            sums[a] += own[a * U + c] * z[base + c];
        z[base + a] = omega * (y[base + a] - sums[a]) / own[a * (U + 1)];
    }
}

template <int U>
void MultiplyNode(const BlockSparseMatrix& K, int p, const double* x, double* y)
{
    double sums[U] = {};
    for (auto k = K.m_rowStart[p]; k < K.m_rowStart[p + 1]; ++k) {
        const double* block = K.Block(k);
        const double* column = x + static_cast<std::size_t>(K.m_blockNode[k]) * U;
        for (int a = 0; a < U; ++a)
            for (int c = 0; c < U; ++c)
                sums[a] += block[a * U + c] * column[c];
    }
    std::copy_n(sums, U, y + static_cast<std::size_t>(p) * U);
}

enum class Sweep { Forward, Backward, Multiply };

// The sweep over the nodes [first, last): backward from the last node down.
template <int U>
void SweepNodes(Sweep sweep, const BlockSparseMatrix& K, const BlockPlace* place, int first, int last,
                const double* y, double* z, double omega)
{
    switch (sweep) {
    case Sweep::Forward:
        for (int p = first; p < last; ++p)
            ForwardNode<U>(K, place, p, y, z, omega);
        return;
    case Sweep::Backward:
        for (int p = last - 1; p >= first; --p)
            BackwardNode<U>(K, place, p, y, z, omega);
        return;
    case Sweep::Multiply:
        for (int p = first; p < last; ++p)
            MultiplyNode<U>(K, p, y, z);
        return;
    }
}

void RunOnNodes(Sweep sweep, const BlockSparseMatrix& K, const BlockPlace* place, int first, int last,
                const double* y, double* z, double omega)
{
    switch (K.m_blockSize) {
    case 1:
        return SweepNodes<1>(sweep, K, place, first, last, y, z, omega);
    case 2:
        return SweepNodes<2>(sweep, K, place, first, last, y, z, omega);
    default:
        return SweepNodes<3>(sweep, K, place, first, last, y, z, omega);
    }
}

BlockOrder EquationOrder(int nodeCount)
{
    BlockOrder order;
    order.blockNodes = std::max(1, nodeCount);
    order.colour = {0};
    order.colourStart = {0, 1};
    order.blocks = {0};
    return order;
}

// Nodes below which a system is solved in equation order on one thread: the
// threads would cost more than they save.
constexpr int kThreadedNodes = 4096;
// Blocks that the nodes are cut into where the rows reach no farther: two
// colours of 15, one block for each thread of a 15-core machine, each block
// thick enough that its borders cost few iterations.
constexpr int kBlocks = 30;
// The share of rows whose reach sets the least block size: a few far-reaching
// rows (a node numbered apart from its neighbours) cost a colour more, not
// the blocks' size.
constexpr double kReachShare = 0.99;
// Least block size, in reaches of a row.
constexpr int kReaches = 3;

// Blocks of at least three times the reach of nearly every row (node q - p):
// in a banded numbering a block shares elements only with the blocks on
// either side, so two colours serve, and at most a third of a block's nodes
// have neighbours in other blocks, whose order departs from equation order.
// On cubes of 40^3 and 60^3 bricks blocks of one reach took 19 % more
// iterations than equation order, of two 13-14 %, of three 9 %. The block
// size depends on the matrix only, so the answer is the same on any number
// of threads.
BlockOrder ColouredBlocks(const BlockSparseMatrix& K)
{
    const int n = K.m_nodeCount;
    std::vector<std::int32_t> reaches(n);
    for (int p = 0; p < n; ++p)
        reaches[p] = K.m_blockNode[K.m_rowStart[p + 1] - 1] - p;
    const auto share = reaches.begin() + static_cast<std::ptrdiff_t>(kReachShare * (n - 1));
    std::nth_element(reaches.begin(), share, reaches.end());
    BlockOrder order;
    order.blockNodes = std::max({kReaches * *share, (n + kBlocks - 1) / kBlocks, 1});
    const int blocks = (n - 1) / order.blockNodes + 1;

    // Greedy: each block takes the smallest colour no earlier neighbour block holds.
    order.colour.assign(blocks, -1);
    std::vector<int> takenBy;  // per colour, the last block that saw it taken
    for (int b = 0; b < blocks; ++b) {
        const int first = b * order.blockNodes, last = std::min(n, first + order.blockNodes);
        for (auto k = K.m_rowStart[first]; k < K.m_rowStart[last]; ++k) {
            const int c = order.colour[K.m_blockNode[k] / order.blockNodes];
            if (c >= 0)
                takenBy[c] = b;
        }
        int own = 0;
        while (own < static_cast<int>(takenBy.size()) && takenBy[own] == b)
            ++own;
        if (own == static_cast<int>(takenBy.size()))
            takenBy.push_back(-1);
        order.colour[b] = own;
    }
    order.colourStart.assign(takenBy.size() + 1, 0);
    for (const int c : order.colour)
        ++order.colourStart[c + 1];
    for (std::size_t c = 0; c < takenBy.size(); ++c)
        order.colourStart[c + 1] += order.colourStart[c];
    order.blocks.resize(blocks);
    std::vector<std::int32_t> next(order.colourStart.begin(), order.colourStart.end() - 1);
    for (int b = 0; b < blocks; ++b)
        order.blocks[next[order.colour[b]]++] = b;
    return order;
}

// A vector of one value per block, each on its own cache line.
class BlockValues {
public:
    explicit BlockValues(int blocks) : m_values(static_cast<std::size_t>(blocks) * kStride) {}
    double& operator[](int block) { return m_values[static_cast<std::size_t>(block) * kStride]; }

    // The sum in block order: the same on any number of threads.
    double Sum() const
    {
        double sum = m_values[0];
        for (std::size_t i = kStride; i < m_values.size(); i += kStride)
            sum += m_values[i];
        return sum;
    }

private:
    static constexpr std::size_t kStride = 8;
    std::vector<double> m_values;
};

// The workers of one solve. A sweep runs colour by colour; the workers take
// the blocks of a colour as they come free, so a worker the machine holds up
// delays the others by one block at most, and a barrier ends each colour.
class BlockSweeps {
public:
    BlockSweeps(const BlockSparseMatrix& K, WorkerPool& pool) : m_K(K), m_pool(pool)
    {
        m_threaded = pool.Size() > 1 && K.m_nodeCount >= kThreadedNodes;
        m_order = m_threaded ? ColouredBlocks(K) : EquationOrder(K.m_nodeCount);
    }

    const BlockOrder& Order() const { return m_order; }

    // Runs task(worker) on the workers of this solve.
    void Start(const std::function<void(int)>& task)
    {
        if (m_threaded)
            m_pool.Run([&task](int w, int) { task(w); });
        else
            task(0);
    }

    // The nodes of block b.
    std::pair<int, int> Nodes(int b) const
    {
        const int first = b * m_order.blockNodes;
        return {first, std::min(m_K.m_nodeCount, first + m_order.blockNodes)};
    }
    // The equations of block b.
    std::pair<std::size_t, std::size_t> Equations(int b) const
    {
        const auto [first, last] = Nodes(b);
        return {static_cast<std::size_t>(first) * m_K.m_blockSize, static_cast<std::size_t>(last) * m_K.m_blockSize};
    }

    // Inside Start: work(b) on every block, colour by colour (the last colour
    // first when `reversed`). `phase` counts the worker's colour phases.
    template <class Work>
    void ByColour(bool reversed, int& phase, Work&& work)
    {
        const int colours = m_order.ColourCount();
        for (int step = 0; step < colours; ++step) {
            const int c = reversed ? colours - 1 - step : step;
            if (!m_threaded) {
                work(m_order.blocks[0]);
                continue;
            }
            // Counter phase % 2 serves this colour; the other, whose phase
            // every worker has left behind the last barrier, is reset for the next.
            std::atomic<int>& next = m_next[phase % 2];
            m_next[(phase + 1) % 2].store(0, std::memory_order_relaxed);
            ++phase;
            const int first = m_order.colourStart[c], count = m_order.colourStart[c + 1] - first;
            for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count;
                 i = next.fetch_add(1, std::memory_order_relaxed))
                work(m_order.blocks[first + i]);
            m_pool.Barrier();
        }
    }

    void Sweep(Sweep sweep, int b, const double* y, double* z, double omega) const
    {
        const auto [first, last] = Nodes(b);
        const BlockPlace place{&m_order, first, last, m_order.colour[b]};
        RunOnNodes(sweep, m_K, m_threaded ? &place : nullptr, first, last, y, z, omega);
    }

private:
    const BlockSparseMatrix& m_K;
    WorkerPool& m_pool;
    bool m_threaded = false;
    BlockOrder m_order;
    std::atomic<int> m_next[2] = {0, 0};
};

}  // namespace

int PcgIterationLimit(const BlockSparseMatrix& K)
{
    // Iterations grow with the nodes along a side of the model: with the
    // square root of the unknowns in the plane, their cube root in space.
    const double unknowns = std::max(1, K.m_order);
    const double side = K.m_blockSize == 3 ? std::cbrt(unknowns) : std::sqrt(unknowns);
    return std::max(kPcgLeastIterationLimit, static_cast<int>(std::ceil(kPcgIterationsPerSide * side)));
}

void SymmetricMatVec(const BlockSparseMatrix& K, const double* x, double* y)
{
    RunOnNodes(Sweep::Multiply, K, nullptr, 0, K.m_nodeCount, x, y, 1.0);
}

void SsorForwardSweep(const BlockSparseMatrix& K, const double* y, double* z, double omega)
{
    RunOnNodes(Sweep::Forward, K, nullptr, 0, K.m_nodeCount, y, z, omega);
}

void SsorBackwardSweep(const BlockSparseMatrix& K, const double* y, double* z, double omega)
{
    RunOnNodes(Sweep::Backward, K, nullptr, 0, K.m_nodeCount, y, z, omega);
}

double DotProduct(const double* a, const double* b, std::size_t n)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        sum += a[i] * b[i];
    return sum;
}

PcgOutcome PcgSolve(const BlockSparseMatrix& K, const std::vector<double>& b, std::vector<double>& x,
                    double tolerance, double omega, const std::vector<unsigned char>& prescribed,
                    double stepReference)
{
    const std::size_t n = static_cast<std::size_t>(K.m_order);
    std::vector<double> g(n), r(n), p(n), q(n), t(n);
    BlockSweeps sweeps(K, Workers());
    const int blocks = sweeps.Order().BlockCount();
    // Per block: r g r after a forward sweep, q (2 p - g q) after a backward
    // one, and the start's weighted r g r. Each is read after the barrier
    // that ends its sweep and written again only after the other sweep.
    BlockValues forwardParts(blocks), backwardParts(blocks), referenceParts(blocks);
    const int limit = PcgIterationLimit(K);
    PcgOutcome outcome;

    sweeps.Start([&](int w) {
        int phase = 0;
        // The start: r = the forward sweep of K x - b, p = -G r.
        sweeps.ByColour(false, phase, [&](int block) {
            const auto [first, last] = sweeps.Equations(block);
            for (std::size_t i = first; i < last; ++i)
                g[i] = (2.0 - omega) * K.Diagonal(static_cast<int>(i)) / omega;
            sweeps.Sweep(Sweep::Multiply, block, x.data(), r.data(), omega);
            for (std::size_t i = first; i < last; ++i)
                r[i] -= b[i];
            sweeps.Sweep(Sweep::Forward, block, r.data(), r.data(), omega);
            double part = 0.0;
            double referencePart = 0.0;
            for (std::size_t i = first; i < last; ++i) {
                p[i] = -g[i] * r[i];
                part += r[i] * g[i] * r[i];
                if (!prescribed.empty())
                    referencePart += r[i] * (prescribed[i] ? g[i] / kPrescribedPenalty : g[i]) * r[i];
            }
            forwardParts[block] = part;
            referenceParts[block] = referencePart;
        });
        double rho = forwardParts.Sum();
        const double reference = prescribed.empty() ? rho : referenceParts.Sum();
        const double target = tolerance * std::max(std::fabs(reference), stepReference);
        const auto done = [target](double measure) { return std::fabs(measure) <= target || !std::isfinite(measure); };

        // Each backward sweep leaves q (2 p - G q) per block for the next
        // alpha; the first takes p = -G r as the start left it.
        const auto backward = [&](bool first, double beta) {
            sweeps.ByColour(true, phase, [&](int block) {
                const auto [begin, end] = sweeps.Equations(block);
                if (!first)
                    for (std::size_t i = begin; i < end; ++i)
                        p[i] = beta * p[i] - g[i] * r[i];
                sweeps.Sweep(Sweep::Backward, block, p.data(), q.data(), omega);
                double part = 0.0;
                for (std::size_t i = begin; i < end; ++i)
                    part += q[i] * (2.0 * p[i] - g[i] * q[i]);
                backwardParts[block] = part;
            });
        };

        int iterations = 0;
        if (!done(rho))
            backward(true, 0.0);
        while (!done(rho) && iterations < limit) {
            const double alpha = rho / backwardParts.Sum();
            sweeps.ByColour(false, phase, [&](int block) {
                const auto [first, last] = sweeps.Equations(block);
                for (std::size_t i = first; i < last; ++i) {
                    x[i] += alpha * q[i];
                    t[i] = p[i] - g[i] * q[i];
                }
                // In place, as a sweep may run: t becomes h.
                sweeps.Sweep(Sweep::Forward, block, t.data(), t.data(), omega);
                double part = 0.0;
                for (std::size_t i = first; i < last; ++i) {
                    r[i] += alpha * (t[i] + q[i]);
                    part += r[i] * g[i] * r[i];
                }
                forwardParts[block] = part;
            });
            ++iterations;
            const double rhoNext = forwardParts.Sum();
            const double beta = rhoNext / rho;
            rho = rhoNext;
            if (done(rho) || iterations == limit)
                break;
            backward(false, beta);
        }
        if (w == 0) {
            outcome.iterations = iterations;
            outcome.initialResidual = reference;
            outcome.residual = rho;
            outcome.converged = std::fabs(rho) <= target;
            outcome.iterationLimit = limit;
        }
    });
    return outcome;
}

}  // namespace tirn
