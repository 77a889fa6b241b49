#pragma once
// The data folder holds the results of one run: before a run writes its first
// result, the result files of an earlier run go.
#include <filesystem>
#include <string>

namespace tirn {

// Whether `name` is one the solver gives a file of the data folder (without
// regard to case), or a temporary file of such a file's replacement.
bool IsResultFileName(const std::string& name);

// Removes every file of `dataDir` with a result file name, except the one
// named as `keep` (the run log already open). Nothing else is touched. A file that cannot be
// removed ends the run.
void RemoveEarlierResults(const std::filesystem::path& dataDir, const std::filesystem::path& keep);

}  // namespace tirn
