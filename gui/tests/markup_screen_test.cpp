// The marks' tools on a display (run under xvfb-run): "标尺" puts labelled
// axes beside the 2D plate, and a selection line selected in the object
// pane shows its coordinates in the property pane, where typing a new start
// x moves the drawn line and the coordinate sliders stand on the grid's
// own pixels; a text box's frame line type opens a list of drawn samples.
// The pictures are kept as screenshots/ruler_axes.png,
// screenshots/markup_property_pane.png and
// screenshots/markup_line_type_list.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tech_diagram_dock_pane.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "main_frame.h"
#include "markup/coordinate_object.h"
#include "markup/kq_mark_selection_line.h"
#include "markup/kq_mark_text_box.h"
#include "markup/kq_paper.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/kit.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/user_input.h"
#include "platform/wx/screen.h"
#include "propgrid/mark_prop_list.h"
#include "propgrid/prop_collection.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_slider_item.h"
#include "propgrid/workspace_dim_information.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;
namespace scene = plat::scene;

using MarkupScreen = morvane_test::ScreenSuite;

int Count(const img::Image& shot, bool (*match)(const unsigned char*)) {
    int count = 0;
    for (std::size_t at = 0; at + 3 < shot.rgba.size(); at += 4) count += match(&shot.rgba[at]) ? 1 : 0;
    return count;
}
bool Dark(const unsigned char* p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; }
bool Magenta(const unsigned char* p) { return p[0] > 200 && p[1] < 80 && p[2] > 200; }
bool Blue(const unsigned char* p) { return p[0] < 60 && p[1] < 60 && p[2] > 200; }
bool White(const unsigned char* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

// Somewhere a row of the dotted line sample: twelve blue dots four pixels apart.
bool HasDottedSample(const img::Image& shot) {
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x + 46 < shot.width; ++x) {
            bool dots = true;
            for (int i = 0; i < 12 && dots; ++i) dots = Blue(shot.Pixel(x + 4 * i, y)) && !Blue(shot.Pixel(x + 4 * i + 2, y));
            if (dots) return true;
        }
    }
    return false;
}

