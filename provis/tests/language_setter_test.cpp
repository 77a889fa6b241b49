#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "language_setter.h"
#include "platform/system/ini_file.h"
#include "platform/system/process.h"

namespace fs = std::filesystem;

namespace {

TEST(SystemConfigFileFor, CutsProgramFileAndFolder)
{
    struct Case {
        const char* programPath;
        const char* expected;
    };
    const Case cases[] = {
        {"/opt/morvane/bin/Provis", "/opt/morvane/config/SystemConfig.ini"},
        {"bin/Provis", "bin/config/SystemConfig.ini"},
        {"Provis", "Provis/config/SystemConfig.ini"},
        {"./Provis", "./config/SystemConfig.ini"},
        {"", "/config/SystemConfig.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(provis::SystemConfigFileFor(c.programPath), fs::path(c.expected)) << c.programPath;
}

// An installation folder with bin/Provis copied in, removed afterwards.
class Installation : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("provis-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "bin");
        fs::copy_file(fs::path(MORVANE_BIN_DIR) / "Provis", program());
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path program() const { return root_ / "bin" / "Provis"; }
    fs::path configFile() const { return root_ / "config" / "SystemConfig.ini"; }

    std::optional<int> run(std::vector<std::string> arguments) const
    {
        return plat::sys::RunAndWait(program(), arguments);
    }
    std::string language() const
    {
        return plat::sys::GetPrivateProfileString("Morvane", "Language", "<none>", configFile());
    }

    fs::path root_;
};

TEST_F(Installation, WritesLanguageIntoConfigOfInstallation)
{
    fs::create_directories(root_ / "config");
    EXPECT_EQ(run({"ENG"}), 0);
    EXPECT_EQ(language(), "ENG");

    EXPECT_EQ(run({"CHS", "ignored"}), 0);
    EXPECT_EQ(language(), "CHS");

    EXPECT_EQ(run({""}), 0);
    EXPECT_EQ(language(), "");
}

TEST_F(Installation, WithoutArgumentRemovesKeyAndKeepsTheRest)
{
    fs::create_directories(root_ / "config");
    ASSERT_TRUE(plat::sys::WritePrivateProfileString("Morvane", "Language", "ENG", configFile()));
    ASSERT_TRUE(plat::sys::WritePrivateProfileString("Morvane", "FontName", "Arial", configFile()));

    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(language(), "<none>");
    EXPECT_EQ(plat::sys::GetPrivateProfileString("Morvane", "FontName", "", configFile()), "Arial");
}

TEST_F(Installation, UnwritableConfigurationFailsWithNonZeroStatus)
{
    // No config folder at all.
    EXPECT_NE(run({"ENG"}), 0);
    EXPECT_FALSE(fs::exists(root_ / "config"));

    // The file's place is taken by a folder (fails even for the superuser).
    fs::create_directories(configFile());
    EXPECT_NE(run({"ENG"}), 0);
    EXPECT_TRUE(fs::is_directory(configFile()));
}

}  // namespace
