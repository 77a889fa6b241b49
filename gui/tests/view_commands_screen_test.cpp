// The ribbon acting on the view on a display (run under xvfb-run): with a
// result open, 材料模式 and 节点模式 change the view's colours and 网格
// toggles the edges; the page buttons follow the data sets; 切面 shows the
// slice dialog whose slider moves the slice, and a formula becomes the
// current variable; 颜色表 shows the colour-map editor whose band shows the
// rainbow, and a drag of one of its points recolours the band and the
// model. The pictures
// are kept as screenshots/view_commands_*.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "display/contour_data.h"
#include "display/contour_equation.h"
#include "display/dlg_color_bar_setting.h"
#include "display/dlg_slices.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/button.h"
#include "platform/ui/messages.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/user_input.h"
#include "platform/wx/screen.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_doc.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;
using namespace view_ids;

const fs::path kData = TEST_DATA_DIR;

class ViewCommandsScreen : public morvane_test::ScreenSuite {
protected:
    // The user's click on the ribbon element, then what the screen shows of the view.
    static img::Image ClickAndCapture(CTIRN3DApp& app, int id, const std::string& name) {
        app.GetMainFrame()->GetRibbon().FindByID(id)->UserClick();
        screen_->ProcessEventsFor(800);
        img::Image shot = screen_->Capture(*app.GetViewWindow());
        img::Save(shot, testsupport::ScreenshotPath("view_commands_" + name));
        return shot;
    }

    // The model's part of a picture: the left of the view, without the
    // colour legend at the right edge, whose frame is laid out anew with
    // every redraw of the bar.
    static std::vector<std::uint8_t> ModelPart(const img::Image& shot) {
        const int columns = shot.width * 7 / 10;
        std::vector<std::uint8_t> part;
        for (int y = 0; y < shot.height; ++y) {
            const auto row = shot.rgba.begin() + static_cast<std::ptrdiff_t>(y) * shot.width * 4;
            part.insert(part.end(), row, row + columns * 4);
        }
        return part;
    }

};

TEST_F(ViewCommandsScreen, ModesAndMeshChangeWhatTheViewShows) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {kData / "brick.3dTIRN"}));
    screen_->ProcessEventsFor(1500);

    plat::ui::RibbonBar& ribbon = app.GetMainFrame()->GetRibbon();
    for (int id : {ID_BUTTON_FIRST_FILE, ID_BUTTON_PRE_FILE, ID_BUTTON_NEXT_FILE, ID_BUTTON_LAST_FILE})
        EXPECT_TRUE(ribbon.FindByID(id)->IsDisabled()) << "one data set: " << id;

    const img::Image node = ClickAndCapture(app, ID_BUTTON_CELL_MODE, "node_mode");
    ASSERT_FALSE(node.empty());
    const img::Image material = ClickAndCapture(app, ID_BUTTON_MATERIAL_MODE, "material_mode");
    EXPECT_NE(material.rgba, node.rgba);
    EXPECT_TRUE(ribbon.FindByID(ID_BUTTON_MATERIAL_MODE)->IsChecked());
    EXPECT_FALSE(ribbon.FindByID(ID_BUTTON_CELL_MODE)->IsChecked());
    const img::Image noMesh = ClickAndCapture(app, ID_CHECK_MESH, "no_mesh");
    EXPECT_NE(noMesh.rgba, material.rgba);
    EXPECT_FALSE(ribbon.FindByID(ID_CHECK_MESH)->IsChecked());
    const img::Image mesh = ClickAndCapture(app, ID_CHECK_MESH, "mesh");
    EXPECT_EQ(mesh.rgba, material.rgba);
    EXPECT_EQ(ModelPart(ClickAndCapture(app, ID_BUTTON_CELL_MODE, "node_mode_again")), ModelPart(node));
    app.ExitInstance();
}

