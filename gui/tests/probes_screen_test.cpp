// Probes on a display (run under xvfb-run): 变量输出 opens 输出变量 over the
// open brick; a probe line typed across the brick and a probe point are
// drawn in the view and listed with their bulbs. The pictures are kept as
// screenshots/probes_dialog.png and screenshots/probes_view.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "mesh/element_table.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "output/dlg_output_bl.h"
#include "platform/imaging/image_file.h"
#include "platform/system/numbers.h"
#include "platform/ui/button.h"
#include "platform/ui/messages.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/tab_ctrl.h"
#include "platform/wx/screen.h"
#include "screen_pixels.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

using morvane_test::ChangedPixels;

namespace fs = std::filesystem;
namespace img = plat::img;

const fs::path kData = TEST_DATA_DIR;

std::string Text(double value) { return plat::sys::Format("%g", value); }

class ProbesScreen : public morvane_test::ScreenSuite {};

TEST_F(ProbesScreen, VariableOutputOpensTheProbeDialogAndProbesAreDrawn) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {kData / "brick.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    const img::Image before = screen_->Capture(*app.GetViewWindow());

    app.GetMainFrame()->GetRibbon().FindByID(view_ids::IDD_DIALOG_OUT_PUT_BL)->UserClick();
    screen_->ProcessEventsFor(800);
    CDlgOutPutBL* dialog = CTqApplication::getApp()->getUIManager()->GetOutPutBLDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(screen_->IsShownOnScreen(*dialog));
    EXPECT_EQ(dialog->GetWindowText(), "输出变量");

    // A line from corner to corner of the brick, typed into the line page.
    const CTqDocument* document = CTqApplication::getApp()->getActiveDocument();
    const Box3 box = document->GetCurrentFile()->GetElementTable()->GetBox();
    CDlgOutPutBLDFLine& page = dialog->GetLinePage();
    const int edits[] = {1207, 1208, 1209, 1210, 1211, 1212};
    const double ends[] = {box.m_min.x, box.m_min.y, box.m_max.z, box.m_max.x, box.m_max.y, box.m_max.z};
    for (int i = 0; i < 6; ++i) page.SetDlgItemText(edits[i], Text(ends[i]));
    static_cast<plat::ui::Button*>(page.GetDlgItem(1216))->UserClick();
    ASSERT_EQ(page.GetLines().size(), 1u);
    EXPECT_EQ(page.GetList().GetItemText(0, 1), "直线1");
    screen_->ProcessEventsFor(800);
    const img::Image dialogShot = screen_->Capture(*dialog);
    img::Save(dialogShot, testsupport::ScreenshotPath("probes_dialog"));
    EXPECT_FALSE(dialogShot.empty());

    // The point page lists a point at the brick's top corner.
    static_cast<plat::ui::TabCtrl*>(dialog->GetDlgItem(1225))->UserSelect(1);
    dialog->GetPointPage().AddPoint({box.m_max.x, box.m_max.y, box.m_max.z});
    EXPECT_EQ(dialog->GetPointPage().GetList().GetItemCount(), 1);

    // Division points shown too, as "显示" does.
    COutPutBLLineListCtrl::SetLineShow(page.GetLines()[0]->key, true, true);
    // Out of the way of the view's picture.
    dialog->ShowWindow(plat::ui::SW_HIDE);
    CComFunction::ForceUpdate();
    screen_->ProcessEventsFor(1000);
    const img::Image after = screen_->Capture(*app.GetViewWindow());
    img::Save(after, testsupport::ScreenshotPath("probes_view"));
    EXPECT_GT(ChangedPixels(before, after), 20) << "the probe line shows over the brick";
}

}  // namespace
