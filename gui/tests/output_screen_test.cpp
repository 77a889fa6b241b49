// The output dialogs opened from the ribbon on a display (run under
// xvfb-run): 图片输出 shows the picture settings with the configured size,
// 动画输出 the animation dialog over the open result. The pictures are
// kept as screenshots/output_*.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "output/dlg_curve_plotting.h"
#include "output/dlg_image_output.h"
#include "output/dlg_tirn_animate.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/messages.h"
#include "platform/ui/ribbon.h"
#include "platform/wx/screen.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;
using namespace view_ids;

const fs::path kData = TEST_DATA_DIR;

class OutputScreen : public morvane_test::ScreenSuite {};

TEST_F(OutputScreen, PictureAndAnimationDialogsOpenFromTheRibbon) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {kData / "brick.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    CTqUIManager* manager = CTqApplication::getApp()->getUIManager();

    app.GetMainFrame()->GetRibbon().FindByID(ID_BUTTON_IMAGE_OUTPUT)->UserClick();
    screen_->ProcessEventsFor(800);
    CDlgImageOutPut* picture = manager->GetImageOutputDlg();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsWindowVisible());
    EXPECT_EQ(picture->GetWindowText(), "输出设置");
    EXPECT_EQ(picture->GetDlgItemText(1165), "2000");
    const img::Image pictureShot = screen_->Capture(*picture);
    img::Save(pictureShot, testsupport::ScreenshotPath("output_picture_dialog"));
    EXPECT_FALSE(pictureShot.empty());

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
    app.GetMainFrame()->SendMessage(plat::ui::WM_COMMAND, ID_CURVE_PLOTTING);
    screen_->ProcessEventsFor(800);
    CDlgCurvePlotting* dialog = CTqApplication::getApp()->getUIManager()->GetCurvePlottingDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetWindowText(), "绘制曲线");
    dialog->LoadTable(CURVE_TABLE_FILE);
    screen_->ProcessEventsFor(800);
    ASSERT_NE(dialog->GetCurveWnd().GetXData(), nullptr);
    const img::Image shot = screen_->Capture(*dialog);
    img::Save(shot, testsupport::ScreenshotPath("output_curve_plotting_dialog"));
    EXPECT_FALSE(shot.empty());
}

}  // namespace
