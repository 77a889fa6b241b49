/*
 * Reads and writes settings in an ini file through the private-profile functions, with one shared
 * store for the whole process. The shared store works on the override file if one is set,
 * otherwise on profile.ini in the user's configuration folder.
 */
#include "platform/system/profile_store.h"

#include <string>
#include <utility>

#include "platform/system/ini_file.h"
#include "platform/system/user_folders.h"

namespace plat::sys {

namespace fs = std::filesystem;

namespace {

// Empty means no override, so passing an empty path to OverrideInstanceFile brings the default
// file back.
fs::path& OverriddenFile() {
    static fs::path file;
    return file;
}

fs::path DefaultFile() { return UserConfigFolder() / "profile.ini"; }

}  // namespace

ProfileStore& ProfileStore::Instance() {
    static ProfileStore store{fs::path()};
    // Looked up on every call so a test that changes the environment or the
    // override sees its own file.
    store.file_ = OverriddenFile().empty() ? DefaultFile() : OverriddenFile();
    return store;
}

// Takes effect at the next Instance() call, which also redirects references handed out earlier, as
// they name the same object.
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
    // A failure here is ignored; the result comes from the write that follows.
    fs::create_directories(file_.parent_path(), error);
    return WritePrivateProfileString(section, key, value, file_);
}

bool ProfileStore::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

}  // namespace plat::sys
