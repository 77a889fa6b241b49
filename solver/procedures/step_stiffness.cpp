#include "procedures/step_stiffness.h"

#include "kernel/element_matrices.h"
#include "kernel/kernel.h"

namespace tirn {

void StepStiffness::Solve(CCAKernal& kernel, int homogeneous)
{
    if (!m_matrix) {
        const ElementMatrixSource computed{[&kernel](int e, SquareMatrix& matrix) {
            BuildElementStiffness(kernel, e, kernel.m_problemType, matrix);
        }};
        m_matrix = AssembleStiffness(kernel.m_elements, kernel.m_nodeCount, kernel.m_nodesPerElement,
                                     kernel.m_dofPerNode, computed);
    }
    SolveAssembled(kernel.m_nodes, kernel.m_elements, *m_matrix, homogeneous, kernel.m_sstFile, &kernel.m_stepLoad);
}

}  // namespace tirn
