// CComFileFunc: temporary and work-space folders, temporary file names.
#include <cstdlib>
#include <system_error>

#include "foundation/com_file_func.h"
#include "foundation/session_temp.h"
#include "platform/system/folders.h"
#include "platform/system/guid.h"

namespace fs = std::filesystem;

namespace {

// The user's own data folder, where roaming application data lives on
// Windows: $XDG_DATA_HOME (absolute, as XDG asks), else ~/.local/share.
fs::path UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is skipped as if unset, so the search goes on to HOME; with neither usable
    // the result is an empty path, which GetWorkSpaceFolder passes on as its own failure.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) return dataHome;
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share";
    return {};
}

bool EnsureFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) return true;
    fs::create_directories(folder, error);
    // The folder is looked up again instead of trusting the error code: one that another process
    // made in the meantime counts as success, while a plain file at that path gives false.
    return fs::is_directory(folder, error);
}

std::string NameOrGuid(const std::string& name) { return name.empty() ? plat::sys::NewGuid() : name; }

}  // namespace

fs::path CComFileFunc::GetTempFolder(std::string name) {
    const fs::path folder = plat::sys::TempFolder() / NameOrGuid(name);
    std::error_code ignored;
    // Makes one level only, so the parent must exist already. The error is dropped because callers
    // get the path either way, unlike the work-space functions, which answer with an empty path.
    fs::create_directory(folder, ignored);
    return folder;
}

fs::path CComFileFunc::GetWorkSpaceFolder() {
    const fs::path dataFolder = UserDataFolder();
    if (dataFolder.empty()) return {};
    const fs::path workSpace = dataFolder / "Pevrel" / "WorkSpace";
    return EnsureFolder(workSpace) ? workSpace : fs::path();
}

fs::path CComFileFunc::GetWorkSpaceChildFolder(std::string name) {
    const fs::path workSpace = GetWorkSpaceFolder();
    if (workSpace.empty()) return {};
    const fs::path child = workSpace / NameOrGuid(name);
    return EnsureFolder(child) ? child : fs::path();
}

fs::path CComFileFunc::GetTempFileNameA(std::string suffix) {
    // Increased first, so the first name carries 1 and two calls do not share a number.
    ++m_nFileIndex;
    fs::path name = plat::sys::FormTempFileName(SessionTempFolder(), "3D_",
                                                static_cast<unsigned>(m_nFileIndex));
    // Appended to the file name itself, where the / operator would start a new path level: counter
    // 16 with ".png" gives 3D_10.TMP.png.
    name += suffix;
    return name;
}
