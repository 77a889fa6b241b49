#include "kernel/sparse_system.h"

#include <algorithm>
#include <cmath>

#include "kernel/fatal_error.h"
#include "kernel/run_log.h"
#include "platform/system/numbers.h"

namespace tirn {

namespace {

// Compressed rows of node indices.
struct NodeLists {
    std::vector<std::int64_t> start;  // node count + 1
    std::vector<std::int32_t> entries;
};

// What the assembly needs of the elements, gathered in one pass: the element
// records are large and far apart, their node ids and matrices are not.
struct ElementConnectivity {
    struct Matrix {
        const double* entries;  // row-major
        int order;
    };
    std::vector<std::int32_t> nodeIds;  // nodes per element for each element
    std::vector<Matrix> stiffness;
};

ElementConnectivity GatherConnectivity(const std::vector<CElement>& elements, int nodesPerElement, int U)
{
    ElementConnectivity connectivity;
    connectivity.nodeIds.reserve(elements.size() * nodesPerElement);
    connectivity.stiffness.reserve(elements.size());
    for (const CElement& element : elements) {
        if (element.m_stiffness.Order() < nodesPerElement * U)
            throw FatalError("The element matrices are not built for this solve\n");
        connectivity.nodeIds.insert(connectivity.nodeIds.end(), element.m_nodeIds.begin(),
                                    element.m_nodeIds.begin() + nodesPerElement);
        connectivity.stiffness.push_back({element.m_stiffness[0], element.m_stiffness.Order()});
    }
    return connectivity;
}

// For every node the elements that contain it, in element order.
NodeLists NodeIncidence(const std::vector<std::int32_t>& connectivity, int nodeCount, int nodesPerElement)
{
    NodeLists incidence;
    incidence.start.assign(nodeCount + 1, 0);
    for (const std::int32_t node : connectivity)
        ++incidence.start[node + 1];
    for (int n = 0; n < nodeCount; ++n)
        incidence.start[n + 1] += incidence.start[n];
    incidence.entries.resize(incidence.start[nodeCount]);
    std::vector<std::int64_t> next(incidence.start.begin(), incidence.start.end() - 1);
    for (std::size_t k = 0; k < connectivity.size(); ++k)
        incidence.entries[next[connectivity[k]]++] = static_cast<std::int32_t>(k / nodesPerElement);
    return incidence;
}

// For every node p, the ascending distinct nodes q >= p that share an element
// with it; p itself always comes first, so every equation has a diagonal.
NodeLists UpperNeighbours(const std::vector<std::int32_t>& connectivity, int nodeCount, int nodesPerElement)
{
    const NodeLists incidence = NodeIncidence(connectivity, nodeCount, nodesPerElement);
    NodeLists neighbours;
    neighbours.start.assign(nodeCount + 1, 0);
    neighbours.entries.reserve(incidence.entries.size() * 2);
    std::vector<std::int32_t> row;
    for (int p = 0; p < nodeCount; ++p) {
        row.assign(1, p);
        for (auto k = incidence.start[p]; k < incidence.start[p + 1]; ++k) {
            const std::size_t element = static_cast<std::size_t>(incidence.entries[k]);
            const std::int32_t* ids = connectivity.data() + element * nodesPerElement;
            for (int i = 0; i < nodesPerElement; ++i)
                if (ids[i] > p)
                    row.push_back(ids[i]);
        }
        std::sort(row.begin() + 1, row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
        neighbours.entries.insert(neighbours.entries.end(), row.begin(), row.end());
        neighbours.start[p + 1] = static_cast<std::int64_t>(neighbours.entries.size());
    }
    return neighbours;
}

// Row r = p * U + a holds the unknowns a..U-1 of p, then all U unknowns of
// each further neighbour, so the pattern is the node-block upper triangle.
UpperSparseMatrix NodeBlockPattern(const NodeLists& neighbours, int nodeCount, int U)
{
    UpperSparseMatrix K;
    K.m_order = nodeCount * U;
    K.m_rowStart.reserve(K.m_order + 1);
    K.m_column.reserve(neighbours.entries.size() * U * U);
    for (int p = 0; p < nodeCount; ++p) {
        for (int a = 0; a < U; ++a) {
            K.m_rowStart.push_back(static_cast<std::int64_t>(K.m_column.size()));
            for (int c = a; c < U; ++c)
                K.m_column.push_back(p * U + c);
            for (auto k = neighbours.start[p] + 1; k < neighbours.start[p + 1]; ++k)
                for (int c = 0; c < U; ++c)
                    K.m_column.push_back(neighbours.entries[k] * U + c);
        }
    }
    K.m_rowStart.push_back(static_cast<std::int64_t>(K.m_column.size()));
    K.m_value.assign(K.m_column.size(), 0.0);
    return K;
}

void AddElementMatrices(UpperSparseMatrix& K, const NodeLists& neighbours, const ElementConnectivity& elements,
                        int nodesPerElement, int U)
{
    for (std::size_t e = 0; e < elements.stiffness.size(); ++e) {
        const std::int32_t* ids = elements.nodeIds.data() + e * nodesPerElement;
        const ElementConnectivity::Matrix stiffness = elements.stiffness[e];
        for (int i = 0; i < nodesPerElement; ++i) {
            const int ni = ids[i];
            const auto first = neighbours.entries.begin() + neighbours.start[ni];
            const auto last = neighbours.entries.begin() + neighbours.start[ni + 1];
            for (int j = 0; j < nodesPerElement; ++j) {
                const int nj = ids[j];
                if (nj < ni)
                    continue;  // the block lies below the diagonal
                const auto t = std::lower_bound(first, last, nj) - first;
                for (int a = 0; a < U; ++a) {
                    const double* row = stiffness.entries + static_cast<std::size_t>(i * U + a) * stiffness.order;
                    const auto rowStart = K.m_rowStart[ni * U + a];
                    if (t == 0) {
                        for (int c = a; c < U; ++c)
                            K.m_value[rowStart + (c - a)] += row[j * U + c];
                    } else {
                        const auto blockStart = rowStart + (U - a) + (t - 1) * U;
                        for (int c = 0; c < U; ++c)
                            K.m_value[blockStart + c] += row[j * U + c];
                    }
                }
            }
        }
    }
}

// The nodes' loads, replaced by the penalty term at prescribed unknowns,
// whose diagonal takes the penalty factor.
void SetRightHandSide(GlobalSystem& system, const std::vector<Node>& nodes, int U, int homogeneous)
{
    UpperSparseMatrix& K = system.matrix;
    system.rightHandSide.resize(K.m_order);
    system.prescribed.assign(K.m_order, 0);
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const Node& node = nodes[n];
        for (int c = 0; c < U; ++c) {
            const std::size_t r = n * U + c;
            system.rightHandSide[r] = node.m_load[c];
            if (node.m_fixed[c] != 1)
                continue;
            system.prescribed[r] = 1;
            double& diagonal = K.m_value[K.m_rowStart[r]];
            const double value = homogeneous != 0 ? 0.0 : node.m_prescribed[c];
            system.rightHandSide[r] = diagonal * kPrescribedPenalty * value;
            diagonal *= kPrescribedPenalty;
        }
    }
}

void CheckDiagonal(const UpperSparseMatrix& K, int U)
{
    for (int r = 0; r < K.m_order; ++r) {
        if (K.m_value[K.m_rowStart[r]] == 0.0) {
            throw FatalError(plat::sys::Format("The global system has a zero diagonal at node %d, unknown %d: "
                                               "no element gives that node stiffness\n",
                                               r / U + 1, r % U + 1));
        }
    }
}

double WeightedSquare(const std::vector<double>& r, const std::vector<double>& g)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < r.size(); ++i)
        sum += r[i] * g[i] * r[i];
    return sum;
}

}  // namespace

