#pragma once
// The console solver as a whole: one analysis of one workspace, from the
// command line to the exit status. Exit status: 0 after a normal run, 1 after
// a fatal condition (bad input, a workspace another run holds, a file that
// cannot be written), 2 when a load step did not converge (its results are
// written).
#include <functional>

namespace tirn {

class CCAKernal;

// Called once the model and its element values are read, before the analysis:
// where the MPI program divides the mesh among its ranks.
using ModelReadHook = std::function<void(CCAKernal& kernel)>;

int RunSolverProgram(int argc, char* argv[], const ModelReadHook& onModelRead = {});

}  // namespace tirn
