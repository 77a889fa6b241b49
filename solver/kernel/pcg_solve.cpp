// The conjugate gradients with the symmetric Gauss-Seidel sweeps, on one
// thread in equation order or on several colour by colour.
#include <algorithm>
#include <cmath>

#include "kernel/sparse_system.h"
#include "kernel/worker_pool.h"

namespace tirn {

namespace {

// The order of a sweep: equation order when `colour` is null, else the nodes
// colour by colour (no two nodes of a colour share an element), the
// unknowns of a node in their order.
struct SweepOrder {
    const std::int32_t* colour = nullptr;

    bool Before(int q, int p) const { return colour ? colour[q] < colour[p] : q < p; }
};

// Row p * U + a: z = omega (y - sum of the earlier terms) / diagonal. The
// terms of a row are added in ascending column order, in equation order the
// order in which a sweep over the stored upper triangle scatters them.
template <int U>
void ForwardNode(const BlockSparseMatrix& K, SweepOrder order, int p, const double* y, double* z, double omega)
{
    double sums[U] = {};
    const auto last = order.colour ? K.m_rowStart[p + 1] : K.m_diagonal[p];
    for (auto k = K.m_rowStart[p]; k < last; ++k) {
        if (order.colour && !order.Before(K.m_blockNode[k], p))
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
// descending column order.
template <int U>
void BackwardNode(const BlockSparseMatrix& K, SweepOrder order, int p, const double* y, double* z, double omega)
{
    const double* own = K.Block(K.m_diagonal[p]);
    const std::size_t base = static_cast<std::size_t>(p) * U;
    const auto first = order.colour ? K.m_rowStart[p] : K.m_diagonal[p] + 1;
    for (int a = U - 1; a >= 0; --a) {
        double sum = 0.0;
        for (auto k = K.m_rowStart[p + 1] - 1; k >= first; --k) {
            if (order.colour && !order.Before(p, K.m_blockNode[k]))
                continue;
            const double* row = K.Block(k) + a * U;
            const double* solved = z + static_cast<std::size_t>(K.m_blockNode[k]) * U;
            for (int c = U - 1; c >= 0; --c)
                sum += row[c] * solved[c];
        }
        for (int c = U - 1; c > a; --c)
            sum += own[a * U + c] * z[base + c];
        z[base + a] = omega * (y[base + a] - sum) / own[a * (U + 1)];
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

template <int U>
void SweepNode(Sweep sweep, const BlockSparseMatrix& K, SweepOrder order, int p, const double* y, double* z,
               double omega)
{
    switch (sweep) {
    case Sweep::Forward:
        return ForwardNode<U>(K, order, p, y, z, omega);
    case Sweep::Backward:
        return BackwardNode<U>(K, order, p, y, z, omega);
    case Sweep::Multiply:
        return MultiplyNode<U>(K, p, y, z);
    }
}

void RunOnNode(Sweep sweep, const BlockSparseMatrix& K, SweepOrder order, int p, const double* y, double* z,
               double omega)
{
    switch (K.m_blockSize) {
    case 1:
        return SweepNode<1>(sweep, K, order, p, y, z, omega);
    case 2:
        return SweepNode<2>(sweep, K, order, p, y, z, omega);
    default:
        return SweepNode<3>(sweep, K, order, p, y, z, omega);
    }
}

// A colour for every node such that no two nodes of a colour share an
// element (the smallest colour not taken by an earlier neighbour, in node
// order), and the nodes of each colour, ascending.
struct ColourSchedule {
    std::vector<std::int32_t> colour;
    std::vector<std::int64_t> start;  // colour count + 1
    std::vector<std::int32_t> nodes;

    static ColourSchedule Of(const BlockSparseMatrix& K)
    {
        const int n = K.m_nodeCount;
        ColourSchedule schedule;
        schedule.colour.assign(n, -1);
        std::vector<int> takenBy;  // per colour, the last node that saw it taken
        int colours = 0;
        for (int p = 0; p < n; ++p) {
            for (auto k = K.m_rowStart[p]; k < K.m_rowStart[p + 1]; ++k) {
                const int c = schedule.colour[K.m_blockNode[k]];
                if (c >= 0)
                    takenBy[c] = p;
            }
            int own = 0;
            while (own < colours && takenBy[own] == p)
                ++own;
            if (own == colours) {
                takenBy.push_back(-1);
                ++colours;
            }
            schedule.colour[p] = own;
        }
        schedule.start.assign(colours + 1, 0);
        for (const int c : schedule.colour)
            ++schedule.start[c + 1];
        for (int c = 0; c < colours; ++c)
            schedule.start[c + 1] += schedule.start[c];
        schedule.nodes.resize(n);
        std::vector<std::int64_t> next(schedule.start.begin(), schedule.start.end() - 1);
        for (int p = 0; p < n; ++p)
            schedule.nodes[next[schedule.colour[p]]++] = p;
        return schedule;
    }
};

// The share of [0, count) of worker w of W: contiguous, in worker order.
std::pair<std::size_t, std::size_t> ShareOf(std::size_t count, int w, int W)
{
    return {count * w / W, count * (w + 1) / W};
}

// Nodes per worker below which the threads cost more than they save: such
// systems are solved on one thread.
constexpr int kNodesPerWorker = 512;

// One PCG solve on the workers of the pool: vectors split in contiguous
// equation ranges, sweeps colour by colour, sums in parts added in worker order.
class ParallelPcg {
public:
    ParallelPcg(const BlockSparseMatrix& K, WorkerPool& pool) : m_K(K), m_pool(pool), m_workers(pool.Size())
    {
        if (K.m_nodeCount < kNodesPerWorker * m_workers)
            m_workers = 1;
        if (m_workers > 1) {
            m_schedule = ColourSchedule::Of(K);
            m_order.colour = m_schedule.colour.data();
        }
        m_partial.resize(static_cast<std::size_t>(m_workers) * kStride);
    }

    // Runs task(worker, workers) on the workers this solve uses.
    void Start(const std::function<void(int, int)>& task)
    {
        if (m_workers == 1)
            task(0, 1);
        else
            m_pool.Run(task);
    }

    // Equations of worker w.
    std::pair<std::size_t, std::size_t> Range(int w) const
    {
        const auto [first, last] = ShareOf(static_cast<std::size_t>(m_K.m_nodeCount), w, m_workers);
        return {first * m_K.m_blockSize, last * m_K.m_blockSize};
    }

    // Inside a pool run: worker w's part of the sweep, then a barrier.
    void Run(Sweep sweep, int w, const double* y, double* z, double omega)
    {
        if (m_workers == 1) {
            if (sweep == Sweep::Backward) {
                for (int p = m_K.m_nodeCount - 1; p >= 0; --p)
                    RunOnNode(sweep, m_K, m_order, p, y, z, omega);
            } else {
                for (int p = 0; p < m_K.m_nodeCount; ++p)
                    RunOnNode(sweep, m_K, m_order, p, y, z, omega);
            }
            return;
        }
        if (sweep == Sweep::Multiply) {
            const auto [first, last] = ShareOf(static_cast<std::size_t>(m_K.m_nodeCount), w, m_workers);
            for (std::size_t p = first; p < last; ++p)
                RunOnNode(sweep, m_K, m_order, static_cast<int>(p), y, z, omega);
            m_pool.Barrier();
            return;
        }
        const std::size_t colours = m_schedule.start.size() - 1;
        for (std::size_t step = 0; step < colours; ++step) {
            const std::size_t c = sweep == Sweep::Forward ? step : colours - 1 - step;
            const auto [first, last] = ShareOf(m_schedule.start[c + 1] - m_schedule.start[c], w, m_workers);
            for (std::size_t i = first; i < last; ++i)
                RunOnNode(sweep, m_K, m_order, m_schedule.nodes[m_schedule.start[c] + i], y, z, omega);
            m_pool.Barrier();
        }
    }

    // The sum of every worker's `part`, the same on every worker.
    double Sum(int w, double part)
    {
        if (m_workers == 1)
            return part;
        m_partial[static_cast<std::size_t>(w) * kStride] = part;
        m_pool.Barrier();
        double sum = m_partial[0];
        for (int v = 1; v < m_workers; ++v)
            sum += m_partial[static_cast<std::size_t>(v) * kStride];
        // No worker writes its next part before all have read this one.
        m_pool.Barrier();
        return sum;
    }

    void Barrier()
    {
        if (m_workers > 1)
            m_pool.Barrier();
    }

private:
    static constexpr std::size_t kStride = 8;  // one cache line per worker's part

    const BlockSparseMatrix& m_K;
    WorkerPool& m_pool;
    int m_workers;
    std::vector<double> m_partial;
    ColourSchedule m_schedule;
    SweepOrder m_order;
};

}  // namespace

void SymmetricMatVec(const BlockSparseMatrix& K, const double* x, double* y)
{
    for (int p = 0; p < K.m_nodeCount; ++p)
        RunOnNode(Sweep::Multiply, K, {}, p, x, y, 1.0);
}

void SsorForwardSweep(const BlockSparseMatrix& K, const double* y, double* z, double omega)
{
    for (int p = 0; p < K.m_nodeCount; ++p)
        RunOnNode(Sweep::Forward, K, {}, p, y, z, omega);
}

void SsorBackwardSweep(const BlockSparseMatrix& K, const double* y, double* z, double omega)
{
    for (int p = K.m_nodeCount - 1; p >= 0; --p)
        RunOnNode(Sweep::Backward, K, {}, p, y, z, omega);
}

double DotProduct(const double* a, const double* b, std::size_t n)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        sum += a[i] * b[i];
    return sum;
}

PcgOutcome PcgSolve(const BlockSparseMatrix& K, const std::vector<double>& b, std::vector<double>& x,
                    double tolerance, double omega, const std::vector<unsigned char>& prescribed)
{
    const std::size_t n = static_cast<std::size_t>(K.m_order);
    std::vector<double> g(n), r(n), p(n), q(n), t(n), h(n);
    ParallelPcg pcg(K, Workers());
    PcgOutcome outcome;

    pcg.Start([&](int w, int) {
        const auto [first, last] = pcg.Range(w);
        for (std::size_t i = first; i < last; ++i)
            g[i] = (2.0 - omega) * K.Diagonal(static_cast<int>(i)) / omega;
        pcg.Run(Sweep::Multiply, w, x.data(), r.data(), omega);
        for (std::size_t i = first; i < last; ++i)
            r[i] -= b[i];
        pcg.Barrier();
        pcg.Run(Sweep::Forward, w, r.data(), r.data(), omega);
        double part = 0.0;
        double referencePart = 0.0;
        for (std::size_t i = first; i < last; ++i) {
            p[i] = -g[i] * r[i];
            part += r[i] * g[i] * r[i];
            if (!prescribed.empty())
                referencePart += r[i] * (prescribed[i] ? g[i] / kPrescribedPenalty : g[i]) * r[i];
        }
        pcg.Barrier();
        pcg.Run(Sweep::Backward, w, p.data(), q.data(), omega);
        double rho = pcg.Sum(w, part);
        const double reference = prescribed.empty() ? rho : pcg.Sum(w, referencePart);
        const double target = tolerance * std::fabs(reference);
        const auto reached = [target](double measure) { return std::fabs(measure) <= target; };

        int iterations = 0;
        for (; iterations < kPcgIterationLimit; ++iterations) {
            if (reached(rho) || !std::isfinite(rho))
                break;
            part = 0.0;
            for (std::size_t i = first; i < last; ++i) {
                t[i] = 2.0 * p[i] - g[i] * q[i];
                part += q[i] * t[i];
            }
            const double alpha = rho / pcg.Sum(w, part);
            for (std::size_t i = first; i < last; ++i) {
                x[i] += alpha * q[i];
                t[i] = p[i] - g[i] * q[i];
            }
            pcg.Barrier();
            pcg.Run(Sweep::Forward, w, t.data(), h.data(), omega);
            part = 0.0;
            for (std::size_t i = first; i < last; ++i) {
                r[i] += alpha * (h[i] + q[i]);
                part += r[i] * g[i] * r[i];
            }
            const double rhoNext = pcg.Sum(w, part);
            const double beta = rhoNext / rho;
            for (std::size_t i = first; i < last; ++i)
                p[i] = beta * p[i] - g[i] * r[i];
            pcg.Barrier();
            pcg.Run(Sweep::Backward, w, p.data(), q.data(), omega);
            rho = rhoNext;
        }
        if (w == 0) {
            outcome.iterations = iterations;
            outcome.initialResidual = reference;
            outcome.residual = rho;
            outcome.converged = reached(rho);
        }
    });
    return outcome;
}

}  // namespace tirn
