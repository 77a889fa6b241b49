#pragma once
// Element vectors (node-major: entry j * U + d is unknown d of element node j)
// summed into a per-node field.
#include "kernel/kernel.h"

namespace tirn {

inline DofVector& NodeField(CCAKernal& kernel, int node, DofVector Node::*field)
{
    return kernel.m_nodes[node].*field;
}

inline DofVector& NodeField(CCAKernal&, int node, std::vector<DofVector>& field)
{
    return field[node];
}

// Adds entry j * U + d of vectorOf(e) to unknown d of node m_nodeIds[j] in
// `field` (a field of the node records or a per-node array), for every
// element e, position j and unknown d. A degenerate element that lists a node
// at several positions adds each of them.
template <class VectorOf, class Field>
void ScatterElementVectors(CCAKernal& kernel, VectorOf vectorOf, Field&& field)
{
    const int U = kernel.m_dofPerNode;
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        const auto& vector = vectorOf(e);
        const CElement& element = kernel.m_elements[e];
        for (int j = 0; j < kernel.m_nodesPerElement; ++j) {
            DofVector& target = NodeField(kernel, element.m_nodeIds[j], field);
            for (int d = 0; d < U; ++d)
                target[d] += vector[j * U + d];
        }
    }
}

}  // namespace tirn
