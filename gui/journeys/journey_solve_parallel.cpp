// A user solves an example on two processes: the compute parameters set to
// "并行计算" with 2 in the compute item's menu, "计算" pressed, the console
// watched to its end, the last step opened from it.
#include <fstream>

#include "journey.h"

namespace journey {

namespace {

namespace fs = std::filesystem;

// The workflow pane's item "计算" by its number.
constexpr int kComputeItem = 213;
// The compute parameters' controls (common/res/setup.uires, dialog 2020).
constexpr int kParallelBox = 2017, kProcessCount = 2019, kOkButton = 1;
// The console's button (common/frame/solver_console_dlg.h).
constexpr int kOpenResultsButton = 1005;

}  // namespace

TEST_F(Journey, solve_parallel) {
    const fs::path example = Work() / "brick";
    fs::copy(fs::path(PROJECT_DIR) / "examples" / "brick_pressure_3d", example, fs::copy_options::recursive);
    const fs::path workspace = Work() / "workspace";
    UseWorkspace(workspace);
    StartMorvane();

    OpenInputFolder(example / "input");
    const plat::img::Image model = WaitForPicture(MainWindow());

    // The menu is the selected item's: select "计算" first.
    Click(MainWindow(), Id(kComputeItem, "tree item"));
    Click(MainWindow(), Id(kComputeItem, "tree item"), 3);
    WaitForControl(0, Label("设置参数", "menu item"));
    Shot("compute_menu");
    Click(0, Label("设置参数", "menu item"));
    const WindowId settings = WaitForWindow("有限元计算参数设置");
    ASSERT_NE(settings, 0u);
    WaitForPicture(settings);
    Shot("compute_parameters", settings);
    Click(settings, Id(kParallelBox, "check"));
    TypeInto(settings, Id(kProcessCount, "edit"), "2");
    WaitForPicture(settings);
    Shot("parallel_with_2", settings);
    Click(settings, Id(kOkButton, "button"));
    ASSERT_TRUE(WaitForWindowToClose(settings));

    DoubleClick(MainWindow(), Id(kComputeItem, "tree item"));
    const WindowId console = WaitForWindow("求解器控制台");
    ASSERT_NE(console, 0u);
    EXPECT_TRUE(WaitForTitle(console, "计算完成")) << X().Title(console);
    WaitForPicture(console);
    Shot("console_finished", console);
    // The results are the distributed run's: rank 0 wrote them, no rank left a folder.
    EXPECT_TRUE(fs::exists(workspace / "data" / "stress_strain4-0.3dtirn"));
    EXPECT_EQ(std::ifstream(workspace / "data" / "stepno.txt").get(), '5');

    Click(console, Id(kOpenResultsButton, "button"));
    const WindowId question = WaitForWindow("打开文件提示");
    ASSERT_NE(question, 0u);
    // Its Return goes to it once it has the keyboard.
    EXPECT_TRUE(WaitUntil([&] { return X().ActiveWindow() == question; }));
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(question));
    WaitForPicture(MainWindow(), model);
    Shot("last_step", MainWindow());
}

}  // namespace journey
