#pragma once
// The element stress update of every mechanical iteration: the displacement
// increment of the last solve becomes Gauss-point stresses, integrated
// elasto-plastically against the failure criterion with a tension cut-off,
// and every element's internal nodal forces.
namespace tirn {

class CCAKernal;

// Expects every node's m_solution to hold the increment of the last solve and
// m_displacement the accumulated displacement with that increment added.
// Callers pass the kernel's m_problemType, m_nodesPerElement, m_dofPerNode,
// m_stressComponentCount and m_failureCriterion.
//
// With checkFailure false the update is elastic: m_stress += D * increment,
// nothing else of the plastic state changes. Otherwise the trial stress is
// returned to the yield surface of the current strength (cohesion + hardening
// modulus * m_equivStrain) in sub-increments, m_equivStrain and
// m_effectiveStress follow, and the largest principal stress is cut off at
// the tensile strength (m_tensileStrain grows).
//
// Every element this process updates (element_share.h) gets m_strain (two dimensions: total strain; three: the
// increment) and m_elementForce = sum over the Gauss points of
// B^T sigma * GaussPointWeight, so it balances the equivalent loads for any
// thickness. Removed elements get zero stress and zero forces.
void UpdateElementStress(CCAKernal& kernel, int problemType, int nodesPerElement, int dofPerNode,
                         int stressComponentCount, int criterion, bool checkFailure);

}  // namespace tirn
