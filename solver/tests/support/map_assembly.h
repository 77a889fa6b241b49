#pragma once
// The global assembly done the straightforward way, through one ordered map
// keyed by row * P + column, into the upper triangle by rows: the reference
// that the block assembly must match bit for bit, and the baseline of the
// benchmark.
#include "kernel/sparse_system.h"

namespace tirn::testing {

// The upper triangle (column >= row) by rows, 0-based. Every row starts with
// its diagonal; within a row the columns ascend.
struct UpperSparseMatrix {
    int m_order = 0;
    std::vector<std::int64_t> m_rowStart;  // m_order + 1 positions
    std::vector<std::int32_t> m_column;
    std::vector<double> m_value;
};

struct UpperSystem {
    UpperSparseMatrix matrix;
    std::vector<double> rightHandSide;
};

UpperSystem AssembleWithOrderedMap(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                                   int nodesPerElement, int dofPerNode, int homogeneous);

// The upper triangle of a block matrix, row by row.
UpperSparseMatrix UpperTriangle(const BlockSparseMatrix& K);

}  // namespace tirn::testing
