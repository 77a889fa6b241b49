// The library of an installed copy (<prefix>/lib beside <prefix>/share/morvane):
// it reads the installation's data but writes everything for the user into
// the user's folders, never under the prefix; a build tree keeps its files.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/library_folder.h"
#include "frame/system_config.h"
#include "frame/tq_log_manager.h"
#include "markdefaults/kq_defualt_propty.h"
#include "platform/system/ini_file.h"
#include "platform/system/profile_store.h"
#include "services_sandbox.h"
#include "testsupport/scoped_environment.h"

namespace fs = std::filesystem;
using services_test::ReadFile;
using services_test::WriteFile;
using testsupport::ScopedEnvironment;

namespace {

// Builds an installed layout in the sandbox and keeps the user's folders in a separate tree beside
// the prefix, so a test can tell from a path alone whether something was read from the
// installation or written for the user.
class InstalledCopy : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(prefix_ / "lib");
        fs::create_directories(prefix_ / "bin");
        WriteFile(Shipped("config/SystemConfig.ini"), "[Morvane]\r\nLanguage=CHS\r\nColorBarWidth=100\r\n");
        WriteFile(Shipped("config/MarkDefualtpropty.xml"), "<shipped/>");
        // From here on the library believes it was loaded from prefix/lib. The shipped files are
        // written first, so whatever looks for them afterwards finds them.
        OverrideTqLibraryFolder(prefix_ / "lib");
        plat::sys::ProfileStore::OverrideInstanceFile({});
        // The configuration is one shared object. Dropping it makes the next GetInstance read the
        // files of this test, not values kept from an earlier one.
        CSystemConfig::ResetInstance();
    }
    void TearDown() override { CSystemConfig::ResetInstance(); }

    fs::path Shipped(const char* relative) const { return prefix_ / "share" / "morvane" / relative; }

    // Declared first because the paths below are initialised from its Root(); it is also destroyed
    // last, after the environment variables have gone back.
    services_test::Sandbox sandbox_;  // puts the library folder and the profile back
    const fs::path prefix_ = sandbox_.Root() / "prefix";
    const fs::path user_ = sandbox_.Root() / "user";
    // Members are constructed before SetUp runs, so both variables already name the user tree when
    // the first configuration is read.
    const ScopedEnvironment config_{"XDG_CONFIG_HOME", (user_ / "config").string()};
    const ScopedEnvironment data_{"XDG_DATA_HOME", (user_ / "data").string()};
};

TEST_F(InstalledCopy, FindsItsDataUnderShareAndItsProgramsInBin) {
    EXPECT_EQ(TqInstallationFolder(), prefix_ / "share" / "morvane");
    EXPECT_EQ(TqProgramFolder(), prefix_ / "bin");
    EXPECT_EQ(TqUserFile("task.txt"), user_ / "config" / "Morvane" / "task.txt");
    EXPECT_EQ(TqDefaultWorkspace(), user_ / "data" / "Morvane" / "workspace");
}

TEST_F(InstalledCopy, ConfigurationIsTheUsersCopyAndTheWorkFolderTheUsers) {
    CSystemConfig* config = CSystemConfig::GetInstance();
    const fs::path users = user_ / "config" / "Morvane" / "SystemConfig.ini";
    EXPECT_EQ(config->GetLanguage(), "CHS");
    EXPECT_EQ(config->GetColorBarWidth(), 100);
    config->SetLanguage("ENG");
    config->WriteSystemConfig();
    // No WriteSystemConfig follows, yet 80 is expected in the user's file: SetColorBarParam has to
    // store the width by itself.
    config->SetColorBarParam(80, 6);
    EXPECT_EQ(plat::sys::GetPrivateProfileString("Morvane", "Language", "", users), "ENG");
    EXPECT_EQ(plat::sys::GetPrivateProfileString("Morvane", "ColorBarWidth", "", users), "80");
    // The shipped file must stay the same byte for byte, with CHS and 100, although both values
    // were changed above.
    EXPECT_EQ(ReadFile(Shipped("config/SystemConfig.ini")), "[Morvane]\r\nLanguage=CHS\r\nColorBarWidth=100\r\n");

    const fs::path workspace = user_ / "data" / "Morvane" / "workspace";
    EXPECT_EQ(config->GetWorkPath(), workspace.string());
    EXPECT_TRUE(fs::is_directory(workspace / "input"));
    // The task file holds the workspace path twice, each time with a slash and CR LF behind it.
    const std::string line = workspace.string() + "/\r\n";
    EXPECT_EQ(ReadFile(user_ / "config" / "Morvane" / "task.txt"), line + line);
    EXPECT_EQ(plat::sys::ProfileStore::Instance().File(), user_ / "config" / "Morvane" / "profile.ini");

    // The user's values win on the next start.
    CSystemConfig::ResetInstance();
    EXPECT_EQ(CSystemConfig::GetInstance()->GetLanguage(), "ENG");
}

