/*
 * Checks that the display settings survive the way from the static members of CHoopsSettings to
 * the ini file and back, and that the save at exit writes just what was loaded. Because the
 * settings are global, the fixture resets them before and after each test and gives each test a
 * scratch folder of its own. The settings table is included again and again under different
 * macros, so resetting, changing, listing and comparing all walk the same entries. Results are
 * read back as raw text or key by key, independently of the class being tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "display_settings_file.h"
#include "frame/hoops_settings.h"
#include "frame/library_folder.h"
#include "frame/system_config.h"
#include "platform/system/encoding.h"
#include "platform/system/folders.h"
#include "platform/system/guid.h"
#include "platform/system/ini_file.h"
#include "platform/system/profile_store.h"

namespace fs = std::filesystem;
using HPoint = CHoopsSettings::HPoint;

namespace {

void ResetDisplaySettings() {
// The table file calls this macro once per setting, so each inclusion turns into one statement per
// entry. Here that is an assignment of the default.
#define HOOPS_SETTING(kind, key, entry, value, defaultMember, defaultValue) \
    CHoopsSettings::value = CHoopsSettings::defaultMember;
// Lets the read-only settings be reset too. The later inclusions define just HOOPS_SETTING and so
// cover the saved settings alone.
#define HOOPS_READ_ONLY_SETTING HOOPS_SETTING
#include "frame/hoops_settings.def"
}

// A value of each kind that differs from the default and survives the
// file's encoding exactly (binary fractions for the scaled floats).
int ChangedINT(int value) { return value + 7; }
unsigned ChangedUINT(unsigned value) { return value + 7; }
int ChangedENUM(int value) { return value + 3; }
// Flipping bits with a non-zero mask gives a different colour whatever the default, and the mask
// stays within the 24 bits of a colour.
COLORREF ChangedCOLOR(COLORREF value) { return value ^ 0x123456; }
bool ChangedBOOL(bool value) { return !value; }
bool ChangedBOOL_NONZERO(bool value) { return !value; }
// Stored as thousandths, 0.125 is exactly 125, so cutting to a whole number loses nothing of the
// change. In the same way 0.0625 is 625 ten-thousandths.
float ChangedFLOAT_1000(float value) { return value + 0.125f; }
float ChangedFLOAT_10000(float value) { return value + 0.0625f; }
float ChangedFLOAT_TEXT(float value) { return value + 0.25f; }
double ChangedDOUBLE_TEXT(double value) { return value + 0.25; }
std::string ChangedTEXT(const std::string& value) { return "改" + value; }  // INI values lose outer blanks
// Each axis moves by its own amount, 625, -5000 and 2500 in the file's units, so mixed up axes
// would show.
HPoint ChangedPOINT_10000(HPoint value) { return {value.x + 0.0625f, value.y - 0.5f, value.z + 0.25f}; }

void ChangeEverySavedSetting() {
// The kind is pasted into the function name: INT calls ChangedINT. A new kind in the table
// therefore needs a Changed function here, or the file does not compile.
#define HOOPS_SETTING(kind, key, entry, value, defaultMember, defaultValue) \
    CHoopsSettings::value = Changed##kind(CHoopsSettings::defaultMember);
#include "frame/hoops_settings.def"
}

// The keys of the save, in its order: a point gives three.
std::vector<std::string> SavedKeys() {
    std::vector<std::string> keys;
    // A point named "Simple Shadow Light Vector" adds that name followed by " X", " Y" and " Z";
    // other kinds add their name as it is. The kind arrives as text because the macro below turns
    // it into a string.
    const auto add = [&keys](const std::string& key, std::string_view kind) {
        if (kind == "POINT_10000") {
            for (const char* axis : {" X", " Y", " Z"}) keys.push_back(key + axis);
        } else {
            keys.push_back(key);
        }
    };
#define HOOPS_SETTING(kind, key, entry, value, defaultMember, defaultValue) add(CHoopsSettings::entry, #kind);
#include "frame/hoops_settings.def"
    return keys;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the next one runs. Binary mode keeps the CR LF pairs as given.
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Takes just the lines closed by CR LF: "a\r\nb\r\nc" gives a and b, and the unfinished c is
    // dropped. A file with bare line feeds would give no lines at all.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

class DisplaySettingsFileTest : public ::testing::Test {
protected:
    DisplaySettingsFileTest() : scratch_(fs::temp_directory_path() / ("gui-test-" + plat::sys::NewGuid())) {
        fs::create_directories(scratch_);
        ResetDisplaySettings();
    }
    // Resets the globals so that no changed setting reaches the next test. The error code keeps a
    // failed removal from throwing out of the destructor.
    ~DisplaySettingsFileTest() override {
        ResetDisplaySettings();
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    std::string Stored(const std::string& key) const {
        // The default text tells a key that is absent from one that is present but empty.
        return plat::sys::GetPrivateProfileString("TIRN3D-2.0", key, "<missing>", file_);
    }

    const fs::path scratch_;
    // Built from scratch_, which therefore has to be declared first.
    const fs::path file_ = scratch_ / "TIRN3D.ini";
};

TEST_F(DisplaySettingsFileTest, FirstExitWritesEveryKeyInOrder) {
    CDisplaySettingsFile settings(file_);
    settings.LoadDisplaySettings();  // no file: defaults
    settings.SaveDisplaySettings();

    const std::vector<std::string> lines = Lines(ReadFile(file_));
    // One section line and 188 keys, so key i stands on line i + 1.
    ASSERT_EQ(lines.size(), 189u);
    EXPECT_EQ(lines[0], "[TIRN3D-2.0]");
    const std::vector<std::string> keys = SavedKeys();
    ASSERT_EQ(keys.size(), 188u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(lines[i + 1].substr(0, lines[i + 1].find('=')), keys[i]) << "position " << i + 1;
    }
    // The list of keys comes from the table, so a reordered table could shift both sides of the
    // loop above alike. These fixed positions would still notice.
    EXPECT_EQ(keys[0], "Near Camera Limit");
    EXPECT_EQ(keys[60], "Background Top Color");
    EXPECT_EQ(keys[147], "Simple Shadow Light Vector X");
    EXPECT_EQ(keys[152], "Isotremic Mode");
    EXPECT_EQ(keys[172], "Ambient Up Vector X");
    EXPECT_EQ(keys[187], "Bloom Shape");

    // The colour as one decimal number with red in the lowest byte: 16047300 is 0xF4DCC4, so red
    // 196, green 220 and blue 244.
    EXPECT_EQ(Stored("Background Top Color"), "16047300");
    EXPECT_EQ(Stored("Paper Width"), "8500");
    EXPECT_EQ(Stored("Gooch Color Count"), "20000");
    EXPECT_EQ(Stored("Simple Shadow Light Vector X"), "0");
    // A component of 1 is stored as 10000 ten-thousandths.
    EXPECT_EQ(Stored("Simple Shadow Light Vector Z"), "10000");
    EXPECT_EQ(Stored("Hoops Driver"), "opengl");
    EXPECT_EQ(Stored("Pevrel Point Size"), "1.000000");
    EXPECT_EQ(Stored("Text Width"), "0.180000");
    EXPECT_EQ(Stored("Pevrel Point Style"), plat::sys::Utf8ToGbk("圆形(○)"));
    // A read-only setting is read from the file but not written by a save.
    EXPECT_EQ(Stored("StructuralUnitUI"), "<missing>");
}

TEST_F(DisplaySettingsFileTest, SaveThenLoadKeepsEverySetting) {
    CDisplaySettingsFile first(file_);
    first.LoadDisplaySettings();
    ChangeEverySavedSetting();
    first.SaveDisplaySettings();

    // Without this reset the changed values would still be in memory, and a load that did nothing
    // would pass.
    ResetDisplaySettings();
    CDisplaySettingsFile second(file_);
    second.LoadDisplaySettings();
#define HOOPS_SETTING(kind, key, entry, value, defaultMember, defaultValue) \
    EXPECT_EQ(CHoopsSettings::value, Changed##kind(CHoopsSettings::defaultMember)) << key;
#include "frame/hoops_settings.def"
}

TEST_F(DisplaySettingsFileTest, ReadOnlyAndUnknownKeysSurviveSaves) {
    WriteFile(file_,
              "[TIRN3D-2.0]\r\nStructuralUnitUI=1011\r\nShow Debug Menu=1\r\nSomebody Else's Key=kept\r\n"
              "Hoops Driver=software\r\n");
    // The second round starts from the file the first one saved, which shows that repeated saves
    // do not lose foreign keys either.
    for (int run = 0; run < 2; ++run) {
        ResetDisplaySettings();
        CDisplaySettingsFile settings(file_);
        settings.LoadDisplaySettings();
        EXPECT_EQ(CHoopsSettings::StructuralUnitUI, "1011");
        EXPECT_TRUE(CHoopsSettings::ShowDebugMenu);
        // Absent from the file, so the default applies, and the last check shows that the save
        // does not add it.
        EXPECT_EQ(CHoopsSettings::ReinforcedStructuralUnitUI, "111");
        EXPECT_EQ(CHoopsSettings::HoopsDriver, "software");
        settings.SaveDisplaySettings();
    }
    EXPECT_EQ(Stored("StructuralUnitUI"), "1011");
    EXPECT_EQ(Stored("Show Debug Menu"), "1");
    EXPECT_EQ(Stored("Somebody Else's Key"), "kept");
    EXPECT_EQ(Stored("Hoops Driver"), "software");
    EXPECT_EQ(Stored("ReinforcedStructuralUnitUI"), "<missing>");
}

TEST_F(DisplaySettingsFileTest, ValuesAsTheFileHoldsThem) {
    WriteFile(file_,
              "[tirn3d-2.0]\r\n"  // sections and keys match without regard to case
              "shadow opacity=123\r\n"
              "Static Model=2\r\n"
              "Stereo Mode=-1\r\n"
              "Navigation Panel=-1\r\n"
              "Gooch Color Map=\r\n"
              "Simple Shadow Light Vector Y=5000\r\n"
              "Background Top Color=255\r\n"
              "Output DPI=600dpi\r\n"
              "Pevrel Point Size=2.5\r\n"
              "Font Name=" +
                  std::string(1200, 'f') + "\r\n");
    CDisplaySettingsFile settings(file_);
    settings.LoadDisplaySettings();
    // 123 thousandths.
    EXPECT_EQ(CHoopsSettings::ShadowOpacity, 0.123f);
    EXPECT_TRUE(CHoopsSettings::StaticModel);        // greater than 0
    EXPECT_FALSE(CHoopsSettings::StereoMode);        // not greater than 0
    EXPECT_TRUE(CHoopsSettings::NavigationPanel);    // not 0
    EXPECT_EQ(CHoopsSettings::GoochColorMap, "");    // present but empty: not the default
    EXPECT_EQ(CHoopsSettings::LightVector, HPoint(0, 0.5f, 1));  // missing X and Z keep their defaults
    EXPECT_EQ(CHoopsSettings::WindowBackgroundTopColor, 0x0000FFu);
    // Reading stops at the first character that is not a digit, so "600dpi" gives 600.
    EXPECT_EQ(CHoopsSettings::DPI, 600);
    EXPECT_EQ(CHoopsSettings::PointSize, 2.5);
    // Longer texts are cut at 999 characters, here from 1200.
    EXPECT_EQ(CHoopsSettings::FontName, std::string(999, 'f'));
    EXPECT_EQ(CHoopsSettings::TextWidth, 0.18f);  // missing
}

TEST_F(DisplaySettingsFileTest, FloatsAreCutTowardZeroWhenSaved) {
    CDisplaySettingsFile settings(file_);
    settings.LoadDisplaySettings();
    // 123.6 thousandths are stored as 123, where rounding would give 124. The negative value below
    // is -1.9 thousandths and becomes -1, not -2.
    CHoopsSettings::ShadowOpacity = 0.1236f;
    CHoopsSettings::ReflectionHither = -0.0019f;
    CHoopsSettings::BloomStrength = 1e30f;  // beyond int: held to its range
    settings.SaveDisplaySettings();
    EXPECT_EQ(Stored("Shadow Opacity"), "123");
    EXPECT_EQ(Stored("Reflection Hither"), "-1");
    EXPECT_EQ(Stored("Bloom Strength"), "2147483647");
    settings.LoadDisplaySettings();
    // The lost digits stay lost: the reload gives 0.123, no longer 0.1236.
    EXPECT_EQ(CHoopsSettings::ShadowOpacity, 0.123f);
}

TEST_F(DisplaySettingsFileTest, UnwritableFolderLeavesTheRunAlone) {
    // The parent folder does not exist. Loading falls back to the defaults, and saving neither
    // throws nor creates the folder.
    CDisplaySettingsFile settings(scratch_ / "no such folder" / "TIRN3D.ini");
    settings.LoadDisplaySettings();
    EXPECT_EQ(CHoopsSettings::HoopsDriver, "opengl");
    settings.SaveDisplaySettings();
    EXPECT_FALSE(fs::exists(scratch_ / "no such folder"));
}

TEST(DisplaySettingsFilePath, BesideTheRunningProgram) {
    EXPECT_EQ(CDisplaySettingsFile::GetProgramFolder(), plat::sys::ProgramFolder().string() + "/");
    EXPECT_EQ(CDisplaySettingsFile::GetSettingsFilePath(), CDisplaySettingsFile::GetProgramFolder() + "TIRN3D.ini");
    // The default constructor uses this same path.
    EXPECT_EQ(CDisplaySettingsFile().GetFile(), fs::path(CDisplaySettingsFile::GetSettingsFilePath()));
}

// At exit only what was loaded is saved, so a start that failed before
// loading never replaces the user's files with defaults.
class SettingsAtExitTest : public DisplaySettingsFileTest {
protected:
    SettingsAtExitTest() {
        // The overrides come before the reset, so that the next configuration instance is made
        // with the scratch paths. The library folder is bin, and the configuration lies in the
        // config folder beside it.
        OverrideTqLibraryFolder(scratch_ / "bin");
        plat::sys::ProfileStore::OverrideInstanceFile(scratch_ / "profile.ini");
        CSystemConfig::ResetInstance();
        WriteFile(file_, userDisplay_);
        WriteFile(config_, userConfig_);
    }
    ~SettingsAtExitTest() override {
        // Drops the instance before lifting the overrides, so none tied to the scratch folder
        // lives on. The base destructor deletes that folder afterwards.
        CSystemConfig::ResetInstance();
        plat::sys::ProfileStore::OverrideInstanceFile({});
        OverrideTqLibraryFolder(std::nullopt);
    }

    const fs::path config_ = scratch_ / "config" / "SystemConfig.ini";
    const std::string userDisplay_ = "[TIRN3D-2.0]\r\nHoops Driver=software\r\n";
    const std::string userConfig_ = "[Morvane]\r\nLanguage=ENG\r\nContourLineFont=Arial\r\n";
};

TEST_F(SettingsAtExitTest, FailedStartSavesNothing) {
    CDisplaySettingsFile settings(file_);
    // The settings object exists but has not loaded anything, which is what a start that failed
    // early leaves behind.
    SaveSettingsAtExit(settings);
    EXPECT_EQ(ReadFile(file_), userDisplay_);
    EXPECT_EQ(ReadFile(config_), userConfig_);
    // The save must ask whether an instance exists; fetching one would create it and could write
    // the file.
    EXPECT_FALSE(CSystemConfig::HasInstance());
}

TEST_F(SettingsAtExitTest, NormalRunSavesBoth) {
    CDisplaySettingsFile settings(file_);
    settings.LoadDisplaySettings();
    // Fetching the instance loads the user's configuration, which makes it due for saving as well.
    CSystemConfig::GetInstance()->SetLanguage("CHS");
    CHoopsSettings::LightCount = 3;
    SaveSettingsAtExit(settings);
    EXPECT_EQ(Stored("Light Count"), "3");
    // Values the run did not touch come back as the user had them, here and for the font below.
    EXPECT_EQ(Stored("Hoops Driver"), "software");
    EXPECT_EQ(plat::sys::GetPrivateProfileString("Morvane", "Language", "", config_), "CHS");
    EXPECT_EQ(plat::sys::GetPrivateProfileString("Morvane", "ContourLineFont", "", config_), "Arial");
}

}  // namespace
