/*
 * Produces the upper triangle of the global matrix by two routes. One sums the element stiffnesses
 * into an ordered map, imposes the prescribed values on the diagonal entries and reads the map out
 * in key order; the other copies the upper half of an already assembled block matrix. Both close
 * the row starts with one extra position, so the end of a row is the start of the next.
 */
#include "support/map_assembly.h"

#include <cstdint>
#include <map>

namespace tirn::testing {

UpperSystem AssembleWithOrderedMap(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                                   int nodesPerElement, int U, int homogeneous)
{
    const std::int64_t N = static_cast<std::int64_t>(nodes.size()) * U;
    UpperSystem system;
    system.rightHandSide.resize(N);
    for (std::int64_t e = 0; e < N; ++e)
        system.rightHandSide[e] = nodes[e / U].m_load[e % U];

    // P becomes a power of ten above N, so row * P + column is unique and sorts by row, then by
    // column. With N = 24, P is 100 and row 3, column 17 has the key 317.
    std::int64_t P = 10;
    while (N / P != 0)
        P *= 10;

    std::map<std::int64_t, double> entries;
    for (const CElement& element : elements) {
        for (int i = 0; i < nodesPerElement; ++i) {
            for (int j = 0; j < nodesPerElement; ++j) {
                for (int a = 0; a < U; ++a) {
                    for (int c = 0; c < U; ++c) {
                        const std::int64_t r = static_cast<std::int64_t>(element.m_nodeIds[i]) * U + a;
                        const std::int64_t s = static_cast<std::int64_t>(element.m_nodeIds[j]) * U + c;
                        if (s >= r)
                            entries[r * P + s] += element.m_stiffness[i * U + a][j * U + c];
                    }
                }
            }
        }
    }

    for (auto& [key, value] : entries) {
        const std::int64_t r = key / P;
        if (key % P != r)
            continue;
        const Node& node = nodes[r / U];
        if (node.m_fixed[r % U] == 1) {
            const double prescribed = homogeneous != 0 ? 0.0 : node.m_prescribed[r % U];
            // Uses the diagonal before it is scaled, so this must precede the next line. A
            // diagonal of 200 and a prescribed 0.5 give 1e32 here against a new diagonal of 2e32;
            // the other terms of the row hardly count and the unknown comes out as 0.5. A load on
            // it is overwritten.
            system.rightHandSide[r] = value * 1.0e30 * prescribed;
            value *= 1.0e30;
        }
    }

    UpperSparseMatrix& K = system.matrix;
    K.m_order = static_cast<int>(N);
    K.m_rowStart.assign(N + 1, 0);
    K.m_column.reserve(entries.size());
    K.m_value.reserve(entries.size());
    std::int64_t previousRow = -1;
    for (const auto& [key, value] : entries) {
        const std::int64_t r = key / P;
        // A row start is written only at the row's first entry, so every unknown has to belong to
        // some element.
        if (r != previousRow) {
            K.m_rowStart[r] = static_cast<std::int64_t>(K.m_value.size());
            previousRow = r;
        }
        K.m_column.push_back(static_cast<std::int32_t>(key % P));
        K.m_value.push_back(value);
    }
    K.m_rowStart[N] = static_cast<std::int64_t>(K.m_value.size());
    return system;
}

UpperSparseMatrix UpperTriangle(const BlockSparseMatrix& K)
{
    const int U = K.m_blockSize;
    UpperSparseMatrix upper;
    upper.m_order = K.m_order;
    for (int p = 0; p < K.m_nodeCount; ++p) {
        for (int a = 0; a < U; ++a) {
            upper.m_rowStart.push_back(static_cast<std::int64_t>(upper.m_value.size()));
            for (auto k = K.m_diagonal[p]; k < K.m_rowStart[p + 1]; ++k) {
                const int q = K.m_blockNode[k];
                // The diagonal block starts at the row's own component, later blocks are taken
                // whole: with U = 3, p = 1, a = 1 it gives columns 4 and 5.
                for (int c = q == p ? a : 0; c < U; ++c) {
                    upper.m_column.push_back(q * U + c);
                    upper.m_value.push_back(K.Block(k)[a * U + c]);
                }
            }
        }
    }
    upper.m_rowStart.push_back(static_cast<std::int64_t>(upper.m_value.size()));
    return upper;
}

}  // namespace tirn::testing
