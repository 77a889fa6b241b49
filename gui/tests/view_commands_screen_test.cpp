// The ribbon acting on the view on a display (run under xvfb-run): with a
// result open, 材料模式 and 节点模式 change the view's colours and 网格
// toggles the edges; the page buttons follow the data sets. The pictures
// are kept as screenshots/view_commands_*.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_object.h"
#include "frame/document.h"
#include "main_frame.h"
#include "morvane_sandbox.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/ribbon.h"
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

class ViewCommandsScreen : public ::testing::Test {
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

    // The user's click on the ribbon element, then what the screen shows of the view.
    static img::Image ClickAndCapture(CTIRN3DApp& app, int id, const std::string& name) {
        app.GetMainFrame()->GetRibbon().FindByID(id)->UserClick();
        screen_->ProcessEventsFor(800);
        img::Image shot = screen_->Capture(*app.GetViewWindow());
        img::Save(shot, testsupport::ScreenshotPath("view_commands_" + name));
        return shot;
    }

    static plat::wx::Screen* screen_;
};
plat::wx::Screen* ViewCommandsScreen::screen_ = nullptr;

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
    EXPECT_EQ(ClickAndCapture(app, ID_BUTTON_CELL_MODE, "node_mode_again").rgba, node.rgba);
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

}  // namespace
