/*
 * Computes the factor that turns a quantity at one Gauss point into its share of the element
 * integral.
 */
#include "kernel/integration_weight.h"

#include "kernel/kernel.h"

namespace tirn {

double GaussRuleWeight(const CCAKernal& kernel)
{
    if (kernel.m_gaussOrder != 1)
        return 1.0;
    return kernel.m_dofPerNode == 2 ? 4.0 : 8.0;
}

double GaussPointWeight(const CCAKernal& kernel, const CElement& element, int problemType, double detJ,
                        double radius)
{
    double weight = detJ * GaussRuleWeight(kernel);
    // Three-dimensional elements stop here, so neither the radius nor the thickness entry affects
    // them.
    if (kernel.m_dofPerNode != 2)
        return weight;
    if (problemType == 3)
        weight *= 2.0 * kernel.m_pi * radius;
    const double thickness = element.m_values[2];
    if (thickness != 0.0)
        weight *= thickness;
    return weight;
}

}  // namespace tirn
