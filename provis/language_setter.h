#pragma once
// Writes the interface language into the installation's system configuration.
#include <filesystem>
#include <optional>
#include <string_view>

namespace provis {

// The installation's configuration file as found from the program's own path
// as started: two path components are cut off (program file, then its folder)
// and "config/SystemConfig.ini" appended. A cut that finds no "/" cuts nothing,
// so a program started by a bare name looks in "<name>/config", which normally
// does not exist.
std::filesystem::path SystemConfigFileFor(std::string_view programPath);

// Writes key "Language" of section "Morvane"; no language deletes the key.
// False when the file could not be written.
bool WriteLanguage(const std::filesystem::path& configFile, std::optional<std::string_view> language);

}  // namespace provis
