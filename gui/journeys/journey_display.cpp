// A new user looks at results: the tunnel in element and material mode with
// contour lines, then a slice through a 3D block, and fits the view.
#include <algorithm>
#include <filesystem>

#include "journey.h"

namespace journey {

namespace fs = std::filesystem;

namespace {

// Places in the main window's pixels, as the ribbon lays them out.
constexpr int kHomeTab[] = {112, 13};
constexpr int kFunctionTab[] = {195, 13};
constexpr int kNodeMode[] = {33, 80};
constexpr int kElementMode[] = {250, 80};
constexpr int kMaterialMode[] = {315, 80};
constexpr int kFitView[] = {776, 70};
constexpr int kContourLines[] = {544, 86};  // on the function page
constexpr int kSection[] = {622, 78};
constexpr int kView[] = {740, 520};
// In the slice dialog's pixels.
constexpr int kSliceShown[] = {22, 21};
constexpr int kSliceClose[] = {292, 275};

// The last result file the solver wrote (the highest increment and iteration).
fs::path LastResult(const fs::path& data) {
    std::vector<fs::path> results;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().extension() == ".3dtirn") results.push_back(entry.path());
    }
    std::sort(results.begin(), results.end(), [](const fs::path& a, const fs::path& b) {
        return fs::last_write_time(a) < fs::last_write_time(b);
    });
    return results.empty() ? fs::path() : results.back();
}

}  // namespace

TEST_F(Journey, display) {
    const fs::path tunnel = LastResult(SolveExample("tunnel_excavation_2d") / "data");
    ASSERT_FALSE(tunnel.empty());
    StartMorvane({tunnel});
    plat::img::Image picture = WaitForPicture(MainWindow());
    Shot("tunnel");

    ClickIn(MainWindow(), kElementMode[0], kElementMode[1]);
    picture = WaitForPicture(MainWindow(), picture);
    Shot("element_mode");

    ClickIn(MainWindow(), kMaterialMode[0], kMaterialMode[1]);
    picture = WaitForPicture(MainWindow(), picture);
    Shot("material_mode");

    ClickIn(MainWindow(), kNodeMode[0], kNodeMode[1]);
    picture = WaitForPicture(MainWindow(), picture);
    ClickIn(MainWindow(), kFunctionTab[0], kFunctionTab[1]);
    picture = WaitForPicture(MainWindow(), picture);
    ClickIn(MainWindow(), kContourLines[0], kContourLines[1]);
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
    ClickIn(MainWindow(), kFunctionTab[0], kFunctionTab[1]);
    picture = WaitForPicture(MainWindow(), picture);
    ClickIn(MainWindow(), kSection[0], kSection[1]);
    const WindowId dialog = WaitForWindow("切面");
    ASSERT_NE(dialog, 0u);
    WaitForPicture(dialog);
    ClickIn(dialog, kSliceShown[0], kSliceShown[1]);
    WaitForPicture(MainWindow(), picture);
    ClickIn(dialog, kSliceClose[0], kSliceClose[1]);
    EXPECT_TRUE(WaitForWindowToClose(dialog));
    // The slice through the middle of the block shows through it.
    picture = WaitForPicture(MainWindow());
    Shot("slice");

    // Zoomed in and moved aside, the block comes back whole with FitView.
    WheelIn(MainWindow(), kView[0], kView[1], -4);
    picture = WaitForPicture(MainWindow(), picture);
    ClickIn(MainWindow(), kHomeTab[0], kHomeTab[1]);
    picture = WaitForPicture(MainWindow(), picture);
    Shot("zoomed");
    ClickIn(MainWindow(), kFitView[0], kFitView[1]);
    WaitForPicture(MainWindow(), picture);
    Shot("fit");
}

}  // namespace journey
