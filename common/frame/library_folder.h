#pragma once
// The two folders the library's services find their files in: the library
// folder, the folder of libTIRN3DCommon.so itself (task.txt, TIRN3D.log,
// plugin/), and the installation folder, its parent (config/, workspace/).
// Tests point both at a scratch folder so that they never touch the files
// of the build they run from.
#include <filesystem>
#include <optional>

std::filesystem::path TqLibraryFolder();
std::filesystem::path TqInstallationFolder();

// nullopt returns to the library's real folder.
void OverrideTqLibraryFolder(std::optional<std::filesystem::path> folder);
