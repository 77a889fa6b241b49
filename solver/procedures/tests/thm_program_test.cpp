// The coupled thermo-hydro-mechanical mode run by the program on a block of
// four squares whose base (y = -0.01) is drained.
#include <gtest/gtest.h>

#include <vector>

#include "program_run.h"

namespace tirn {
namespace {

using testing::Lines;
using testing::Numbers;
using testing::ProgramRun;
using testing::ReadText;
using testing::RunSolver;
using testing::TestWorkspace;
using testing::Tokens;

// Node rows of head<step>.txt: x, y, temperature, pore pressure (MPa), ...
std::vector<std::vector<double>> HeadRows(const TestWorkspace& workspace, int step, std::string* title = nullptr)
{
    const auto lines = Lines(workspace.Data("head" + std::to_string(step) + ".txt"));
    // Three heading lines, nine node rows and four element rows make 16 lines. The checks here do
    // not stop the function, so every later access is guarded by the line count.
    EXPECT_EQ(lines.size(), 3u + 9u + 4u);
    if (!lines.empty()) {
        EXPECT_EQ(lines[0], "VARIABLES = \"X\", \"Y\",\"thermal\",\"P_p\",\"porosity\",\"RH\",\"Disp_x\","
                            "\"Disp_y\",\"ex\",\"ey\",\"sx\",\"sy\"");
    }
    if (title && lines.size() > 1)
        *title = lines[1];
    std::vector<std::vector<double>> rows;
    for (std::size_t n = 3; n < 12 && n < lines.size(); ++n) {
        rows.push_back(Numbers(lines[n]));
        EXPECT_EQ(rows.back().size(), 12u);
    }
    if (lines.size() == 16) {
        // The last element is the upper right square, its corners written as 1-based node numbers
        // counter-clockwise from the lower left.
        EXPECT_EQ(lines[15], "5 6 9 8 ");
    }
    return rows;
}

// One run is checked through all its outputs, which must agree on the number of steps: times, head
// files, reaction files, record and step counter.
TEST(ThmProgram, EveryStepWritesItsHeadFileTimeAndMechanicalRecord)
{
    TestWorkspace workspace("thm_block_2d");  // all three solves, 1 day: four steps
    const ProgramRun run = RunSolver(workspace);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("Morvane-THMC...\nHeater points:    0\n"), std::string::npos);
    EXPECT_NE(run.output.find("time:  2.400000e+001 hour, total time:   2.400000e+001 hour\n"), std::string::npos);

    // In the workspace's data folder, not the working directory.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "data" / "head0.txt"));
    const auto times = Lines(workspace.Data("timestep.txt"));
    ASSERT_EQ(times.size(), 4u);
    for (int n = 0; n < 4; ++n) {
        // The first number is the elapsed time in days, while the zone title gives hours: for n =
        // 3 they are 1.0 and 24.
        EXPECT_EQ(Numbers(times[n])[0], 0.25 * (n + 1));
        std::string title;
        const auto rows = HeadRows(workspace, n, &title);
        EXPECT_EQ(title, "TITLE=Time:" + std::to_string(6 * (n + 1)) +
                             "hours,ZONE N=9, E=4, F=FEPOINT, ET=QUADRILATERAL");
        // The first three nodes are the base row. Their pressure is prescribed, so it has to be
        // zero in every step and not just approach it.
        for (int node = 0; node < 3; ++node)
            EXPECT_NEAR(rows[node][3], 0.0, 1e-20) << "the drained base, step " << n;
        // Row 8 is the upper right corner, in the row farthest from the drained base, so it is
        // still under suction after the whole day.
        EXPECT_LT(rows[8][3], -1.0);  // suction of the unsaturated block, MPa
        EXPECT_GT(rows[8][5], 50.0);  // relative humidity, percent
        EXPECT_LT(rows[8][5], 100.0);
        EXPECT_TRUE(std::filesystem::exists(workspace.Data("Disp_React" + std::to_string(n) + ".txt")));
    }
    // Wetting from the base swells the block: its top rises.
    EXPECT_GT(HeadRows(workspace, 3)[7][7], 0.0);

