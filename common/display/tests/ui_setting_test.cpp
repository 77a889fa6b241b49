/*
 * Checks that settings survive the way through the INI file: defaults, integers kept as text, the
 * length limit and the encoding on disk. The fixture points the settings at a file in a folder of
 * its own and clears the override afterwards, so its tests leave the user's settings alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "display/ui_setting.h"
#include "platform/system/encoding.h"
#include "platform/system/guid.h"

namespace {

namespace fs = std::filesystem;

class UISettingFile : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_);
        OverrideUISettingPath(file_);
    }
    void TearDown() override {
        OverrideUISettingPath(std::nullopt);
        fs::remove_all(folder_);
    }

    // A fresh GUID keeps parallel runs apart. folder_ is declared before file_ because members are
    // initialised in that order and file_ is built from it.
    const fs::path folder_ = fs::temp_directory_path() / ("ui-setting-" + plat::sys::NewGuid());
    const fs::path file_ = folder_ / "UISetting.ini";
};

TEST_F(UISettingFile, ReadsDefaultsUntilTheFirstWriteCreatesTheFile) {
    EXPECT_EQ(GetUISettingString("DlgBXAndWLParam", "TXML", "dflt"), "dflt");
    EXPECT_EQ(GetUISettingInt("DlgAnalysisType", "PMYL", 7), 7);
    EXPECT_FALSE(fs::exists(file_));

    EXPECT_TRUE(SetUISettingString("DlgBXAndWLParam", "TXML", "1e10"));
    EXPECT_TRUE(SetUISettingInt("DlgAnalysisType", "PMYL", -5));
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_EQ(GetUISettingString("DlgBXAndWLParam", "TXML", ""), "1e10");
    EXPECT_EQ(GetUISettingString("DlgAnalysisType", "PMYL", ""), "-5");
    EXPECT_EQ(GetUISettingInt("DlgAnalysisType", "PMYL", 0), -5);
}

TEST_F(UISettingFile, LongValuesComeBackCutAndTextsAreGbkInTheFile) {
    SetUISettingString("DlgLoadCtrol2", "KWFA_BC", std::string(1200, '7'));
    EXPECT_EQ(GetUISettingString("DlgLoadCtrol2", "KWFA_BC", ""), std::string(999, '7'));

    SetUISettingString("DlgLoadCtrol2", "KWFA_CLH", "开挖");
    EXPECT_EQ(GetUISettingString("DlgLoadCtrol2", "KWFA_CLH", ""), "开挖");
    std::ifstream in(file_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(bytes.find(plat::sys::Utf8ToGbk("开挖")), std::string::npos);
}

// A plain TEST without the fixture, so no override is in force and the normal path is seen.
TEST(UISettingPath, LiesBesideTheProgram) {
    EXPECT_EQ(GetUISettingPath(), GetExeFolder() / "UISetting.ini");
    EXPECT_EQ(GetExeFolder(), fs::canonical("/proc/self/exe").parent_path());
}

}  // namespace
