// The program on a display (run under xvfb-run): the frame in Chinese and
// English with its ribbon, workflow pane and status bar, and a model file
// opened into the view, whose picture is kept as screenshots/morvane_model.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <algorithm>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/main_menu_param_dock_pane.h"
#include "frame/main_menu_tree_ctrl.h"
#include "frame/tech_diagram_dock_pane.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "foundation/com_function.h"
#include "markup/kq_paper.h"
#include "../../common/markup/tests/test_marks.h"
#include "frame/setup_commands.h"
#include "frame/tq_application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/user_input.h"
#include "setup/dlg_materal_model.h"
#include "setup/material_table.h"
#include "main_frame.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/wx/screen.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;

using MorvaneScreen = morvane_test::ScreenSuite;

TEST_F(MorvaneScreen, TheFrameShowsItsRibbonPaneAndStatusBarInEachLanguage) {
    struct Case {
        const char* language;
        const char* tab;
        const char* treeRoot;
        const char* tip;
    };
    for (const Case& c : {Case{"CHS", "主页", "工作目录", "提示信息"}, Case{"ENG", "Home Page", "Working Directory", "Tips"}}) {
        SCOPED_TRACE(c.language);
        morvane_test::Sandbox sandbox(c.language);
        CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
        ASSERT_TRUE(StartMorvane(app, {}));
        CMainFrame& frame = *app.GetMainFrame();
        screen_->ProcessEventsFor(1000);
        EXPECT_EQ(screen_->ShownText(frame), "Morvane");
        EXPECT_NE(screen_->ShownText(frame.GetRibbon()).find(c.tab), std::string::npos);
        EXPECT_TRUE(screen_->IsShownOnScreen(*frame.GetWorkflowPane()));
        EXPECT_TRUE(screen_->IsShownOnScreen(*frame.GetWorkflowPane()->GetTreeCtrl()));
        CMainMenuTreeCtrl& tree = *frame.GetWorkflowPane()->GetTreeCtrl();
        EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), c.treeRoot);
        EXPECT_NE(screen_->ShownText(frame.GetStatus()).find(c.tip), std::string::npos);
        plat::ui::Window& view = *app.GetViewWindow();
        EXPECT_TRUE(screen_->ProcessEventsUntil([&view] { return screen_->IsShownOnScreen(view); }, 3000));
        app.ExitInstance();
    }
}

TEST_F(MorvaneScreen, AModelOpenedFromTheCommandLineShowsInContourColours) {
    const fs::path model = fs::path(TESTSUPPORT_DATA_DIR) / "brick_contour_3d.dat";
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {model}));
    CMainFrame& frame = *app.GetMainFrame();
    EXPECT_TRUE(screen_->ProcessEventsUntil(
        [&] { return screen_->ShownText(frame.GetStatus()).find("打开完成!") != std::string::npos; }, 15000));
    EXPECT_EQ(frame.GetStatus().FindByIDAs<plat::ui::RibbonProgressBar>(CMainFrame::kProgressBar)->GetPos(), 100);

    // The faces take the colour map's colours, strongly saturated, unlike
    // the pale background: they cover a good part of the fitted view. On a
    // busy machine the first redraw may come late, so the picture is taken
    // again until it shows them or the time is up.
    const auto colouredPart = [](const img::Image& shot) {
        long coloured = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const std::uint8_t* p = shot.Pixel(x, y);
                if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) >= 150) ++coloured;
            }
        }
        return shot.empty() ? 0.0 : static_cast<double>(coloured) / (static_cast<double>(shot.width) * shot.height);
    };
    img::Image shot;
    screen_->ProcessEventsUntil([&] {
        shot = screen_->Capture(*app.GetViewWindow());
        return colouredPart(shot) > 0.2;
    }, 15000);
    ASSERT_FALSE(shot.empty());
    fs::create_directories(SCREENSHOT_DIR);
    img::Save(shot, fs::path(SCREENSHOT_DIR) / "morvane_model.png");
    EXPECT_GT(colouredPart(shot), 0.2);
    app.ExitInstance();
}