    // The record keeps a row per mechanical step; stepno.txt counts them.
    const auto record = Lines(workspace.Data("Disp_Load.txt"));
    // A heading and five rows: the last row is numbered 4, so the record holds one row more than
    // the four time steps.
    ASSERT_EQ(record.size(), 6u);
    // The header names every column the rows hold.
    EXPECT_EQ(record[0], "Steps ex Sx ey Sy ez Sz AE dx fx dy fy");
    // Comparing token counts catches a column added to the rows but not to the heading, or the
    // reverse.
    for (const std::string& row : record)
        EXPECT_EQ(Tokens(row).size(), Tokens(record[0]).size()) << row;
    EXPECT_EQ(Numbers(record[5])[0], 4.0);
    EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "4");
}

// Each case picks the solves by load parameter 10 and shortens the run by parameter 38. A field
// whose solve is left out must come through the steps unchanged, and the mechanical record must
// exist only when that solve runs.
TEST(ThmProgram, SolvesThatAreNotSelectedKeepTheirStartValues)
{
    struct Case {
        int selector;
        const char* endTime;
        int steps;
    };
    // With steps of 0.25 day, an end time of 0.5 takes two steps, and 0.2, shorter than one step,
    // still takes one.
    for (const Case& c : {Case{0, "0.2", 1}, Case{2, "0.5", 2}}) {
        TestWorkspace workspace("thm_block_2d");
        workspace.SetLoadParameter(10, std::to_string(c.selector));
        workspace.SetLoadParameter(38, c.endTime);
        const ProgramRun run = RunSolver(workspace);
        ASSERT_EQ(run.exitStatus, 0) << run.output;
        ASSERT_EQ(Lines(workspace.Data("timestep.txt")).size(), static_cast<std::size_t>(c.steps));
        // Head files are numbered from 0, so the one carrying the step count itself would belong
        // to a step too many.
        EXPECT_FALSE(std::filesystem::exists(workspace.Data("head" + std::to_string(c.steps) + ".txt")));
        const auto first = HeadRows(workspace, 0);
        const auto last = HeadRows(workspace, c.steps - 1);
        for (int node = 0; node < 9; ++node) {
            // No heat source and no prescribed temperature: 25 degrees stay.
            EXPECT_NEAR(last[node][2], 25.0, 1e-9) << c.selector;
            // The comparison is exact because no solve should touch the pressure. With selector 0
            // there is a single step, so first and last are the same file and equality would show
            // nothing.
            if (c.selector == 2) {
                EXPECT_EQ(last[node][3], first[node][3]);
            }
        }
        // Without the mechanical step there is no mechanical record.
        EXPECT_EQ(std::filesystem::exists(workspace.Data("Disp_Load.txt")), c.selector == 2);
    }
}

// Each case replaces one input file of an otherwise unchanged fixture, so the expected message can
// be traced to that file alone.
TEST(ThmProgram, InputsWithoutAnInitialStateAreRefused)
{
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // The first material has zero porosity with an exponent of 1.5; the second has a porosity of
    // 0.4 but an exponent of 1.0, for which the usual m = 1 - 1/n is zero. The third input adds a
    // tenth node at (5, 5), which none of the four squares uses.
    const Case cases[] = {
        {"THM_Material.txt",
         "1 1 1.0 0.5 1.3 800 4200 1e-5 0 0 0 0.3 2e-4 1 0 10 1.5 0 3 2.2e-5 0.6 1e6 0 1e-20 1e-20 1e-20",
         "THM_Material.txt, material 1: the porosity"},
        {"THM_Material.txt",
         "1 1 1.0 0.5 1.3 800 4200 1e-5 0 0 0 0.3 2e-4 1 0 10 1.0 0.4 3 2.2e-5 0.6 1e6 0 1e-20 1e-20 1e-20",
         "the van Genuchten exponent"},
        {"Nodes.txt", "10\r\n1 0 -0.01 0\r\n2 0.5 -0.01 0\r\n3 1 -0.01 0\r\n4 0 0.49 0\r\n5 0.5 0.49 0\r\n"
                      "6 1 0.49 0\r\n7 0 0.99 0\r\n8 0.5 0.99 0\r\n9 1 0.99 0\r\n10 5 5 0\r\n",
         "node 10 belongs to no element"},
    };
    for (const Case& c : cases) {
        TestWorkspace workspace("thm_block_2d");
        workspace.WriteInput(c.file, c.text);
        const ProgramRun run = RunSolver(workspace);
        // The exit status alone could come from some other failure, so the message has to name the
        // expected cause as well.
        EXPECT_EQ(run.exitStatus, 1) << c.message;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace tirn
