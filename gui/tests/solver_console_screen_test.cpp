// Solving from the program on a display (run under xvfb-run): the uniaxial
// example read from its input folder, computed with its console showing the
// solver's output to its end, its last step opened from the console, then
// played back step by step and three steps exported as a video that
// FFmpeg's reader decodes. Pictures: screenshots/solver_console_*.png.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "files/file_object.h"
#include "frame/command_manager.h"
#include "frame/compute_mode_command.h"
#include "frame/document.h"
#include "frame/load_commands.h"
#include "frame/solver_console_dlg.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "message_answering_driver.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "open_file_tips.h"
#include "output/dlg_displacement.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/button.h"
#include "platform/ui/messages.h"
#include "platform/video/avi_reader.h"
#include "platform/wx/screen.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_doc.h"
#include "tirn3d_view.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

// The screen's driver answering what a person would: the example's folder,
// "yes" to questions, "replace" for the open question, the video's settings
// and file.
class AnsweringDriver : public morvane_test::MessageAnsweringDriver {
public:
    // The test sets both paths before it sends any command, and the overrides below hand them out
    // whenever the program asks for a folder or a file.
    fs::path folder, video;

    // The base class is called for its record of the message, which the test reads through
    // Messages(). Its own answer is dropped in favour of the one chosen here.
    int ShowMessageBox(const ui::MessageBoxRequest& request) override {
        MessageAnsweringDriver::ShowMessageBox(request);
        // The low four bits of the type hold the button set and the higher ones the icon and
        // options. With the Win32 values a question of 0x24 masks to 4, which is MB_YESNO, and
        // gets "yes"; other button sets get OK.
        return (request.type & 0xF) == ui::MB_YESNO ? ui::IDYES : ui::IDOK;
    }
    std::optional<fs::path> BrowseForFolder(const ui::FolderRequest&) override { return folder; }
    std::optional<ui::FileDialogResult> ShowFileDialog(const ui::FileDialogRequest&) override {
        return ui::FileDialogResult{{video}, 1};
    }
    // The order of the tests decides who handles a dialog: the open question is ended at once, a
    // dialog without control 1329 goes to the base class, and what remains is filled in and
    // confirmed.
    void RunModal(ui::Dialog& dialog) override {
        if (dynamic_cast<COpenFileTips*>(&dialog)) return dialog.EndDialog(ui::IDOK);
        // The video settings are recognised by having control 1329, the same button that is
        // pressed last, once the fields are filled.
        if (dialog.GetDlgItem(1329) == nullptr) return MessageAnsweringDriver::RunModal(dialog);
        // The playback's video settings: steps 1 to 3, 320 x 240, 15 frames a step.
        Click(dialog, 1054);
        dialog.SetDlgItemText(1162, "1");
        dialog.SetDlgItemText(1160, "3");
        Click(dialog, 1539);
        dialog.SetDlgItemText(1335, "320");
        dialog.SetDlgItemText(137, "240");
        dialog.SetDlgItemText(1471, "15");
        Click(dialog, 1329);
    }
    // The cast is unchecked and the result is used at once, so the id must belong to a button that
    // exists in the dialog.
    static void Click(ui::Window& dialog, int id) { static_cast<ui::Button*>(dialog.GetDlgItem(id))->UserClick(); }
};

class SolverConsoleScreen : public morvane_test::ScreenSuite {};

