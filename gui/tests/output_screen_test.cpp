// The output dialogs opened from the ribbon on a display (run under
// xvfb-run): 图片输出 shows the picture settings with the configured size,
// 动画输出 the animation dialog over the open result, 曲线绘制 the draw-curve
// dialog, whose load places a curve chart on the sheet that opens its edit
// dialog on a double-click. The pictures are kept as screenshots/output_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "operators/select_aperture.h"
#include "output/dlg_curve_plotting.h"
#include "output/dlg_curve_plotting_new.h"
#include "output/dlg_operate_curve.h"
#include "output/kq_mark_curve_plotting.h"
#include "output/dlg_image_output.h"
#include "output/dlg_tirn_animate.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/messages.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/user_input.h"
#include "propgrid/mark_prop_list.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_object.h"
#include "propgrid/prop_truetype_font.h"
#include "propgrid/workspace_dim_information.h"
#include "platform/wx/screen.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;
using namespace view_ids;

// TEST_DATA_DIR is defined outside this source, by the build, and the result files opened below
// are all found under it.
const fs::path kData = TEST_DATA_DIR;

// Its own class gives these tests a suite of their own: the inherited set-up makes one screen and
// loads the resources once for all of them, and each test is skipped when that screen is not
// ready.
class OutputScreen : public morvane_test::ScreenSuite {};

TEST_F(OutputScreen, PictureAndAnimationDialogsOpenFromTheRibbon) {
    // The sandbox is declared before the app so that it is destroyed after it: its destructor
    // resets the configuration and removes the folder that holds the app's display settings file.
    // CHS also fixes the language of the captions compared below.
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    // Two data sets: an animation shows them one after the other.
    ASSERT_TRUE(StartMorvane(app, {kData / "brick.3dTIRN", kData / "brick_high.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    CTqUIManager* manager = CTqApplication::getApp()->getUIManager();

    // The click returns with the dialog open, so the test can go on to inspect it. The manager is
    // asked for the dialog only after the click and a spell of event processing.
    app.GetMainFrame()->GetRibbon().FindByID(ID_BUTTON_IMAGE_OUTPUT)->UserClick();
    screen_->ProcessEventsFor(800);
    CDlgImageOutPut* picture = manager->GetImageOutputDlg();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsWindowVisible());
    EXPECT_EQ(picture->GetWindowText(), "输出设置");
    // The sandbox's SystemConfig.ini sets only the language and the colour bar's width and height,
    // so the 2000 expected here is not a value written by the test.
    EXPECT_EQ(picture->GetDlgItemText(1165), "2000");
    const img::Image pictureShot = screen_->Capture(*picture);
    img::Save(pictureShot, testsupport::ScreenshotPath("output_picture_dialog"));
    EXPECT_FALSE(pictureShot.empty());

    // The picture dialog has not been closed at this point; the animation dialog has to open
    // beside it.
    app.GetMainFrame()->GetRibbon().FindByID(ID_BUTTON_ANIMATE_OUTPUT)->UserClick();
    screen_->ProcessEventsFor(800);
    CDlgTIRNAnimate* animation = manager->GetAnimateDlg();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsWindowVisible());
    EXPECT_EQ(animation->GetDlgItemText(1137), "File Zoom 1");
    const img::Image animationShot = screen_->Capture(*animation);
    img::Save(animationShot, testsupport::ScreenshotPath("output_animation_dialog"));
    EXPECT_FALSE(animationShot.empty());
}

TEST_F(OutputScreen, CurvePlottingDialogDrawsTheLoadDisplacementCurve) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {kData / "brick.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    // The command goes straight to the main frame as a message instead of through a ribbon button,
    // so this covers the frame's command handling and not the ribbon.
    app.GetMainFrame()->SendMessage(plat::ui::WM_COMMAND, ID_CURVE_PLOTTING);
    screen_->ProcessEventsFor(800);
    CDlgCurvePlotting* dialog = CTqApplication::getApp()->getUIManager()->GetCurvePlottingDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetWindowText(), "绘制曲线");
    dialog->LoadTable(CURVE_TABLE_FILE);
    screen_->ProcessEventsFor(800);
    // Without x data the curve window has taken nothing from the table, and a picture of it would
    // prove nothing, so the test stops here.
    ASSERT_NE(dialog->GetCurveWnd().GetXData(), nullptr);
    const img::Image shot = screen_->Capture(*dialog);
    img::Save(shot, testsupport::ScreenshotPath("output_curve_plotting_dialog"));
    EXPECT_FALSE(shot.empty());
}

