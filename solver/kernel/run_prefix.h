#pragma once
// The run prefix: the workspace path with its trailing separator, used unchanged.
#include <filesystem>
#include <string>

namespace tirn {

// With exactly one argument (argc 2) that argument; otherwise the first
// blank-delimited word of task.txt in workingFolder. A missing or empty
// task.txt ends the run.
std::string DetermineRunPrefix(int argc, const char* const* argv, const std::filesystem::path& workingFolder);

}  // namespace tirn
