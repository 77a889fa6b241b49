#include "frame/library_folder.h"

#include <utility>

#include "foundation/program_paths.h"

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

fs::path TqInstallationFolder() { return TqLibraryFolder().parent_path(); }

void OverrideTqLibraryFolder(std::optional<fs::path> folder) { OverriddenFolder() = std::move(folder); }
