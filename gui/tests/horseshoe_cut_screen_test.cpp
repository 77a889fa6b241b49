// A 2D model cut by a tunnel's horseshoe outline on a display (run under
// xvfb-run): the data set is rebuilt with the elements along the walls, the
// floor and the arc split, and the view draws the new mesh. The picture is
// kept as screenshots/horseshoe_cut.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cutting/cut_pass.h"
#include "cutting/mesh_rebuild.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/wx/screen.h"
#include "screen_pixels.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"

namespace {

using morvane_test::ChangedPixels;

namespace fs = std::filesystem;
namespace img = plat::img;

using HorseshoeCutScreen = morvane_test::ScreenSuite;

// A 20 x 12 grid of unit quadrilaterals.
fs::path WriteGrid(const fs::path& folder) {
    const int nx = 20, ny = 12;
    const fs::path path = folder / "grid.3dTIRN";
    std::ofstream out(path);
    out << "VARIABLES = X, Y, Z, Disp-x\n";
    out << "ZONE N=" << (nx + 1) * (ny + 1) << ", E=" << nx * ny << ", F=FEPOINT, ET=QUADRILATERAL\n";
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) out << i << " " << j << " 0 0.0\n";
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = 1 + i + (nx + 1) * j;
            out << a << " " << a + 1 << " " << a + nx + 2 << " " << a + nx + 1 << "\n";
        }
    return path;
}

std::size_t ElementCount(const CFileObject& file) {
    std::size_t count = 0;
    for (const CElement* element : file.GetElementTable()->GetElements()) count += element ? 1 : 0;
    return count;
}

TEST_F(HorseshoeCutScreen, TheCutMeshIsDrawn) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {WriteGrid(sandbox.Root())}));
    screen_->ProcessEventsFor(1500);
    CFileObject* grid = CTqApplication::getApp()->getActiveDocument()->GetCurrentFile();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(ElementCount(*grid), 240u);
    const img::Image before = screen_->Capture(*app.GetViewWindow());

    // Walls 4 high under the chord (6.3, 5.4)-(13.7, 5.4), the arc above it.
    const MPoint3 p1(6.3, 5.4, 0), p2(13.7, 5.4, 0), p3(6.3, 1.4, 0);
    const double r = 3.7;
    std::vector<int> inside;
    CutCurrentDataSet(
        [&](const CElement& e, OutlineCutPass& pass) { e.IsCrossElementByMTShape(p1, p2, p3, r, MPoint3(0, 0, 1), pass); },
        inside);
    screen_->ProcessEventsFor(1000);
    const img::Image after = screen_->Capture(*app.GetViewWindow());
    img::Save(after, testsupport::ScreenshotPath("horseshoe_cut"));

    EXPECT_GT(ElementCount(*grid), 240u);
    EXPECT_FALSE(inside.empty());
    EXPECT_GT(ChangedPixels(before, after), 100) << "the view draws the cut mesh";
    app.ExitInstance();
}

}  // namespace
