// Picking and moving a mark with the mouse in the program's view (run under
// xvfb-run): with the tunnel example loaded, a click on a text box's outline
// picks it and shows it in the selected style, a drag of its body moves it
// across the sheet, and Delete takes it away. The pictures are kept as
// screenshots/mark_picked.png and mark_moved.png. With a result open, the
// colour legend is picked, dragged and double-clicked the same way
// (legend_picked.png, legend_moved.png).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "display/color_bar.h"
#include "display/dlg_color_bar_setting.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/contour_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark_text_box.h"
#include "markup/kq_paper.h"
#include "markup/mark_collect.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "operators/select_aperture.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/kit.h"
#include "platform/ui/keys.h"
#include "platform/ui/user_input.h"
#include "platform/wx/screen.h"
#include "propgrid/prop_object.h"
#include "screen_pixels.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "tunnel_example.h"

namespace {

using morvane_test::ChangedPixels;

namespace fs = std::filesystem;
namespace img = plat::img;
namespace scene = plat::scene;
namespace user = plat::ui::user;

const fs::path kData = TEST_DATA_DIR;

class MarkPickingScreen : public morvane_test::ScreenSuite {};

TEST_F(MarkPickingScreen, AClickPicksATextBoxAndADragMovesIt) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {}));
    screen_->ProcessEventsFor(1000);
    ASSERT_NE(morvane_test::OpenTunnelExample(), nullptr);
    CTqDocument* document = CTqApplication::getApp()->getActiveDocument();

    CTqModelView* modelView = document->getModelView();
    // The box is made with a bare new and not deleted here: once AppendMarkUp has answered 1 it
    // belongs to the document's marks, and the Delete key at the end takes it out of them.
    auto* box = new CKqMarkTextBox(modelView->getTqBaseView());
    // Five points for four corners, the first repeated to close the outline. The box spans x 20 to
    // 90 and y 150 to 185, so (55, 150) lies on its lower edge and (55, 167) in its body; the
    // clicks below rely on this.
    scene::Point points[5] = {{20, 150, 0}, {90, 150, 0}, {90, 185, 0}, {20, 185, 0}, {20, 150, 0}};
    // Create draws into the segment that is open, so the sheet's symbol segment is opened around
    // it and closed again before anything else draws.
    scene::Open_Segment_By_Key(modelView->GetPaper()->GetSymbolKey());
    ASSERT_EQ(box->Create(5, points), 1);
    scene::Close_Segment();
    box->m_pText->SetValue("Tunnel face");
    box->Save();
    ASSERT_EQ(CComFunction::AppendMarkUp(box), 1);
    CComFunction::ForceUpdate();
    screen_->ProcessEventsFor(1500);

    plat::ui::Window& viewWindow = *app.GetViewWindow();
    const plat::ui::Rect client = viewWindow.GetClientRect();
    const int w = client.right - client.left, h = client.bottom - client.top;
    // Window coordinates run from -1 to 1 with y upwards, pixels from 0 with y downwards, hence
    // the 1 - at.y. In an 800 x 600 client area the window point (0, 0) becomes pixel (400, 300),
    // and y = 1 becomes row 0.
    const auto pixelOf = [&](float x, float y) {
        const scene::Point at = CComFunction::NoCamaraPtToWindowPt({x, y, 0});
        return plat::ui::Point{static_cast<int>(std::lround((at.x + 1) / 2 * w)),
                               static_cast<int>(std::lround((1 - at.y) / 2 * h))};
    };
    const img::Image before = screen_->Capture(viewWindow);

    user::Click(viewWindow, pixelOf(55, 150));
    screen_->ProcessEventsFor(800);
    HTqOpSelectAperture* aperture = modelView->getSelectApertureOp();
    // An assertion that ends the test, because the drag and the Delete key below mean something
    // only while this box is the picked one.
    ASSERT_EQ(aperture->GetSelectMarkObj(), box);
    EXPECT_EQ(box->IsHightLight(), 1);
    const img::Image picked = screen_->Capture(viewWindow);
    img::Save(picked, testsupport::ScreenshotPath("mark_picked"));
    EXPECT_GT(ChangedPixels(before, picked), 50) << "the picked box is drawn in the selected style";

    // The body, dragged 40 right and 20 up on the sheet.
    user::MouseDown(viewWindow, pixelOf(55, 167));
    // Four steps of 10 right and 5 up lead from (55, 167) to (95, 187), the very point where the
    // button is let go, so the release adds no movement of its own.
    for (int step = 1; step <= 4; ++step) user::MouseMove(viewWindow, pixelOf(55 + 10 * step, 167 + 5 * step));
    user::MouseUp(viewWindow, pixelOf(95, 187));
    screen_->ProcessEventsFor(800);
    // The box answers for world points of the sheet.
    const auto worldOf = [&](float x, float y) {
        scene::Point world;
        // The sheet point is first turned into window coordinates and then, through the overwrite
        // segment of the view, into world coordinates, which is what IsInCircle is asked with.
        scene::Compute_Coordinates(scene::Show_Segment(modelView->getTqBaseView()->GetOverwriteKey()), "local window",
                                   CComFunction::NoCamaraPtToWindowPt({x, y, 0}), "world", world);
        return world;
    };
    // Moved by (40, 20) the box spans x 60 to 130 and y 170 to 205. (120, 200) lies in the new
    // place alone and (30, 160) in the old one alone, so a box that stayed or was stretched over
    // both fails one of the two checks.
    EXPECT_TRUE(box->IsInCircle(worldOf(120, 200))) << "the box covers its new place";
    EXPECT_FALSE(box->IsInCircle(worldOf(30, 160))) << "and left its old one";
    const img::Image moved = screen_->Capture(viewWindow);
    img::Save(moved, testsupport::ScreenshotPath("mark_moved"));
    EXPECT_GT(ChangedPixels(picked, moved), 200);

    // The key is fetched while the box still exists; after the Delete key the box pointer must not
    // be used, and the key alone tells whether the segment has gone.
    const scene::Key key = box->GetMarkKey();
    user::KeyPress(plat::ui::VK_DELETE);
    screen_->ProcessEventsFor(500);
    EXPECT_TRUE(document->GetMarkCol()->GetMarkuObjList().empty());
    EXPECT_TRUE(scene::Show_Key_Type(key).empty());
    app.ExitInstance();
}

