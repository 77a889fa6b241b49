#pragma once
// The default analysis: quasi-static load steps solved by equilibrium
// iterations with the initial-stiffness method. Surface pressures ramp up to
// their targets first; then the displacement-loaded nodes of DN.txt are driven
// by a fixed increment per step. Between steps the element strengths soften.
#include "procedures/analysis_outcome.h"

namespace tirn {

class CCAKernal;

// Runs every load step and closes the run log at the end. The run stops after
// the first step that ends at its iteration limit unconverged (NotConverged).
AnalysisOutcome RunStaticLoadSteps(CCAKernal& kernel);

}  // namespace tirn