TEST_F(ViewCommandsScreen, PageButtonsFollowTheDataSets) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {kData / "brick.3dTIRN", kData / "brick_large.3dTIRN", kData / "brick_high.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    plat::ui::RibbonBar& ribbon = app.GetMainFrame()->GetRibbon();
    ASSERT_EQ(app.GetDocument()->GetTqDocument().GetCurrentFile()->GetFileID(), 1);
    EXPECT_FALSE(ribbon.FindByID(ID_BUTTON_NEXT_FILE)->IsDisabled());
    EXPECT_TRUE(ribbon.FindByID(ID_BUTTON_FIRST_FILE)->IsDisabled());
    ribbon.FindByID(ID_BUTTON_LAST_FILE)->UserClick();
    screen_->ProcessEventsFor(800);
    EXPECT_EQ(app.GetDocument()->GetTqDocument().GetCurrentFile()->GetFileID(), 3);
    EXPECT_TRUE(ribbon.FindByID(ID_BUTTON_LAST_FILE)->IsDisabled());
    EXPECT_FALSE(ribbon.FindByID(ID_BUTTON_FIRST_FILE)->IsDisabled());
    img::Save(screen_->Capture(*app.GetMainFrame()), testsupport::ScreenshotPath("view_commands_pages"));
    app.ExitInstance();
}

TEST_F(ViewCommandsScreen, SectionAndFormulaOnAResult) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {kData / "stress_bar.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    CTqUIManager& manager = *CTqApplication::getApp()->getUIManager();

    app.GetMainFrame()->GetRibbon().FindByID(ID_BTN_SLICES)->UserClick();
    CDlgSlices* slices = manager.GetSlicesDlg();
    ASSERT_NE(slices, nullptr);
    EXPECT_TRUE(slices->IsWindowVisible());
    static_cast<plat::ui::Button*>(slices->GetDlgItem(1032))->UserClick();  // 显示切面
    screen_->ProcessEventsFor(800);
    const img::Image middle = screen_->Capture(*app.GetViewWindow());
    img::Save(middle, testsupport::ScreenshotPath("display_slice_middle"));
    // The user drags the slider's thumb towards the start and lets it go.
    auto& slider = *static_cast<plat::ui::SliderCtrl*>(slices->GetDlgItem(1042));
    const plat::ui::Rect thumb = slider.GetThumbRect();
    const plat::ui::Rect channel = slider.GetChannelRect();
    const int y = (thumb.top + thumb.bottom) / 2;
    plat::ui::user::MouseDown(slider, {(thumb.left + thumb.right) / 2, y});
    plat::ui::user::MouseMove(slider, {channel.left + (channel.right - channel.left) / 5, y});
    plat::ui::user::MouseUp(slider, {channel.left + (channel.right - channel.left) / 5, y});
    screen_->ProcessEventsFor(800);
    const img::Image moved = screen_->Capture(*app.GetViewWindow());
    img::Save(moved, testsupport::ScreenshotPath("display_slice_moved"));
    EXPECT_LT(CTqApplication::getApp()->getActiveDocument()->GetSlicesObj()->GetValue(), 2.0f);
    EXPECT_NE(moved.rgba, middle.rgba);

    app.GetMainFrame()->GetRibbon().FindByID(ID_BTN_CONTOUR_EQUATION)->UserClick();
    screen_->ProcessEventsFor(300);
    ASSERT_TRUE(CContourEquation::Apply("(S1-S3)/2"));
    screen_->ProcessEventsFor(800);
    img::Save(screen_->Capture(*app.GetViewWindow()), testsupport::ScreenshotPath("display_formula"));
    const CContourDatas& variables = *CTqApplication::getApp()->getActiveDocument()->GetTirnContour().GetContourDataCol();
    EXPECT_EQ(variables.GetCurrentContourDataName(), "(S1-S3)/2");
    const CContourData* formula = variables.GetContourData("(S1-S3)/2");
    ASSERT_NE(formula, nullptr);
    EXPECT_DOUBLE_EQ(formula->GetMinValue(), 3.5);  // (S1 - S3) / 2 at x = 0, y = 0, z = 1
    EXPECT_DOUBLE_EQ(formula->GetMaxValue(), 13.5);  // and at x = 4, y = 1, z = 0
}

