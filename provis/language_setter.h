#pragma once
// Writes the interface language into the installation's system configuration.
#include <filesystem>
#include <string_view>

namespace provis {

// config/SystemConfig.ini of the installation the running program belongs to
// (the parent of the folder holding the executable itself), whatever folder
// it was started from and by whichever path.
std::filesystem::path SystemConfigFile();

// Writes key "Language" of section "Morvane". False when the file could not
// be written.
bool WriteLanguage(const std::filesystem::path& configFile, std::string_view language);

}  // namespace provis
