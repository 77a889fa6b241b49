// A new user looks at results: the tunnel in element and material mode with
// contour lines, then a slice through a 3D block, and fits the view.
#include <algorithm>
#include <filesystem>

#include "journey.h"

namespace journey {

namespace fs = std::filesystem;

namespace {

// The ribbon's commands (gui/res/ribbons.uires): the contour lines and the
// slice are on the function page.
constexpr int kNodeMode = 32779, kElementMode = 32801, kMaterialMode = 32900, kFitView = 32775;
constexpr int kContourLines = 32974, kSection = 32867;
// In the slice dialog (common/res/display.uires): "显示切面", Cancel.
constexpr int kSliceShown = 1032, kSliceClose = 2;

}  // namespace

TEST_F(Journey, display) {
    const fs::path tunnel = LastResult(SolveExample("tunnel_excavation_2d") / "data");
    ASSERT_FALSE(tunnel.empty());
    StartMorvane({tunnel});
    plat::img::Image picture = WaitForPicture(MainWindow());
    Shot("tunnel");

    Click(MainWindow(), Id(kElementMode, "ribbon button"));
    picture = WaitForPicture(MainWindow(), picture);
    Shot("element_mode");

    Click(MainWindow(), Id(kMaterialMode, "ribbon button"));
    picture = WaitForPicture(MainWindow(), picture);
    Shot("material_mode");

    Click(MainWindow(), Id(kNodeMode, "ribbon button"));
    picture = WaitForPicture(MainWindow(), picture);
    Click(MainWindow(), Label("功能", "ribbon tab"));
    picture = WaitForPicture(MainWindow(), picture);
    Click(MainWindow(), Id(kContourLines, "ribbon check"));
    picture = WaitForPicture(MainWindow(), picture);
    Shot("contour_lines");

    X().Key("alt+F4");
    const WindowId question = WaitForWindow("Morvane", std::chrono::milliseconds(3000));
    if (question != 0 && question != MainWindow()) Shot("closing");
    ASSERT_TRUE(WaitForMorvaneToEnd());

    const fs::path block = LastResult(SolveExample("brick_pressure_3d") / "data");
    ASSERT_FALSE(block.empty());
    StartMorvane({block});
    picture = WaitForPicture(MainWindow());
    Shot("block");
    Click(MainWindow(), Label("功能", "ribbon tab"));
    picture = WaitForPicture(MainWindow(), picture);
    Click(MainWindow(), Id(kSection, "ribbon button"));
    const WindowId dialog = WaitForWindow("切面");
    ASSERT_NE(dialog, 0u);
    WaitForPicture(dialog);
    Click(dialog, Id(kSliceShown, "check"));
    WaitForPicture(MainWindow(), picture);
    Click(dialog, Id(kSliceClose, "button"));
    EXPECT_TRUE(WaitForWindowToClose(dialog));
    // The slice through the middle of the block shows through it.
    picture = WaitForPicture(MainWindow());
    Shot("slice");

    // Zoomed in and moved aside, the block comes back whole with FitView.
    const Place view = ViewPlace(MainWindow());
    X().Wheel(view.x + view.width / 2, view.y + view.height / 2, -4);
    picture = WaitForPicture(MainWindow(), picture);
    Click(MainWindow(), Label("主页", "ribbon tab"));
    picture = WaitForPicture(MainWindow(), picture);
    Shot("zoomed");
    Click(MainWindow(), Id(kFitView, "ribbon button"));
    WaitForPicture(MainWindow(), picture);
    Shot("fit");
}

}  // namespace journey
