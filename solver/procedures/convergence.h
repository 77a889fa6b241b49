#pragma once
// The convergence measure of the mechanical iterations. It forms the
// out-of-balance forces, which become the load of the next iteration, and
// compares the displacement increment of the last solve with the
// displacement of the step.
#include <vector>

#include "kernel/node.h"

namespace tirn {

class CCAKernal;

// Internal forces from every element's m_elementForce, out-of-balance forces
// appliedLoad - internal into every node's m_load, m_residualNorm over the free
// unknowns, and the ratio 100 * |m_solution| / |stepDisplacement| (percent)
// into m_convergenceRatio, which it returns. notConverged is 1 when the ratio
// exceeds the tolerance.
double MeasureConvergence(CCAKernal& kernel, int& notConverged, double tolerance,
                          const std::vector<DofVector>& stepDisplacement, const std::vector<DofVector>& appliedLoad);

}  // namespace tirn
