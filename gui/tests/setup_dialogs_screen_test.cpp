// The excavation dialog and the settings window on a display (run under
// xvfb-run): "开挖问题" in the workflow tree opens "开挖过程模拟", "设置"
// opens the settings window with both tabs. The pictures are kept as
// screenshots/excavation_dialog.png, system_settings_display.png and
// system_settings_other.png.
#include <gtest/gtest.h>

#include <array>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/main_menu_param_dock_pane.h"
#include "frame/main_menu_tree_ctrl.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/user_input.h"
#include "platform/wx/screen.h"
#include "setup/dlg_load_ctrol2.h"
#include "setup/dlg_system_setting.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"

namespace {

namespace img = plat::img;

using SetupDialogsScreen = morvane_test::ScreenSuite;

// The gtest assertion in here needs a void return type, and a failing one leaves just this
// function. The calling test then goes on, and fails later when the window it waits for does not
// appear.
void DoubleClickItem(CMainMenuTreeCtrl& tree, int data) {
    const plat::ui::TreeItem item = tree.FindItemByData(data);
    ASSERT_NE(item, nullptr);
    // The item is scrolled into view before its rectangle is read, because the double click goes
    // to a position in the tree's window and not to the item itself.
    tree.EnsureVisible(item);
    plat::ui::Rect rect;
    tree.GetItemRect(item, &rect, true);
    // The click lands just inside the item's top left corner: a rectangle starting at (40, 100) is
    // clicked at (42, 102).
    plat::ui::user::DoubleClick(tree, {rect.left + 2, rect.top + 2});
}

TEST_F(SetupDialogsScreen, TheExcavationItemOpensTheExcavationDialog) {
    morvane_test::Sandbox sandbox("CHS");
    // The sandbox is declared before the app, so it is destroyed after it and the settings file's
    // place outlasts the program that uses it.
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {}));
    CTqDocument* document = CTqApplication::getApp()->getActiveDocument();
    ASSERT_NE(document, nullptr);
    // The document is given a data set by name before the tree item is used, so the excavation
    // command has a current document with an entry in its list.
    document->AppendFileObjToList(document->BuildFile("tunnel.dat"));
    screen_->ProcessEventsFor(500);

    // The item's command runs once the double click is over: the dialog
    // shows when the events are processed.
    DoubleClickItem(*app.GetMainFrame()->GetWorkflowPane()->GetTreeCtrl(), CMainMenuTreeCtrl::kExcavationItem);
    bool seen = false;
    // The check is queued before the wait below starts, because the dialog holds control until it
    // is ended and the test's own lines could not reach it meanwhile. A failed ASSERT in the
    // lambda leaves only the lambda: "seen" stays false and the wait runs out.
    screen_->CallSoon([&] {
        // The dialog is expected to be the last of the top level windows. The cast gives null for
        // a window of another type, so a wrong window fails the assertion instead of being used.
        auto* dialog = dynamic_cast<CDlgLoadCtrol2*>(plat::ui::Desktop::Get().TopLevelWindows().back());
        ASSERT_NE(dialog, nullptr);
        screen_->ProcessEventsFor(500);
        EXPECT_EQ(screen_->ShownText(*dialog), "开挖过程模拟");
        const img::Image shot = screen_->Capture(*dialog);
        EXPECT_FALSE(shot.empty());
        img::Save(shot, testsupport::ScreenshotPath("excavation_dialog"));
        seen = true;
        // Ending the dialog from inside the callback lets its modal loop return. Without this the
        // dialog would stay open after the checks.
        dialog->EndDialog(plat::ui::IDCANCEL);
    });
    EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return seen; }, 5000));
    app.ExitInstance();
}

TEST_F(SetupDialogsScreen, TheSettingsItemOpensTheSettingsWindowWithBothTabs) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {}));
    screen_->ProcessEventsFor(500);
    constexpr int kSettingsItem = 228;
    DoubleClickItem(*app.GetMainFrame()->GetWorkflowPane()->GetTreeCtrl(), kSettingsItem);
    screen_->ProcessEventsFor(800);
    // This window is fetched from the UI manager in plain sequence, with no queued callback: it
    // does not hold control as the excavation dialog does.
    CDlgSystemSetting* window = CTqApplication::getApp()->getUIManager()->GetSystemSettingDlg();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(screen_->IsShownOnScreen(*window));
    EXPECT_TRUE(screen_->IsShownOnScreen(window->GetShowPage()));
    img::Save(screen_->Capture(*window), testsupport::ScreenshotPath("system_settings_display"));
    // The page's face is white, apart from the grey of the window around it.
    const img::Image page = screen_->Capture(window->GetShowPage());
    ASSERT_FALSE(page.empty());
    // The pixel read is two in from the right and bottom edges: a page of 400 by 300 is read at
    // (398, 298). The check for an empty picture has to come first, as there would be no pixel to
    // read.
    const std::uint8_t* corner = page.Pixel(page.width - 2, page.height - 2);
    // The channels are compared as ints so that a failure prints numbers and not characters. Alpha
    // is left out.
    EXPECT_EQ((std::array<int, 3>{corner[0], corner[1], corner[2]}), (std::array<int, 3>{255, 255, 255}));

    // Tabs count from 0, so 1 is the second one. Both pages are checked afterwards, since a switch
    // must hide the old page as well as show the new one.
    window->GetTab().UserSelect(1);
    screen_->ProcessEventsFor(500);
    EXPECT_TRUE(screen_->IsShownOnScreen(window->GetOtherPage()));
    EXPECT_FALSE(screen_->IsShownOnScreen(window->GetShowPage()));
    const img::Image other = screen_->Capture(*window);
    EXPECT_FALSE(other.empty());
    img::Save(other, testsupport::ScreenshotPath("system_settings_other"));
    app.ExitInstance();
}

}  // namespace
