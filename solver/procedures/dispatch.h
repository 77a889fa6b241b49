#pragma once
// After the model is read: the nodal forces of FN.txt, then the procedure of
// the analysis mode (load parameter 24).
#include "procedures/analysis_outcome.h"

namespace tirn {

class CCAKernal;

// Modes 1 to 4: the boundary conditions, then RunExcavationSteps. Modes 6
// and 60: SetUpDynamicIo, then RunDynamicSteps. Modes 7 and 70:
// RunCreepSteps. Mode 8: RunToughSteps. Mode 9: RunThmcSteps. Mode 5: the
// boundary conditions only. Mode -1: nothing. Any other: RunStaticLoadSteps.
AnalysisOutcome ReadForcesAndDispatch(CCAKernal& kernel);

}  // namespace tirn
