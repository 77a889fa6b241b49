/*
 * Checks how the settings are found, defaulted, read and written back, with each test working in
 * its own scratch installation. GetInstance creates the settings object and reads at that moment,
 * so the configuration file, the profile store and the tree item reader must be prepared before it
 * is called. Later changes to the file count only after ReadSystemConfig, or after ResetInstance
 * and another GetInstance. Results are compared through the getters, the remembered work folder,
 * task.txt and the stored text of the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "frame/system_config.h"
#include "platform/system/encoding.h"
#include "platform/system/ini_file.h"
#include "platform/system/profile_store.h"
#include "platform/ui/desktop.h"
#include "platform/ui/number_entry.h"
#include "services_sandbox.h"

namespace fs = std::filesystem;
using services_test::ReadFile;
using services_test::Sandbox;
using services_test::WriteFile;

namespace {

// The using-declaration makes the colour parser public here. A probe is built directly, so parsing
// can be tested without going through GetInstance.
struct ConfigProbe : CSystemConfig {
    using CSystemConfig::PraseColor;
};

std::string RememberedWorkFolder() {
    // The fallback text tells a key that was never stored apart from one stored with an unexpected
    // folder.
    return plat::sys::ProfileStore::Instance().GetString("SystemValue", "WorkSpaceFolder", "<none>");
}

COLORREF MaterialColor(CSystemConfig& config, int id) {
    // The start value matches no colour the tests expect, so a lookup that leaves its output
    // untouched shows up as a wrong colour.
    COLORREF color = 0x123456;
    EXPECT_EQ(config.GetColorByIndex(id, color), 1);
    return color;
}

class SystemConfigTest : public ::testing::Test {
protected:
    // The header goes first because keys belong to the section above them. An empty body still
    // gives a file that exists but names no setting. Text outside ASCII must already be GBK when
    // it is passed in.
    void WriteConfig(const std::string& body) { WriteFile(sandbox_.ConfigFile(), "[Morvane]\r\n" + body); }

    Sandbox sandbox_;
};

TEST_F(SystemConfigTest, EmptyInstallationGetsTheDefaultWorkspace) {
    CSystemConfig* config = CSystemConfig::GetInstance();
    const fs::path workspace = sandbox_.Root() / "workspace";
    EXPECT_EQ(config->GetWorkPath(), workspace.string());
    EXPECT_EQ(config->GetInputPath(), (workspace / "input").string());
    EXPECT_EQ(config->GetDataPath(), (workspace / "data").string());
    EXPECT_TRUE(fs::is_directory(workspace / "input"));
    EXPECT_TRUE(fs::is_directory(workspace / "data"));
    // Falling back to the default folder also stores it as the remembered one.
    EXPECT_EQ(RememberedWorkFolder(), workspace.string());
    // task.txt holds the work path twice, each time with a slash and CRLF that GetWorkPath itself
    // does not return.
    const std::string line = workspace.string() + "/\r\n";
    EXPECT_EQ(ReadFile(sandbox_.Bin() / "task.txt"), line + line);

    // Without a configuration file every setting keeps its default.
    EXPECT_EQ(config->GetLanguage(), "");
    EXPECT_EQ(config->GetColorBarWidth(), 0);
    EXPECT_EQ(config->GetColorBarTextFont(), "Times New Roman");
    EXPECT_FLOAT_EQ(config->GetColorBarTextHight(), 0.04f);
    EXPECT_EQ(config->m_strContourLineFont, "Times New Roman");
    EXPECT_FLOAT_EQ(config->m_fContourLineFontSize, 0.02f);
    EXPECT_EQ(config->m_clrContourLineColor, 0x000000u);
    EXPECT_EQ(config->GetOutPutWidth(), 2000.0f);
    EXPECT_EQ(config->GetOutPutHight(), 1414.0f);
    EXPECT_EQ(config->GetColorBarTextIndex(), -1);
    EXPECT_TRUE(config->m_bOutputLogo && config->m_bOutputGraphics && config->m_bOutputColorBar);
    config->WriteSystemConfig();  // nothing to write into
    EXPECT_FALSE(fs::exists(sandbox_.ConfigFile()));
}

// The tree item comes first, then the remembered folder, then "workspace" in the installation.
// Only the last choice is written to the profile store; a folder taken from the tree leaves the
// remembered one as it was.
TEST_F(SystemConfigTest, WorkFolderRule) {
    struct Case {
        std::string treeItem;
        std::string remembered;  // empty: none
        std::string expected;    // relative to the sandbox
        std::string rememberedAfter;
    };
    const std::string root = sandbox_.Root().string();
    const std::vector<Case> cases = {
        {root + "/tree", root + "/registry", "tree", root + "/registry"},  // the tree wins, nothing saved
        {"", root + "/registry", "registry", root + "/registry"},
        {"", root + "/registry/", "registry", root + "/registry/"},  // trailing separator dropped
        {"", "", "workspace", root + "/workspace"},
        {"", root + "/a-file/below", "workspace", root + "/workspace"},  // cannot be made
    };
    // A regular file cannot have a folder below it, so creating a-file/below fails. The last case
    // then falls back to the default and overwrites the unusable remembered folder.
    WriteFile(sandbox_.Root() / "a-file", "x");
    for (const Case& c : cases) {
        // Without the reset, GetInstance would return the object of the previous case and never
        // look at the new inputs. The reader and the profile value are set before the next
        // GetInstance for the same reason.
        CSystemConfig::ResetInstance();
        const std::string item = c.treeItem;
        // The lambda holds its own copy of the text, so it stays valid however long the reader is
        // kept.
        CSystemConfig::SetWorkFolderItemReader([item] { return item; });
        plat::sys::ProfileStore::Instance().WriteString("SystemValue", "WorkSpaceFolder", c.remembered);

        const fs::path expected = sandbox_.Root() / c.expected;
        EXPECT_EQ(CSystemConfig::GetInstance()->GetWorkPath(), expected.string()) << c.expected;
        EXPECT_TRUE(fs::is_directory(expected / "input")) << c.expected;
        EXPECT_TRUE(fs::is_directory(expected / "data")) << c.expected;
        EXPECT_EQ(RememberedWorkFolder(), c.rememberedAfter) << c.expected;
        const std::string line = expected.string() + "/\r\n";
        EXPECT_EQ(ReadFile(sandbox_.Bin() / "task.txt"), line + line) << c.expected;
    }
}

// The tree item is looked at on every read, not just the first. Taking it this way changes the
// path in memory only, while SetWorkPath also stores it, even when the path is already the current
// one.
TEST_F(SystemConfigTest, SecondReadTakesTheTreeItem) {
    plat::sys::ProfileStore::Instance().WriteString("SystemValue", "WorkSpaceFolder",
                                                    (sandbox_.Root() / "registry").string());
    CSystemConfig* config = CSystemConfig::GetInstance();
    EXPECT_EQ(config->GetWorkPath(), (sandbox_.Root() / "registry").string());
    const std::string tree = (sandbox_.Root() / "tree").string();
    CSystemConfig::SetWorkFolderItemReader([tree] { return tree; });
    config->ReadSystemConfig();
    EXPECT_EQ(config->GetWorkPath(), tree);
    EXPECT_EQ(RememberedWorkFolder(), (sandbox_.Root() / "registry").string());

    config->SetWorkPath(tree);
    EXPECT_EQ(RememberedWorkFolder(), tree);
}

TEST_F(SystemConfigTest, ReadsTheFileAndKeepsDefaultsForWhatItLacks) {
    // The file holds GBK and the settings hold UTF-8, so the font name is converted here and
    // compared unconverted below.
    WriteConfig("Language=ENG\r\nColorBarWidth=120\r\nColorBarHight=9\r\nColorBarTextFont=" +
                plat::sys::Utf8ToGbk("黑体") +
                "\r\nColorBarNumTextHight=0.03\r\nContourLineTextColor=(0,255,0)\r\nContourLineFont=\r\n");
    CSystemConfig* config = CSystemConfig::GetInstance();
    EXPECT_EQ(config->GetLanguage(), "ENG");
    EXPECT_EQ(config->GetColorBarWidth(), 120);
    EXPECT_EQ(config->GetColorBarHight(), 9);
    EXPECT_EQ(config->GetColorBarTextFont(), "黑体");
    EXPECT_FLOAT_EQ(config->GetColorBarNumTextHight(), 0.03f);
    EXPECT_EQ(config->m_clrContourLineTextColor, 0x00FF00u);
    // Absent or empty: the defaults stand.
    EXPECT_EQ(config->m_strContourLineFont, "Times New Roman");
    EXPECT_FLOAT_EQ(config->m_fContourLineFontSize, 0.02f);
    EXPECT_EQ(config->m_clrContourLineColor, 0x000000u);
    EXPECT_FLOAT_EQ(config->GetColorBarTextHight(), 0.04f);
    EXPECT_EQ(config->GetColorBarNumTextFont(), "Times New Roman");
}

// A COLORREF keeps red in the low byte and blue in the third. Red is the number before the first
// comma, blue the one after the last, so (1,2,3,4) gives blue 4 and drops the 3. Each number is
// cut to its low byte: 300 becomes 0x2C and -1 becomes 0xFF. Text that is no number counts as 0.
TEST_F(SystemConfigTest, ColourTexts) {
    ConfigProbe probe;
    const std::vector<std::pair<std::string, COLORREF>> cases = {
        {"(255,0,0)", 0x0000FF},  {"(0,97,255)", 0xFF6100}, {"(12,34)", 0x22000C},   // one comma: no green
        {"(1,2,3,4)", 0x040201},  {"(300,-1,7)", 0x07FF2C}, {"(7)", 0x070000},       // no comma: blue
        {"(a,b,c)", 0},           {"", 0},                  {"(", 0},               {"( 9 ,8, 7)", 0x070809},
    };
    for (const auto& [text, color] : cases) EXPECT_EQ(probe.PraseColor(text), color) << text;
}

// Ids count from 1 and wrap past the end of the list: with three colours, id 4 is the first again.
// Zero and negative ids do not wrap backwards but give the last colour; wrapping would turn -5
// into the first one.
TEST_F(SystemConfigTest, MaterialColours) {
    WriteConfig("ColorMapSize=3\r\nColorIndex1=(255,0,0)\r\nColorIndex3=(0,0,255)\r\n");
    CSystemConfig* config = CSystemConfig::GetInstance();
    EXPECT_EQ(MaterialColor(*config, 1), 0x0000FFu);
    EXPECT_EQ(MaterialColor(*config, 2), 0u);  // absent key: black
    EXPECT_EQ(MaterialColor(*config, 3), 0xFF0000u);
    EXPECT_EQ(MaterialColor(*config, 4), 0x0000FFu);
    EXPECT_EQ(MaterialColor(*config, 0), 0xFF0000u);
    EXPECT_EQ(MaterialColor(*config, -5), 0xFF0000u);

    // Reading again replaces the list instead of appending to it.
    WriteConfig("ColorMapSize=1\r\nColorIndex1=(0,255,0)\r\n");
    config->ReadSystemConfig();
    // With one colour, id 2 wraps to it. Had the new colour been appended to the old three, id 2
    // would still be the black entry.
    EXPECT_EQ(MaterialColor(*config, 2), 0x00FF00u);

    // No colours named: the six built-in ones.
    WriteConfig("");
    config->ReadSystemConfig();
    const COLORREF builtIn[] = {0xFF0000, 0x0061FF, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF};
    // Seven ids for six colours, so the last round checks that the built-in list wraps as well.
    for (int id = 1; id <= 7; ++id) EXPECT_EQ(MaterialColor(*config, id), builtIn[(id - 1) % 6]) << id;

    // A count beyond reason is bounded.
    WriteConfig("ColorMapSize=2000000000\r\nColorIndex1=(1,2,3)\r\n");
    config->ReadSystemConfig();
    // This id wraps to the first colour only if the list was cut to exactly kMaxMaterialColors
    // entries. In a longer list it would hit an absent key and be black.
    EXPECT_EQ(MaterialColor(*config, CSystemConfig::kMaxMaterialColors + 1), 0x030201u);
}

// Writing updates single keys in place. Settings that the file lacked are added with their current
// values, while unknown keys such as Other survive.
TEST_F(SystemConfigTest, WritesBackWhatItRead) {
    WriteConfig("Language=CHS\r\nColorBarWidth=120\r\nOther=kept\r\n");
    CSystemConfig* config = CSystemConfig::GetInstance();
    config->SetLanguage("ENG");
    config->m_strContourLineFont = "仿宋";
    config->m_fContourLineFontSize = 0.5f;
    config->m_clrContourLineColor = 0x030201;
    config->WriteSystemConfig();
    // Reads the file rather than the object, so the values are the stored texts, with fonts still
    // in GBK.
    const auto stored = [&](const char* key) {
        return plat::sys::GetPrivateProfileString("Morvane", key, "<missing>", sandbox_.ConfigFile());
    };
    EXPECT_EQ(stored("Language"), "ENG");
    EXPECT_EQ(stored("ContourLineFont"), plat::sys::Utf8ToGbk("仿宋"));
    // Floats are stored with six decimals, so the default 0.04 appears as 0.040000.
    EXPECT_EQ(stored("ContourLineFontSize"), "0.500000");
    EXPECT_EQ(stored("ColorBarTextHight"), "0.040000");
    EXPECT_EQ(stored("ColorBarNumTextFont"), "Times New Roman");
    // The reverse of parsing: 0x030201 has red 1 in its low byte and is written red first.
    EXPECT_EQ(stored("ContourLineColor"), "(1,2,3)");
    EXPECT_EQ(stored("ContourLineTextColor"), "(0,0,0)");
    EXPECT_EQ(stored("ColorBarWidth"), "120");
    // The material colours are read but not written back, so no count appears.
    EXPECT_EQ(stored("ColorMapSize"), "<missing>");
    EXPECT_EQ(stored("Other"), "kept");

    // Unlike the setters above, this one stores both values at once, with no WriteSystemConfig
    // call.
    config->SetColorBarParam(80, 6);
    EXPECT_EQ(stored("ColorBarWidth"), "80");
    EXPECT_EQ(stored("ColorBarHight"), "6");
    EXPECT_NE(ReadFile(sandbox_.ConfigFile()).find("\r\nColorBarHight=6\r\n"), std::string::npos);
}

// The instance holds only defaults, and writing them would replace the ENG that came in later. The
// whole file is compared, so even an added key would fail.
TEST_F(SystemConfigTest, AFileThatWasNotReadIsNotWritten) {
    CSystemConfig* config = CSystemConfig::GetInstance();  // no file yet
    WriteConfig("Language=ENG\r\n");                       // e.g. the language setter ran meanwhile
    config->WriteSystemConfig();
    EXPECT_EQ(ReadFile(sandbox_.ConfigFile()), "[Morvane]\r\nLanguage=ENG\r\n");
}

// The code must match exactly: lower case or a trailing blank is not CHS. The two checks are not
// opposites, because an empty or unknown code is not Chinese for IsCHSLang yet still gives Chinese
// window messages.
TEST_F(SystemConfigTest, LanguageCodes) {
    CSystemConfig* config = CSystemConfig::GetInstance();
    for (const auto& [language, chinese] : std::vector<std::pair<std::string, bool>>{
             {"CHS", true}, {"chs", false}, {"", false}, {"ENG", false}, {"CHS ", false}}) {
        config->SetLanguage(language);
        EXPECT_EQ(config->IsCHSLang(), chinese) << language;
        // The window layer's own messages are English exactly when the texts are.
        EXPECT_EQ(plat::ui::NumberEntryMessage(), language == "ENG" ? "Please enter a number." : "请输入一个数字。")
            << language;
    }
}

TEST_F(SystemConfigTest, TheLanguageReadFromTheFileReachesTheWindowLayer) {
    WriteConfig("Language=ENG\r\n");
    CSystemConfig::GetInstance();
    EXPECT_EQ(plat::ui::Desktop::Get().GetLanguage(), plat::ui::Language::English);
    // The reset makes the next GetInstance read the new file. Going from English to Chinese shows
    // that the second read really changes the window layer.
    CSystemConfig::ResetInstance();
    WriteConfig("Language=CHS\r\n");
    CSystemConfig::GetInstance();
    EXPECT_EQ(plat::ui::Desktop::Get().GetLanguage(), plat::ui::Language::Chinese);
}

// The table is keyed by UTF-8 names but sorted by their GBK bytes, which puts Chinese names in a
// different order than UTF-8 would. ASCII bytes are lower than GBK lead bytes, hence Times New
// Roman at the front.
TEST_F(SystemConfigTest, FontTableInGbkOrder) {
    CSystemConfig* config = CSystemConfig::GetInstance();
    const CSystemConfig::FontTable& fonts = config->GetFontMapTable();
    ASSERT_EQ(fonts.size(), 17u);
    EXPECT_EQ(fonts.begin()->first, "Times New Roman");
    EXPECT_EQ(fonts.at("黑体"), "simhei.ttf");
    EXPECT_EQ(fonts.at("宋体 常规"), "simsun.ttc");
    std::string previous;
    for (const auto& [name, file] : fonts) {
        // The comparison is strict, so two names with the same GBK form would fail as well.
        EXPECT_LT(plat::sys::Utf8ToGbk(previous), plat::sys::Utf8ToGbk(name));
        previous = name;
    }
    // A second read must not add the entries again.
    config->ReadSystemConfig();
    EXPECT_EQ(config->GetFontMapTable().size(), 17u);
}

TEST_F(SystemConfigTest, OneInstanceUntilReset) {
    // Asking whether an instance exists must not create one.
    EXPECT_FALSE(CSystemConfig::HasInstance());
    CSystemConfig* first = CSystemConfig::GetInstance();
    EXPECT_TRUE(CSystemConfig::HasInstance());
    EXPECT_EQ(CSystemConfig::GetInstance(), first);
    // The top byte is dropped when the colour is set. The low byte of 0x123456 is red, so red is
    // 0x56 and blue 0x12.
    first->SetPHColor(0xFF123456);
    int red = 0, green = 0, blue = 0;
    first->GetPHColor(red, green, blue);
    EXPECT_EQ(first->GetPHColor(), 0x123456u);
    EXPECT_EQ(red, 0x56);
    EXPECT_EQ(green, 0x34);
    EXPECT_EQ(blue, 0x12);
    CSystemConfig::ResetInstance();
    EXPECT_FALSE(CSystemConfig::HasInstance());
}

}  // namespace
