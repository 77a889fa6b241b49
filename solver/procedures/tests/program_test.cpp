// The whole program on fixture workspaces: each mode built so far, with its
// result files checked against what the readers of the graphical side take
// from them (the result reader, the element-contour reader, the displacement
// and strain readers of the result playback).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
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

// modelinfo.txt as the result playback builds its mesh from it.
void ExpectModelInfo(const TestWorkspace& workspace, int nodes, int elements, int nodesPerElement)
{
    const auto lines = Lines(workspace.Data("modelinfo.txt"));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(1 + nodes + elements));
    EXPECT_EQ(Tokens(lines[0]), (std::vector<std::string>{std::to_string(nodes), std::to_string(elements), "50", "100"}));
    for (int n = 1; n <= nodes; ++n)
        EXPECT_EQ(Tokens(lines[n]).size(), 4u);
    for (int e = 1; e <= elements; ++e) {
        const auto tokens = Tokens(lines[nodes + e]);
        ASSERT_EQ(tokens.size(), static_cast<std::size_t>(2 + nodesPerElement));
        EXPECT_EQ(tokens[0], std::to_string(e));
        for (int j = 2; j < 2 + nodesPerElement; ++j) {
            EXPECT_GE(std::stoi(tokens[j]), 1);
            EXPECT_LE(std::stoi(tokens[j]), nodes);
        }
    }
}

// A .3dtirn result: the variable line, the zone line, N node rows with a value
// per name, E rows of 1-based node ids.
void ExpectTecplotFile(const std::filesystem::path& file, int nodes, int elements, int nodesPerElement)
{
    const auto lines = Lines(file);
    ASSERT_GE(lines.size(), static_cast<std::size_t>(2 + nodes + elements)) << file;
    ASSERT_EQ(lines[0].rfind("VARIABLES = X, Y , Z,", 0), 0u) << file;
    const std::size_t names = std::count(lines[0].begin(), lines[0].end(), ',') + 1;
    EXPECT_EQ(lines[1].rfind("ZONE N=" + std::to_string(nodes) + ", E=" + std::to_string(elements) + ", F=FEPOINT", 0),
              0u);
    for (int n = 0; n < nodes; ++n)
        EXPECT_EQ(Tokens(lines[2 + n]).size(), names) << file << " node " << n + 1;
    for (int e = 0; e < elements; ++e)
        EXPECT_EQ(Tokens(lines[2 + nodes + e]).size(), static_cast<std::size_t>(nodesPerElement));
}

// Disp_React<k>.txt: line k belongs to node k; a row number, then dx, dy (, dz).
std::vector<std::vector<double>> ReadDisplacements(const std::filesystem::path& file, int nodes, int dimension)
{
    const auto lines = Lines(file);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(nodes)) << file;
    std::vector<std::vector<double>> rows;
    for (const std::string& line : lines) {
        const auto values = Numbers(line);
        EXPECT_EQ(values.size(), static_cast<std::size_t>(1 + dimension));
        rows.push_back(values);
    }
    return rows;
}

TEST(Program, StaticLoadStepsWriteEveryResultTheReadersTake)
{
    TestWorkspace workspace("tri_quad_2d");  // 3 steps; displacement, Tecplot and element-contour files
    workspace.SetLoadParameter(28, "4");      // equivalent strains with the short element contour
    const ProgramRun run = RunSolver(workspace);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.rfind("\nfinished!!!\n\n"), run.output.size() - 14);
    EXPECT_NE(run.output.find("Beginning of the load steps, total load steps:: 3.000000\n"), std::string::npos);

    EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "3");
    ExpectModelInfo(workspace, 7, 3, 4);
    const auto record = Lines(workspace.Data("Disp_Load.txt"));
    ASSERT_EQ(record.size(), 5u);
    EXPECT_EQ(Tokens(record[4]).size(), 12u);
    EXPECT_EQ(Tokens(record[4])[0], "3");
    for (int step = 0; step < 3; ++step) {
        const std::string n = std::to_string(step);
        ReadDisplacements(workspace.Data("Disp_React" + n + ".txt"), 7, 2);
        ExpectTecplotFile(workspace.Data("stress_strain" + n + "-0.3dtirn"), 7, 3, 4);
        const auto strains = Lines(workspace.Data("eqstn" + n + ".txt"));
        for (const std::string& line : strains) {
            if (line == "end")
                continue;
            const int id = std::stoi(Tokens(line)[0]);
            EXPECT_GE(id, 1);
            EXPECT_LE(id, 3);
        }
        const auto contour = Lines(workspace.Data("Elem_contour" + n + "-0.econ"));
        EXPECT_EQ(contour[0], "variable=E,C,s1,s3,RFD,dispx,dispy");
    }
    const auto log = ReadText(workspace.Data("SSt.txt"));
    EXPECT_NE(log.find("INCREMENT NUMBER:    2\r\n"), std::string::npos);
    EXPECT_NE(log.find("UNBALANCE RATIO : "), std::string::npos);
}

