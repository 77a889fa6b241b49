#include "kernel/element.h"

namespace tirn {

void CElement::ResetStepState(int gaussPointCount)
{
    m_referenceStrain = 0.0;
    m_failureDegree = 0.0;
    m_porePressure = 0.0;
    m_temperature = 0.0;
    for (int g = 0; g < gaussPointCount; ++g) {
        m_equivStrain[g] = 0.0;
        m_effectiveStress[g] = 0.0;
        m_tensileStrain[g] = 0.0;
        m_elementForce[g] = 0.0;
        for (auto& row : m_stress)
            row[g] = 0.0;
    }
}

}  // namespace tirn
