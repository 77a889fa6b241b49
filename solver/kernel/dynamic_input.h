#pragma once
// The control files of the dynamic modes (AnalysisMode 6 and 60), which no
// program of the system writes; they are prepared by hand:
//
// timestep.txt, 32 free-format values: history interval, monitored element
// count, monitored node count, predictor mode (int); time step, Rayleigh alpha,
// Rayleigh beta, Newmark beta, Newmark gamma (real); failure check, unused
// (int); unused (real); unused, dynamic step count (int); nine load targets and
// nine load increments (real; three load phases of three components each,
// phase-major).
// requestDD.txt: the monitored node indices (0-based); requestDS.txt: the
// monitored element indices.
#include <filesystem>

namespace tirn {

class CCAKernal;

// Creates the four history files (DispOnNode.txt, Velocity.txt, Acce.txt,
// Stress.txt) in the data folder, truncating those of an earlier run, then
// reads the three control files of `inputDir`. A missing file, a missing or
// malformed value, a history interval below 1, a time step or Newmark beta
// that is not positive, or a negative count ends the run with a message that
// names the file.
void SetUpDynamicIo(CCAKernal& kernel, const std::filesystem::path& inputDir);

}  // namespace tirn
