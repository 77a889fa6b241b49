#pragma once
// The solver program run on a fixture workspace, and its result files split
// as the readers of the graphical side take them.
#include <filesystem>
#include <string>
#include <vector>

#include "test_workspace.h"

namespace tirn::testing {

struct ProgramRun {
    int exitStatus = -1;
    std::string output;
};

// Runs ParallelTIRN_64bit on the workspace, standard input from /dev/null,
// the console into console.txt of the workspace.
ProgramRun RunSolver(const TestWorkspace& workspace);

// Lines split at LF, each without its CR (as the readers take them). Every
// line must end in CR LF, except a last line without any end (the "end"
// marker of the equivalent-strain file).
std::vector<std::string> Lines(const std::filesystem::path& file);

std::vector<std::string> Tokens(const std::string& line);
std::vector<double> Numbers(const std::string& line);

}  // namespace tirn::testing