TEST_F(MarkPickingScreen, TheColourLegendIsPickedDraggedAndOpenedByADoubleClick) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {kData / "brick.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    CTqDocument* document = CTqApplication::getApp()->getActiveDocument();
    ASSERT_NE(document, nullptr);
    CColorBar* bar = document->GetTirnContour().GetColorBar();
    ASSERT_NE(bar, nullptr);
    CColorMap* legend = bar->GetColorMap();
    ASSERT_NE(legend->GetMarkKey(), scene::kNoKey) << "the result shows its legend";

    plat::ui::Window& viewWindow = *app.GetViewWindow();
    const plat::ui::Rect client = viewWindow.GetClientRect();
    const int w = client.right - client.left, h = client.bottom - client.top;
    const auto pixelOf = [&](scene::Point sheet) {
        const scene::Point at = CComFunction::NoCamaraPtToWindowPt(sheet);
        return plat::ui::Point{static_cast<int>(std::lround((at.x + 1) / 2 * w)),
                               static_cast<int>(std::lround((1 - at.y) / 2 * h))};
    };
    const auto place = [&] {
        // The legend's place on the sheet is the translation of its segment's modelling matrix,
        // held in elements 12 and 13. The segment is opened just for the reading and closed before
        // the matrix is used.
        scene::Open_Segment_By_Key(legend->GetMarkKey());
        scene::Matrix matrix{};
        scene::Show_Modelling_Matrix(matrix);
        scene::Close_Segment();
        return scene::Point{matrix[12], matrix[13], 0};
    };
    // A vertical legend's bar lies on the -x side of its origin.
    const scene::Point start = place();
    const scene::Point onBar{start.x - 6, start.y + 10, 0};
    const img::Image before = screen_->Capture(viewWindow);

    user::Click(viewWindow, pixelOf(onBar));
    screen_->ProcessEventsFor(800);
    ASSERT_EQ(document->getModelView()->getSelectApertureOp()->GetSelectMarkObj(), legend);
    EXPECT_EQ(legend->IsHightLight(), 1);
    const img::Image picked = screen_->Capture(viewWindow);
    img::Save(picked, testsupport::ScreenshotPath("legend_picked"));
    EXPECT_GT(ChangedPixels(before, picked), 20) << "the picked legend is drawn in the selected style";

    // Dragged 80 sheet units left and 20 down.
    user::MouseDown(viewWindow, pixelOf(onBar));
    for (int step = 1; step <= 4; ++step) {
        // The fourth step is at 80 left and 20 down of the starting point, the same point as the
        // release below.
        user::MouseMove(viewWindow, pixelOf({onBar.x - 20.0f * step, onBar.y - 5.0f * step, 0}));
    }
    user::MouseUp(viewWindow, pixelOf({onBar.x - 80, onBar.y - 20, 0}));
    screen_->ProcessEventsFor(800);
    const scene::Point moved = place();
    // Both ends of the drag are rounded to whole pixels, so the legend's shift can differ a little
    // from 80 and 20 sheet units; the tolerance of 2 takes that up.
    EXPECT_NEAR(moved.x, start.x - 80, 2);
    EXPECT_NEAR(moved.y, start.y - 20, 2);
    const img::Image dragged = screen_->Capture(viewWindow);
    img::Save(dragged, testsupport::ScreenshotPath("legend_moved"));
    EXPECT_GT(ChangedPixels(picked, dragged), 200);

    document->UpdateContourMap();
    // Compared exactly and not within a tolerance: a redraw has no mouse rounding in it, so any
    // difference would mean that the legend was placed anew.
    EXPECT_EQ(place(), moved) << "a redraw keeps the legend where it was left";

    // The double click has to follow the legend to its new place, 80 left and 20 down of the point
    // on the bar that was first clicked.
    user::DoubleClick(viewWindow, pixelOf({onBar.x - 80, onBar.y - 20, 0}));
    screen_->ProcessEventsFor(800);
    CDlgColorBarSetting* settings = CTqApplication::getApp()->getUIManager()->GetColorBarSettingDlg();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsWindowVisible());
    app.ExitInstance();
}

}  // namespace
