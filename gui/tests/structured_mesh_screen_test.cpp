// Building a model from scratch on a display (run under xvfb-run): "矩形"
// on the Modelling tab starts the rectangle tool with its outline dialog,
// two clicks draw the outline, "网格划分" opens the meshing dialog, an edge
// length previews the grid and OK turns it into a mesh of quadrilaterals.
// "结构单元" on the Object tab opens the plane dialog, whose typed corners
// make a plane drawn over a brick. The pictures are kept as
// screenshots/structured_mesh_screen.png and screenshots/planes_screen.png.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "files/file_object.h"
#include "foundation/box3.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "mesh/element_table.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/button.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/user_input.h"
#include "platform/wx/screen.h"
#include "shapes/dlg_draw_rectangle.h"
#include "shapes/dlg_jg_element.h"
#include "shapes/dlg_mesh_rectangle.h"
#include "shapes/mesh_outline_segments.h"
#include "shapes/plane_param.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;
namespace user = plat::ui::user;

using StructuredMeshScreen = morvane_test::ScreenSuite;

// The element table may hold null entries, which are not counted: a list of element, null, element
// gives 2. The file must not be null and must have an element table.
int ElementsOf(const CFileObject* file) {
    int count = 0;
    for (const CElement* element : file->GetElementTable()->GetElements()) count += element != nullptr;
    return count;
}

TEST_F(StructuredMeshScreen, ARectangleDrawnWithTheMouseIsMeshedFromTheRibbon) {
    morvane_test::Sandbox sandbox{"CHS"};
    CTIRN3DApp app{CDisplaySettingsFile(sandbox.SettingsFile())};
    ASSERT_TRUE(StartMorvane(app, {}));
    screen_->ProcessEventsFor(1000);
    // Presses a ribbon element and lets its command take effect before the test goes on. The id
    // must exist in the ribbon, as the lookup is used unchecked.
    const auto press = [&](int id) {
        app.GetMainFrame()->GetRibbon().FindByID(id)->UserClick();
        screen_->ProcessEventsFor(300);
    };
    plat::ui::Window& view = *app.GetViewWindow();
    const plat::ui::Rect client = view.GetClientRect();
    // Positions are given as fractions of the client area, so the test does not depend on the
    // window's size. In a view of 800 by 400, (0.3, 0.7) becomes (240, 280), in the lower left
    // because y grows downwards.
    const auto at = [&](double fx, double fy) {
        return plat::ui::Point{static_cast<int>(client.Width() * fx), static_cast<int>(client.Height() * fy)};
    };

    press(view_ids::ID_BUTTON_DRAW_RECTANGE);
    CTqDocument* document = CTqApplication::getApp()->getActiveDocument();
    ASSERT_NE(document, nullptr);
    CDlgDrawRectangle* outline = CTqApplication::getApp()->getUIManager()->GetDrawRectangleDlg();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->IsWindowVisible()) << "the tool opened its dialog";
    user::Click(view, at(0.3, 0.7));
    screen_->ProcessEventsFor(200);
    // The pointer is moved to the second corner before it is clicked there, as a hand would do it,
    // so the tool sees the movement between its two clicks.
    user::MouseMove(view, at(0.7, 0.3));
    screen_->ProcessEventsFor(200);
    user::Click(view, at(0.7, 0.3));
    screen_->ProcessEventsFor(300);
    // No operator is left on the view: the second click has finished the tool as well as the
    // outline.
    EXPECT_EQ(document->getModelView()->getTqBaseView()->GetTqOperator(), nullptr);
    // The outline is read back from the scene through the key the dialog keeps. It may come back
    // empty, so it is asserted before it is dereferenced.
    const auto polygon = mesh_outline::RectanglePoints(outline->GetOutlineKey());
    ASSERT_TRUE(polygon) << "the second click drew the outline";
    // Points 0 and 2 are opposite corners, so their differences are the sides: for 7 by 5 the
    // result is 5. It must be above zero, as an edge length is derived from it.
    const float shorter = std::min((*polygon)[2].x - (*polygon)[0].x, (*polygon)[2].y - (*polygon)[0].y);
    ASSERT_GT(shorter, 0);

    press(view_ids::ID_BUTTON_SAME_VALUE_MESH);
    CDlgMeshRectangle* mesher = CTqApplication::getApp()->getUIManager()->GetRectMeshDlg();
    ASSERT_NE(mesher, nullptr);
    EXPECT_TRUE(mesher->IsWindowVisible());
    // The shorter side holds three and a half edges, so whether the division is rounded down or up
    // there are at least three cells each way. A side of 5 gives an edge of about 1.43.
    mesher->SetDlgItemText(CDlgMeshRectangle::kEdgeLengthEdit, std::to_string(shorter / 3.5f));
    screen_->ProcessEventsFor(300);
    // Control 1 is the OK button, IDOK in Win32.
    static_cast<plat::ui::Button*>(mesher->GetDlgItem(1))->UserClick();
    screen_->ProcessEventsFor(800);
    CFileObject* file = document->GetCurrentFile();
    ASSERT_NE(file, nullptr);
    // A lower bound is used because the outline, and with it the number of cells, depends on the
    // shape of the view. Three by three cells make 9, which passes.
    EXPECT_GE(ElementsOf(file), 8);
    // The generated mesh has become the current data set, and it carries this type although no
    // file was read.
    EXPECT_EQ(file->GetFileType(), TIRN_FILE_ANSYS);
    // The view is fitted to the new mesh before the picture is taken, so that the saved picture
    // shows the whole of it.
    document->getModelView()->getTqBaseView()->FitWorld();
    screen_->ProcessEventsFor(500);
    const img::Image shot = screen_->Capture(view);
    img::Save(shot, testsupport::ScreenshotPath("structured_mesh_screen"));
    app.ExitInstance();
}

