// The display dialogs on a display (run under xvfb-run): 剖切, 向量,
// 锚杆云图 and 位移缩放 open their dialogs from the ribbon over the brick
// example, and the rock-bolt dialog's format help shows the picture of the
// bolt file. The pictures are kept as screenshots/display_dialog_*.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "display/dialog_helper.h"
#include "display/dlg_anchor_contour.h"
#include "display/dlg_blanking.h"
#include "display/dlg_disp_scale.h"
#include "display/dlg_select_variables.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/ribbon.h"
#include "platform/wx/screen.h"
#include "setup/dlg_anchor_bar_support.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;
namespace ui = plat::ui;
using namespace view_ids;

const fs::path kData = TEST_DATA_DIR;

class DisplayDialogsScreen : public morvane_test::ScreenSuite {};

TEST_F(DisplayDialogsScreen, EachDialogOpensFromItsRibbonButton) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {kData / "brick.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    CTqUIManager* manager = CTqApplication::getApp()->getUIManager();
    struct Case {
        int button;
        const char* caption;
        const char* picture;
        std::function<ui::Dialog*()> dialog;
    };
    // Each dialog is fetched through a function, called after its button is pressed. A pointer
    // stored in this table would be read too early, before the button has had a chance to create
    // the dialog.
    const Case cases[] = {
        {ID_BTN_BLANKING, "剖面", "blanking", [manager] { return manager->GetBlankDlg(); }},
        {ID_BUTTON_INSERT_VECTOR, "插入向量", "vector", [manager] { return manager->GetInsertVectorDlg(); }},
        {ID_BTN_ANCHOR_DISPLACEMENT, "锚杆云图", "bolt_contour", [manager] { return manager->GetAnchorContourDlg(); }},
        {ID_BTN_DISPLACEMENT_SCALE, "位移缩放", "displacement_scale", [manager] { return manager->GetDispScaleDlg(); }},
    };
    for (const Case& c : cases) {
        app.GetMainFrame()->GetRibbon().FindByID(c.button)->UserClick();
        screen_->ProcessEventsFor(800);
        ui::Dialog* dialog = c.dialog();
        // A null dialog ends the whole test, as the next lines use it; the other checks let the
        // remaining cases run.
        ASSERT_NE(dialog, nullptr) << c.picture;
        EXPECT_TRUE(screen_->IsShownOnScreen(*dialog)) << c.picture;
        EXPECT_EQ(dialog->GetWindowText(), c.caption);
        const img::Image shot = screen_->Capture(*dialog);
        img::Save(shot, testsupport::ScreenshotPath(std::string("display_dialog_") + c.picture));
        EXPECT_FALSE(shot.empty()) << c.picture;
        // Hidden before the next case, so that dialogs do not pile up and cover the one captured
        // next.
        dialog->ShowWindow(ui::SW_HIDE);
        screen_->ProcessEventsFor(200);
    }
    app.ExitInstance();
}

// Ends the help dialog once it is on the screen, keeping its picture.
class HelpWatcher : public ui::Window {
public:
    explicit HelpWatcher(plat::wx::Screen& screen) : screen_(screen) {}
    img::Image shot;
    bool seen = false;

protected:
    // Runs inside the help dialog's own modal loop, the one place where the test can act while the
    // dialog is open. Each tick looks for the dialog afresh and gives up quietly until it is on
    // the screen.
    void OnTimer(unsigned) override {
        CDialogHelper* help = nullptr;
        for (ui::Window* window : ui::Desktop::Get().TopLevelWindows()) {
            if (auto* found = dynamic_cast<CDialogHelper*>(window)) help = found;
        }
        if (help == nullptr || !screen_.IsShownOnScreen(*help)) return;
        // Counts just the ticks that find the dialog shown. The first three return here and the
        // fourth takes the picture, so at 250 ms a tick about 750 ms pass after the first
        // sighting.
        if (++ticks_ < 4) return;  // a few paints first
        seen = true;
        shot = screen_.Capture(*help);
        // Stops the timer before ending the dialog, so no further tick can overwrite the picture.
        KillTimer(1);
        help->EndDialog(ui::IDOK);
    }

private:
    plat::wx::Screen& screen_;
    int ticks_ = 0;
};

TEST_F(DisplayDialogsScreen, TheBoltFormatHelpShowsThePictureOfTheBoltFile) {
    morvane_test::Sandbox sandbox("CHS");
    // The help picture is put under the sandbox root before the program starts, so the dialog
    // finds it there.
    fs::create_directories(sandbox.Root() / "config" / "help");
    fs::copy_file(fs::path(PROJECT_DIR) / "config" / "help" / "AnchorHelp.bmp",
                  sandbox.Root() / "config" / "help" / "AnchorHelp.bmp");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {kData / "brick.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    app.GetMainFrame()->GetRibbon().FindByID(ID_BUTTON_ANCHORBAR_OP)->UserClick();
    screen_->ProcessEventsFor(800);
    CDlgAnchorBarSupport* bolts = CTqApplication::getApp()->getUIManager()->GetAnchorBarDlg();
    ASSERT_NE(bolts, nullptr);

    HelpWatcher watcher(*screen_);
    // A window of one pixel, made without the visible style, whose purpose is to own the timer. It
    // must exist before SetTimer.
    ASSERT_TRUE(watcher.Create(app.GetMainFrame(), 0x7FFF, {0, 0, 1, 1}, ui::WS_CHILD, ""));
    watcher.SetTimer(1, 250);
    bolts->SendMessage(ui::WM_COMMAND, 32934, 0);  // 帮助 / 锚杆输入格式: modal until the watcher ends it
    // Reached once the modal help has closed. If the watcher did not see it, there is no picture
    // to examine.
    ASSERT_TRUE(watcher.seen);
    img::Save(watcher.shot, testsupport::ScreenshotPath("display_dialog_bolt_format_help"));
    // The picture's blue headings are on the screen.
    int blue = 0;
    // Looks at red and blue and leaves green aside. (40, 80, 200) counts, as 200 is above both 120
    // and 40 + 60 = 100. White fails, as 255 is not above 315, and so does a dark blue of 100.
    for (std::size_t p = 0; p + 3 < watcher.shot.rgba.size(); p += 4) {
        const int r = watcher.shot.rgba[p], b = watcher.shot.rgba[p + 2];
        if (b > 120 && b > r + 60) ++blue;
    }
    EXPECT_GT(blue, 200);
    // The watcher is a child of the main frame but lives on the test's stack, so its window goes
    // before the program ends.
    watcher.DestroyWindow();
    app.ExitInstance();
}

}  // namespace
