// The work-folder set-up through its dialog (command 219) and the settings
// window's other-settings page: folders, the remembered folder, task.txt
// and the workflow tree's work-folder item.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "excavation_fixture.h"
#include "frame/command_manager.h"
#include "frame/main_menu_tree_ctrl.h"
#include "frame/system_config.h"
#include "platform/system/profile_store.h"
#include "platform/ui/messages.h"
#include "setup/dlg_work_space_setting.h"

namespace {

using namespace plat::ui;
using setup_test::Click;
using setup_test::Type;

constexpr int kFolderBox = 2005;
constexpr int kBrowse = 2018;

// Reads the stored value itself and not CSystemConfig, so the tests can tell the remembered folder
// from the one in force.
std::string Remembered() { return plat::sys::ProfileStore::Instance().GetString("SystemValue", "WorkSpaceFolder"); }

class WorkFolderSetUp : public setup_test::WorkflowDocument {
protected:
    // Runs command 219 (1): the dialog with the typed text, then "设置".
    int SetThrough219(const std::string& typed) {
        // The result stays -1 when no dialog ran, which neither a refusal (0) nor an acceptance
        // (1) can be mistaken for.
        int ended = -1;
        driver.QueueModal([&](Dialog& d) {
            Type(d, kFolderBox, typed);
            d.SendMessage(WM_COMMAND, IDOK, 0);
            // Asked right after OK inside the script, since a refused dialog is still open at that
            // point.
            ended = d.IsEnded() ? 1 : 0;
        });
        document->getCmdManager()->SendRunCommand(219, 1, 0);
        return ended;
    }
    std::string Task() const { return setup_test::ReadBytes(sandbox.Bin() / "task.txt"); }
};

TEST_F(WorkFolderSetUp, SetUpCasesThroughTheDialog) {
    // An ordinary file stands where a folder would be needed, so creating "sub" below it fails
    // even after Yes.
    const std::filesystem::path blocker = sandbox.Root() / "blocker";
    setup_test::WriteBytes(blocker, "x");
    const std::string fresh = (sandbox.Root() / "case1").string();
    struct Case {
        const char* name;
        std::string typed;
        int answer;          // to the creation question, when asked
        bool accepted;
        std::string message; // the first message shown
    };
    // The order matters. The accepted case comes last because the refused ones expect the folder
    // from before the loop. The No case must not create the folder, or the last case would find it
    // there and ask no question.
    const std::vector<Case> cases{
        {"blank", (sandbox.Root() / "my work").string(), IDYES, false,
         "选择的目录中包含空格，请重新设置不包含空格的工作目录"},
        {"empty", "   ", IDYES, false, "请先选择工作目录。"},
        {"missing, No", fresh, IDNO, false, "选中的文件夹路径不存在，是否创建该工作目录?"},
        {"under a file", (blocker / "sub").string(), IDYES, false, "选中的文件夹路径不存在，是否创建该工作目录?"},
        {"trimmed, missing, Yes", "  " + fresh + "\t", IDYES, true, "选中的文件夹路径不存在，是否创建该工作目录?"},
    };
    const std::string before = WorkFolder().string();
    const std::string treeBefore = TreeWorkPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.ClearMessageBoxes();
        driver.QueueMessageBoxAnswer(c.answer);
        EXPECT_EQ(SetThrough219(c.typed), c.accepted ? 1 : 0);
        ASSERT_FALSE(driver.MessageBoxes().empty());
        // Only the first message is compared, because a case may show another one after the
        // question.
        EXPECT_EQ(driver.MessageBoxes()[0].text, c.message);
        const std::string expected = c.accepted ? fresh : before;
        EXPECT_EQ(CSystemConfig::GetInstance()->GetWorkPath(), expected);
        EXPECT_EQ(Remembered(), expected);
        EXPECT_EQ(TreeWorkPath(), c.accepted ? fresh : treeBefore);
    }
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(fresh) / "input"));
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(fresh) / "data"));
    // The last case was typed with blanks before and a tab after; the file holds the trimmed path.
    EXPECT_EQ(Task(), fresh + "/\r\n" + fresh + "/\r\n");
    EXPECT_FALSE(std::filesystem::exists(sandbox.Root() / "my work"));
    // The all-blank entry must not be trimmed to nothing and then joined with "/input", which
    // would create a folder at the root.
    EXPECT_FALSE(std::filesystem::exists("/input"));
}

TEST_F(WorkFolderSetUp, ABrowsedFolderIsRememberedOnlyWhenSetUp) {
    const std::filesystem::path chosen = sandbox.Root() / "picked";
    std::filesystem::create_directories(chosen);
    const std::string before = Remembered();
    driver.QueueFolder(chosen);
    // The script browses but does not press OK, so the chosen path reaches the box and must go no
    // further.
    driver.QueueModal([&](Dialog& d) {
        Click(d, kBrowse);
        EXPECT_EQ(d.GetDlgItemText(kFolderBox), chosen.string());
    });
    document->getCmdManager()->SendRunCommand(219, 1, 0);
    ASSERT_EQ(driver.FolderDialogs().size(), 1u);
    EXPECT_EQ(driver.FolderDialogs()[0].title, "文件浏览对话框");
    EXPECT_EQ(Remembered(), before);
    EXPECT_EQ(CSystemConfig::GetInstance()->GetWorkPath(), before);
}

// A work folder whose name starts with "-" reaches the desktop's opener as an
// absolute path, which no opener can take for an option.
TEST_F(WorkFolderSetUp, TheOpenerGetsTheFolderAsAnAbsolutePath) {
    const std::filesystem::path bin = sandbox.Bin() / "opener";
    std::filesystem::create_directories(bin);
    const std::filesystem::path received = bin / "received.txt";
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << received.string() << ".part\nmv "
                                    << received.string() << ".part " << received.string() << "\n";
    chmod((bin / "xdg-open").c_str(), 0755);
    // PATH is copied into a string because setenv may invalidate the pointer getenv returned. The
    // test folder goes in front, so this xdg-open is found first.
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    CSystemConfig::GetInstance()->SetWorkPath("-ws");
    OpenWorkFolder();
    setenv("PATH", path.c_str(), 1);
    // The opener runs as a process of its own, so the test polls for its file, for at most 1000
    // waits of 10 ms, about 10 seconds.
    for (int waited = 0; waited < 1000 && !std::filesystem::exists(received); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // One line means one argument, and the relative "-ws" has become a path that starts at the
    // root.
    EXPECT_EQ(setup_test::ReadBytes(received), (std::filesystem::current_path() / "-ws").string() + "\n");
}

}  // namespace
