#pragma once
// The paths of a run: the run prefix (the workspace path with its trailing
// separator, used unchanged) followed by "input/" or "data/" and a file name.
#include <filesystem>
#include <string>

namespace tirn {

class CCAKernal;

// Sets the folders and the input file paths of the kernel. Input files are
// found without regard to case. A path too long for the platform ends the run.
void SetRunPaths(CCAKernal& kernel, const std::string& prefix);

// A file of the data folder, found without regard to case when it exists.
std::filesystem::path DataFile(const CCAKernal& kernel, const char* name);

// Ends the run with a clear message when `path` is longer than the platform
// allows (as a whole or in one of its names).
void CheckPathLength(const std::filesystem::path& path);

}  // namespace tirn
