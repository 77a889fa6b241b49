#pragma once
// The last inputs of the set-up dialogs, kept between runs in UISetting.ini
// beside the running program: one section per dialog, every value a text
// (GBK in the file, like every settings file of the program).
#include <filesystem>
#include <optional>
#include <string>

// Folder of the running executable.
std::filesystem::path GetExeFolder();
// The settings file: GetExeFolder() / "UISetting.ini" (for an installed copy
// the user's configuration folder instead), fixed at first use.
std::filesystem::path GetUISettingPath();
// Points the settings file elsewhere (tests); nullopt returns to the
// file beside the program.
void OverrideUISettingPath(std::optional<std::filesystem::path> file);

// The value, at most 999 characters of it; the default when the file,
// section or key is missing.
std::string GetUISettingString(std::string section, std::string key, std::string defaultValue);
// The leading decimal integer of the value; the default when the key is missing.
int GetUISettingInt(std::string section, std::string key, int defaultValue);
// Writes the value, creating file and section as needed; false when the
// file cannot be written.
bool SetUISettingString(std::string section, std::string key, const std::string& value);
// Writes the value formatted "%d".
bool SetUISettingInt(std::string section, std::string key, int value);
