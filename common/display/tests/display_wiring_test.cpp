// The result display reached from the frame: the slice command, the
// contour-line command and the UI manager's dialogs.
#include <gtest/gtest.h>

#include "display/dlg_contour_equation.h"
#include "display/dlg_insert_sphere.h"
#include "display/dlg_slices.h"
#include "display/tests/contour_line_fixture.h"
#include "files/file_object.h"
#include "frame/command_manager.h"
#include "frame/document.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "platform/ui/desktop.h"

namespace display_test {
namespace {

// Starts with a drawn brick and a current variable, because the contour-line command needs both to
// have something to draw.
class DisplayWiring : public DisplayFixture {
protected:
    DisplayWiring() {
        std::string error;
        EXPECT_TRUE(LoadTqResources(LIBRARY_RES_DIR, &error)) << error;
        Renew();
        AddBrick(2, 2, 2);
        AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
        MakeCurrent("T", {"0.5", "1.5"});
    }
    ~DisplayWiring() override {
        // The manager gives up its dialogs before the desktop they were shown on is reset.
        app_.getUIManager()->ClearUI();
        plat::ui::Desktop::Get().Reset();
    }
    void Send(int type) { document_.getCmdManager()->SendRunCommand(type, 0, 0); }
};

// The dialog is made on the first command, not at start-up. After hiding, the second command must
// show the same object again, which the equal pointers prove.
TEST_F(DisplayWiring, TheSliceCommandMakesItsDialogOnceAndShowsItAgain) {
    CTqUIManager& manager = *app_.getUIManager();
    ASSERT_EQ(manager.GetSlicesDlg(), nullptr);
    Send(222);
    CDlgSlices* dialog = manager.GetSlicesDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    dialog->ShowWindow(plat::ui::SW_HIDE);
    Send(222);
    EXPECT_EQ(manager.GetSlicesDlg(), dialog);
    EXPECT_TRUE(dialog->IsWindowVisible());
}

// One command serves as a toggle: the lines start switched off, so the first call draws them and
// the second takes them away.
TEST_F(DisplayWiring, TheContourLineCommandDrawsAndRemovesTheLines) {
    Send(230);
    EXPECT_FALSE(LinesIn("contourline").empty());
    Send(230);
    EXPECT_TRUE(LinesIn("contourline").empty());
}

TEST_F(DisplayWiring, TheFormulaAndSphereDialogsAreMadeOnce) {
    CTqUIManager& manager = *app_.getUIManager();
    manager.ShowContourEquationDlg();
    manager.ShowInsertSphereDlg();
    // The second call meets a sphere dialog that exists already and must get by without a log
    // entry.
    manager.ShowInsertSphereDlg();
    EXPECT_TRUE(log_.empty()) << log_.front();
}

}  // namespace
}  // namespace display_test
