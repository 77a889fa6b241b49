#pragma once
// Where an installed copy keeps its read-only data, and where the programs
// keep what they write for the user (the XDG base directories).
#include <filesystem>
#include <optional>

namespace plat::sys {

// <prefix>/share/morvane when `binaryFolder` is <prefix>/bin or <prefix>/lib of
// an installed copy (that folder exists); nullopt for a build tree, whose
// data lies in the parent of its bin/.
std::optional<std::filesystem::path> InstalledDataFolder(const std::filesystem::path& binaryFolder);

// The read-only data of the running program: InstalledDataFolder of the
// program folder, or the installation folder of a build tree.
std::filesystem::path DataFolder();

// $HOME, or the password database's home folder when it is unset.
std::filesystem::path HomeFolder();

// $XDG_CONFIG_HOME/Morvane, or ~/.config/Morvane; a relative
// $XDG_CONFIG_HOME is ignored, as XDG asks. Nothing is created.
std::filesystem::path UserConfigFolder();

// $XDG_DATA_HOME/Morvane, or ~/.local/share/Morvane. Nothing is created.
std::filesystem::path UserDataFolder();

// The user's copy `userFile` of a file that ships with the installation:
// when it does not exist yet it is made a copy of `shippedFile` (folders
// created), so the user starts from the installation's values. Returns
// `userFile`; when the copy cannot be made, the user's file is simply absent.
std::filesystem::path SeedUserFile(const std::filesystem::path& userFile, const std::filesystem::path& shippedFile);

// Where a program whose binaries lie in `binaryFolder` keeps the file `name`
// it writes for the user: UserConfigFolder() for an installed copy, which the
// user cannot write (the folder is created); beside the binaries for a build
// tree, as it always did.
std::filesystem::path UserFileFor(const std::filesystem::path& binaryFolder, const std::filesystem::path& name);

}  // namespace plat::sys
