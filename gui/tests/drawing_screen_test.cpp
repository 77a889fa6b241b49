// The drawing tools on a display (run under xvfb-run): "直线" on a 2D plate
// shows the magenta tick under the cursor, then the magenta rubber band,
// and the second click ends the tool; "圆柱" on a 3D brick starts its base
// on the clicked face. The pictures are kept as screenshots/draw_line.png
// and screenshots/draw_cylinder.png.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "main_frame.h"
#include "markup/mark_collect.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "program_session.h"
#include "operators/draw_cylinder.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/user_input.h"
#include "platform/wx/screen.h"
#include "screen_pixels.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

using morvane_test::MagentaPixels;

namespace fs = std::filesystem;
namespace img = plat::img;
namespace user = plat::ui::user;

using DrawingScreen = morvane_test::ScreenSuite;

HTqBaseView* ProgramView() {
    return CTqApplication::getApp()->getActiveDocument()->getModelView()->getTqBaseView();
}

class DrawingSession : public morvane_test::ProgramSession {
public:
    DrawingSession(plat::wx::Screen& screen, const char* model) : ProgramSession(screen) {
        Open(fs::path(TEST_DATA_DIR) / model);
    }
};

TEST_F(DrawingScreen, LineShowsTickThenBandAndEndsAfterTwoClicks) {
    DrawingSession session(*screen_, "plate.3dTIRN");
    ASSERT_TRUE(session.Started());
    const int before = MagentaPixels(session.Shot());
    session.Press(view_ids::ID_BUTTON_DRAW_LINE);
    ASSERT_NE(ProgramView()->GetTqOperator(), nullptr);
    EXPECT_STREQ(ProgramView()->GetTqOperator()->GetName(), "HIOpDrawLine");

    // Below the middle, where the line's dialog does not cover the view.
    session.Move(session.At(0.4, 0.8));
    const int tick = MagentaPixels(session.Shot());
    EXPECT_GT(tick, before + 5);
    session.Click(session.At(0.4, 0.8));
    session.Move(session.At(0.6, 0.9));
    const img::Image band = session.Shot();
    img::Save(band, testsupport::ScreenshotPath("draw_line"));
    EXPECT_GT(MagentaPixels(band), tick + 20) << "the band is longer than the tick";

    session.Click(session.At(0.6, 0.9));
    EXPECT_EQ(ProgramView()->GetTqOperator(), nullptr);
    // The band went; the line stays as the mark the line dialog made of the two clicks.
    EXPECT_EQ(CTqApplication::getApp()->getActiveDocument()->GetMarkCol()->GetMarkuObjList().size(), 1u);
}

TEST_F(DrawingScreen, CylinderStartsOnTheClickedFaceOfABrick) {
    DrawingSession session(*screen_, "brick.3dTIRN");
    ASSERT_TRUE(session.Started());
    session.Press(view_ids::ID_BUTTON_DRAW_CYLINDER);
    auto* tool = dynamic_cast<HIOpDrawCylinder*>(ProgramView()->GetTqOperator());
    ASSERT_NE(tool, nullptr);
    // On the side face at the right of the iso view: its plane is vertical.
    session.Move(session.At(0.62, 0.62));
    session.Click(session.At(0.62, 0.62));
    ASSERT_EQ(tool->GetClickCount(), 1);
    const HPoint normal = tool->Normal();
    EXPECT_EQ(normal.z, 0) << "the base lies in the clicked side face, not in the x-y plane";
    EXPECT_GT(std::abs(normal.x) + std::abs(normal.y), 0);
    session.Move(session.At(0.66, 0.62));
    const img::Image band = session.Shot();
    img::Save(band, testsupport::ScreenshotPath("draw_cylinder"));
    EXPECT_GT(MagentaPixels(band), 20);
}

}  // namespace
