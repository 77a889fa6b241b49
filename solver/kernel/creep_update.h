#pragma once
// One creep iteration is one time step of a time-marching viscoplastic
// scheme: after the global solve, every Gauss point's stress takes the strain
// increment less the creep strain of the time step, the accumulated creep
// strain grows, the creep law is evaluated at the new stress, the next time
// step is chosen, and the right-hand side of the next solve is built from the
// creep pseudo-loads, the residual of the stresses and the loop's base loads.
// Defined for plane strain and three dimensions (problem types 2 and 4).
#include <vector>

#include "kernel/elasticity.h"
#include "kernel/kinematics.h"
#include "kernel/node.h"

namespace tirn {

class CCAKernal;

// Equivalent strain of a vector in the stress-component order of the
// dimension (two: xx, yy, xy, zz; three: xx, yy, zz, xy, yz, zx).
double CreepEquivalentStrain(const double* v, bool twoDimensional);

// Every element after the solve of iteration Z: stresses, creep rates, the
// accumulated creep strain (also into m_equivStrain), m_timeStep for the next
// iteration (the initial time step after iteration 0; afterwards at most
// growth times the last step and at most the step limit of every creeping
// point), and every node's m_load for the next solve. Removed elements keep
// zero stress and add nothing to the loads.
void UpdateCreepElement(CCAKernal& kernel, int iteration, const std::vector<DofVector>& baseLoads);

// The stress of element e at Gauss point g takes D (strain increment of the
// nodes' m_solution - creep rate * m_timeStep); `totalStrain` receives the
// strain of the nodes' m_displacement.
void UpdateCreepPointStress(CCAKernal& kernel, int e, const NodeRows& globalDerivatives, const ElasticityMatrix& D,
                            int g, double* totalStrain);

// The creep of the next time step summed over every Gauss point, in per cent
// of that sum at iteration 0 (the reference), into m_convergenceRatio.
// Returns 1 (go on) while the ratio is above the tolerance, else 0.
int SumEquivalentStrain(CCAKernal& kernel, int iteration, double tolerance);

}  // namespace tirn
