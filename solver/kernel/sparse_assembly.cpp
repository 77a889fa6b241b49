// The assembly of the global stiffness into node blocks.
#include <algorithm>

#include "kernel/fatal_error.h"
#include "kernel/sparse_system.h"
#include "kernel/worker_pool.h"

namespace tirn {

namespace {

// Elements per batch when the element matrices are computed during the
// assembly: enough for every thread, few enough to keep their matrices small.
constexpr int kElementBatch = 4096;

// Compressed rows of node indices.
struct NodeLists {
    std::vector<std::int64_t> start;  // node count + 1
    std::vector<std::int32_t> entries;
};

std::vector<std::int32_t> GatherConnectivity(const std::vector<CElement>& elements, int nodesPerElement)
{
    std::vector<std::int32_t> ids(elements.size() * nodesPerElement);
    for (std::size_t e = 0; e < elements.size(); ++e)
        std::copy_n(elements[e].m_nodeIds.begin(), nodesPerElement, ids.begin() + e * nodesPerElement);
    return ids;
}

// For every node the positions k (element k / nodes per element, element node
// k % nodes per element) at which the elements list it, ascending: element
// order, then position order.
NodeLists NodePositions(const std::vector<std::int32_t>& connectivity, int nodeCount)
{
    NodeLists positions;
    positions.start.assign(nodeCount + 1, 0);
    for (const std::int32_t node : connectivity)
        ++positions.start[node + 1];
    for (int n = 0; n < nodeCount; ++n)
        positions.start[n + 1] += positions.start[n];
    positions.entries.resize(positions.start[nodeCount]);
    std::vector<std::int64_t> next(positions.start.begin(), positions.start.end() - 1);
    for (std::size_t k = 0; k < connectivity.size(); ++k)
        positions.entries[next[connectivity[k]]++] = static_cast<std::int32_t>(k);
    return positions;
}

// Node row p: the ascending distinct nodes that share an element with p.
void NeighboursOf(int p, const NodeLists& positions, const std::vector<std::int32_t>& connectivity,
                  int nodesPerElement, std::vector<std::int32_t>& row)
{
    row.clear();
    for (auto k = positions.start[p]; k < positions.start[p + 1]; ++k) {
        const std::int32_t* ids = connectivity.data() + positions.entries[k] / nodesPerElement * nodesPerElement;
        row.insert(row.end(), ids, ids + nodesPerElement);
    }
    std::sort(row.begin(), row.end());
    row.erase(std::unique(row.begin(), row.end()), row.end());
}

BlockSparseMatrix BlockPattern(const NodeLists& positions, const std::vector<std::int32_t>& connectivity,
                               int nodeCount, int nodesPerElement, int U)
{
    BlockSparseMatrix K;
    K.m_order = nodeCount * U;
    K.m_nodeCount = nodeCount;
    K.m_blockSize = U;
    K.m_rowStart.assign(nodeCount + 1, 0);
    K.m_diagonal.resize(nodeCount);
    Workers().ForEach(nodeCount, [&](std::size_t p) {
        thread_local std::vector<std::int32_t> row;
        NeighboursOf(static_cast<int>(p), positions, connectivity, nodesPerElement, row);
        K.m_rowStart[p + 1] = static_cast<std::int64_t>(row.size());
    });
    for (int p = 0; p < nodeCount; ++p)
        K.m_rowStart[p + 1] += K.m_rowStart[p];
    K.m_blockNode.resize(K.m_rowStart[nodeCount]);
    Workers().ForEach(nodeCount, [&](std::size_t p) {
        thread_local std::vector<std::int32_t> row;
        NeighboursOf(static_cast<int>(p), positions, connectivity, nodesPerElement, row);
        std::copy(row.begin(), row.end(), K.m_blockNode.begin() + K.m_rowStart[p]);
        const auto own = std::lower_bound(row.begin(), row.end(), static_cast<std::int32_t>(p)) - row.begin();
        K.m_diagonal[p] = K.m_rowStart[p] + own;
    });
    K.m_value.assign(K.m_blockNode.size() * U * U, 0.0);
    return K;
}

// Adds the upper blocks of the elements [first, last) into node row p, in
// element order, element node pairs (i outer, j inner); `matrixOf` gives
// element e's matrix (row-major, `order` columns). `next` is the row's first
// position not yet added.
template <class MatrixOf>
void AddToNodeRow(BlockSparseMatrix& K, int p, const NodeLists& positions,
                  const std::vector<std::int32_t>& connectivity, int nodesPerElement, std::int64_t& next, int last,
                  MatrixOf matrixOf)
{
    const int U = K.m_blockSize;
    const auto rowFirst = K.m_blockNode.begin() + K.m_diagonal[p];
    const auto rowLast = K.m_blockNode.begin() + K.m_rowStart[p + 1];
    for (; next < positions.start[p + 1]; ++next) {
        const int k = positions.entries[next];
        const int e = k / nodesPerElement;
        if (e >= last)
            return;
        const int i = k % nodesPerElement;
        const std::int32_t* ids = connectivity.data() + static_cast<std::size_t>(e) * nodesPerElement;
        const auto [matrix, order] = matrixOf(e);
        for (int j = 0; j < nodesPerElement; ++j) {
            const int q = ids[j];
            if (q < p)
                continue;  // the block lies below the diagonal
            const auto blockIndex = K.m_diagonal[p] + (std::lower_bound(rowFirst, rowLast, q) - rowFirst);
            double* block = K.Block(blockIndex);
            for (int a = 0; a < U; ++a) {
                const double* row = matrix + static_cast<std::size_t>(i * U + a) * order + j * U;
                for (int c = q == p ? a : 0; c < U; ++c)
                    block[a * U + c] += row[c];
            }
        }
    }
}

// Every block below the diagonal (and the lower half of each diagonal block)
// becomes the transpose of its mirror.
void MirrorLowerBlocks(BlockSparseMatrix& K)
{
    const int U = K.m_blockSize;
    Workers().ForEach(K.m_nodeCount, [&K, U](std::size_t p) {
        double* own = K.Block(K.m_diagonal[p]);
        for (int a = 0; a < U; ++a)
            for (int c = 0; c < a; ++c)
                own[a * U + c] = own[c * U + a];
        for (auto k = K.m_rowStart[p]; k < K.m_diagonal[p]; ++k) {
            const int q = K.m_blockNode[k];
            const auto first = K.m_blockNode.begin() + K.m_diagonal[q];
            const auto last = K.m_blockNode.begin() + K.m_rowStart[q + 1];
            const auto mirror = K.m_diagonal[q] + (std::lower_bound(first, last, static_cast<int>(p)) - first);
            const double* upper = K.Block(mirror);
            double* lower = K.Block(k);
            for (int a = 0; a < U; ++a)
                for (int c = 0; c < U; ++c)
                    lower[a * U + c] = upper[c * U + a];
        }
    });
}

struct ElementMatrix {
    const double* entries;
    int order;
};

}  // namespace

BlockSparseMatrix AssembleStiffness(const std::vector<CElement>& elements, int nodeCount, int nodesPerElement, int U,
                                    const ElementMatrixSource& source)
{
    const int elementCount = static_cast<int>(elements.size());
    const int order = nodesPerElement * U;
    if (!source.build) {
        for (const CElement& element : elements)
            if (element.m_stiffness.Order() < order)
                throw FatalError("The element matrices are not built for this solve\n");
    }
    const std::vector<std::int32_t> connectivity = GatherConnectivity(elements, nodesPerElement);
    const NodeLists positions = NodePositions(connectivity, nodeCount);
    BlockSparseMatrix K = BlockPattern(positions, connectivity, nodeCount, nodesPerElement, U);

    // Each thread adds into its own node rows; a row takes its elements in
    // element order, batch after batch.
    std::vector<std::int64_t> next(positions.start.begin(), positions.start.end() - 1);
    const int batch = source.build ? kElementBatch : std::max(elementCount, 1);
    std::vector<SquareMatrix> built(source.build ? std::min(batch, elementCount) : 0);
    for (int first = 0; first < elementCount; first += batch) {
        const int last = std::min(elementCount, first + batch);
        if (source.build) {
            Workers().ForEach(last - first, [&](std::size_t b) {
                source.build(first + static_cast<int>(b), built[b]);
            });
        }
        const auto matrixOf = [&](int e) {
            const SquareMatrix& matrix = source.build ? built[e - first] : elements[e].m_stiffness;
            return ElementMatrix{matrix[0], matrix.Order()};
        };
        Workers().ForEach(nodeCount, [&](std::size_t p) {
            AddToNodeRow(K, static_cast<int>(p), positions, connectivity, nodesPerElement, next[p], last, matrixOf);
        });
    }
    MirrorLowerBlocks(K);
    return K;
}

}  // namespace tirn
