/*
 * Builds full names of shipped files from the location of the library's own file. Both public
 * functions choose a base folder and leave the naming and copy rules to one helper.
 */
#include "foundation/program_paths.h"

#include <system_error>

#include "platform/system/folders.h"
#include "platform/system/user_folders.h"

namespace fs = std::filesystem;

namespace {

// Any address inside this library identifies its file, whichever program
// loaded it.
const char kAddressInLibrary = 0;

fs::path LibraryFolder() {
    fs::path folder = plat::sys::ModuleFolder(&kAddressInLibrary);
    // A path ending in a separator has an empty filename, and parent_path then drops just the
    // separator: "/opt/bin/" becomes "/opt/bin", so that a further parent_path gives "/opt".
    return folder.has_filename() ? folder : folder.parent_path();
}

void GiveFullName(fs::path& fullName, const fs::path& folder, std::string_view name, int copy,
                  int copyNow) {
    const fs::path full = folder / fs::path(name);
    if (copy == 0) {
        fullName = full;
        return;
    }
    if (copyNow == 0) return;
    std::error_code error;
    // With the error argument a failed copy is reported here instead of thrown.
    if (!fs::copy_file(full, fullName, fs::copy_options::overwrite_existing, error) || error) {
        fullName = full;
    }
}

}  // namespace

void MakeFullNameToBin(fs::path& fullName, std::string_view name, int copy, int copyNow) {
    GiveFullName(fullName, LibraryFolder(), name, copy, copyNow);
}

void MakeFullName(fs::path& fullName, std::string_view name, int copy, int copyNow) {
    const fs::path library = LibraryFolder();
    GiveFullName(fullName, plat::sys::InstalledDataFolder(library).value_or(library.parent_path()), name, copy, copyNow);
}
