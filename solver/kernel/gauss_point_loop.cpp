/*
 * Evaluates one element at its Gauss points so that callers can integrate over it. The constructor
 * gathers the node coordinates once; each Evaluate then overwrites the shape values, derivatives
 * and B. AddNodalForces therefore works with the point evaluated last, and the weight it is given
 * must belong to that same point.
 */
#include "kernel/gauss_point_loop.h"

#include "kernel/integration_weight.h"
#include "kernel/kernel.h"

namespace tirn {

GaussPointLoop::GaussPointLoop(const CCAKernal& kernel, const CElement& element, int problemType)
    : m_kernel(kernel), m_element(element), m_problemType(problemType)
{
    GatherNodeCoordinateRows(kernel, element, kernel.m_nodesPerElement, m_coordinates);
}

double GaussPointLoop::Evaluate(int g)
{
    const int dimension = m_kernel.m_dofPerNode;
    const int nodeCount = m_kernel.m_nodesPerElement;
    const NaturalPoint point = GaussPointOfOrder(m_kernel.m_gaussOrder, g, dimension, m_kernel.m_gaussAbscissa);
    ShapeFunctions(m_naturalDerivatives, point.xi, point.eta, point.zeta, nodeCount, m_shape);
    const double detJ = ComputeJacobianAndB(m_B, m_naturalDerivatives, m_coordinates, m_globalDerivatives, nodeCount,
                                            dimension, m_problemType, m_gaussCoordinates, g, m_shape);
    // The first coordinate just stored for point g serves as the radius, which counts only in the
    // axisymmetric case.
    return GaussPointWeight(m_kernel, m_element, m_problemType, detJ, m_gaussCoordinates[0][g]);
}

void GaussPointLoop::AddNodalForces(const double* stress, int componentCount, int dofCount, double weight,
                                    ElementDofVector& force) const
{
    for (int i = 0; i < dofCount; ++i) {
        double sum = 0.0;
        for (int k = 0; k < componentCount; ++k)
            sum += m_B[k][i] * stress[k];
        force[i] += sum * weight;
    }
}

}  // namespace tirn
