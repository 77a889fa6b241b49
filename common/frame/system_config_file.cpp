// config/SystemConfig.ini: section "Morvane", texts in GBK, floats "%f",
// colours "(r,g,b)".
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "frame/library_folder.h"
#include "frame/system_config.h"
#include "platform/system/encoding.h"
#include "platform/system/ini_file.h"
#include "platform/system/numbers.h"

namespace fs = std::filesystem;

namespace {

// Values are read through a buffer of 200 bytes, terminator included: a
// longer value is cut there.
constexpr std::size_t kLongestValue = 199;

bool FileExists(const std::string& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

// The value as UTF-8; empty when the key is absent.
std::string ReadValue(const std::string& section, const std::string& key, const std::string& file) {
    const std::string stored = plat::sys::GetPrivateProfileString(section, key, "", file);
    return plat::sys::GbkToUtf8(stored.substr(0, kLongestValue));
}

void WriteValue(const std::string& section, const std::string& key, const std::string& value,
                const std::string& file) {
    plat::sys::WritePrivateProfileString(section, key, plat::sys::Utf8ToGbk(value), file);
}

std::string ColorText(COLORREF color) {
    return plat::sys::Format("(%d,%d,%d)", hueband::RedOf(color), hueband::GreenOf(color), hueband::BlueOf(color));
}

}  // namespace

void CSystemConfig::ReadSystemConfig() {
    // An installed copy reads and changes the user's copy of the file.
    m_strConfigFile = TqUserConfigFile(fs::path("config") / "SystemConfig.ini").string();
    m_bConfigFileRead = FileExists(m_strConfigFile);
    if (m_bConfigFileRead) {
        ReadMatrialColorMap(m_strConfigFile);
        ReadOtherSetting(m_strConfigFile);
    }
    InitDefaultWorkspace();
    OnitialFontTable();
}

// A key that is absent or empty leaves its setting as it is, so the
// defaults hold for whatever the file does not say.
void CSystemConfig::ReadOtherSetting(const std::string& file) {
    const auto read = [&](const char* key) { return ReadValue(m_strSection, key, file); };
    const auto readText = [&](const char* key, std::string& member) {
        if (std::string value = read(key); !value.empty()) member = std::move(value);
    };
    const auto readInt = [&](const char* key, int& member) {
        if (const std::string value = read(key); !value.empty()) member = plat::sys::AtoI(value);
    };
    const auto readFloat = [&](const char* key, float& member) {
        if (const std::string value = read(key); !value.empty()) member = static_cast<float>(plat::sys::AtoF(value));
    };
    const auto readColor = [&](const char* key, COLORREF& member) {
        if (const std::string value = read(key); !value.empty()) member = PraseColor(value);
    };
    readInt("ColorBarWidth", m_nColorBarWidth);
    readInt("ColorBarHight", m_nColorBarHight);
    std::string language = m_strLanguage;
    readText("Language", language);
    SetLanguage(language);
    readText("ContourLineFont", m_strContourLineFont);
    readFloat("ContourLineFontSize", m_fContourLineFontSize);
    readText("ColorBarTextFont", m_strColorBarTextFont);
    readText("ColorBarNumTextFont", m_strColorBarNumTextFont);
    readFloat("ColorBarTextHight", m_fColorBarTextHight);
    readFloat("ColorBarNumTextHight", m_fColorBarNumTextHight);
    readColor("ContourLineColor", m_clrContourLineColor);
    readColor("ContourLineTextColor", m_clrContourLineTextColor);
}

// ColorMapSize colours ColorIndex1, ColorIndex2, ...; an absent one is
// black. Reading again replaces the list.
void CSystemConfig::ReadMatrialColorMap(const std::string& file) {
    m_materialColors.clear();
    const int count = std::clamp(plat::sys::AtoI(ReadValue(m_strSection, "ColorMapSize", file)), 0, kMaxMaterialColors);
    for (int i = 1; i <= count; ++i) {
        m_materialColors.push_back(PraseColor(ReadValue(m_strSection, "ColorIndex" + std::to_string(i), file)));
    }
}

// "(r,g,b)": the text inside the outer two characters, cut at its first
// and its last comma; each piece read as atoi and cut to its low byte.
// "(12,34)" has no green piece; without a comma the whole text is blue.
COLORREF CSystemConfig::PraseColor(std::string text) {
    const std::string inner = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
    const std::size_t first = inner.find(',');
    if (first == std::string::npos) return hueband::PackColor(0, 0, plat::sys::AtoI(inner));
    const std::size_t last = inner.rfind(',');
    const std::string green = last > first ? inner.substr(first + 1, last - first - 1) : std::string();
    return hueband::PackColor(plat::sys::AtoI(inner.substr(0, first)), plat::sys::AtoI(green),
                              plat::sys::AtoI(inner.substr(last + 1)));
}

void CSystemConfig::WriteSystemConfig() {
    if (!m_bConfigFileRead || !FileExists(m_strConfigFile)) return;
    const auto write = [&](const char* key, const std::string& value) {
        WriteValue(m_strSection, key, value, m_strConfigFile);
    };
    write("Language", m_strLanguage);
    write("ContourLineFont", m_strContourLineFont);
    write("ContourLineFontSize", plat::sys::Format("%f", static_cast<double>(m_fContourLineFontSize)));
    write("ColorBarTextFont", m_strColorBarTextFont);
    write("ColorBarTextHight", plat::sys::Format("%f", static_cast<double>(m_fColorBarTextHight)));
    write("ColorBarNumTextHight", plat::sys::Format("%f", static_cast<double>(m_fColorBarNumTextHight)));
    write("ColorBarNumTextFont", m_strColorBarNumTextFont);
    write("ContourLineColor", ColorText(m_clrContourLineColor));
    write("ContourLineTextColor", ColorText(m_clrContourLineTextColor));
}

void CSystemConfig::SetColorBarParam(int width, int height) {
    m_nColorBarWidth = width;
    m_nColorBarHight = height;
    if (m_strConfigFile.empty() || !FileExists(m_strConfigFile)) return;
    WriteValue(m_strSection, "ColorBarWidth", std::to_string(width), m_strConfigFile);
    WriteValue(m_strSection, "ColorBarHight", std::to_string(height), m_strConfigFile);
}