TEST_F(InstalledCopy, DefaultStylesAndTheLogAreTheUsers) {
    // Nothing else is asked of the styles before the file is read, so the shipped defaults must
    // have been copied by the time SettingFilePath returns.
    EXPECT_EQ(CKqDefualtPropty::SettingFilePath(), user_ / "config" / "Morvane" / "MarkDefualtpropty.xml");
    EXPECT_EQ(ReadFile(user_ / "config" / "Morvane" / "MarkDefualtpropty.xml"), "<shipped/>");
    CTqLogManager log;
    log.enableLog(true);
    log.newLog("TIRN3D");
    EXPECT_TRUE(log.write("opened"));
    EXPECT_TRUE(fs::is_regular_file(user_ / "config" / "Morvane" / "TIRN3D.log"));
    // The folder of the library is where a build tree keeps its log, so that is the place to check
    // for a stray one.
    EXPECT_FALSE(fs::exists(prefix_ / "lib" / "TIRN3D.log"));
}

// The picture tool's kind of process starts no log and makes no work folder,
// task file or profile.
TEST_F(InstalledCopy, AProcessThatKeepsNoStateWritesNothing) {
    // Set before the first GetInstance, since creating the configuration is what would otherwise
    // make the work folder and the task file.
    SetTqKeepsNoState(true);
    CSystemConfig* config = CSystemConfig::GetInstance();
    // The work path is still reported as usual; only the folder itself is not made.
    EXPECT_EQ(config->GetWorkPath(), (user_ / "data" / "Morvane" / "workspace").string());
    CTqLogManager log;
    log.enableLog(true);
    log.newLog("TIRN3D");
    EXPECT_FALSE(log.write("opened"));
    // The flag belongs to the whole process, so it is put back for the tests that follow.
    SetTqKeepsNoState(false);
    EXPECT_FALSE(fs::exists(user_ / "data"));
    EXPECT_FALSE(fs::exists(user_ / "config" / "Morvane" / "task.txt"));
    EXPECT_FALSE(fs::exists(user_ / "config" / "Morvane" / "profile.ini"));
    EXPECT_FALSE(fs::exists(user_ / "config" / "Morvane" / "TIRN3D.log"));
}

// A build tree (no share/morvane beside the library's folder) keeps its files
// beside itself, as its tests and its users expect.
TEST(BuildTree, KeepsItsFilesBesideItself) {
    services_test::Sandbox sandbox;
    EXPECT_EQ(TqInstallationFolder(), sandbox.Root());
    EXPECT_EQ(TqProgramFolder(), sandbox.Bin());
    EXPECT_EQ(TqUserFile("task.txt"), sandbox.Bin() / "task.txt");
    // Here the configuration file is used in place, with no copy for the user.
    EXPECT_EQ(TqUserConfigFile("config/SystemConfig.ini"), sandbox.ConfigFile());
    EXPECT_EQ(TqDefaultWorkspace(), sandbox.Root() / "workspace");
}

}  // namespace
