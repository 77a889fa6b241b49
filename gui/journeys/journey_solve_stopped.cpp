// A user starts a long run and stops it from its console: the console says
// so and no solver is left running.
#include <fstream>
#include <sstream>

#include "journey.h"

namespace journey {

namespace {

namespace fs = std::filesystem;

// The workflow pane's item "计算" by its number and the console's Stop
// (common/frame/solver_console_dlg.h).
constexpr int kComputeItem = 213;
constexpr int kStopButton = 1004;

// The uniaxial example with so many load steps that it runs for minutes.
fs::path LongExample(const fs::path& folder) {
    fs::copy(fs::path(PROJECT_DIR) / "examples" / "uniaxial_compression_2d" / "input", folder);
    std::ifstream in(folder / "loadparameter.txt");
    std::vector<std::string> fields{std::istream_iterator<std::string>(in), {}};
    fields.at(6) = "100000";  // load steps
    std::ofstream out(folder / "loadparameter.txt");
    for (const std::string& field : fields) out << field << ' ';
    return folder;
}

// Processes whose command line names the workspace.
int SolversOn(const fs::path& workspace) {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        std::ifstream cmdline(entry.path() / "cmdline", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(cmdline), {}};
        if (text.find("ParallelTIRN_64bit") != std::string::npos && text.find(workspace.string()) != std::string::npos)
            ++count;
    }
    return count;
}

}  // namespace

TEST_F(Journey, solve_stopped) {
    const fs::path input = LongExample(Work() / "long input");
    const fs::path workspace = Work() / "workspace";
    UseWorkspace(workspace);
    StartMorvane();

    OpenInputFolder(input);

    DoubleClick(MainWindow(), Id(kComputeItem, "tree item"));
    const WindowId console = WaitForWindow("求解器控制台");
    ASSERT_NE(console, 0u);
    ASSERT_TRUE(WaitForTitle(console, "计算中"));
    ASSERT_TRUE(WaitUntil([&] { return SolversOn(workspace) == 1; }));
    Shot("running", console);  // its output scrolls on: no still picture to wait for

    Click(console, Id(kStopButton, "button"));
    EXPECT_TRUE(WaitForTitle(console, "已被用户停止")) << X().Title(console);
    WaitForPicture(console);
    Shot("stopped", console);
    EXPECT_EQ(SolversOn(workspace), 0);
}

}  // namespace journey
