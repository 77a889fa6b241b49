/*
 * Works out where the program's files are. Every folder derives from TqLibraryFolder, which a test
 * can redirect, and from whether that folder belongs to an installed copy. Nothing derived is
 * cached, so an override takes effect at the next call.
 */
#include "frame/library_folder.h"

#include <utility>

#include "foundation/program_paths.h"
#include "platform/system/user_folders.h"

namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& OverriddenFolder() {
    static std::optional<fs::path> folder;
    return folder;
}

}  // namespace

fs::path TqLibraryFolder() {
    if (OverriddenFolder()) return *OverriddenFolder();
    fs::path folder;
    MakeFullNameToBin(folder, "");
    // An empty name gives the folder with a trailing separator.
    return folder.parent_path();
}

namespace {

bool IsInstalledCopy() { return plat::sys::InstalledDataFolder(TqLibraryFolder()).has_value(); }

bool& KeepsNoState() {
    static bool keepsNoState = false;
    return keepsNoState;
}

}  // namespace

// In a build tree, library folder /b/lib gives /b.
fs::path TqInstallationFolder() {
    const fs::path library = TqLibraryFolder();
    return plat::sys::InstalledDataFolder(library).value_or(library.parent_path());
}

fs::path TqProgramFolder() { return IsInstalledCopy() ? TqLibraryFolder().parent_path() / "bin" : TqLibraryFolder(); }

fs::path TqUserFile(const fs::path& name) { return plat::sys::UserFileFor(TqLibraryFolder(), name); }

fs::path TqUserConfigFile(const fs::path& relative) {
    const fs::path shipped = TqInstallationFolder() / relative;
    if (!IsInstalledCopy()) return shipped;
    // Only the file name is kept: config/SystemConfig.ini becomes SystemConfig.ini in the user's
    // folder, so two files of the same name would share one copy.
    return plat::sys::SeedUserFile(plat::sys::UserConfigFolder() / relative.filename(), shipped);
}

fs::path TqDefaultWorkspace() {
    return IsInstalledCopy() ? plat::sys::UserDataFolder() / "workspace" : TqInstallationFolder() / "workspace";
}

void SetTqKeepsNoState(bool keepsNoState) { KeepsNoState() = keepsNoState; }

bool TqKeepsNoState() { return KeepsNoState(); }

void OverrideTqLibraryFolder(std::optional<fs::path> folder) { OverriddenFolder() = std::move(folder); }
