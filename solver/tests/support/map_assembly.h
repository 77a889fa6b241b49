#pragma once
// The global assembly done the straightforward way, through one ordered map
// keyed by row * P + column: the reference that the fast assembly must match
// bit for bit, and the baseline of the benchmark.
#include "kernel/sparse_system.h"

namespace tirn::testing {

GlobalSystem AssembleWithOrderedMap(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                                    int nodesPerElement, int dofPerNode, int homogeneous);

}  // namespace tirn::testing
