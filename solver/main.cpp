// ParallelTIRN_64bit: the console solver. Runs one analysis of one workspace:
// reads prefix + "input/" into the kernel and writes its results into
// prefix + "data/" (see procedures/solver_program.h for the exit status).
#include "procedures/solver_program.h"

int main(int argc, char* argv[])
{
    return tirn::RunSolverProgram(argc, argv);
}
