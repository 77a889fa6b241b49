/*
 * Feeds temperature and pore-water changes into the mechanics as eigen-stresses. For each updated
 * element one stress vector is computed, thermal or swelling, and a shared routine subtracts it
 * from the stored stress at every Gauss point and adds its nodal forces to the element's entry in
 * the caller's vector. Both updates change the stored stresses in place, so each must run once per
 * change of state.
 */
#include "kernel/thermal_coupling.h"

#include <algorithm>

#include "kernel/element_share.h"
#include "kernel/gauss_point_loop.h"
#include "kernel/kernel.h"
#include "kernel/water_laws.h"

namespace tirn {

namespace {

// Subtracts the eigen-stress of every element from its Gauss-point stresses
// and adds its nodal forces, with the weight of the stiffness and the internal
// forces so that a free body under a uniform eigen-stress stays unstrained.
template <class EigenStress>
void ApplyEigenStresses(CCAKernal& kernel, std::vector<ElementDofVector>& forces, EigenStress eigenStress)
{
    const int componentCount = kernel.m_stressComponentCount;
    const int dofCount = kernel.m_elementDofCount;
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i) {
        const int e = UpdatedElement(kernel, i);
        CElement& element = kernel.m_elements[e];
        double stress[6] = {};
        // Evaluated once per element: the eigen-stress is constant over its Gauss points.
        eigenStress(e, stress);
        GaussPointLoop loop(kernel, element, kernel.m_problemType);
        for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
            const double weight = loop.Evaluate(g);
            for (int k = 0; k < componentCount; ++k)
                element.m_state->m_stress[k][g] -= stress[k];
            // Adds without clearing, and is indexed by element number, not by loop index. The
            // caller must size the vector for that and set its starting values.
            loop.AddNodalForces(stress, componentCount, dofCount, weight, forces[e]);
        }
    }
}

// The pressure becomes a head through the unit weight at this same p and T, while the scale is
// passed in so that two states can share one.
double RetentionSaturation(double p, double T, const std::vector<double>& thm, double scale)
{
    return VanGenuchtenRetention(p / WaterUnitWeight(p, T), thm[14], thm[16], scale).saturation;
}

}  // namespace

void ComputeThermalStress(double E, double nu, double alpha, double dT, int dofPerNode, int componentCount,
                          double* stress)
{
    // For E = 10 and nu = 0.25 this is 4 + 2.667 = 6.667, the same as E / (3 (1 - 2 nu)). With
    // alpha 0.01 and dT 3 each normal component is 0.2. nu must stay below 0.5, where the divisor
    // reaches zero.
    const double bulk = E * nu / ((1.0 + nu) * (1.0 - 2.0 * nu)) + (2.0 / 3.0) * E / (2.0 * (1.0 + nu));
    for (int k = 0; k < componentCount; ++k)
        stress[k] = k < dofPerNode ? bulk * alpha * dT : 0.0;
}

void ComputeSwellingStress(const CCAKernal& kernel, int e, double* stress)
{
    const CElement& element = kernel.m_elements[e];
    const auto& thm = kernel.m_materials[element.m_materialIndex].m_thmValues;
    const double p = ElementNodeMean(kernel, element, &Node::m_porePressure);
    const double T = ElementNodeMean(kernel, element, &Node::m_temperature);
    // The previous state is rebuilt from the current one, so the change fields must still hold the
    // step that led to the current values.
    const double p0 = p - ElementNodeMean(kernel, element, &Node::m_porePressureChange);
    const double T0 = T - ElementNodeMean(kernel, element, &Node::m_temperatureChange);
    // The pressure scale of the retention law turned into a head, once, with
    // the unit weight of the previous state.
    const double scale = thm[13] * 1000000.0 / WaterUnitWeight(p0, T0);
    // With the scale shared, an unchanged pressure and temperature give a change of exactly zero.
    double change = RetentionSaturation(p, T, thm, scale) - RetentionSaturation(p0, T0, thm, scale);
    // Only the current pressure decides, so an element going from negative to positive pressure
    // within the step also gets no swelling stress.
    if (p > 0.0)
        change = 0.0;
    for (int k = 0; k < kernel.m_stressComponentCount; ++k)
        stress[k] = k < kernel.m_dofPerNode ? thm[19] * change : 0.0;
}

void UpdateElementStressCoupledAlt(CCAKernal& kernel, std::vector<ElementDofVector>& forces,
                                   const std::vector<double>& temperatureChanges)
{
    ApplyEigenStresses(kernel, forces, [&](int e, double* stress) {
        const CElement& element = kernel.m_elements[e];
        // Material data come from the element's own values here, whereas the swelling stress reads
        // those of its material.
        ComputeThermalStress(element.m_values[0], element.m_values[1], element.m_thmValues[5], temperatureChanges[e],
                             kernel.m_dofPerNode, kernel.m_stressComponentCount, stress);
    });
}

void UpdateElementStressCoupled(CCAKernal& kernel, std::vector<ElementDofVector>& forces)
{
    ApplyEigenStresses(kernel, forces, [&](int e, double* stress) { ComputeSwellingStress(kernel, e, stress); });
}

double ElementNodeMean(const CCAKernal& kernel, const CElement& element, double Node::*field)
{
    const auto begin = element.m_nodeIds.begin();
    double sum = 0.0;
    int count = 0;
    for (int j = 0; j < kernel.m_nodesPerElement; ++j) {
        // A node counts only at its first occurrence. Ids 4, 7, 9, 9 with values 1, 2, 6, 6 give 9
        // / 3 = 3, not 15 / 4.
        if (std::find(begin, begin + j, element.m_nodeIds[j]) != begin + j)
            continue;
        sum += kernel.m_nodes[element.m_nodeIds[j]].*field;
        ++count;
    }
    return count > 0 ? sum / count : 0.0;
}

}  // namespace tirn
