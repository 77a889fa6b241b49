/*
 * Decides where the program finds its data and where a user's own files go. A folder share/morvane
 * beside the binary folder marks an installed program: its data is read there and user files go
 * under the XDG config folder. Without it, user files stay beside the binaries.
 */
#include "platform/system/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/system/folders.h"

namespace plat::sys {

namespace fs = std::filesystem;

namespace {

// An XDG variable counts only when it holds an absolute path.
fs::path XdgFolder(const char* variable, const fs::path& fallbackUnderHome) {
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    return HomeFolder() / fallbackUnderHome;
}

}  // namespace

std::optional<fs::path> InstalledDataFolder(const fs::path& binaryFolder) {
    // For /usr/bin the folder looked for is /usr/share/morvane.
    const fs::path data = binaryFolder.parent_path() / "share" / "morvane";
    std::error_code error;
    if (fs::is_directory(data, error)) return data;
    return std::nullopt;
}

fs::path DataFolder() { return InstalledDataFolder(ProgramFolder()).value_or(InstallationFolder()); }

fs::path HomeFolder() {
    // An empty HOME counts as unset; the password database is asked next, and an empty path means
    // neither knew.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? fs::path(user->pw_dir) : fs::path();
}

fs::path UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config") / "Morvane"; }

fs::path UserDataFolder() { return XdgFolder("XDG_DATA_HOME", fs::path(".local") / "share") / "Morvane"; }

fs::path UserFileFor(const fs::path& binaryFolder, const fs::path& name) {
    if (!InstalledDataFolder(binaryFolder)) return binaryFolder / name;
    // Profile files are written only into an existing folder.
    std::error_code error;
    fs::create_directories(UserConfigFolder(), error);
    return UserConfigFolder() / name;
}

fs::path SeedUserFile(const fs::path& userFile, const fs::path& shippedFile) {
    std::error_code error;
    // A user's existing file is never overwritten. The path is returned even when nothing was
    // copied, so it may name no file.
    if (fs::exists(userFile, error) || !fs::is_regular_file(shippedFile, error)) return userFile;
    fs::create_directories(userFile.parent_path(), error);
    // The installed file is read-only; the user's copy must not be.
    if (fs::copy_file(shippedFile, userFile, error)) {
        fs::permissions(userFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    }
    return userFile;
}

}  // namespace plat::sys