GlobalSystem AssembleGlobalSystem(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                                  int nodesPerElement, int U, int homogeneous)
{
    const int nodeCount = static_cast<int>(nodes.size());
    GlobalSystem system;
    {
        const ElementConnectivity connectivity = GatherConnectivity(elements, nodesPerElement, U);
        const NodeLists neighbours = UpperNeighbours(connectivity.nodeIds, nodeCount, nodesPerElement);
        system.matrix = NodeBlockPattern(neighbours, nodeCount, U);
        AddElementMatrices(system.matrix, neighbours, connectivity, nodesPerElement, U);
    }
    SetRightHandSide(system, nodes, U, homogeneous);
    return system;
}

void SymmetricMatVec(const UpperSparseMatrix& K, const double* x, double* y)
{
    std::fill(y, y + K.m_order, 0.0);
    for (int i = 0; i < K.m_order; ++i) {
        const auto d = K.m_rowStart[i];
        y[i] += K.m_value[d] * x[i];
        for (auto p = d + 1; p < K.m_rowStart[i + 1]; ++p) {
            const int j = K.m_column[p];
            y[i] += K.m_value[p] * x[j];
            y[j] += K.m_value[p] * x[i];
        }
    }
}

void SsorForwardSweep(const UpperSparseMatrix& K, const double* y, double* z, double omega, double* sums)
{
    // Column i of the lower triangle is row i of the stored upper one: each
    // solved z[i] is scattered into the sums of the later rows, which so add
    // their terms in ascending row order.
    std::fill(sums, sums + K.m_order, 0.0);
    for (int i = 0; i < K.m_order; ++i) {
        const auto d = K.m_rowStart[i];
        z[i] = omega * (y[i] - sums[i]) / K.m_value[d];
        for (auto p = d + 1; p < K.m_rowStart[i + 1]; ++p)
            sums[K.m_column[p]] += K.m_value[p] * z[i];
    }
}

