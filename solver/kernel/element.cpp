/*
 * Zeroes an element's accumulated step quantities; the scalar fields are cleared even where
 * m_state is null, and m_strain keeps its values.
 */
#include "kernel/element.h"

namespace tirn {

void CElement::ResetStepState(int gaussPointCount)
{
    m_referenceStrain = 0.0;
    m_failureDegree = 0.0;
    m_porePressure = 0.0;
    m_temperature = 0.0;
    if (!m_state)
        return;
    for (int g = 0; g < gaussPointCount; ++g) {
        m_state->m_equivStrain[g] = 0.0;
        m_state->m_effectiveStress[g] = 0.0;
        m_state->m_tensileStrain[g] = 0.0;
        m_state->m_elementForce[g] = 0.0;
        // Covers all stored stress rows, including those a two-dimensional model leaves unused.
        for (auto& row : m_state->m_stress)
            row[g] = 0.0;
    }
}

}  // namespace tirn
