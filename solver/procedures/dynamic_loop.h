#pragma once
// Analysis modes 6 and 60: a static balance stage brings the model into
// equilibrium (mode 6: the in-situ stress, then the steps of the excavation
// scheme; mode 60: a ramp of the surface loads of SFELI.lis), then a dynamic
// stage integrates in time by the implicit Newmark method with Rayleigh
// damping while the surface loads of SFELID.lis follow three load phases.
#include "procedures/analysis_outcome.h"

namespace tirn {

class CCAKernal;

// Expects SetUpDynamicIo to have run. Writes the result files of every
// iteration (static steps numbered -N .. -1, dynamic steps 0, 1, ...), the
// histories of the monitored nodes after every dynamic step, Disp_Load.txt
// rows after the static steps and stepno.txt after every step; closes the
// history files and the run log at the end. The first step of either stage
// that ends at its iteration limit unconverged ends that stage: a dynamic
// stage after it runs one step of one iteration (NotConverged).
AnalysisOutcome RunDynamicSteps(CCAKernal& kernel);

}  // namespace tirn
