#include "platform/system/profile_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/system/ini_file.h"

namespace plat::sys {

namespace fs = std::filesystem;

namespace {

fs::path& OverriddenFile() {
    static fs::path file;
    return file;
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? fs::path(user->pw_dir) : fs::path();
}

// XDG says a relative $XDG_CONFIG_HOME is to be ignored.
fs::path ConfigFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') return config;
    return HomeFolder() / ".config";
}

fs::path DefaultFile() { return ConfigFolder() / "Morvane" / "profile.ini"; }

}  // namespace

ProfileStore& ProfileStore::Instance() {
    static ProfileStore store{fs::path()};
    // Looked up on every call so a test that changes the environment or the
    // override sees its own file.
    store.file_ = OverriddenFile().empty() ? DefaultFile() : OverriddenFile();
    return store;
}

void ProfileStore::OverrideInstanceFile(const fs::path& file) { OverriddenFile() = file; }

ProfileStore::ProfileStore(fs::path file) : file_(std::move(file)) {}

std::string ProfileStore::GetString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    return GetPrivateProfileString(section, key, defaultValue, file_);
}

int ProfileStore::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    return GetPrivateProfileInt(section, key, defaultValue, file_);
}

bool ProfileStore::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    return WritePrivateProfileString(section, key, value, file_);
}

bool ProfileStore::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

}  // namespace plat::sys
