// Rock bolts on a display (run under xvfb-run): with the tunnel example's
// input folder loaded, 插入锚杆 opens 锚杆支护, and reading the example's
// bolt file draws its eight bolts in the view. The picture is kept as
// screenshots/bolts_tunnel.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/messages.h"
#include "platform/ui/ribbon.h"
#include "platform/wx/screen.h"
#include "screen_pixels.h"
#include "setup/anchor_bar.h"
#include "setup/dlg_anchor_bar_support.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "tunnel_example.h"
#include "view_command_ids.h"

namespace {

using morvane_test::ChangedPixels;

namespace img = plat::img;

class BoltsScreen : public morvane_test::ScreenSuite {};

TEST_F(BoltsScreen, InsertBoltsOpensTheDialogAndReadingTheFileDrawsTheBolts) {
    // Declared before the program so that it is destroyed after it: the settings file lies in the
    // sandbox and has to outlast the program.
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {}));
    screen_->ProcessEventsFor(1000);
    CFileObject* file = morvane_test::OpenTunnelExample();
    ASSERT_NE(file, nullptr);
    // The model must be fully drawn before the first capture. The test later counts changed
    // pixels, and a late redraw of the model would pass for bolts.
    CComFunction::ForceUpdate();
    screen_->ProcessEventsFor(1500);
    const img::Image before = screen_->Capture(*app.GetViewWindow());
    img::Save(before, testsupport::ScreenshotPath("bolts_tunnel_before"));

    app.GetMainFrame()->GetRibbon().FindByID(view_ids::ID_BUTTON_ANCHORBAR_OP)->UserClick();
    screen_->ProcessEventsFor(800);
    CDlgAnchorBarSupport* dialog = CTqApplication::getApp()->getUIManager()->GetAnchorBarDlg();
    // The lines below use the pointer, so a null one has to end the test here; an EXPECT would
    // carry on into it.
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(screen_->IsShownOnScreen(*dialog));
    EXPECT_EQ(dialog->GetWindowText(), "锚杆支护");

    dialog->ReadAnchorBarFile(morvane_test::kTunnelExample / "bolt.txt");
    // The bolts are checked in the data set and again in the dialog's list, as either could be
    // filled without the other.
    EXPECT_EQ(file->GetAnchorBarCol()->GetAnchorBars().size(), 8u);
    EXPECT_EQ(dialog->GetList().GetItemCount(), 8);
    // Thick enough to see: 0.0125 m bolts drawn 20 times as wide.
    dialog->SetDlgItemText(2032, "20");
    // The width is just text in a field until this command is handled. With 20 typed in, a bolt is
    // drawn 0.0125 x 20 = 0.25 m wide. The wait that follows gives the view time to repaint.
    dialog->SendMessage(plat::ui::WM_COMMAND, 1154, 0);
    screen_->ProcessEventsFor(1500);
    const img::Image after = screen_->Capture(*app.GetViewWindow());
    img::Save(after, testsupport::ScreenshotPath("bolts_tunnel"));
    // An empty capture would make the pixel comparison below meaningless.
    ASSERT_FALSE(after.empty());
    EXPECT_GT(ChangedPixels(before, after), 100) << "the bolts are drawn over the model";
    app.ExitInstance();
}

}  // namespace
