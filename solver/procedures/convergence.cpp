/*
 * Judges an iteration by the size of its last displacement increment, after turning the element
 * forces into out-of-balance nodal loads. Both measures let SumInternalForces fill m_load with
 * internal forces, overwrite it with the difference from the applied load, and pass two sums of
 * squares to ConvergenceRatio. The last solve's m_solution must therefore still be in place and
 * m_elementForce up to date. The residual norm is stored but has no part in the verdict.
 */
#include "procedures/convergence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/element_share.h"
#include "kernel/kernel.h"

namespace tirn {

namespace {

// Every node's m_load = the sum of its elements' m_elementForce. Each node
// sums its elements in element order; a node that stands at two positions of
// a degenerate element receives both contributions. Where the element work is
// divided, each process sums its own elements and the processes add up.
void SumInternalForces(CCAKernal& kernel)
{
    const int dof = kernel.m_dofPerNode;
    // Every node is cleared, even one that this process's elements do not touch, since the totals
    // are added over the processes and an old value would be counted.
    for (Node& node : kernel.m_nodes)
        node.m_load = {};
    const std::size_t count = UpdatedElementCount(kernel);
    for (std::size_t i = 0; i < count; ++i) {
        const CElement& element = kernel.m_elements[UpdatedElement(kernel, i)];
        for (int k = 0; k < kernel.m_nodesPerElement; ++k) {
            Node& node = kernel.m_nodes[element.m_nodeIds[k]];
            for (int d = 0; d < dof; ++d)
                node.m_load[d] += element.m_state->m_elementForce[k * dof + d];
        }
    }
    SumOverProcesses(kernel, &Node::m_load);
}

// The ratio 100 * |increment| / |step displacement| from the two sums of
// squares; sets m_convergenceRatio and notConverged.
double ConvergenceRatio(CCAKernal& kernel, double increment, double reference, int& notConverged,
                        double tolerance)
{
    // A sum of squares below 1e-17 counts as no movement and gives a ratio of 0.
    if (std::fabs(increment) < 1e-17)
        increment = 0.0;
    // Avoids a division by zero when the step has not moved: an increment sum of 1e-8 then gives
    // 100 * sqrt(1e-8 / 1e-10) = 1000 percent.
    if (reference == 0.0)
        reference = 1e-10;
    const double ratio = 100.0 * std::sqrt(increment / reference);
    kernel.m_convergenceRatio = ratio;
    // A ratio equal to the tolerance counts as converged.
    notConverged = ratio > tolerance ? 1 : 0;
    return ratio;
}

}  // namespace

double MeasureConvergence(CCAKernal& kernel, int& notConverged, double tolerance,
                          const std::vector<DofVector>& stepDisplacement, const std::vector<DofVector>& appliedLoad)
{
    const int dof = kernel.m_dofPerNode;
    SumInternalForces(kernel);
    double residual = 0.0, increment = 0.0, reference = 0.0;
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        for (int d = 0; d < dof; ++d) {
            // On the right m_load is still the internal force. Fixed unknowns keep their
            // difference too, but stay out of the residual.
            node.m_load[d] = appliedLoad[n][d] - node.m_load[d];
            if (node.m_fixed[d] != 1)
                residual += node.m_load[d] * node.m_load[d];
            increment += node.m_solution[d] * node.m_solution[d];
            reference += stepDisplacement[n][d] * stepDisplacement[n][d];
        }
    }
    kernel.m_residualNorm = std::sqrt(residual);
    return ConvergenceRatio(kernel, increment, reference, notConverged, tolerance);
}

double MeasureConvergenceFreeDofs(CCAKernal& kernel, int iteration, int& notConverged, double tolerance,
                                  const std::vector<DofVector>& stepDisplacement,
                                  std::vector<DofVector>& appliedLoad)
{
    const int dof = kernel.m_dofPerNode;
    SumInternalForces(kernel);
    double residual = 0.0, increment = 0.0, reference = 0.0;
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        for (int d = 0; d < dof; ++d) {
            // Kept aside because both branches below overwrite m_load.
            const double internal = node.m_load[d];
            if (iteration == -1) {
                appliedLoad[n][d] = internal;
                node.m_load[d] = -internal;
            } else {
                node.m_load[d] = node.m_fixed[d] != 1 ? appliedLoad[n][d] - internal : 0.0;
            }
            // In iteration -1 this makes the residual norm that of the internal forces at the free
            // unknowns.
            if (node.m_fixed[d] != 1)
                residual += node.m_load[d] * node.m_load[d];
            increment += node.m_solution[d] * node.m_solution[d];
            reference += stepDisplacement[n][d] * stepDisplacement[n][d];
        }
    }
    kernel.m_residualNorm = std::sqrt(residual);
    const double ratio = ConvergenceRatio(kernel, increment, reference, notConverged, tolerance);
    // ConvergenceRatio cut only its own copy of the sum, so the cut is repeated for the stored
    // value.
    kernel.m_incrementSquareSum = std::fabs(increment) < 1e-17 ? 0.0 : increment;
    return ratio;
}

}  // namespace tirn
