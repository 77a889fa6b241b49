/*
 * Gathers the .uires files of one folder, sorts them by path and loads them one after another into
 * the module that AddModule returns for the guard's name. Loading stops at the first file that
 * fails.
 */
#include "frame/tq_resources.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "frame/library_folder.h"
#include "frame/tq_resource_guard.h"
#include "platform/ui/desktop.h"

std::filesystem::path TqResourceFolder() { return TqInstallationFolder() / "res" / CTqResourceGuard::kModuleName; }

bool LoadTqResources(const std::filesystem::path& folder, std::string* error) {
    std::error_code failure;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        if (entry.path().extension() == ".uires") files.push_back(entry.path());
    }
    // A folder that can't be opened is reported through the error code, not thrown, so it ends in
    // the same message as a folder without matching files.
    if (failure || files.empty()) {
        if (error) *error = "no resource files in " + folder.string();
        return false;
    }
    // A later file replaces equal numbers: a fixed order keeps that stable.
    std::sort(files.begin(), files.end());
    plat::ui::ResourceModule& module = plat::ui::Desktop::Get().GetResources().AddModule(CTqResourceGuard::kModuleName);
    for (const auto& file : files) {
        // Files loaded before a failing one are not taken back out here.
        if (!module.LoadFile(file, error)) return false;
    }
    return true;
}
