// A user meshes a rectangle, gives it no material and presses "计算": the
// program says what is missing and where to add it, starts no solver and
// leaves the workspace's input folder as it was.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "journey.h"

namespace journey {

namespace {

namespace fs = std::filesystem;

// The workflow pane's items by their numbers: "建立新模型" and in it
// "矩形" and "网格划分"; "计算".
constexpr int kNewModelItem = 248, kRectangleItem = 238, kMeshItem = 239, kComputeItem = 213;
// The rectangle dialog's corners (common/res/mesh_outline.uires) and the
// meshing dialog's edge length.
constexpr int kFirstX = 2324, kFirstY = 2325, kSecondX = 2327, kSecondY = 2328, kEdgeLength = 2330;

}  // namespace

TEST_F(Journey, solve_refused) {
    const fs::path workspace = Work() / "workspace";
    fs::create_directories(workspace / "input");
    fs::create_directories(workspace / "data");
    std::ofstream(workspace / "input" / "Nodes.txt") << "an earlier run";
    UseWorkspace(workspace);
    StartMorvane();

    Expand(MainWindow(), Id(kNewModelItem, "tree item"));
    WaitForPicture(MainWindow());
    DoubleClick(MainWindow(), Id(kRectangleItem, "tree item"));
    const WindowId rectangle = WaitForWindow("绘制矩形");
    ASSERT_NE(rectangle, 0u) << "the rectangle tool is on";
    WaitForPicture(MainWindow());
    // Two corners clicked in the view: a third of its width and height in
    // from the lower left and from the upper right.
    const Place view = ViewPlace(MainWindow());
    const int left = view.x + view.width / 3, right = view.x + 2 * view.width / 3;
    const int bottom = view.y + 2 * view.height / 3, top = view.y + view.height / 3;
    X().Click(left, bottom);
    X().MoveTo(right, top);
    X().Click(right, top);
    WaitForPicture(MainWindow());
    Shot("outline", MainWindow());
    // An edge of a quarter of the outline's shorter side, read off the
    // corners the rectangle dialog shows.
    const auto corner = [&](int field) { return std::stod(WaitForControl(rectangle, Id(field, "edit")).value); };
    const double edge = std::min(std::fabs(corner(kSecondX) - corner(kFirstX)), std::fabs(corner(kSecondY) - corner(kFirstY))) / 4;
    ASSERT_GT(edge, 0.0);
    DoubleClick(MainWindow(), Id(kMeshItem, "tree item"));
    const WindowId mesher = WaitForWindow("网格划分");
    ASSERT_NE(mesher, 0u);
    WaitForPicture(mesher);
    TypeInto(mesher, Id(kEdgeLength, "edit"), std::to_string(edge));
    Shot("mesher", mesher);
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(mesher));
    WaitForPicture(MainWindow());
    Shot("meshed", MainWindow());

    const plat::img::Image before = X().Capture(MainWindow());
    DoubleClick(MainWindow(), Id(kComputeItem, "tree item"));
    // The rectangle dialog stays open beside the main window: the question
    // is a window of its own above both.
    ASSERT_TRUE(WaitUntil([&] { return TopWindow() != MainWindow() && TopWindow() != rectangle; }));
    const WindowId message = TopWindow();
    WaitForPicture(message);
    Shot("material_message", message);
    EXPECT_EQ(WaitForWindow("求解器控制台", std::chrono::milliseconds(1000)), 0u) << "no solver was started";
    // Its Return goes to it once it has the keyboard.
    EXPECT_TRUE(WaitUntil([&] { return X().ActiveWindow() == message; }));
    X().Key("Return");
    EXPECT_TRUE(WaitForWindowToClose(message));
    EXPECT_EQ(ReadText(workspace / "input" / "Nodes.txt"), "an earlier run");
    EXPECT_EQ(fs::directory_iterator(workspace / "data"), fs::directory_iterator()) << "the solver wrote nothing";
}

}  // namespace journey
