// A user meshes a rectangle, gives it no material and presses "计算": the
// program says what is missing and where to add it, starts no solver and
// leaves the workspace's input folder as it was.
#include <fstream>

#include "journey.h"

namespace journey {

namespace {

namespace fs = std::filesystem;

// Places in the main window's pixels: the workflow pane once "建立新模型"
// is expanded, and two corners in the view.
constexpr int kNewModelExpander[] = {30, 346};
constexpr int kRectangleItem[] = {80, 376};
constexpr int kMeshItem[] = {85, 436};
constexpr int kComputeItem[] = {73, 736};
constexpr int kFirstCorner[] = {600, 700};
constexpr int kSecondCorner[] = {900, 450};


}  // namespace

TEST_F(Journey, solve_refused) {
    const fs::path workspace = Work() / "workspace";
    fs::create_directories(workspace / "input");
    fs::create_directories(workspace / "data");
    std::ofstream(workspace / "input" / "Nodes.txt") << "an earlier run";
    fs::create_directories(ProfileFile().parent_path());
    std::ofstream(ProfileFile()) << "[SystemValue]\nWorkSpaceFolder=" << workspace.string() << "\n";
    StartMorvane();

    ClickIn(MainWindow(), kNewModelExpander[0], kNewModelExpander[1]);
    WaitForPicture(MainWindow());
    DoubleClickIn(MainWindow(), kRectangleItem[0], kRectangleItem[1]);
    ASSERT_NE(WaitForWindow("绘制矩形"), 0u) << "the rectangle tool is on";
    WaitForPicture(MainWindow());
    ClickIn(MainWindow(), kFirstCorner[0], kFirstCorner[1]);
    X().MoveTo(X().Where(MainWindow()).x + kSecondCorner[0], X().Where(MainWindow()).y + kSecondCorner[1]);
    ClickIn(MainWindow(), kSecondCorner[0], kSecondCorner[1]);
    WaitForPicture(MainWindow());
    Shot("outline", MainWindow());
    DoubleClickIn(MainWindow(), kMeshItem[0], kMeshItem[1]);
    const WindowId mesher = WaitForWindow("网格划分");
    ASSERT_NE(mesher, 0u);
    WaitForPicture(mesher);
    Shot("mesher", mesher);
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(mesher));
    WaitForPicture(MainWindow());
    Shot("meshed", MainWindow());

    const plat::img::Image before = X().Capture(MainWindow());
    DoubleClickIn(MainWindow(), kComputeItem[0], kComputeItem[1]);
    ASSERT_TRUE(WaitUntil([&] { return TopWindow() != MainWindow(); }));
    const WindowId message = TopWindow();
    WaitForPicture(message);
    Shot("material_message", message);
    EXPECT_EQ(WaitForWindow("求解器控制台", std::chrono::milliseconds(1000)), 0u) << "no solver was started";
    X().Key("Return");
    EXPECT_TRUE(WaitForWindowToClose(message));
    EXPECT_EQ(ReadText(workspace / "input" / "Nodes.txt"), "an earlier run");
    EXPECT_EQ(fs::directory_iterator(workspace / "data"), fs::directory_iterator()) << "the solver wrote nothing";
}

}  // namespace journey