TEST_F(OutputScreen, DrawCurvePlacesAChartThatOpensItsEditorOnADoubleClick) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {kData / "plate.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    plat::ui::Window& viewWindow = *app.GetViewWindow();
    // Taken before any chart exists, as the reference for the pixel-by-pixel comparison with the
    // view once the chart is placed.
    const img::Image bare = screen_->Capture(viewWindow);

    app.GetMainFrame()->GetRibbon().FindByID(ID_BUTTON_CURVE_PLOTTING_1)->UserClick();
    screen_->ProcessEventsFor(800);
    CDlgCurvePlottingNew* dialog = CTqApplication::getApp()->getUIManager()->GetCurvePlottingNewDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetWindowText(), "绘制曲线");
    dialog->LoadTable(CURVE_TABLE_FILE);
    screen_->ProcessEventsFor(1000);
    CKqMarkCurvePlotting* chart = dialog->FindCurveMark();
    ASSERT_NE(chart, nullptr);
    img::Save(screen_->Capture(*dialog), testsupport::ScreenshotPath("output_draw_curve_dialog"));
    // The dialog is hidden, not ended; the chart pointer obtained from it is used until the end of
    // the test.
    dialog->ShowWindow(plat::ui::SW_HIDE);
    screen_->ProcessEventsFor(500);

    const img::Image placed = screen_->Capture(viewWindow);
    img::Save(placed, testsupport::ScreenshotPath("output_curve_chart"));
    const plat::ui::Rect client = viewWindow.GetClientRect();
    const int w = client.right - client.left, h = client.bottom - client.top;
    // Turns sheet coordinates into client pixels. The window point runs from -1 to 1 with y
    // upwards, while pixels count from the top left with y downwards, hence the 1 - at.y. In an
    // 800 by 600 client area, (0.5, 0.5) becomes x = 1.5 / 2 * 800 = 600 and y = 0.5 / 2 * 600 =
    // 150.
    const auto pixelOf = [&](float x, float y) {
        const auto at = CComFunction::NoCamaraPtToWindowPt({x, y, 0});
        return plat::ui::Point{static_cast<int>(std::lround((at.x + 1) / 2 * w)),
                               static_cast<int>(std::lround((1 - at.y) / 2 * h))};
    };
    // The series line, in the first colour of the palette, lies inside the canvas.
    const auto& c = chart->GetCanvasPoints();
    // Points 0 and 2 are taken as the lower left and upper right corners of the canvas. As pixel y
    // grows downwards, high.y is the smaller one and starts the loop.
    const plat::ui::Point low = pixelOf(c[0].x, c[0].y), high = pixelOf(c[2].x, c[2].y);
    int orange = 0, changed = 0;
    // The bounds are clipped to the picture, so a canvas reaching past the view's edge does not
    // read outside it. If the corners came the other way round, the loops would not run and both
    // counts would stay 0, failing the test.
    for (int y = std::max(high.y, 0); y <= std::min(low.y, placed.height - 1); ++y) {
        for (int x = std::max(low.x, 0); x <= std::min(high.x, placed.width - 1); ++x) {
            const unsigned char* p = placed.Pixel(x, y);
            // Each comparison adds 0 or 1. A pixel of (217, 83, 25) counts; white fails on its
            // green, and a pure red on its green of 0.
            orange += p[0] > 150 && p[1] > 40 && p[1] < 120 && p[2] < 70;
            const unsigned char* q = bare.Pixel(x, y);
            // A difference in one colour channel is enough to count the pixel, and alpha is not
            // compared.
            changed += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
        }
    }
    EXPECT_GT(orange, 20);
    EXPECT_GT(changed, 1000);

    // A click on the canvas's edge picks the chart; a double-click opens its editor.
    const plat::ui::Point inside = pixelOf(c[0].x, (c[0].y + c[2].y) / 2);
    app.GetMainFrame()->GetRibbon().FindByID(CMainFrame::kPropertyPaneCheck)->UserClick();
    screen_->ProcessEventsFor(500);
    plat::ui::user::Click(viewWindow, inside);
    screen_->ProcessEventsFor(800);
    // Everything after this works on the selected chart, so a click that missed it ends the test
    // here.
    ASSERT_EQ(CTqApplication::getApp()->getActiveDocument()->getModelView()->getSelectApertureOp()->GetSelectMarkObj(),
              chart);

    // The property pane shows the chart; a new title typed there is drawn.
    CWorkSpaceDimInformation* pane = app.GetMainFrame()->GetPropertyPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetShownGuid(), chart->getGuid());
    const CKqPropObject* shown[] = {chart->m_pBackColorProp, chart->m_pTitleFontProp, chart->m_pAixsFontProp,
                                    chart->m_pLegendFontProp};
    // Entries are looked up by the address of the property object, so each one is found only if
    // the pane lists this very chart's property and not an equal one of another mark.
    for (const CKqPropObject* prop : shown) {
        EXPECT_NE(pane->GetPropList()->FindItemByData(reinterpret_cast<plat::ui::ItemData>(const_cast<CKqPropObject*>(prop))), nullptr);
    }
    plat::ui::PropertyGridProperty* title =
        pane->GetPropList()->FindItemByData(reinterpret_cast<plat::ui::ItemData>(chart->m_pTitleTextProp));
    ASSERT_NE(title, nullptr);
    // Captured after the pane has opened and the chart has been selected, so that neither accounts
    // for the difference from the titled picture.
    const img::Image untitled = screen_->Capture(viewWindow);
    ASSERT_TRUE(title->UserEditText("Load history"));
    screen_->ProcessEventsFor(800);
    // The typed text must reach the chart's own property, not just the grid's cell; the comparison
    // of pictures then shows that the view was redrawn.
    EXPECT_EQ(chart->m_pTitleTextProp->GetValue(), "Load history");
    const img::Image titled = screen_->Capture(viewWindow);
    EXPECT_NE(titled.rgba, untitled.rgba);
    img::Save(screen_->Capture(*app.GetMainFrame()), testsupport::ScreenshotPath("output_curve_chart_properties"));
    plat::ui::user::DoubleClick(viewWindow, inside);
    screen_->ProcessEventsFor(800);
    CDlgOperateCurve* editor = chart->GetOperateDlg();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsWindowVisible());
    img::Save(screen_->Capture(*editor), testsupport::ScreenshotPath("output_curve_edit_dialog"));
    app.ExitInstance();
}

}  // namespace
