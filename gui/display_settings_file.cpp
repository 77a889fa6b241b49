/*
 * Moves the display settings between the static members of CHoopsSettings and an INI file. Loading
 * and saving both expand frame/hoops_settings.def, whose kind column is pasted onto Load or Save
 * to pick one of the small functions here, so a new kind needs functions of matching name and
 * parameters. Loading reads key by key, while saving queues its values in one batch and commits
 * once. Text is GBK in the file and UTF-8 in memory.
 */
#include "display_settings_file.h"

#include <limits>
#include <utility>

#include "frame/hoops_settings.h"
#include "frame/system_config.h"
#include "platform/system/encoding.h"
#include "platform/system/folders.h"
#include "platform/system/ini_file.h"
#include "platform/system/numbers.h"
#include "platform/system/user_folders.h"

namespace {

// Texts are read through a buffer of 1000 bytes, terminator included: a
// longer value is cut there.
constexpr std::size_t kLongestText = 999;
// These factors are part of the file format: changing one would make values saved earlier read
// back at the wrong size.
constexpr float kScale1000 = 1000.0f;
constexpr float kScale10000 = 10000.0f;

using HPoint = CHoopsSettings::HPoint;
const std::string& Section() { return CHoopsSettings::RegOptionsSection; }

// value x scale in single precision, truncated toward zero; held to the
// range of int so that no value makes the conversion undefined.
int Scaled(float value, float scale) {
    const float scaled = value * scale;
    // NaN is the only value unequal to itself; it becomes 0.
    if (!(scaled == scaled)) return 0;
    // The bound is 2^31, one more than the largest int, because float cannot hold 2147483647
    // exactly. A scaled value of 3e9 is therefore held at 2147483647.
    if (scaled >= 2147483648.0f) return std::numeric_limits<int>::max();
    // The test is strict because -2^31 itself fits in an int.
    if (scaled < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(scaled);
}

// Undoes Scaled except for the digits it truncated: 1.2345 at scale 1000 is stored as 1234 and
// comes back as 1.234.
float Unscaled(int stored, float scale) { return static_cast<float>(stored) / scale; }

// ----- Load, one function per kind of hoops_settings.def -----

void LoadINT(const CDisplaySettingsFile& file, const std::string& key, int& value, int fallback) {
    value = file.ReadSettingInt(Section(), key, fallback);
}
void LoadUINT(const CDisplaySettingsFile& file, const std::string& key, unsigned& value, unsigned fallback) {
    // Values above the int range travel as negative numbers: 4294967295 is passed as -1, and the
    // outer cast turns it back.
    value = static_cast<unsigned>(file.ReadSettingInt(Section(), key, static_cast<int>(fallback)));
}
void LoadENUM(const CDisplaySettingsFile& file, const std::string& key, int& value, int fallback) {
    LoadINT(file, key, value, fallback);
}
void LoadCOLOR(const CDisplaySettingsFile& file, const std::string& key, COLORREF& value, COLORREF fallback) {
    value = static_cast<COLORREF>(file.ReadSettingInt(Section(), key, static_cast<int>(fallback)));
}
void LoadBOOL(const CDisplaySettingsFile& file, const std::string& key, bool& value, bool fallback) {
    // A stored negative number counts as false here, whereas LoadBOOL_NONZERO takes it as true.
    value = file.ReadSettingInt(Section(), key, fallback ? 1 : 0) > 0;
}
void LoadBOOL_NONZERO(const CDisplaySettingsFile& file, const std::string& key, bool& value, bool fallback) {
    value = file.ReadSettingInt(Section(), key, fallback ? 1 : 0) != 0;
}
void LoadScaled(const CDisplaySettingsFile& file, const std::string& key, float& value, float fallback,
                float scale) {
    // The fallback is scaled like a stored value, so a missing key gives the default at file
    // precision: 0.12345 at scale 10000 becomes 0.1234.
    value = Unscaled(file.ReadSettingInt(Section(), key, Scaled(fallback, scale)), scale);
}
void LoadFLOAT_1000(const CDisplaySettingsFile& file, const std::string& key, float& value, float fallback) {
    LoadScaled(file, key, value, fallback, kScale1000);
}
void LoadFLOAT_10000(const CDisplaySettingsFile& file, const std::string& key, float& value, float fallback) {
    LoadScaled(file, key, value, fallback, kScale10000);
}
void LoadDOUBLE_TEXT(const CDisplaySettingsFile& file, const std::string& key, double& value, double fallback) {
    // The fallback passes through text as well, so a default keeps six decimals: 0.0000001 becomes
    // 0.
    value = plat::sys::AtoF(file.ReadSettingText(Section(), key, plat::sys::Format("%f", fallback)));
}
void LoadFLOAT_TEXT(const CDisplaySettingsFile& file, const std::string& key, float& value, float fallback) {
    double read = 0;
    LoadDOUBLE_TEXT(file, key, read, static_cast<double>(fallback));
    value = static_cast<float>(read);
}
void LoadTEXT(const CDisplaySettingsFile& file, const std::string& key, std::string& value,
              const std::string& fallback) {
    value = file.ReadSettingText(Section(), key, fallback);
}
void LoadPOINT_10000(const CDisplaySettingsFile& file, const std::string& key, HPoint& value, HPoint fallback) {
    // A point has no key of its own: it takes three, the entry's name followed by a space and the
    // axis letter. SavePOINT_10000 must build the same names. An axis missing from the file falls
    // back alone, without affecting the other two.
    LoadScaled(file, key + " X", value.x, fallback.x, kScale10000);
    LoadScaled(file, key + " Y", value.y, fallback.y, kScale10000);
    LoadScaled(file, key + " Z", value.z, fallback.z, kScale10000);
}

// ----- Save: every key queued, the file written once -----

class SavedSettings {
public:
    explicit SavedSettings(const std::filesystem::path& file) : m_batch(file) {}
    void Text(const std::string& key, const std::string& text) {
        // All queued values pass through here, so the Save functions hand over UTF-8 and leave the
        // encoding to this line.
        m_batch.Write(Section(), key, plat::sys::Utf8ToGbk(text));
    }
    void Int(const std::string& key, int value) { Text(key, std::to_string(value)); }
    void Commit() { m_batch.Commit(); }

private:
    plat::sys::PrivateProfileBatch m_batch;
};

void SaveINT(SavedSettings& out, const std::string& key, int value) { out.Int(key, value); }
// The cast mirrors LoadUINT: a value above the int range is written as a negative number and
// restored on load.
void SaveUINT(SavedSettings& out, const std::string& key, unsigned value) { out.Int(key, static_cast<int>(value)); }
void SaveENUM(SavedSettings& out, const std::string& key, int value) { out.Int(key, value); }
void SaveCOLOR(SavedSettings& out, const std::string& key, COLORREF value) { out.Int(key, static_cast<int>(value)); }
void SaveBOOL(SavedSettings& out, const std::string& key, bool value) { out.Int(key, value ? 1 : 0); }
// Both bool kinds can share one form because 1 and 0 read the same under "> 0" and "!= 0".
void SaveBOOL_NONZERO(SavedSettings& out, const std::string& key, bool value) { SaveBOOL(out, key, value); }
void SaveFLOAT_1000(SavedSettings& out, const std::string& key, float value) {
    out.Int(key, Scaled(value, kScale1000));
}
void SaveFLOAT_10000(SavedSettings& out, const std::string& key, float value) {
    out.Int(key, Scaled(value, kScale10000));
}
void SaveDOUBLE_TEXT(SavedSettings& out, const std::string& key, double value) {
    // Six decimals are written, so smaller differences do not survive a save and a load.
    out.Text(key, plat::sys::Format("%f", value));
}
void SaveFLOAT_TEXT(SavedSettings& out, const std::string& key, float value) {
    SaveDOUBLE_TEXT(out, key, static_cast<double>(value));
}
void SaveTEXT(SavedSettings& out, const std::string& key, const std::string& value) { out.Text(key, value); }
void SavePOINT_10000(SavedSettings& out, const std::string& key, HPoint value) {
    SaveFLOAT_10000(out, key + " X", value.x);
    SaveFLOAT_10000(out, key + " Y", value.y);
    SaveFLOAT_10000(out, key + " Z", value.z);
}

}  // namespace

CDisplaySettingsFile::CDisplaySettingsFile() : m_file(GetSettingsFilePath()) {}

CDisplaySettingsFile::CDisplaySettingsFile(std::filesystem::path file) : m_file(std::move(file)) {}

std::string CDisplaySettingsFile::GetProgramFolder() { return plat::sys::ProgramFolder().string() + "/"; }

std::string CDisplaySettingsFile::GetSettingsFilePath() {
    static const std::string path = plat::sys::UserFileFor(plat::sys::ProgramFolder(), "TIRN3D.ini").string();
    return path;
}

int CDisplaySettingsFile::ReadSettingInt(const std::string& section, const std::string& key, int fallback) const {
    return plat::sys::GetPrivateProfileInt(section, key, fallback, m_file);
}

std::string CDisplaySettingsFile::ReadSettingText(const std::string& section, const std::string& key,
                                                  const std::string& fallback) const {
    // The fallback is encoded first because the result is decoded from GBK below, whether it came
    // from the file or from the fallback.
    const std::string stored =
        plat::sys::GetPrivateProfileString(section, key, plat::sys::Utf8ToGbk(fallback), m_file);
    // The limit counts GBK bytes before decoding, not characters: 999 bytes have room for 499
    // two-byte characters. A long fallback is cut in the same way.
    return plat::sys::GbkToUtf8(stored.substr(0, kLongestText));
}

bool CDisplaySettingsFile::WriteSettingText(const std::string& section, const std::string& key,
                                            const std::string& text) const {
    // Goes to the file at once, one key per call, unlike the batch that SaveDisplaySettings uses.
    return plat::sys::WritePrivateProfileString(section, key, plat::sys::Utf8ToGbk(text), m_file);
}

bool CDisplaySettingsFile::WriteSettingInt(const std::string& section, const std::string& key, int value) const {
    return WriteSettingText(section, key, std::to_string(value));
}

void CDisplaySettingsFile::LoadDisplaySettings() {
// Each entry becomes one call such as LoadBOOL(*this, key text, variable, default). The key text
// comes from the entry member and the default from defaultMember; the key and defaultValue columns
// are not used in this expansion. Read-only entries are loaded in the same way.
#define HOOPS_SETTING(kind, key, entry, value, defaultMember, defaultValue) \
    Load##kind(*this, CHoopsSettings::entry, CHoopsSettings::value, CHoopsSettings::defaultMember);
#define HOOPS_READ_ONLY_SETTING HOOPS_SETTING
#include "frame/hoops_settings.def"
    // Set even if the file is missing, since the settings then hold their defaults and may be
    // saved.
    m_bLoaded = true;
}

void CDisplaySettingsFile::SaveDisplaySettings() const {
    if (!m_bLoaded) return;
    SavedSettings out(m_file);
// Only the writable entries are mapped to Save functions, so read-only keys are not queued.
#define HOOPS_SETTING(kind, key, entry, value, defaultMember, defaultValue) \
    Save##kind(out, CHoopsSettings::entry, CHoopsSettings::value);
#include "frame/hoops_settings.def"
    out.Commit();
}

void SaveSettingsAtExit(const CDisplaySettingsFile& displaySettings) {
    displaySettings.SaveDisplaySettings();
    // HasInstance is asked first so that leaving the program writes a configuration only if one
    // already exists.
    if (CSystemConfig::HasInstance()) CSystemConfig::GetInstance()->WriteSystemConfig();
}
