#pragma once
// The run prefix: the workspace path with its trailing separator, used unchanged.
#include <filesystem>
#include <string>

namespace tirn {

// With exactly one argument (argc 2) that argument; otherwise the whole first
// line of task.txt in workingFolder (a work folder may hold blanks). A missing
// task.txt or an empty first line ends the run.
std::string DetermineRunPrefix(int argc, const char* const* argv, const std::filesystem::path& workingFolder);

}  // namespace tirn
