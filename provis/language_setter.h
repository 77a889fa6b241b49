#pragma once
// Writes the interface language into a system configuration: the
// installation's (its default for every user) or the running user's own.
#include <filesystem>
#include <string_view>

namespace provis {

// config/SystemConfig.ini of the installation the running program belongs to
// (<prefix>/share/morvane of an installed copy, the parent of the program's
// folder in a build tree), whatever folder it was started from and by
// whichever path.
std::filesystem::path SystemConfigFile();

// The running user's system configuration, which the programs read: for an
// installed copy $XDG_CONFIG_HOME/Morvane/SystemConfig.ini, made from the
// installation's file the first time (the folder is created); in a build
// tree the same file as SystemConfigFile().
std::filesystem::path UserSystemConfigFile();

// Writes key "Language" of section "Morvane". False when the file could not
// be written.
bool WriteLanguage(const std::filesystem::path& configFile, std::string_view language);

}  // namespace provis
