/*
 * Adds the stresses of one displacement increment to the Gauss points and turns them into the
 * out-of-balance nodal load. The elements go to the worker pool, and UpdateElement writes stresses
 * and internal forces into the m_state of its own element. The element forces are then gathered
 * into m_load, summed over the processes and subtracted from the external load. The subtraction
 * comes last because it needs the complete internal force of a node.
 */
#include "kernel/dynamic_stress_update.h"

#include <algorithm>

#include "kernel/element_scatter.h"
#include "kernel/element_share.h"
#include "kernel/failure_criteria.h"
#include "kernel/gauss_point_loop.h"
#include "kernel/kernel.h"
#include "kernel/plastic_return.h"
#include "kernel/worker_pool.h"

namespace tirn {

namespace {

void UpdateElement(CCAKernal& kernel, int e, bool checkFailure)
{
    const int U = kernel.m_dofPerNode;
    const int componentCount = kernel.m_stressComponentCount;
    // The stored components: two dimensions keep sz beside the three of B.
    const int K = U == 2 ? kernel.m_storedStressCount : componentCount;
    const int dofCount = kernel.m_nodesPerElement * U;
    CElement& element = kernel.m_elements[e];
    // The Gauss-point loop adds its contributions into this vector, so forces of the previous
    // iteration would otherwise be counted again.
    std::fill(element.m_state->m_elementForce.begin(), element.m_state->m_elementForce.end(), 0.0);
    ElasticityMatrix D{};
    BuildElasticityMatrix(D, kernel.m_problemType, element.m_values[0], element.m_values[1]);
    GaussPointLoop loop(kernel, element, kernel.m_problemType);
    for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
        const double weight = loop.Evaluate(g);
        double strain[6] = {};
        double increment[6] = {};
        ComputeTotalStrainAndStressIncrement(kernel, e, loop.GlobalDerivatives(), D, U, kernel.m_nodesPerElement,
                                             strain, increment, componentCount, kernel.m_problemType);
        // A working copy of the first K components; it is written back only after the tension
        // cut-off.
        double stress[6];
        for (int k = 0; k < K; ++k)
            stress[k] = element.m_state->m_stress[k][g];
        if (checkFailure) {
            ElementState& state = *element.m_state;
            ReturnToYieldSurface(kernel, element.m_values, kernel.m_failureCriterion, kernel.m_problemType, K,
                                 increment, {stress, state.m_equivStrain[g], state.m_effectiveStress[g]},
                                 EquivStrainGrowth::NonNegative);
        } else {
            for (int k = 0; k < K; ++k)
                stress[k] += increment[k];
            element.m_state->m_effectiveStress[g] = 0.0;
        }
        // Runs before the stress is stored and integrated, so the kept stress and the nodal forces
        // agree.
        ApplyTensionCutOff(kernel, element.m_values, stress, element.m_state->m_tensileStrain[g]);
        for (int k = 0; k < K; ++k)
            element.m_state->m_stress[k][g] = stress[k];

        // Passes componentCount, not K: where sz is stored only beside the components of B, it has
        // no row there and gives no nodal force.
        loop.AddNodalForces(stress, componentCount, dofCount, weight, element.m_state->m_elementForce);
    }
}

}  // namespace

void UpdateElementStressDynamic(CCAKernal& kernel, const std::vector<DofVector>& externalLoad)
{
    const bool checkFailure = kernel.m_dynamicFailureCheck == 1;
    Workers().ForEach(UpdatedElementCount(kernel),
                      [&](std::size_t i) { UpdateElement(kernel, UpdatedElement(kernel, i), checkFailure); });

    for (Node& node : kernel.m_nodes)
        node.m_load = {};
    ScatterElementVectors(
        kernel, [&kernel](int e) -> const ElementDofVector& { return kernel.m_elements[e].m_state->m_elementForce; },
        &Node::m_load);
    // Must precede the subtraction; otherwise two processes would count externalLoad twice. An
    // external 10 against an internal 7 leaves 3.
    SumOverProcesses(kernel, &Node::m_load);
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        for (int d = 0; d < kernel.m_dofPerNode; ++d)
            node.m_load[d] = externalLoad[n][d] - node.m_load[d];
    }
}

}  // namespace tirn
