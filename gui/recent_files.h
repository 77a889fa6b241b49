#pragma once
// The four files opened or saved last, newest first, kept in the profile
// store ("Recent File List", "File1" to "File4") from run to run.
#include <filesystem>
#include <vector>

std::vector<std::filesystem::path> RecentFiles();
// Puts the file first; an entry of the same file moves, the fifth drops out.
void AddRecentFile(const std::filesystem::path& file);