// The object pane on the right with a structural element and a curve plot
// listed under their groups; the picture is kept as screenshots/object_pane.png.
TEST_F(MorvaneScreen, TheObjectPaneListsMarksUnderTheirGroups) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {}));
    CMainFrame& frame = *app.GetMainFrame();
    const plat::ui::ClassRegistration registration{mark_test::TestMark2D::ClassInfo()};
    CTqModelView* modelView = CTqApplication::getApp()->getActiveDocument()->getModelView();
    for (const char* type : {"结构单元", "曲线"}) {
        auto* mark = new mark_test::TestMark2D(modelView->getTqBaseView());
        plat::scene::Open_Segment_By_Key(modelView->GetPaper()->GetSymbolKey());
        mark->Create({{"P1", {100, 100, 0}}, {"P2", {150, 120, 0}}});
        plat::scene::Close_Segment();
        mark->SetType(type);
        mark->setName(std::string(type) + "1");
        mark->SetStatus(1);
        mark->Save();
        ASSERT_EQ(CComFunction::AppendMarkUp(mark), 1);
    }
    frame.SendMessage(plat::ui::WM_COMMAND, CMainFrame::kObjectPaneCheck);
    screen_->ProcessEventsFor(1000);
    ASSERT_TRUE(frame.IsObjectPaneVisible());
    EXPECT_TRUE(screen_->IsShownOnScreen(*frame.GetObjectPane()->GetTreeCtrl()));
    const img::Image shot = screen_->Capture(*frame.GetObjectPane());
    ASSERT_FALSE(shot.empty());
    fs::create_directories(SCREENSHOT_DIR);
    img::Save(shot, fs::path(SCREENSHOT_DIR) / "object_pane.png");
    app.ExitInstance();
}

// "材料定义" in the workflow tree opens the material model dialog with its
// menu bar and both trees; the picture is kept as
// screenshots/material_model_dialog.png.
TEST_F(MorvaneScreen, TheMaterialEntryOpensTheMaterialDialogWithItsMenuBar) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {}));
    CTqDocument* document = CTqApplication::getApp()->getActiveDocument();
    ASSERT_NE(document, nullptr);
    CFileObject* file = document->AppendFileObjToList(document->BuildFile("plate.dat"));
    file->GetMaterialTable()->BuildDefualtMaterial(1);
    screen_->ProcessEventsFor(500);

    CMainMenuTreeCtrl& tree = *app.GetMainFrame()->GetWorkflowPane()->GetTreeCtrl();
    const plat::ui::TreeItem item = tree.FindItemByData(CMatrialSettingCommand::kType);
    ASSERT_NE(item, nullptr);
    tree.EnsureVisible(item);
    plat::ui::Rect rect;
    tree.GetItemRect(item, &rect, true);
    // The item's command runs once the double click is over: the dialog
    // shows when the events are processed.
    plat::ui::user::DoubleClick(tree, {rect.left + 2, rect.top + 2});
    bool seen = false;
    screen_->CallSoon([&] {
        auto* dialog = dynamic_cast<CDlgMateralModel*>(plat::ui::Desktop::Get().TopLevelWindows().back());
        ASSERT_NE(dialog, nullptr);
        screen_->ProcessEventsFor(500);
        EXPECT_EQ(screen_->ShownText(*dialog), "Define Material Model Behavior");
        EXPECT_TRUE(screen_->IsShownOnScreen(dialog->GetMaterialTree()));
        EXPECT_TRUE(screen_->IsShownOnScreen(dialog->GetPropTree()));
        EXPECT_EQ(screen_->ShownMenuBar(*dialog),
                  (std::vector<std::string>{"Material", "Edit", "Favorite", "Help"}));
        const img::Image shot = screen_->Capture(*dialog);
        EXPECT_FALSE(shot.empty());
        fs::create_directories(SCREENSHOT_DIR);
        img::Save(shot, fs::path(SCREENSHOT_DIR) / "material_model_dialog.png");
        seen = true;
        dialog->EndDialog(plat::ui::IDCANCEL);
    });
    EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return seen; }, 5000));
    app.ExitInstance();
}

}  // namespace
