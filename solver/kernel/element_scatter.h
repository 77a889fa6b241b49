#pragma once
// Element vectors (node-major: entry j * U + d is unknown d of element node j)
// summed into a per-node field.
#include "kernel/element_share.h"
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
// element e this process updates, position j and unknown d. A degenerate
// element that lists a node at several positions adds each of them. Where
// the element work is divided, the caller completes the sums over the
// processes (element_share.h).
template <class VectorOf, class Field>
void ScatterElementVectors(CCAKernal& kernel, VectorOf vectorOf, Field&& field)
{
    const int U = kernel.m_dofPerNode;
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i) {
        const int e = UpdatedElement(kernel, i);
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
