#pragma once
// The folders the library's services find their files in. The library folder
// is the folder of libTIRN3DCommon.so itself; the installation folder holds
// the read-only data (config/, def/, res/): the parent of the library folder
// in a build tree, <prefix>/share/morvane in an installed copy. Tests point
// the library folder at a scratch folder so that they never touch the files
// of the build they run from.
#include <filesystem>
#include <optional>

std::filesystem::path TqLibraryFolder();
std::filesystem::path TqInstallationFolder();

// The folder of the programs (the solver beside the desktop program):
// <prefix>/bin of an installed copy, the library folder in a build tree.
std::filesystem::path TqProgramFolder();

// The file `name` the services write for the user (task.txt, logs): in the
// user's configuration folder for an installed copy, in the library folder
// of a build tree.
std::filesystem::path TqUserFile(const std::filesystem::path& name);

// The file of the installation folder at `relative` (config/SystemConfig.ini)
// that the user may change: for an installed copy the user's own copy in the
// configuration folder under its file name, made from the installation's the
// first time; in a build tree the installation's file itself.
std::filesystem::path TqUserConfigFile(const std::filesystem::path& relative);

// The work folder used when none is set: the user's data folder's
// "workspace" for an installed copy, <installation>/workspace in a build tree.
std::filesystem::path TqDefaultWorkspace();

// A process that only reads (the picture tool) keeps no state: it starts no
// log, makes no work folder and writes neither the task file nor the profile.
void SetTqKeepsNoState(bool keepsNoState);
bool TqKeepsNoState();

// nullopt returns to the library's real folder.
void OverrideTqLibraryFolder(std::optional<std::filesystem::path> folder);
