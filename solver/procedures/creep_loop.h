#pragma once
// Analysis modes 7 and 70: creep. Every step is solved by creep iterations,
// each one time step of the viscoplastic scheme (solve, creep update of every
// element, next right-hand side), until the creep of the next time step has
// decayed below the tolerance relative to the step's first iteration. Mode 7
// places the in-situ stress once and makes every step one stage of the
// excavation scheme; mode 70 reads the surface pressures once and adds a
// fixed fraction of the nodal and surface forces in every step.
#include <array>

#include "procedures/analysis_outcome.h"

namespace tirn {

class CCAKernal;

// The nodes (0-based) whose displacements the monitor rows of time_disp.txt
// (x of the first two) and time_disp1.txt (z of the last two) record in
// three-dimensional models; a row whose nodes the mesh lacks is skipped.
inline constexpr std::array<int, 4> kCreepMonitorNodes = {70, 50, 78, 62};

// Runs every step and closes the run log. A step that ends at the iteration
// limit with the creep still above the tolerance is logged and ends the run
// (NotConverged). Materials must give the creep law 0 or 1, and the model
// must be plane strain or three-dimensional; otherwise the run ends.
AnalysisOutcome RunCreepSteps(CCAKernal& kernel);

}  // namespace tirn
