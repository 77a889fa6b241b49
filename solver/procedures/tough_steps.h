#pragma once
// Analysis mode 8: static load steps under a fixed pore pressure and
// temperature, without surface loads or nodal forces, writing the whole
// mechanical state of the model (modelsave.txt) after every step and a
// monitor row into stepno.txt.
#include <filesystem>

#include "procedures/analysis_outcome.h"

namespace tirn {

class CCAKernal;

// Runs all m_totalSteps steps (a step that reaches the iteration limit does
// not end the run; every later step then makes one iteration) and closes the
// run log at the end.
AnalysisOutcome RunToughSteps(CCAKernal& kernel);

// The model-state file: a header line with `headerNumber`; per element its
// index and, per Gauss point, the nine stress rows, the equivalent plastic
// strain and the effective stress, then a line of its values (E, cohesion,
// hardening modulus, friction angle, residual cohesion), pore pressure and
// temperature; per node its index and displacements.
void WriteModelState(CCAKernal& kernel, const std::filesystem::path& path, int headerNumber);

// The node whose displacement and stresses the monitor rows of stepno.txt
// show (0-based); a smaller mesh gets rows without its values.
inline constexpr int kToughMonitorNode = 19233;

}  // namespace tirn
