#pragma once
// The element stress update of the dynamic time steps. Like UpdateElementStress
// it turns the displacement increment of the last solve into Gauss-point
// stresses and element internal forces, and it also leaves in every node the
// out-of-balance load that the next Newmark iteration solves for.
#include <vector>

#include "kernel/node.h"

namespace tirn {

class CCAKernal;

// Expects every node's m_solution to hold the increment of the last solve.
// Per element: isotropic D from its own E and nu; the stress increment
// D * strain increment at every Gauss point; removed elements are updated like
// the others. With the kernel's m_dynamicFailureCheck 1 the trial stress is
// returned to the yield surface (the equivalent plastic strain only grows);
// otherwise the increment is added elastically and m_effectiveStress becomes 0.
// The tension cut-off applies in both cases. m_strain is not touched.
// Then every node's m_load = externalLoad - the internal forces of its elements.
void UpdateElementStressDynamic(CCAKernal& kernel, const std::vector<DofVector>& externalLoad);

}  // namespace tirn
