#pragma once
// Analysis modes 1 to 4: staged excavation of a rock mass with rock bolts.
// Increment 0 brings the model into equilibrium under the mode's initial
// state (its displacements are discarded, its stresses kept); increment n >= 1
// excavates step n - 1 of the excavation scheme and, from n = 2 on, installs
// the rock-bolt group n - 2. Each increment iterates the solve and the
// elasto-plastic stress update until the out-of-balance forces have been
// redistributed.
#include "procedures/analysis_outcome.h"

namespace tirn {

class CCAKernal;

// Runs increments 0 to m_excavationStepCount (none when it is negative) and
// closes the run log. An increment that ends at its iteration limit without
// converging is logged and ends the run (NotConverged); one that converged in
// its last allowed iteration goes on to the next.
AnalysisOutcome RunExcavationSteps(CCAKernal& kernel);

}  // namespace tirn
