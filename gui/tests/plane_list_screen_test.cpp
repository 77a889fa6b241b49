// The plane list of the structural-element dialog on a display (run under
// xvfb-run): "结构单元" on the Object tab opens the dialog over a brick, two
// typed planes get their rows, and a click on the first row's bulb takes
// that plane out of the view. The dialog with its list and the view are kept
// as screenshots/plane_list_dialog.png and screenshots/plane_list_hidden.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/file_object.h"
#include "foundation/box3.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "mesh/element_table.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/button.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/styles.h"
#include "platform/ui/user_input.h"
#include "platform/wx/screen.h"
#include "shapes/dlg_jg_element.h"
#include "shapes/plane_param.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;
namespace user = plat::ui::user;

using PlaneListScreen = morvane_test::ScreenSuite;

TEST_F(PlaneListScreen, ABulbClickInThePlaneListHidesThePlane) {
    morvane_test::Sandbox sandbox{"CHS"};
    CTIRN3DApp app{CDisplaySettingsFile(sandbox.SettingsFile())};
    ASSERT_TRUE(StartMorvane(app, {fs::path(TEST_DATA_DIR) / "brick.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    app.GetMainFrame()->GetRibbon().FindByID(view_ids::ID_BUTTON_JG_ELEMENT)->UserClick();
    screen_->ProcessEventsFor(300);
    CDlgJGElement* dialog = CTqApplication::getApp()->getUIManager()->GetJGElementDlg();
    ASSERT_NE(dialog, nullptr);
    CFileObject* file = CTqApplication::getApp()->getActiveDocument()->GetCurrentFile();
    ASSERT_NE(file, nullptr);
    const Box3 box = file->GetElementTable()->GetBox();
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    box.GetBoxValue(x0, x1, 0);
    box.GetBoxValue(y0, y1, 1);
    box.GetBoxValue(z0, z1, 2);
    // A wall across the middle of the brick, then one across its first third.
    for (const double x : {(x0 + x1) / 2, x0 + (x1 - x0) / 3}) {
        const double corners[4][3] = {{x, y0, z0}, {x, y1, z0}, {x, y1, z1}, {x, y0, z1}};
        for (int row = 0; row < 4; ++row) {
            for (int axis = 0; axis < 3; ++axis) {
                dialog->SetDlgItemText(CDlgJGElement::kFirstCornerEdit + 3 * row + axis,
                                       std::to_string(corners[row][axis]));
            }
        }
        static_cast<plat::ui::Button*>(dialog->GetDlgItem(1))->UserClick();
        screen_->ProcessEventsFor(300);
    }
    CJGElementListCtrl& list = dialog->GetPlaneList();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 1), "Plane1");

    plat::ui::Rect cell;
    list.GetSubItemRect(0, 0, plat::ui::LVIR_BOUNDS, &cell);
    user::Click(list, plat::ui::Point{cell.left + 8, (cell.top + cell.bottom) / 2});
    screen_->ProcessEventsFor(500);
    const PlaneParam& first = *file->GetJGElementPlaneParam()->front();
    EXPECT_FALSE(first.m_bShow);
    img::Save(screen_->Capture(*dialog), testsupport::ScreenshotPath("plane_list_dialog"));
    img::Save(screen_->Capture(*app.GetViewWindow()), testsupport::ScreenshotPath("plane_list_hidden"));
    app.ExitInstance();
}

}  // namespace
