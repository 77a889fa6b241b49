#include "kernel/integration_weight.h"

#include "kernel/kernel.h"

namespace tirn {

double GaussPointWeight(const CCAKernal& kernel, const CElement& element, int problemType, double detJ,
                        double radius)
{
    if (kernel.m_dofPerNode != 2)
        return detJ;
    double weight = detJ;
    if (problemType == 3)
        weight *= 2.0 * kernel.m_pi * radius;
    const double thickness = element.m_values[2];
    if (thickness != 0.0)
        weight *= thickness;
    return weight;
}

}  // namespace tirn
