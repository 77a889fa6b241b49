/*
 * Builds the elastic stiffness of each element this process updates and sums the diagonal blocks
 * at the nodes. The elements are computed in parallel, each task writing its own matrix; the
 * summation follows serially, because neighbouring elements add to the same node.
 */
#include "kernel/dynamic_stiffness.h"

#include "kernel/element_matrices.h"
#include "kernel/element_share.h"
#include "kernel/kernel.h"
#include "kernel/worker_pool.h"

namespace tirn {

void BuildDynamicStiffness(CCAKernal& kernel)
{
    Workers().ForEach(UpdatedElementCount(kernel), [&kernel](std::size_t index) {
        const int e = UpdatedElement(kernel, index);
        BuildPlainElementStiffness(kernel, e, kernel.m_elements[e].m_stiffness);
    });
    AccumulateNodeBlocks(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, kernel.m_dofPerNode);
}

void BuildPlainElementStiffness(const CCAKernal& kernel, int elementIndex, SquareMatrix& stiffness)
{
    const auto& values = kernel.m_elements[elementIndex].m_values;
    // The matrix is local to the call, so parallel calls for different elements do not disturb
    // each other.
    ElasticityMatrix D{};
    BuildElasticityMatrix(D, kernel.m_problemType, values[0], values[1]);
    IntegrateElementStiffness(kernel, elementIndex, kernel.m_problemType, D, stiffness);
}

void AccumulateNodeBlocks(std::vector<Node>& nodes, const std::vector<CElement>& elements, int nodesPerElement,
                          int U)
{
    for (Node& node : nodes)
        node.m_diagonalBlock = {};
    for (const CElement& element : elements) {
        // Passes over elements whose stiffness is not allocated or is too small to index.
        if (element.m_stiffness.Order() < nodesPerElement * U)
            continue;
        for (int j = 0; j < nodesPerElement; ++j) {
            DofBlock& block = nodes[element.m_nodeIds[j]].m_diagonalBlock;
            for (int k = 0; k < U; ++k)
                for (int l = 0; l < U; ++l)
                    block[k][l] += element.m_stiffness[j * U + k][j * U + l];
        }
    }
}

}  // namespace tirn
