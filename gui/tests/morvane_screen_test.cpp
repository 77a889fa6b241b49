// The program on a display (run under xvfb-run): the frame in Chinese and
// English with its ribbon, workflow pane and status bar, and a model file
// opened into the view, whose picture is kept as screenshots/morvane_model.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <algorithm>

#include "frame/main_menu_param_dock_pane.h"
#include "main_frame.h"
#include "morvane_sandbox.h"
#include "platform/imaging/image_file.h"
#include "platform/wx/screen.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;

class MorvaneScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "Morvane";
        static char* argv[] = {name, nullptr};
        screen_ = new plat::wx::Screen(argc, argv);
        std::string error;
        if (screen_->IsReady()) {
            ASSERT_TRUE(morvane_test::Sandbox::LoadResources(&error)) << error;
        }
    }
    static void TearDownTestSuite() {
        delete screen_;
        screen_ = nullptr;
    }
    void SetUp() override {
        if (!screen_->IsReady()) GTEST_SKIP() << "no display";
    }

    static plat::wx::Screen* screen_;
};
plat::wx::Screen* MorvaneScreen::screen_ = nullptr;

TEST_F(MorvaneScreen, TheFrameShowsItsRibbonPaneAndStatusBarInEachLanguage) {
    struct Case {
        const char* language;
        const char* tab;
        const char* treeRoot;
    };
    for (const Case& c : {Case{"CHS", "主页", "工作目录"}, Case{"ENG", "Home Page", "Working Directory"}}) {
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
        EXPECT_NE(screen_->ShownText(frame.GetStatus()).find("提示信息"), std::string::npos);
        plat::ui::Window& view = *app.GetViewWindow();
        EXPECT_TRUE(screen_->ProcessEventsUntil([&view] { return screen_->IsShownOnScreen(view); }, 3000));
        app.ExitInstance();
    }
}

TEST_F(MorvaneScreen, AModelOpenedFromTheCommandLineShowsInContourColours) {
    const fs::path model = fs::path(SHARED_TESTDATA_DIR) / "real/tecplot/pyNastran/point_febrick_3d_02.dat";
    if (!fs::exists(model)) GTEST_SKIP() << "no shared test data";
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {model}));
    CMainFrame& frame = *app.GetMainFrame();
    screen_->ProcessEventsFor(1500);
    EXPECT_NE(screen_->ShownText(frame.GetStatus()).find("打开完成!"), std::string::npos);
    EXPECT_EQ(frame.GetStatus().FindByIDAs<plat::ui::RibbonProgressBar>(CMainFrame::kProgressBar)->GetPos(), 100);

    const img::Image shot = screen_->Capture(*app.GetViewWindow());
    ASSERT_FALSE(shot.empty());
    fs::create_directories(SCREENSHOT_DIR);
    img::Save(shot, fs::path(SCREENSHOT_DIR) / "morvane_model.png");
    // The faces take the colour map's colours, strongly saturated, unlike
    // the pale background: they cover a good part of the fitted view.
    long coloured = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* p = shot.Pixel(x, y);
            if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) >= 150) ++coloured;
        }
    }
    EXPECT_GT(coloured, static_cast<long>(shot.width) * shot.height / 5);
    app.ExitInstance();
}

}  // namespace
