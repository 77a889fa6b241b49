#pragma once
// The application's profile store, in place of the registry: an INI file
// under $XDG_CONFIG_HOME/Morvane/ (or ~/.config/Morvane/). Sections such as
// "SystemValue" keep the last used paths and folders.
#include <filesystem>
#include <string>
#include <string_view>

namespace plat::sys {

class ProfileStore {
public:
    // The store of this user: $XDG_CONFIG_HOME/Morvane/profile.ini.
    static ProfileStore& Instance();

    explicit ProfileStore(std::filesystem::path file);

    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue = {}) const;
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
    // Creates the folder and the file when missing. False when not writable.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInt(std::string_view section, std::string_view key, int value);

    const std::filesystem::path& File() const { return file_; }

    // Points Instance() at another file (tests); an empty path restores the default.
    static void OverrideInstanceFile(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
};

}  // namespace plat::sys
