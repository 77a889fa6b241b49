#pragma once
// The initial state of the excavation modes, built once before their first
// increment (an in-situ stress held by the elements, surface pressures, the
// self-weight of the rock, or a stress growing with depth turned into loads),
// and the release of excavated elements and of the nodes they leave behind.
#include <vector>

#include "kernel/node.h"

namespace tirn {

class CCAKernal;

// Adds into `output` (one vector per node; never cleared here) the equivalent
// nodal forces of the self-weight of every element whose density (value 3)
// is not 0: per unit volume, in two dimensions (rho g sin theta,
// -rho g cos theta), in three (0, rho g cos theta, rho g sin theta).
void AssembleGravityForces(CCAKernal& kernel, double thetaDegrees, double acceleration,
                           std::vector<DofVector>& output);

// The initial state of excavation mode m_analysisMode:
// 1: every Gauss point holds m_initialStress, balanced by its equivalent
//    nodal forces added to `accumulatedLoad`;
// 2: no stress; the surface pressures of SFELI.lis, the patterns 111, 222 and
//    333 taking minus initial stresses 0, 1 and 2, added to m_load and to
//    `accumulatedLoad`;
// 3: as 1, plus the gravity loads (on -y in two dimensions, -z in three)
//    gathered in `releaseVector` and added to every node's m_nodalForce;
// 4: a stress growing linearly with depth from load parameters 14 to 19 (in
//    two dimensions sigma_y = y rho p18 + p15 only) turned into nodal forces
//    in `releaseVector`, added to m_nodalForce; the element stresses are
//    cleared.
void BuildInitialState(CCAKernal& kernel, std::vector<DofVector>& accumulatedLoad,
                       std::vector<DofVector>& releaseVector);

// Every removed element (again in every increment) gets the modulus of an
// excavated element and loses its Gauss-point stresses and per-step state.
// No release forces are formed: the convergence measure finds the forces the
// element no longer holds as out-of-balance forces.
void ReleaseRemovedElements(CCAKernal& kernel);

// A node whose elements are all removed, or which has none, keeps no
// solution and no displacement.
void ReleaseIsolatedNodes(CCAKernal& kernel);

}  // namespace tirn
