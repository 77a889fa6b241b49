/*
 * Solves with a global stiffness that is built on first use and then held, so changed element
 * values take effect only after Rebuild.
 */
#include "procedures/step_stiffness.h"

#include "kernel/element_matrices.h"
#include "kernel/kernel.h"

namespace tirn {

void StepStiffness::Solve(CCAKernal& kernel, int homogeneous)
{
    if (!m_system) {
        ElementMatrixSource source;
        // With Stored, source.build stays unset and Assemble receives a source that has no
        // builder.
        if (m_matrices == ElementMatrices::Computed) {
            source.build = [&kernel](int e, SquareMatrix& matrix) {
                BuildElementStiffness(kernel, e, kernel.m_problemType, matrix);
            };
        }
        m_system = NewStiffnessSystem();
        m_system->Assemble(kernel.m_elements, kernel.m_nodeCount, kernel.m_nodesPerElement, kernel.m_dofPerNode,
                           source);
    }
    m_system->Solve(kernel.m_nodes, kernel.m_elements, homogeneous, kernel.m_sstFile, &kernel.m_stepLoad);
}

}  // namespace tirn