TEST_F(SolverConsoleScreen, TheExampleIsSolvedInItsConsoleThenOpenedAndPlayedBack) {
    morvane_test::Sandbox sandbox("CHS");
    AnsweringDriver driver;
    // The folder's name contains a space, so the run also shows that such a path gets through to
    // the solver and back.
    driver.folder = sandbox.Root() / "uniaxial input";
    driver.video = sandbox.Root() / "steps.avi";
    // The program is pointed at a copy in the sandbox, not at the example in the project. Without
    // a recursive option, the copy takes the files directly in the folder and not the contents of
    // subfolders.
    fs::copy(fs::path(PROJECT_DIR) / "examples" / "uniaxial_compression_2d" / "input", driver.folder);
    // The solver beside the library, as installed.
    fs::create_symlink(fs::path(MORVANE_BIN_DIR) / "ParallelTIRN_64bit", sandbox.Root() / "bin" / "ParallelTIRN_64bit");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {}));
    screen_->ProcessEventsFor(1000);
    CTqDocument& document = app.GetDocument()->GetTqDocument();
    // The command asks for a folder, which the driver answers, so the input is loaded by the time
    // the call returns and the file count can be checked straight away.
    document.getCmdManager()->SendRunCommand(CLoadInputCommand::kType, 0, 0);
    ASSERT_EQ(document.GetFileCount(), 1);

    document.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
    CSolverConsoleDlg* console = CTqApplication::getApp()->getUIManager()->GetSolverConsole();
    // On failure the last message the program showed is printed as the likely reason. The check
    // for an empty list is needed because back() on one is undefined.
    ASSERT_NE(console, nullptr) << (driver.Messages().empty() ? "" : driver.Messages().back());
    EXPECT_TRUE(console->IsWindowVisible());
    // The pane's text is looked up anew on each call, so the same lambda serves for the text
    // during the run and after it.
    const auto tip = [&] { return app.GetMainFrame()->GetStatus().FindByID(CMainFrame::kTipPane)->GetText(); };
    EXPECT_EQ(tip(), "计算中…");
    // The loop ends when the solver stops or after three minutes, whichever is first. A timeout is
    // not reported here; it shows up as a wrong status text below. Events are processed in slices
    // of 200 ms so that the console keeps taking in output.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (console->GetRun()->IsRunning() && std::chrono::steady_clock::now() < deadline) screen_->ProcessEventsFor(200);
    // The run can stop before its last events are handled, so a little more time is given for the
    // final output and status to reach the window.
    screen_->ProcessEventsFor(300);
    EXPECT_EQ(console->GetDlgItemText(CSolverConsoleDlg::kStatusLabel), "计算完成");
    EXPECT_NE(console->GetDlgItemText(CSolverConsoleDlg::kOutputEdit).find("finished!!!"), std::string::npos);
    EXPECT_EQ(tip(), "计算完成");
    plat::img::Save(screen_->Capture(*console), testsupport::ScreenshotPath("solver_console_finished"));

    // Open results: the last step's result, drawn as a contour.
    static_cast<ui::Button*>(console->GetDlgItem(CSolverConsoleDlg::kOpenResultsButton))->UserClick();
    screen_->ProcessEventsFor(1500);
    // The count is still one, as after loading the input: the result has taken the place of the
    // input data set and was not added beside it.
    ASSERT_EQ(document.GetFileCount(), 1);
    EXPECT_NE(document.GetCurrentFile()->GetFileName().string().find("stress_strain"), std::string::npos)
        << document.GetCurrentFile()->GetFileName();
    plat::img::Save(screen_->Capture(*app.GetViewWindow()), testsupport::ScreenshotPath("solver_console_last_step"));

    // Play back: the run's steps, from the first to the next.
    const std::size_t before = driver.Messages().size();
    static_cast<ui::Button*>(console->GetDlgItem(CSolverConsoleDlg::kPlayBackButton))->UserClick();
    screen_->ProcessEventsFor(1500);
    CDlgDisplacement* playback = CTqApplication::getApp()->getUIManager()->GetDisplaceDlg();
    ASSERT_NE(playback, nullptr);
    EXPECT_TRUE(playback->IsWindowVisible());
    // Both sides are compared as paths, so the field must name the very folder the solver wrote
    // to.
    EXPECT_EQ(fs::path(playback->GetDlgItemText(1273)), console->GetRun()->DataFolder());
    // At least three steps are needed because the driver later exports steps 1 to 3. An empty
    // field converts to 0 and fails here too.
    EXPECT_GE(std::atoi(playback->GetDlgItemText(1139).c_str()), 3);
    EXPECT_EQ(playback->GetDlgItemText(1210), "1");
    static_cast<ui::Button*>(playback->GetDlgItem(1180))->UserClick();
    screen_->ProcessEventsFor(800);
    EXPECT_EQ(playback->GetDlgItemText(1210), "2");
    plat::img::Save(screen_->Capture(*playback), testsupport::ScreenshotPath("solver_console_playback"));

    ASSERT_EQ(driver.Messages().size(), before + 1) << driver.Messages().back();
    EXPECT_EQ(driver.Messages().back(), "加载计算结果将关闭当前打开的数据，是否继续？");
    // Counted again after the question, since the export that follows must bring up no message of
    // its own.
    const std::size_t messages = driver.Messages().size();
    // This press opens the settings dialog that RunModal fills in, and the file dialog that
    // returns the video's path.
    static_cast<ui::Button*>(playback->GetDlgItem(1256))->UserClick();
    screen_->ProcessEventsFor(500);
    EXPECT_EQ(driver.Messages().size(), messages) << driver.Messages().back();
    const plat::video::DecodedVideo video = plat::video::DecodeAvi(driver.video);
    EXPECT_EQ(video.error, "");
    // The expected total is 48: three steps of 16 frames each, one more than the 15 typed for a
    // step.
    EXPECT_EQ(video.frameCount, 3 * 16);
    playback->ShowWindow(ui::SW_HIDE);
    console->ShowWindow(ui::SW_HIDE);
}

}  // namespace
