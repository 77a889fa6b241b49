#pragma once
// The kinematics of one element at its Gauss points, in the order every
// element loop visits them, with work arrays reused from point to point.
#include "kernel/element.h"
#include "kernel/kinematics.h"

namespace tirn {

class CCAKernal;

class GaussPointLoop {
public:
    GaussPointLoop(const CCAKernal& kernel, const CElement& element, int problemType);

    // Evaluates Gauss point g (shape values, B, global derivatives, its
    // coordinates) and returns its integration weight (GaussPointWeight).
    double Evaluate(int g);

    const StrainDisplacementMatrix& B() const { return m_B; }
    const ShapeValues& Shape() const { return m_shape; }
    const NodeRows& GlobalDerivatives() const { return m_globalDerivatives; }
    const GaussPointCoordinates& PointCoordinates() const { return m_gaussCoordinates; }

    // force[i] += weight * sum over the stress components k of B[k][i] * stress[k],
    // for the dofCount unknowns of the element: the nodal forces that the
    // point's stress exerts, as the stress updates and equivalent loads sum them.
    void AddNodalForces(const double* stress, int componentCount, int dofCount, double weight,
                        ElementDofVector& force) const;

private:
    const CCAKernal& m_kernel;
    const CElement& m_element;
    int m_problemType;
    NodeRows m_coordinates{};
    NodeRows m_naturalDerivatives{};
    NodeRows m_globalDerivatives{};
    ShapeValues m_shape{};
    StrainDisplacementMatrix m_B{};
    GaussPointCoordinates m_gaussCoordinates{};
};

}  // namespace tirn
