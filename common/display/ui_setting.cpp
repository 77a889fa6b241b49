/*
 * Reads and writes dialog inputs as INI text, converting between the program's UTF-8 and the
 * file's GBK at this border. Each access asks GetUISettingPath for the file, so an override takes
 * effect with the next call.
 */
#include "display/ui_setting.h"

#include <utility>

#include "platform/system/encoding.h"
#include "platform/system/folders.h"
#include "platform/system/ini_file.h"
#include "platform/system/user_folders.h"

namespace {

// Values are read through a buffer of 1000 bytes, terminator included: a
// longer value is cut there.
constexpr std::size_t kLongestValue = 999;

std::optional<std::filesystem::path>& OverriddenPath() {
    static std::optional<std::filesystem::path> path;
    return path;
}

}  // namespace

std::filesystem::path GetExeFolder() { return plat::sys::ProgramFolder(); }

std::filesystem::path GetUISettingPath() {
    // The override is looked up before the static, so setting or clearing it works even after the
    // normal path has been fixed.
    if (OverriddenPath()) return *OverriddenPath();
    static const std::filesystem::path path = plat::sys::UserFileFor(GetExeFolder(), "UISetting.ini");
    return path;
}

void OverrideUISettingPath(std::optional<std::filesystem::path> file) { OverriddenPath() = std::move(file); }

std::string GetUISettingString(std::string section, std::string key, std::string defaultValue) {
    const std::string stored =
        plat::sys::GetPrivateProfileString(section, key, plat::sys::Utf8ToGbk(defaultValue), GetUISettingPath());
    // The limit counts GBK bytes, hence the cut before the conversion: 999 bytes hold 499 two-byte
    // characters.
    return plat::sys::GbkToUtf8(stored.substr(0, kLongestValue));
}

int GetUISettingInt(std::string section, std::string key, int defaultValue) {
    return plat::sys::GetPrivateProfileInt(section, key, defaultValue, GetUISettingPath());
}

bool SetUISettingString(std::string section, std::string key, const std::string& value) {
    return plat::sys::WritePrivateProfileString(section, key, plat::sys::Utf8ToGbk(value), GetUISettingPath());
}

bool SetUISettingInt(std::string section, std::string key, int value) {
    return SetUISettingString(std::move(section), std::move(key), std::to_string(value));
}