// The colours a picture shows, in steps coarse enough to ignore shading.
std::set<std::uint32_t> CoarseColours(const img::Image& shot) {
    std::set<std::uint32_t> colours;
    for (std::size_t p = 0; p + 3 < shot.rgba.size(); p += 4)
        colours.insert((shot.rgba[p] >> 5) << 6 | (shot.rgba[p + 1] >> 5) << 3 | shot.rgba[p + 2] >> 5);
    return colours;
}

bool Shows(const img::Image& shot, bool (*colour)(std::uint8_t r, std::uint8_t g, std::uint8_t b)) {
    for (std::size_t p = 0; p + 3 < shot.rgba.size(); p += 4)
        if (colour(shot.rgba[p], shot.rgba[p + 1], shot.rgba[p + 2])) return true;
    return false;
}

TEST_F(ViewCommandsScreen, ColourMapEditorShowsTheRainbowAndADragRecoloursTheModel) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {kData / "brick.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    app.GetMainFrame()->GetRibbon().FindByID(ID_BUTTON_CELL_MODE)->UserClick();
    screen_->ProcessEventsFor(800);

    app.GetMainFrame()->GetRibbon().FindByID(ID_BUTTON_COLOR_MAP)->UserClick();
    screen_->ProcessEventsFor(800);
    CDlgColorBarSetting* settings = CTqApplication::getApp()->getUIManager()->GetColorBarSettingDlg();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsWindowVisible());
    CHuebandCtrl& band = settings->GetColorMapPage().GetHuebandCtrl();
    ASSERT_TRUE(band.IsWindowVisible());
    const img::Image rainbow = screen_->Capture(band);
    img::Save(rainbow, testsupport::ScreenshotPath("color_map_dialog"));
    ASSERT_FALSE(rainbow.empty());
    EXPECT_GE(CoarseColours(rainbow).size(), 20u) << "a band of many hues";
    EXPECT_TRUE(Shows(rainbow, [](std::uint8_t r, std::uint8_t g, std::uint8_t b) { return r > 200 && g < 60 && b < 60; }))
        << "red";
    EXPECT_TRUE(Shows(rainbow, [](std::uint8_t r, std::uint8_t g, std::uint8_t b) { return b > 200 && r < 60 && g < 60; }))
        << "blue";

    // The model as the screen shows it without the dialog over the view.
    const auto model = [&] {
        settings->ShowWindow(plat::ui::SW_HIDE);
        screen_->ProcessEventsFor(500);
        std::vector<std::uint8_t> part = ModelPart(screen_->Capture(*app.GetViewWindow()));
        settings->ShowWindow(plat::ui::SW_SHOW);
        screen_->ProcessEventsFor(500);
        return part;
    };
    // The user picks the middle point of the band, then drags it to the
    // right and lets it go; only the drag may change the colours.
    const plat::ui::Rect area = band.GetClientRect();
    const plat::ui::Point middle{area.Width() / 2, area.bottom - 2};
    const plat::ui::Point right{area.Width() * 7 / 10, middle.y};
    plat::ui::user::MouseDown(band, middle);
    plat::ui::user::MouseUp(band, middle);
    screen_->ProcessEventsFor(500);
    const img::Image picked = screen_->Capture(band);
    const std::vector<std::uint8_t> modelBefore = model();
    plat::ui::user::MouseDown(band, middle);
    plat::ui::user::MouseMove(band, right);
    plat::ui::user::MouseUp(band, right);
    screen_->ProcessEventsFor(800);
    const img::Image dragged = screen_->Capture(band);
    img::Save(dragged, testsupport::ScreenshotPath("color_map_after_drag"));
    EXPECT_NE(dragged.rgba, picked.rgba);
    EXPECT_NE(model(), modelBefore);
    app.ExitInstance();
}

}  // namespace
