/*
 * Carries each updated element from the solved displacements to new Gauss-point stresses and
 * internal nodal forces. At each point the strain and the elastic stress increment are computed
 * first, then the increment is added to the old stress or returned to the yield surface and cut
 * off in tension. The result is stored and integrated into the element's forces at once, so the
 * forces match the stored stresses.
 */
#include "kernel/stress_update.h"

#include <algorithm>

#include "kernel/element_share.h"
#include "kernel/equivalent_forces.h"
#include "kernel/failure_criteria.h"
#include "kernel/gauss_point_loop.h"
#include "kernel/kernel.h"
#include "kernel/plastic_return.h"
#include "kernel/worker_pool.h"

namespace tirn {

void UpdateElementStress(CCAKernal& kernel, int problemType, int nodesPerElement, int dofPerNode,
                         int stressComponentCount, int criterion, bool checkFailure)
{
    const bool planar = dofPerNode == 2;
    // The stored components: two dimensions keep sz beside the three of B.
    const int K = planar ? kernel.m_storedStressCount : stressComponentCount;
    const int dofCount = nodesPerElement * dofPerNode;
    // Elements are spread over the worker threads. The body writes only through its own element's
    // m_state and keeps D, the loop and the stress arrays local, which is what lets the calls run
    // side by side.
    Workers().ForEach(UpdatedElementCount(kernel), [&](std::size_t index) {
        const int e = UpdatedElement(kernel, index);
        CElement& element = kernel.m_elements[e];
        // The Gauss points below add to this vector, so forces left from the previous update must
        // go first.
        std::fill(element.m_state->m_elementForce.begin(), element.m_state->m_elementForce.end(), 0.0);
        ElasticityMatrix D{};
        BuildElementElasticity(kernel, e, D);
        GaussPointLoop loop(kernel, element, problemType);
        for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
            const double weight = loop.Evaluate(g);
            double strain[6] = {};
            double increment[6] = {};
            if (planar) {
                ComputeTotalStrainAndStressIncrement(kernel, e, loop.GlobalDerivatives(), D, dofPerNode,
                                                     nodesPerElement, strain, increment, stressComponentCount,
                                                     problemType);
            } else {
                ComputeStrainStressIncrement(kernel, e, loop.GlobalDerivatives(), D, dofPerNode, nodesPerElement,
                                             strain, increment, stressComponentCount, problemType, loop.Shape(),
                                             loop.PointCoordinates(), g);
            }
            double stress[6];
            for (int k = 0; k < K; ++k) {
                element.m_state->m_strain[k][g] = strain[k];
                stress[k] = element.m_state->m_stress[k][g];
            }
            // Clearing the old stress as well as the increment makes a removed element's forces
            // vanish; its strain is still recorded above.
            if (element.m_removed == 1) {
                std::fill(increment, increment + K, 0.0);
                std::fill(stress, stress + K, 0.0);
            }

            if (!checkFailure) {
                for (int k = 0; k < K; ++k)
                    stress[k] += increment[k];
            } else {
                ElementState& state = *element.m_state;
                // The stress still holds the old state here and the increment is passed beside it,
                // not added beforehand. The tension cut-off must come second, as it works on the
                // returned stress.
                ReturnToYieldSurface(kernel, element.m_values, criterion, problemType, K, increment,
                                     {stress, state.m_equivStrain[g], state.m_effectiveStress[g]});
                ApplyTensionCutOff(kernel, element.m_values, stress, state.m_tensileStrain[g]);
            }
            for (int k = 0; k < K; ++k)
                element.m_state->m_stress[k][g] = stress[k];

            // Takes stressComponentCount, not K: the extra stored component in two dimensions has
            // no row in B and gives no nodal force.
            loop.AddNodalForces(stress, stressComponentCount, dofCount, weight, element.m_state->m_elementForce);
        }
    });
}

}  // namespace tirn
