#pragma once
// Writing the solver's input files and reading its per-step result files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes the text as inputFolder/name, every "\n" as CR LF, whole or not at
// all: a failed write leaves the old file as it was. The folder is created
// when missing (the last level only). False when it cannot be made or the
// file cannot be written.
bool WriteSolverInputFile(const std::filesystem::path& inputFolder, std::string_view name, const std::string& text);

// The lines of a result file, each ended by a line feed; text after the last
// line feed is not a line, and a carriage return stays in its line. nullopt
// when the file does not exist or cannot be read.
std::optional<std::vector<std::string>> ReadResultLines(const std::filesystem::path& path);

// The text right-aligned in a column of the width (longer text kept whole).
std::string SolverColumn(const std::string& text, int width);