void SsorBackwardSweep(const UpperSparseMatrix& K, const double* y, double* z, double omega)
{
    for (int i = K.m_order - 1; i >= 0; --i) {
        const auto d = K.m_rowStart[i];
        double sum = 0.0;
        for (auto p = K.m_rowStart[i + 1] - 1; p > d; --p)
            sum += K.m_value[p] * z[K.m_column[p]];
        z[i] = omega * (y[i] - sum) / K.m_value[d];
    }
}

double DotProduct(const double* a, const double* b, std::size_t n)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        sum += a[i] * b[i];
    return sum;
}

PcgOutcome PcgSolve(const UpperSparseMatrix& K, const std::vector<double>& b, std::vector<double>& x,
                    double tolerance, double omega, const std::vector<unsigned char>& prescribed)
{
    const std::size_t n = static_cast<std::size_t>(K.m_order);
    std::vector<double> g(n), r(n), p(n), q(n), t(n), h(n), sums(n);
    for (std::size_t i = 0; i < n; ++i)
        g[i] = (2.0 - omega) * K.m_value[K.m_rowStart[i]] / omega;

    SymmetricMatVec(K, x.data(), r.data());
    for (std::size_t i = 0; i < n; ++i)
        r[i] -= b[i];
    SsorForwardSweep(K, r.data(), r.data(), omega, sums.data());
    for (std::size_t i = 0; i < n; ++i)
        p[i] = -g[i] * r[i];
    SsorBackwardSweep(K, p.data(), q.data(), omega);
    double rho = WeightedSquare(r, g);

    double reference = rho;
    if (!prescribed.empty()) {
        reference = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            reference += r[i] * (prescribed[i] ? g[i] / kPrescribedPenalty : g[i]) * r[i];
    }

    PcgOutcome outcome;
    outcome.initialResidual = reference;
    const double target = tolerance * std::fabs(reference);
    const auto reached = [target](double measure) { return std::fabs(measure) <= target; };
    for (; outcome.iterations < kPcgIterationLimit; ++outcome.iterations) {
        if (reached(rho) || !std::isfinite(rho))
            break;
        for (std::size_t i = 0; i < n; ++i)
            t[i] = 2.0 * p[i] - g[i] * q[i];
        const double alpha = rho / DotProduct(q.data(), t.data(), n);
        for (std::size_t i = 0; i < n; ++i)
            x[i] += alpha * q[i];
        for (std::size_t i = 0; i < n; ++i)
            t[i] = p[i] - g[i] * q[i];
        SsorForwardSweep(K, t.data(), h.data(), omega, sums.data());
        for (std::size_t i = 0; i < n; ++i)
            r[i] += alpha * (h[i] + q[i]);
        const double rhoNext = WeightedSquare(r, g);
        const double beta = rhoNext / rho;
        for (std::size_t i = 0; i < n; ++i)
            p[i] = beta * p[i] - g[i] * r[i];
        SsorBackwardSweep(K, p.data(), q.data(), omega);
        rho = rhoNext;
    }
    outcome.converged = reached(rho);
    outcome.residual = rho;
    return outcome;
}

void AssembleAndSolve(std::vector<Node>& nodes, const std::vector<CElement>& elements, int nodesPerElement,
                      int U, int homogeneous, RunLog& log)
{
    std::vector<double> x;
    {
        const GlobalSystem system = AssembleGlobalSystem(nodes, elements, nodesPerElement, U, homogeneous);
        CheckDiagonal(system.matrix, U);
        x.assign(system.matrix.m_order, 0.0);
        const PcgOutcome outcome = PcgSolve(system.matrix, system.rightHandSide, x, kPcgTolerance, 1.0, system.prescribed);
        if (!std::isfinite(outcome.residual)) {
            throw FatalError("The equation solver met a value that is not a number: the model is singular "
                             "or holds values out of range\n");
        }
        log.Write(plat::sys::Format("EQUATION SOLVER: %d iterations, residual %e (start %e)\n", outcome.iterations,
                                    outcome.residual, outcome.initialResidual));
        if (!outcome.converged) {
            log.WriteAndPrint(plat::sys::Format(
                "WARNING: the equation solver did not converge in %d iterations (residual %e); "
                "the last iterate is used\n",
                kPcgIterationLimit, outcome.residual));
        }
    }
    std::vector<unsigned char> removed(elements.size());
    for (std::size_t e = 0; e < elements.size(); ++e)
        removed[e] = elements[e].m_removed == 1;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        Node& node = nodes[n];
        const bool allRemoved = std::all_of(node.m_elementIds.begin(), node.m_elementIds.end(),
                                            [&removed](int e) { return removed[e] != 0; });
        for (int c = 0; c < U; ++c)
            node.m_solution[c] = allRemoved ? 0.0 : x[n * U + c];
    }
}

}  // namespace tirn