// The patch run with the Gauss order `order` (value 16 of the material).
void ExpectUniformStrainInThePatch(const std::string& order)
{
    TestWorkspace workspace("patch_2d");
    workspace.WriteInput("Materials.txt", "1\r\n1 1 30000 0.25 0 0 1e+06 0 30 1e+06 1e+06 1e+06 30 0 2 3 0 3 " +
                                              order + " -1 0.002 0.004\r\n");
    const ProgramRun run = RunSolver(workspace);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const double ey = -2e-3 / 2.0, nu = 0.25, E = 30000.0;
    const double ex = -nu / (1.0 - nu) * ey;
    const auto nodes = Lines(workspace.Data("modelinfo.txt"));
    const auto displacement = ReadDisplacements(workspace.Data("Disp_React1.txt"), 9, 2);
    for (int n = 0; n < 9; ++n) {
        const auto coord = Numbers(nodes[1 + n]);
        EXPECT_NEAR(displacement[n][1], ex * coord[1], 1e-9) << n;
        EXPECT_NEAR(displacement[n][2], ey * coord[2], 1e-9) << n;
    }
    const auto result = Lines(workspace.Data("stress_strain1-1.3dtirn"));
    const double sy = E / (1.0 - nu * nu) * ey;
    for (int n = 0; n < 9; ++n) {
        const auto row = Numbers(result[2 + n]);
        EXPECT_NEAR(row[6], 0.0, 1e-5);         // Sx
        EXPECT_NEAR(row[7], sy, 1e-5);          // Sy
        EXPECT_NEAR(row[8], 0.0, 1e-5);         // Sxy
        EXPECT_NEAR(row[9], nu * sy, 1e-5);     // Sz of plane strain
        EXPECT_EQ(row[12], 0.0);                // no plastic strain
    }
    const auto record = Lines(workspace.Data("Disp_Load.txt"));
    const auto last = Numbers(record.back());
    EXPECT_NEAR(last[3], -ey, 1e-9);  // ey, compression positive
    EXPECT_NEAR(last[4], -sy, 1e-5);  // Sy
    EXPECT_NEAR(last[10], ey * 2.0, 1e-12);  // dy: the mean displacement of the driven nodes
    EXPECT_NEAR(last[11], -2.0 * sy, 1e-6);  // fy: the driven nodes carry the stress of the top edge
}

TEST(Program, PatchTestUniformStrainThroughTheWholeRun)
{
    // Distorted quadrilaterals, plane strain, the top driven down by 1e-3 per
    // step for 2 steps, sides free: uniaxial stress at every node, with the
    // one-point rule (Gauss order 1) as with the two-point rule.
    for (const char* order : {"2", "1"}) {
        SCOPED_TRACE(std::string("Gauss order ") + order);
        ExpectUniformStrainInThePatch(order);
    }
}

