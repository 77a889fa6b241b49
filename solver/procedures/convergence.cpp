#include "procedures/convergence.h"

#include <cmath>

#include "kernel/kernel.h"

namespace tirn {

double MeasureConvergence(CCAKernal& kernel, int& notConverged, double tolerance,
                          const std::vector<DofVector>& stepDisplacement, const std::vector<DofVector>& appliedLoad)
{
    notConverged = 0;
    const int dof = kernel.m_dofPerNode;
    for (Node& node : kernel.m_nodes)
        node.m_load = {};
    // Each node sums its elements in element order; a node that stands at two
    // positions of a degenerate element receives both contributions.
    for (const CElement& element : kernel.m_elements) {
        for (int k = 0; k < kernel.m_nodesPerElement; ++k) {
            Node& node = kernel.m_nodes[element.m_nodeIds[k]];
            for (int d = 0; d < dof; ++d)
                node.m_load[d] += element.m_elementForce[k * dof + d];
        }
    }
    double residual = 0.0, increment = 0.0, reference = 0.0;
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        for (int d = 0; d < dof; ++d) {
            node.m_load[d] = appliedLoad[n][d] - node.m_load[d];
            if (node.m_fixed[d] != 1)
                residual += node.m_load[d] * node.m_load[d];
            increment += node.m_solution[d] * node.m_solution[d];
            reference += stepDisplacement[n][d] * stepDisplacement[n][d];
        }
    }
    kernel.m_residualNorm = std::sqrt(residual);
    if (std::fabs(increment) < 1e-17)
        increment = 0.0;
    if (reference == 0.0)
        reference = 1e-10;
    const double ratio = 100.0 * std::sqrt(increment / reference);
    kernel.m_convergenceRatio = ratio;
    if (ratio > tolerance)
        notConverged = 1;
    return ratio;
}

}  // namespace tirn