TEST_F(StructuredMeshScreen, APlaneTypedIntoTheStructuralElementDialogIsDrawn) {
    morvane_test::Sandbox sandbox{"CHS"};
    CTIRN3DApp app{CDisplaySettingsFile(sandbox.SettingsFile())};
    // The brick is passed as a start argument, so a data set is already open when the dialog is
    // asked for and the plane has something to lie in.
    ASSERT_TRUE(StartMorvane(app, {fs::path(TEST_DATA_DIR) / "brick.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    app.GetMainFrame()->GetRibbon().FindByID(view_ids::ID_BUTTON_JG_ELEMENT)->UserClick();
    screen_->ProcessEventsFor(300);
    CDlgJGElement* dialog = CTqApplication::getApp()->getUIManager()->GetJGElementDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    CFileObject* file = CTqApplication::getApp()->getActiveDocument()->GetCurrentFile();
    ASSERT_NE(file, nullptr);
    // Corners across the middle of the brick, typed out of perimeter order.
    const Box3 box = file->GetElementTable()->GetBox();
    // The box gives out one axis per call, 0 for x, 1 for y and 2 for z, writing the lower and
    // upper bound into the two variables passed.
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    box.GetBoxValue(x0, x1, 0);
    box.GetBoxValue(y0, y1, 1);
    box.GetBoxValue(z0, z1, 2);
    const double midZ = (z0 + z1) / 2;
    // The second corner lies diagonally opposite the first. Joined as typed, a box of 4 by 1 would
    // give (0,0), (4,1), (4,0), (0,1), an outline that crosses itself; the dialog has to accept
    // this order all the same.
    const double corners[4][3] = {{x0, y0, midZ}, {x1, y1, midZ}, {x1, y0, midZ}, {x0, y1, midZ}};
    for (int row = 0; row < 4; ++row) {
        for (int axis = 0; axis < 3; ++axis) {
            // The twelve edits have consecutive ids, three to a corner: row 2, axis 1 is the first
            // id plus 7. Changing the ids in the dialog breaks this sum.
            dialog->SetDlgItemText(CDlgJGElement::kFirstCornerEdit + 3 * row + axis, std::to_string(corners[row][axis]));
        }
    }
    static_cast<plat::ui::Button*>(dialog->GetDlgItem(1))->UserClick();
    screen_->ProcessEventsFor(500);
    // Exactly one plane must exist, and the test stops here otherwise, because front() on an empty
    // list is undefined.
    ASSERT_EQ(file->GetJGElementPlaneParam()->size(), 1u);
    // A key other than kNoKey means the plane has been put into the scene, not merely stored with
    // the data set.
    EXPECT_NE(file->GetJGElementPlaneParam()->front()->m_Key, plat::scene::kNoKey);
    const img::Image shot = screen_->Capture(*app.GetViewWindow());
    img::Save(shot, testsupport::ScreenshotPath("planes_screen"));
    app.ExitInstance();
}

}  // namespace