TEST(Program, ModeEightWritesTheModelStateAndMonitorRows)
{
    TestWorkspace workspace("unit_brick");
    workspace.WriteInput("SFELI.lis", "0\r\n");
    workspace.SetLoadParameter(7, "3");    // steps
    workspace.SetLoadParameter(24, "8");   // AnalysisMode
    workspace.SetLoadParameter(26, "1");
    workspace.SetLoadParameter(27, "-4");
    workspace.SetLoadParameter(28, "10");
    const ProgramRun run = RunSolver(workspace);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("tough_morvane...\n"), 216u);  // right after the banner
    const auto monitor = Lines(workspace.Data("stepno.txt"));
    ASSERT_EQ(monitor.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Tokens(monitor[k]), (std::vector<std::string>{std::to_string(k + 1), "0.000000e+000"}));
    const auto state = Lines(workspace.Data("modelsave.txt"));
    ASSERT_EQ(state.size(), 1u + 2u + 8u);
    EXPECT_EQ(state[0], "0");
    EXPECT_EQ(Tokens(state[1]).size(), 1u + 8u * 11u);
    EXPECT_EQ(Numbers(state[2])[5], 1500000.0);
    EXPECT_EQ(Numbers(state[2])[6], 5.0);
    EXPECT_EQ(Tokens(state[3]).size(), 4u);
    const auto record = Lines(workspace.Data("Disp_Load.txt"));
    EXPECT_EQ(record[0], "Steps ex Sx ey Sy ez Sz AE dx fx dy fy dz fz");
    EXPECT_EQ(record.size(), 5u);
    for (const std::string& row : record)
        EXPECT_EQ(Tokens(row).size(), Tokens(record[0]).size()) << row;
    ExpectModelInfo(workspace, 8, 1, 8);
    ExpectTecplotFile(workspace.Data("stress_strain2-2.3dtirn"), 8, 1, 8);
    ReadDisplacements(workspace.Data("Disp_React2.txt"), 8, 3);
}

TEST(Program, AStepThatDoesNotConvergeIsWrittenReportedAndEndsTheRun)
{
    TestWorkspace workspace("tri_quad_2d");
    workspace.SetLoadParameter(5, "1e-12");  // tolerance
    workspace.SetLoadParameter(6, "1");      // iteration limit
    const ProgramRun run = RunSolver(workspace);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.output.find("LOAD STEP 0 NOT CONVERGED after 1 iterations"), std::string::npos);
    EXPECT_NE(run.output.find("finished!!!"), std::string::npos);
    EXPECT_NE(ReadText(workspace.Data("SSt.txt")).find("LOAD STEP 0 NOT CONVERGED"), std::string::npos);
    EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "1");
    EXPECT_EQ(Lines(workspace.Data("Disp_Load.txt")).size(), 3u);
}

TEST(Program, LimitsThatAreNotPositiveWholeNumbersStillEndEachStep)
{
    TestWorkspace workspace("tri_quad_2d");
    workspace.SetLoadParameter(5, "1e-12");
    workspace.SetLoadParameter(6, "-2.5");
    const ProgramRun run = RunSolver(workspace);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "1");
}

TEST(Program, ReadOnlyModesFinish)
{
    for (const int mode : {5, -1}) {
        TestWorkspace workspace("tri_quad_2d");
        workspace.SetLoadParameter(24, std::to_string(mode));
        // Load files these modes never read do not stop them.
        workspace.WriteInput("SFELI.lis", "1\r\n LIST\r\n\r\n\r\n9 1 1 5.0 0.0 2 5.0 0.0\r\n");
        if (mode == -1)
            workspace.WriteInput("DN.txt", "2\r\n1 UX 0\r\n9 UY 0\r\n");
        const ProgramRun run = RunSolver(workspace);
        EXPECT_EQ(run.exitStatus, 0) << mode << run.output;
        EXPECT_NE(run.output.find("Excavation Modeling...\n"), std::string::npos) << mode;
        EXPECT_NE(run.output.find("finished!!!"), std::string::npos);
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(workspace.Folder() / "data"))
            files.insert(entry.path().filename().string());
        EXPECT_EQ(files, (std::set<std::string>{"SSt.txt", "modelinfo.txt"})) << mode;
    }
}

}  // namespace
}  // namespace tirn
