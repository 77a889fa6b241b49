#pragma once
// The run prefix: the workspace folder with its trailing separator; every path
// of the run is this prefix followed by "input/" or "data/" and a file name.
#include <filesystem>
#include <string>

namespace tirn {

// How to start the program, as a refused start prints it.
extern const std::string kSolverUsage;

// The workspace folder: with exactly one argument (argc 2) that argument;
// otherwise the whole first line of task.txt in workingFolder (a work folder
// may hold blanks). It is taken with or without a trailing "/" and returned
// with one. No task.txt, an empty first line, or a folder that does not exist
// or cannot be read ends the run with a line naming the problem and the usage.
std::string DetermineRunPrefix(int argc, const char* const* argv, const std::filesystem::path& workingFolder);

}  // namespace tirn
