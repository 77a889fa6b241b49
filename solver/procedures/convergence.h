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

// The variant of the excavation and dynamic loops: the out-of-balance forces
// appliedLoad - internal at the free unknowns only (a fixed unknown's m_load
// becomes 0), and also m_incrementSquareSum, the sum of m_solution squared.
// Iteration -1 captures the internal forces instead: for every unknown,
// appliedLoad becomes the internal force and m_load its negative.
double MeasureConvergenceFreeDofs(CCAKernal& kernel, int iteration, int& notConverged, double tolerance,
                                  const std::vector<DofVector>& stepDisplacement,
                                  std::vector<DofVector>& appliedLoad);

}  // namespace tirn
