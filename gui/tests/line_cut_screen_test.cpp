// The line cut on a display (run under xvfb-run): the plate open in
// Morvane is cut along a segment through its first element; the view shows
// the pieces and the crack, and the crack element's new id comes back. The
// picture is kept as screenshots/line_cut.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "cutting/line_cut_run.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/wx/screen.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"

namespace {

namespace fs = std::filesystem;
namespace img = plat::img;

using LineCutScreen = morvane_test::ScreenSuite;

TEST_F(LineCutScreen, TheCutPlateIsShownWithItsCrack) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {fs::path(TEST_DATA_DIR) / "plate.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    const img::Image before = screen_->Capture(*app.GetViewWindow());

    std::vector<int> joints;
    CutCurrentDataSetAlongLine(MPoint3(0.5, -1, 0), MPoint3(0.5, 2, 0), joints);
    screen_->ProcessEventsFor(1000);
    const img::Image after = screen_->Capture(*app.GetViewWindow());
    img::Save(after, testsupport::ScreenshotPath("line_cut"));

    CFileObject* plate = CTqApplication::getApp()->getActiveDocument()->GetCurrentFile();
    EXPECT_EQ(joints, std::vector<int>{3});
    EXPECT_EQ(plate->GetCellTable()->GetLastCellId(), 10);
    int elements = 0;
    for (const CElement* e : plate->GetElementTable()->GetElements()) elements += e != nullptr;
    EXPECT_EQ(elements, 6);
    EXPECT_NE(before.rgba, after.rgba) << "the view shows the new edges";
    app.ExitInstance();
}

}  // namespace
