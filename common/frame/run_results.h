#pragma once
// Where the results of this program's last solver run are: the workspace of
// the last compute, and the result file of its last step.
#include <filesystem>
#include <optional>

// Remembered for the life of the process by the compute command (nullopt: no run).
void SetLastRunWorkspace(std::optional<std::filesystem::path> workspace);
std::optional<std::filesystem::path> LastRunWorkspace();

// The stress_strain<n>-<i>.3dtirn of `dataFolder` with the highest step n,
// then iteration i (numbers compared as numbers), that is not empty (a
// two-dimensional run leaves the three-dimensional file empty); nullopt
// when there is none.
std::optional<std::filesystem::path> LastStepResultFile(const std::filesystem::path& dataFolder);

// The last step's result of the last run, if both are known.
std::optional<std::filesystem::path> LastRunResultFile();