TEST_F(MarkupScreen, RulerAxesAndThePropertyPaneMoveTheSelectionLine) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {fs::path(TEST_DATA_DIR) / "plate.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    CTqDocument* document = CTqApplication::getApp()->getActiveDocument();
    CFileObject* plate = document->GetCurrentFile();
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(plate->Is3DMode(), 0);
    const img::Image bare = screen_->Capture(*app.GetViewWindow());

    // The ruler: axes with a scale of at least two ticks.
    app.GetMainFrame()->GetRibbon().FindByID(view_ids::ID_CHECK_BIAOCHI)->UserClick();
    screen_->ProcessEventsFor(800);
    EXPECT_TRUE(document->GetCoordObj()->IsShown());
    EXPECT_NE(document->GetCoordObj()->GetXScaleKey(), scene::kNoKey);
    const img::Image axes = screen_->Capture(*app.GetViewWindow());
    img::Save(axes, testsupport::ScreenshotPath("ruler_axes"));
    EXPECT_GT(Count(axes, Dark), Count(bare, Dark) + 200);

    // A selection line drawn into the plate's mesh segment, as its drawing dialog does.
    auto* line = new CKqMarkSelectionLine(document->getModelView()->getTqBaseView());
    scene::Open_Segment_By_Key(plate->GetMeshKey());
    line->Create({0, 0.5, 0}, {1, 0.5, 0});
    scene::Close_Segment();
    line->setName("3D选择线");
    line->SetType("结构单元");
    line->Save();
    app.GetMainFrame()->GetRibbon().FindByID(CMainFrame::kObjectPaneCheck)->UserClick();
    ASSERT_EQ(CComFunction::AppendMarkUp(line), 1);
    app.GetMainFrame()->GetRibbon().FindByID(CMainFrame::kPropertyPaneCheck)->UserClick();
    screen_->ProcessEventsFor(500);
    CWorkSpaceDimInformation* pane = app.GetMainFrame()->GetPropertyPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(screen_->IsShownOnScreen(*pane));

    // Selecting it in the object pane fills the property pane.
    CTechDiagramDockablePane* objects = app.GetMainFrame()->GetObjectPane();
    plat::ui::Rect label;
    objects->GetTreeCtrl()->GetItemRect(objects->GetTreeItemByGuid(line->getGuid()), &label, true);
    plat::ui::user::Click(*objects->GetTreeCtrl(), {label.left + 2, label.top + 2});
    screen_->ProcessEventsFor(300);
    EXPECT_EQ(pane->GetShownGuid(), line->getGuid());
    const img::Image before = screen_->Capture(*app.GetViewWindow());

    CKqPropObject* startX = line->GetPropCollection()->FindGroupByDisplayName("起点")->FindProp("x坐标");
    plat::ui::PropertyGridProperty* row = pane->GetPropList()->FindItemByData(reinterpret_cast<plat::ui::ItemData>(startX));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->UserEditText("1.8"));
    screen_->ProcessEventsFor(800);
    EXPECT_DOUBLE_EQ(line->GetFirstPoint().x, 1.8);
    const img::Image after = screen_->Capture(*app.GetViewWindow());
    EXPECT_NE(Count(after, Magenta), Count(before, Magenta)) << "the line is drawn anew";
    img::Save(screen_->Capture(*app.GetMainFrame()), testsupport::ScreenshotPath("markup_property_pane"));

    // The coordinate sliders stand on the grid's own white, not on a face of their own.
    CKqWndMarkPropList* grid = pane->GetPropList();
    ASSERT_FALSE(grid->GetPropSliderList().empty());
    CMarkSliderControl* slider = grid->GetPropSliderList().front()->GetSlideCtrl();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->HasBackground());
    const img::Image sliderShot = screen_->Capture(*slider);
    // (Only the part on the screen can be read: the rest comes back black.)
    const int shown = static_cast<int>(sliderShot.rgba.size() / 4) - Count(sliderShot, [](const unsigned char* p) {
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    });
    EXPECT_GT(Count(sliderShot, White), shown / 2);

    // A text box's frame line type: a click on its value drops a list whose rows draw the samples.
    auto* box = new CKqMarkTextBox(document->getModelView()->getTqBaseView());
    scene::Point corners[5] = {{20, 150, 0}, {90, 150, 0}, {90, 185, 0}, {20, 185, 0}, {20, 150, 0}};
    scene::Open_Segment_By_Key(document->getModelView()->GetPaper()->GetSymbolKey());
    ASSERT_EQ(box->Create(5, corners), 1);
    scene::Close_Segment();
    box->SetType("结构单元");
    box->Save();
    ASSERT_EQ(CComFunction::AppendMarkUp(box), 1);
    screen_->ProcessEventsFor(300);
    objects->GetTreeCtrl()->GetItemRect(objects->GetTreeItemByGuid(box->getGuid()), &label, true);
    plat::ui::user::Click(*objects->GetTreeCtrl(), {label.left + 2, label.top + 2});
    screen_->ProcessEventsFor(500);
    ASSERT_EQ(pane->GetShownGuid(), box->getGuid());
    const auto edgeRow = [&] { return grid->FindItemByData(reinterpret_cast<plat::ui::ItemData>(box->m_pEdgeType)); };
    ASSERT_NE(edgeRow(), nullptr);
    EXPECT_FALSE(HasDottedSample(screen_->Capture(*pane)));
    const plat::ui::Rect edge = edgeRow()->GetRect();
    plat::ui::user::Click(*grid, {grid->GetPropertyColumnWidth() + 30, edge.top + edge.Height() / 2});
    screen_->ProcessEventsFor(800);
    plat::ui::ComboBox* list = edgeRow()->GetComboBox();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 5);
    EXPECT_TRUE(list->GetDroppedState());
    EXPECT_TRUE(screen_->IsShownOnScreen(*list));
    img::Save(screen_->Capture(*app.GetMainFrame()), testsupport::ScreenshotPath("markup_line_type_list"));
    EXPECT_TRUE(HasDottedSample(screen_->Capture(*pane))) << "the list's rows draw their samples";

    // The third entry picked: the frame gets line type 3 and the list goes.
    list->UserSelect(2);
    list->ShowDropDown(false);
    screen_->ProcessEventsFor(500);
    EXPECT_EQ(box->m_pEdgeType->GetValue(), 3);
    ASSERT_NE(edgeRow(), nullptr);
    EXPECT_EQ(edgeRow()->GetComboBox(), nullptr);
    app.ExitInstance();
}

}  // namespace
