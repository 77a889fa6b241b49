// The reinforced circle on a display (run under xvfb-run): the ribbon's
// 增强结构单元 › 圆 starts the tool with its dialog, two clicks in the view
// fill the dialog's boxes and leave the mark over the plate. The picture is
// kept as screenshots/region_shapes_circle.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "markup/kq_mark_object.h"
#include "markup/mark_collect.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/system/numbers.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/user_input.h"
#include "platform/wx/screen.h"
#include "shapes/dlg_draw_circles.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

namespace fs = std::filesystem;
namespace user = plat::ui::user;

using RegionShapesScreen = morvane_test::ScreenSuite;

TEST_F(RegionShapesScreen, TwoClicksFillTheReinforcedCircleDialogAndLeaveItsMark) {
    // The sandbox is declared before the app, which gets its settings file, so it is destroyed
    // after the app and outlives it.
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {fs::path(TEST_DATA_DIR) / "plate.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    CTqDocument* document = CTqApplication::getApp()->getActiveDocument();

    app.GetMainFrame()->GetRibbon().FindByID(view_ids::ID_BUTTON_DRAW_ZQ_CIRCLE)->UserClick();
    screen_->ProcessEventsFor(300);
    HTqBaseView* view = document->getModelView()->getTqBaseView();
    // ASSERT leaves the test on a null operator, so the name check below never dereferences one;
    // the dialog pointer is guarded the same way.
    ASSERT_NE(view->GetTqOperator(), nullptr);
    EXPECT_STREQ(view->GetTqOperator()->GetName(), "HIOpDrawZQCircle");
    CDlgDrawZQCircle* dialog = CTqApplication::getApp()->getUIManager()->GetDrawZQCircleDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());

    // Both points come from the window's current size, in whole pixels: a 1000 by 600 client area
    // gives centre (500, 300) and rim (600, 300), so the clicks lie a tenth of the width apart on
    // one row.
    const plat::ui::Rect client = app.GetViewWindow()->GetClientRect();
    const plat::ui::Point centre{client.Width() / 2, client.Height() / 2};
    const plat::ui::Point rim{client.Width() / 2 + client.Width() / 10, client.Height() / 2};
    // The order matters: the centre goes first, then the rim. Each move and each click gets its
    // own 300 ms of event handling, so the tool has handled one before the next arrives.
    for (const plat::ui::Point& p : {centre, rim}) {
        user::MouseMove(*app.GetViewWindow(), p);
        screen_->ProcessEventsFor(300);
        user::Click(*app.GetViewWindow(), p);
        screen_->ProcessEventsFor(300);
    }
    EXPECT_EQ(view->GetTqOperator(), nullptr) << "the tool ends after its second click";
    for (int id : {2346, 2347, 2348}) EXPECT_FALSE(dialog->GetDlgItem(id)->GetWindowText().empty()) << id;
    // A box holding "0" would pass the loop above, so this one must also read as a number above
    // zero.
    EXPECT_GT(plat::sys::AtoF(dialog->GetDlgItem(2348)->GetWindowText()), 0);

    const auto& marks = document->GetMarkCol()->GetMarkuObjList();
    // Exactly one mark is expected, so a click that left a mark of its own would fail here;
    // stopping also keeps front() off an empty list.
    ASSERT_EQ(marks.size(), 1u);
    const CKqMarkObject* mark = marks.front();
    EXPECT_EQ(mark->GetTypeId(), 173);
    EXPECT_EQ(mark->getName(), "3D圆1");
    EXPECT_EQ(mark->GetType(), "增强结构单元");
    // This compares pointers: the dialog must refer to the very object in the document's list, not
    // to an equal copy.
    EXPECT_EQ(dialog->GetCreatedMark(), mark);
    // Both pictures are taken while the app still runs, since its windows are needed for the
    // capture.
    plat::img::Save(screen_->Capture(*app.GetViewWindow()), testsupport::ScreenshotPath("region_shapes_circle"));
    plat::img::Save(screen_->Capture(*dialog), testsupport::ScreenshotPath("region_shapes_circle_dialog"));
    app.ExitInstance();
}

}  // namespace
