#pragma once
// Nodal forces that balance a stress field (sum over the elements of the
// integral of B^T sigma), and the strain and elastic stress at a Gauss point.
#include <vector>

#include "kernel/elasticity.h"
#include "kernel/kinematics.h"
#include "kernel/node.h"

namespace tirn {

class CCAKernal;

// Forces of the uniform initial stress m_initialStress over every element
// (removed or not): each element's vector is left in its m_elementForce, and
// the assembled forces are added to `output` (one vector per node) and to every
// node's m_loadIncrement. Callers pass m_problemType, m_nodesPerElement,
// m_dofPerNode and m_stressComponentCount.
void AssembleInitialStressForces(CCAKernal& kernel, int problemType, int nodesPerElement, int dofPerNode,
                                 int componentCount, std::vector<DofVector>& output);

// The same for the stresses the elements hold at their Gauss points, which are
// cleared as they are read (all m_storedStressCount rows). Adds to `output` only.
void AssembleStoredStressForces(CCAKernal& kernel, int problemType, int nodesPerElement, int dofPerNode,
                                int componentCount, std::vector<DofVector>& output);

// Strain (engineering shears; in two dimensions (ex, ey, gxy, hoop)) from the
// nodes' accumulated displacement, and stress = D strain over the first
// componentCount components; the out-of-plane stress (entry 3) is 0 in plane
// stress and nu (sx + sy) in plane strain.
void ComputeStrainStress(const CCAKernal& kernel, int elementIndex, const NodeRows& globalDerivatives,
                         const ElasticityMatrix& D, int dimension, int nodeCount, double* strain, double* stress,
                         int componentCount, int problemType, const ShapeValues& shape,
                         const GaussPointCoordinates& gaussCoordinates, int gaussIndex);
// The same from the nodes' m_solution (the increment of the last solve).
void ComputeStrainStressIncrement(const CCAKernal& kernel, int elementIndex, const NodeRows& globalDerivatives,
                                  const ElasticityMatrix& D, int dimension, int nodeCount, double* strain,
                                  double* stress, int componentCount, int problemType, const ShapeValues& shape,
                                  const GaussPointCoordinates& gaussCoordinates, int gaussIndex);

}  // namespace tirn
