// Picking in the view on a display (run under xvfb-run): "边界设置" shows
// the boundary dialog, its "选择面" hands the view to the face picker, and a
// click and a drag on the 3D model give the dialog faces, drawn half
// transparent yellow (screenshots/picking_faces.png); "添加值" and a click on
// a plate add a contour level there (screenshots/colour_level.png).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "files/file_object.h"
#include "display/contour_data.h"
#include "frame/contour_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "operators/select_cell_node_by_boudary_face.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/kit.h"
#include "platform/ui/button.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/user_input.h"
#include "platform/wx/screen.h"
#include "setup/dlg_boundary_settings.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;

using PickingScreen = morvane_test::ScreenSuite;

int YellowPixels(const img::Image& shot) {
    int count = 0;
    for (std::size_t at = 0; at + 3 < shot.rgba.size(); at += 4) {
        if (shot.rgba[at] > 180 && shot.rgba[at + 1] > 180 && shot.rgba[at + 2] < 110) ++count;
    }
    return count;
}

TEST_F(PickingScreen, FacesPickedWithTheBoundaryDialogShowYellow) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {fs::path(TEST_DATA_DIR) / "brick.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    plat::ui::Window& viewWindow = *app.GetViewWindow();
    const img::Image before = screen_->Capture(viewWindow);

    app.GetMainFrame()->GetRibbon().FindByID(view_ids::ID_BUTTON_Boundary_Setting)->UserClick();
    screen_->ProcessEventsFor(500);
    CDlgBoundarySettings* dialog = CTqApplication::getApp()->getUIManager()->GetBoundarySettingsDlg();
    ASSERT_NE(dialog, nullptr);
    static_cast<plat::ui::Button*>(dialog->GetDlgItem(CDlgBoundarySettings::kSelectFacesId))->UserClick();
    screen_->ProcessEventsFor(300);
    EXPECT_TRUE(dialog->IsWindowVisible()) << "the dialog stays while the user picks";
    HTqBaseView* view = CTqApplication::getApp()->getActiveDocument()->getModelView()->getTqBaseView();
    auto* picker = dynamic_cast<HIOpSelectCellNodeByBoudaryFace*>(view->GetTqOperator());
    ASSERT_NE(picker, nullptr);

    // A click in the middle of the model (one cube), then a drag round the whole view.
    const plat::ui::Rect client = viewWindow.GetClientRect();
    const int w = client.right - client.left, h = client.bottom - client.top;
    plat::ui::user::Click(viewWindow, {w / 2, h / 2});
    screen_->ProcessEventsFor(300);
    EXPECT_EQ(picker->GetSelectedFaces().size(), 1u);
    // The fitted model touches the window's edges: the drag starts and ends
    // a little beyond them, as the held button lets it.
    plat::ui::user::MouseDown(viewWindow, {-20, -20});
    plat::ui::user::MouseMove(viewWindow, {w / 2, h / 2});
    plat::ui::user::MouseMove(viewWindow, {w + 20, h + 20});
    plat::ui::user::MouseUp(viewWindow, {w + 20, h + 20});
    screen_->ProcessEventsFor(800);
    ASSERT_EQ(picker->GetSelectedFaces().size(), 1u);
    EXPECT_EQ(picker->GetSelectedFaces().begin()->second.size(), 6u);
    EXPECT_EQ(dialog->PickedFaceCount(), 1u);

    const img::Image picked = screen_->Capture(viewWindow);
    img::Save(picked, testsupport::ScreenshotPath("picking_faces"));
    EXPECT_GT(YellowPixels(picked), YellowPixels(before) + 200);

    // A middle click brings the dialog back.
    plat::ui::user::MouseDown(viewWindow, {w / 2, h / 2}, plat::ui::VK_MBUTTON);
    plat::ui::user::MouseUp(viewWindow, {w / 2, h / 2}, plat::ui::VK_MBUTTON);
    screen_->ProcessEventsFor(300);
    EXPECT_TRUE(dialog->IsWindowVisible());
    app.ExitInstance();
}

TEST_F(PickingScreen, ValueAddedPutsALevelWhereTheModelIsClicked) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {fs::path(TEST_DATA_DIR) / "plate.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    plat::ui::Window& viewWindow = *app.GetViewWindow();
    CTqDocument* document = CTqApplication::getApp()->getActiveDocument();
    ASSERT_EQ(document->GetTirnContour().GetContourDataCol()->GetCurrentContourDataName(), "Disp-x");  // 0.1 x + 0.3 y

    app.GetMainFrame()->GetRibbon().FindByID(view_ids::ID_BUTTON_ADD_COLOR_LEVEL)->UserClick();
    screen_->ProcessEventsFor(300);
    HTqBaseView* view = document->getModelView()->getTqBaseView();
    ASSERT_NE(view->GetTqOperator(), nullptr);
    EXPECT_STREQ(view->GetTqOperator()->GetName(), "HIOpAddColorLevel");

    plat::scene::Point pixel;
    plat::scene::Open_Segment_By_Key(view->GetSceneKey());
    plat::scene::Compute_Coordinates(".", "world", {1.25f, 0.5f, 0}, "local pixels", pixel);
    plat::scene::Close_Segment();
    plat::ui::user::Click(viewWindow, {static_cast<int>(pixel.x), static_cast<int>(pixel.y)});
    screen_->ProcessEventsFor(800);
    img::Save(screen_->Capture(viewWindow), testsupport::ScreenshotPath("colour_level"));

    bool added = false;
    for (const std::string& level : document->GetTirnContour().GetContourDataCol()->GetContourData("Disp-x")->GetValueList()) {
        const double value = std::stod(level);
        added = added || (std::fabs(value - 0.275) < 0.01 && std::fabs(value - 0.25) > 1e-6 && std::fabs(value - 0.3) > 1e-6);
    }
    EXPECT_TRUE(added);
    app.ExitInstance();
}

}  // namespace
