#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "language_setter.h"
#include "platform/system/ini_file.h"
#include "platform/system/process.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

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
    // The program started through the shell by `command` in `folder`, so it
    // sees the path exactly as typed.
    std::optional<int> runTyped(const std::string& command, const fs::path& folder) const
    {
        return plat::sys::RunAndWait("/bin/sh", {"-c", command}, {folder});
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

TEST_F(Installation, FindsItsConfigurationWhateverPathItWasStartedBy)
{
    fs::create_directories(root_ / "config");
    EXPECT_EQ(runTyped("./Provis ENG", root_ / "bin"), 0);
    EXPECT_EQ(language(), "ENG");
    EXPECT_EQ(runTyped("bin/Provis CHS", root_), 0);
    EXPECT_EQ(language(), "CHS");
    EXPECT_EQ(runTyped("../bin/Provis ENG", root_ / "config"), 0);
    EXPECT_EQ(language(), "ENG");
    // Through a link elsewhere: the executable's own folder counts.
    fs::create_directories(root_ / "elsewhere" / "bin");
    fs::create_symlink(program(), root_ / "elsewhere" / "bin" / "Provis");
    EXPECT_EQ(runTyped("bin/Provis CHS", root_ / "elsewhere"), 0);
    EXPECT_EQ(language(), "CHS");
    EXPECT_FALSE(fs::exists(root_ / "elsewhere" / "config"));
}

// No argument or an option is not a language: the configuration stays as it
// was (an earlier build deleted the key, or wrote "--help" as the language).
TEST_F(Installation, WithoutALanguageCodeChangesNothing)
{
    fs::create_directories(root_ / "config");
    ASSERT_TRUE(plat::sys::WritePrivateProfileString("Morvane", "Language", "ENG", configFile()));
    ASSERT_TRUE(plat::sys::WritePrivateProfileString("Morvane", "FontName", "Arial", configFile()));
    const std::string before = testsupport::ReadBytes(configFile());

    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {{{}, 2},           {{"--help"}, 0}, {{"-h"}, 0},        {{"-x", "ENG"}, 2},
                 {{"--language=CHS"}, 2}, {{"--version"}, 0}, {{"--user"}, 2}, {{"ENG", "--bogus"}, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), c.status) << (c.arguments.empty() ? "(none)" : c.arguments[0]);
        EXPECT_EQ(testsupport::ReadBytes(configFile()), before);
    }
    EXPECT_EQ(language(), "ENG");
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

// An installed copy: bin/ beside share/morvane/. The installer's run writes
// the installation's default; a user's run with --user writes that user's
// own copy, made from the installation's, and leaves the installation alone.
TEST_F(Installation, UserOptionWritesTheUsersCopyOfAnInstalledConfiguration)
{
    const fs::path shipped = root_ / "share" / "morvane" / "config" / "SystemConfig.ini";
    fs::create_directories(shipped.parent_path());
    ASSERT_TRUE(plat::sys::WritePrivateProfileString("Morvane", "FontName", "Arial", shipped));
    const testsupport::ScopedEnvironment config("XDG_CONFIG_HOME", (root_ / "user").string());
    const fs::path users = root_ / "user" / "Morvane" / "SystemConfig.ini";

    EXPECT_EQ(run({"CHS"}), 0);
    EXPECT_EQ(plat::sys::GetPrivateProfileString("Morvane", "Language", "", shipped), "CHS");
    EXPECT_FALSE(fs::exists(configFile()));
    EXPECT_FALSE(fs::exists(users));

    EXPECT_EQ(run({"--user", "ENG"}), 0);
    EXPECT_EQ(plat::sys::GetPrivateProfileString("Morvane", "Language", "", users), "ENG");
    EXPECT_EQ(plat::sys::GetPrivateProfileString("Morvane", "FontName", "", users), "Arial");
    EXPECT_EQ(plat::sys::GetPrivateProfileString("Morvane", "Language", "", shipped), "CHS");

    // The user's later choice changes the user's copy, not the installation.
    EXPECT_EQ(run({"CHS", "--user"}), 0);
    EXPECT_EQ(plat::sys::GetPrivateProfileString("Morvane", "Language", "", users), "CHS");
    EXPECT_EQ(plat::sys::GetPrivateProfileString("Morvane", "FontName", "", users), "Arial");
}

// In a build tree the user's configuration is the tree's own.
TEST_F(Installation, UserOptionInABuildTreeWritesItsConfiguration)
{
    fs::create_directories(root_ / "config");
    const testsupport::ScopedEnvironment config("XDG_CONFIG_HOME", (root_ / "user").string());
    EXPECT_EQ(run({"--user", "ENG"}), 0);
    EXPECT_EQ(language(), "ENG");
    EXPECT_FALSE(fs::exists(root_ / "user"));
}

}  // namespace
