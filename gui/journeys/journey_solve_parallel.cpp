// A user solves an example on two processes: the compute parameters set to
// "并行计算" with 2 in the compute item's menu, "计算" pressed, the console
// watched to its end, the last step opened from it.
#include <chrono>
#include <fstream>
#include <thread>

#include "journey.h"

namespace journey {

namespace {

namespace fs = std::filesystem;

// Places in the main window's pixels, as the workflow pane lays them out.
constexpr int kOpenInputFolderItem[] = {97, 406};
constexpr int kComputeItem[] = {73, 646};
// The first item of the compute item's menu, which opens where it was clicked.
constexpr int kSetParametersMenuItem[] = {120, 654};
// In the compute parameters' pixels.
constexpr int kParallelBox[] = {26, 70};
constexpr int kProcessCount[] = {120, 100};
constexpr int kOkButton[] = {53, 130};
// In the console's pixels.
constexpr int kOpenResultsButton[] = {156, 372};

}  // namespace

TEST_F(Journey, solve_parallel) {
    const fs::path example = Work() / "brick";
    fs::copy(fs::path(PROJECT_DIR) / "examples" / "brick_pressure_3d", example, fs::copy_options::recursive);
    const fs::path workspace = Work() / "workspace";
    fs::create_directories(ProfileFile().parent_path());
    std::ofstream(ProfileFile()) << "[SystemValue]\nWorkSpaceFolder=" << workspace.string() << "\n";
    StartMorvane();

    DoubleClickIn(MainWindow(), kOpenInputFolderItem[0], kOpenInputFolderItem[1]);
    const WindowId folderDialog = WaitForWindow("Input");
    ASSERT_NE(folderDialog, 0u);
    X().Type((example / "input").string() + "/");
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(folderDialog));
    const plat::img::Image model = WaitForPicture(MainWindow());

    // The menu is the selected item's: select "计算" first.
    ClickIn(MainWindow(), kComputeItem[0], kComputeItem[1]);
    ClickIn(MainWindow(), kComputeItem[0], kComputeItem[1], 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Shot("compute_menu");
    ClickIn(MainWindow(), kSetParametersMenuItem[0], kSetParametersMenuItem[1]);
    const WindowId settings = WaitForWindow("有限元计算参数设置");
    ASSERT_NE(settings, 0u);
    WaitForPicture(settings);
    Shot("compute_parameters", settings);
    ClickIn(settings, kParallelBox[0], kParallelBox[1]);
    ClickIn(settings, kProcessCount[0], kProcessCount[1]);
    X().Key("ctrl+a");
    X().Type("2");
    WaitForPicture(settings);
    Shot("parallel_with_2", settings);
    ClickIn(settings, kOkButton[0], kOkButton[1]);
    ASSERT_TRUE(WaitForWindowToClose(settings));

    DoubleClickIn(MainWindow(), kComputeItem[0], kComputeItem[1]);
    const WindowId console = WaitForWindow("求解器控制台");
    ASSERT_NE(console, 0u);
    EXPECT_TRUE(WaitForTitle(console, "计算完成")) << X().Title(console);
    WaitForPicture(console);
    Shot("console_finished", console);
    // The results are the distributed run's: rank 0 wrote them, no rank left a folder.
    EXPECT_TRUE(fs::exists(workspace / "data" / "stress_strain4-0.3dtirn"));
    EXPECT_EQ(std::ifstream(workspace / "data" / "stepno.txt").get(), '5');

    ClickIn(console, kOpenResultsButton[0], kOpenResultsButton[1]);
    const WindowId question = WaitForWindow("打开文件提示");
    ASSERT_NE(question, 0u);
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(question));
    WaitForPicture(MainWindow(), model);
    Shot("last_step", MainWindow());
}

}  // namespace journey
