#pragma once
// Element vectors (node-major: entry j * U + d is unknown d of element node j)
// summed into a per-node field.
#include "kernel/kernel.h"

namespace tirn {

// Adds entry j * U + d of vectorOf(e) to (node.*field)[d] of node m_nodeIds[j],
// for every element e, position j and unknown d. A degenerate element that
// lists a node at several positions adds each of them.
template <class VectorOf>
void ScatterElementVectors(CCAKernal& kernel, VectorOf vectorOf, DofVector Node::*field)
{
    const int U = kernel.m_dofPerNode;
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        const auto& vector = vectorOf(e);
        const CElement& element = kernel.m_elements[e];
        for (int j = 0; j < kernel.m_nodesPerElement; ++j) {
            DofVector& target = kernel.m_nodes[element.m_nodeIds[j]].*field;
            for (int d = 0; d < U; ++d)
                target[d] += vector[j * U + d];
        }
    }
}

}  // namespace tirn
