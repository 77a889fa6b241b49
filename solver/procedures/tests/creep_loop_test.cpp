// The creep loop of modes 7 and 70, the whole program on fixture workspaces:
// creep_column_2d (mode 70: a plane-strain column loaded by a top pressure in
// two halves, von Mises, a fluidity that decays with time), creep_tunnel_2d
// (mode 7: the two-stage excavation of excavation_2d in a rock that creeps
// once the second stage is out) and creep_block_3d (mode 70, 72 nodes, for
// the monitor rows).
#include <gtest/gtest.h>

#include "kernel/kernel.h"
#include "procedures/analysis_outcome.h"
#include "procedures/dispatch.h"
#include "program_run.h"
#include "test_workspace.h"

namespace tirn {
namespace {

using testing::Lines;
using testing::Numbers;
using testing::ProgramRun;
using testing::ReadText;
using testing::RunSolver;
using testing::TestWorkspace;

// The "MAX ITERATION STEP= n" counts of the run, step by step.
std::vector<int> IterationCounts(const std::string& output)
{
    std::vector<int> counts;
    const std::string key = "MAX ITERATION STEP= ";
    for (auto at = output.find(key); at != std::string::npos; at = output.find(key, at + 1))
        counts.push_back(std::stoi(output.substr(at + key.size())));
    return counts;
}

// Column 4 (Disp-y) of node row `node` (0-based) of a Tecplot result.
double TecplotDisplacementY(const std::filesystem::path& file, int node)
{
    return Numbers(Lines(file).at(2 + node)).at(4);
}

TEST(CreepProgram, ModeSeventyCreepsUnderEachLoadFractionUntilItSettles)
{
    TestWorkspace workspace("creep_column_2d");
    const ProgramRun run = RunSolver(workspace);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("Creep modeling...\nBeginning of the load steps, total load steps:: 2.000000\n"),
              std::string::npos);
    EXPECT_NE(run.output.find("INCREMENT NUMBER:    1\nCONVERGENCE TOLERANCE:   1.000000e+000,     MAX OF "
                              "ITERATION:  100.000000\n"),
              std::string::npos);
    EXPECT_NE(run.output.find("CONVERGENCE CODE :  1,  Ratio: 1.000000e+002\nTOTAL TIME:   0.000000e+000\n"),
              std::string::npos);
    EXPECT_NE(ReadText(workspace.Data("SSt.txt")).find("CONVERGENCE CODE :  1,   Ratio: 1.000000e+002\r\n"),
              std::string::npos);
    EXPECT_NE(run.output.find("cohesion:   1.000000e+000, friction angle:   3.000000e+001\n"), std::string::npos);
    const auto counts = IterationCounts(run.output);
    ASSERT_EQ(counts.size(), 2u);
    // stepno.txt: the iterations of the earlier steps plus the last Z.
    EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), std::to_string(counts[0] + counts[1] - 1));

    // Disp_Load.txt: a row per iteration, numbered from 1 in every step. The
    // column strain ey (compression positive) grows by creep under the
    // constant load of step 0, while the stress Sy stays at half the pressure.
    const auto record = Lines(workspace.Data("Disp_Load.txt"));
    EXPECT_EQ(record[0], "Steps ex Sx ey Sy ez Sz AE dx fx dy fy");
    ASSERT_EQ(record.size(), static_cast<std::size_t>(2 + counts[0] + counts[1]));
    double previous = 0.0;
    for (int row = 2; row < 2 + counts[0]; ++row) {
        const auto values = Numbers(record[row]);
        EXPECT_EQ(values[0], row - 1);
        EXPECT_GT(values[3], previous) << "row " << row;
        EXPECT_NEAR(values[4], 1.5, 1e-9);
        previous = values[3];
    }
    EXPECT_GT(previous, 1.5e-3 * 1.1);  // beyond the elastic strain of 1.5 / 1000
    EXPECT_NEAR(Numbers(record.back())[4], 3.0, 1e-9);
    // Two-dimensional runs write no monitor rows; the other files stay empty.
    for (const char* file : {"time_disp.txt", "time_disp1.txt", "time_disp2.txt", "time_disp3.txt",
                             "disp_profile.txt"}) {
        ASSERT_TRUE(std::filesystem::exists(workspace.Data(file))) << file;
        EXPECT_EQ(ReadText(workspace.Data(file)), "") << file;
    }
}

TEST(CreepProgram, ModeSevenCreepsAroundTheExcavatedOpening)
{
    for (const char* theta : {"0", "1"}) {
        TestWorkspace workspace("creep_tunnel_2d");
        workspace.SetLoadParameter(37, theta);
        const ProgramRun run = RunSolver(workspace);
        ASSERT_EQ(run.exitStatus, 0) << run.output;
        // The load parameter, before the stage count replaces it.
        EXPECT_NE(run.output.find("total load steps:: 1.000000\n"), std::string::npos);
        EXPECT_EQ(Lines(workspace.Data("exca_scheme.txt")).size(), 6u);
        const auto counts = IterationCounts(run.output);
        ASSERT_EQ(counts.size(), 3u) << theta;
        // No creep before the opening is complete: every step of mode 7 runs
        // at least two iterations.
        EXPECT_EQ(counts[0], 2);
        EXPECT_EQ(counts[1], 2);
        EXPECT_GT(counts[2], 5) << theta;
        // The crown (node 32 at (0, 1)) keeps moving down while the rock creeps.
        const double early = TecplotDisplacementY(workspace.Data("stress_strain2-1.3dtirn"), 31);
        const double late =
            TecplotDisplacementY(workspace.Data("stress_strain2-" + std::to_string(counts[2] - 1) + ".3dtirn"), 31);
        EXPECT_LT(early, 0.0);
        EXPECT_LT(late, early) << theta;
    }
}

TEST(CreepProgram, MonitorRowsOfThreeDimensionalRunsSkipNodesTheMeshLacks)
{
    // 72 nodes: time_disp.txt records nodes 70 and 50; time_disp1.txt would
    // need node 78 and stays empty.
    TestWorkspace workspace("creep_block_3d");
    const ProgramRun run = RunSolver(workspace);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const auto counts = IterationCounts(run.output);
    ASSERT_EQ(counts.size(), 1u);
    const auto rows = Lines(workspace.Data("time_disp.txt"));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(counts[0]));
    double time = -1.0;
    for (const std::string& row : rows) {
        const auto values = Numbers(row);
        ASSERT_EQ(values.size(), 3u);
        EXPECT_GE(values[0], time);
        time = values[0];
    }
    EXPECT_GT(time, 0.0);
    EXPECT_EQ(ReadText(workspace.Data("time_disp1.txt")), "");
}

TEST(CreepProgram, OnlyAStepThatDoesNotSettleEndsTheRun)
{
    // At most two iterations: the steps without creep converge in their last
    // allowed one and go on; the step with creep ends the run unconverged.
    TestWorkspace workspace("creep_tunnel_2d");
    workspace.SetLoadParameter(41, "2");
    const ProgramRun run = RunSolver(workspace);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(IterationCounts(run.output), (std::vector<int>{2, 2, 2}));
    EXPECT_NE(run.output.find("LOAD STEP 2 NOT CONVERGED after 2 iterations"), std::string::npos);
    EXPECT_NE(run.output.find("finished!!!"), std::string::npos);
    EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "5");

    // A step limit of 3 ends the first step of the column and the run.
    TestWorkspace column("creep_column_2d");
    column.SetLoadParameter(41, "3");
    const ProgramRun first = RunSolver(column);
    EXPECT_EQ(first.exitStatus, 2);
    EXPECT_EQ(IterationCounts(first.output), (std::vector<int>{3}));
    EXPECT_EQ(first.output.find("INCREMENT NUMBER:    1"), std::string::npos);
    EXPECT_EQ(ReadText(column.Data("stepno.txt")), "2");
}

TEST(CreepProgram, ElementsThatDoNotCreepStayWhateverTheirSofteningStrains)
{
    // Softening strains of 0 and a strength above the load: nothing creeps,
    // and the column carries its load to the end.
    TestWorkspace workspace("creep_column_2d");
    workspace.WriteInput("Materials.txt",
                         "1\r\n1 1 1000 0 0 2 100 0 30 100 1000 100 25 0 2 3 0 2 2 -1 0 0 0.01 1 1 0 0 0 20\r\n");
    const ProgramRun run = RunSolver(workspace);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(IterationCounts(run.output), (std::vector<int>{1, 1}));
    EXPECT_NEAR(Numbers(Lines(workspace.Data("Disp_Load.txt")).back())[4], 3.0, 1e-9);
}

// Post-failure model 1 with softening strains the creep does not reach:
// the modulus and the cohesion of an element that crept fall from their first
// values towards the residual ones, never past either.
TEST(CreepProgram, SofteningLowersTheStrengthTowardsItsResidualValue)
{
    TestWorkspace workspace("creep_column_2d");
    workspace.WriteInput("Materials.txt",
                         "1\r\n1 1 1000 0 0 2 1 0 30 100 1000 100 25 0 2 3 0 2 2 1 0.1 0.1 0.01 1 1 0 0 0 20\r\n");
    auto kernel = workspace.Read();
    struct Value {
        const char* name;
        int index;
        std::vector<double> first;
    };
    Value values[] = {{"modulus", 0, {}}, {"cohesion", 4, {}}};
    for (Value& value : values)
        for (const CElement& element : kernel->m_elements)
            value.first.push_back(element.m_values[value.index]);
    ASSERT_EQ(ReadForcesAndDispatch(*kernel), AnalysisOutcome::Finished);
    const double residualRatio = kernel->m_residualRatio;
    ASSERT_LT(residualRatio, 1.0);
    for (const Value& value : values) {
        int softened = 0;
        for (std::size_t e = 0; e < kernel->m_elements.size(); ++e) {
            const double now = kernel->m_elements[e].m_values[value.index];
            EXPECT_LE(now, value.first[e]) << value.name << " of element " << e + 1;
            EXPECT_GE(now, residualRatio * value.first[e]) << value.name << " of element " << e + 1;
            softened += now < value.first[e] ? 1 : 0;
        }
        EXPECT_GT(softened, 0) << value.name;
    }
}

TEST(CreepProgram, ModelsTheCreepLawCannotHandleEndTheRun)
{
    struct Case {
        const char* materials;
        const char* message;
    } const cases[] = {
        {"1\r\n1 1 1000 0 0 2 1 0 30 100 1000 100 25 0 2 3 0 2 2 -1 0.1 0.1 0.01 1 2 0 0 0 20\r\n",
         "Materials.txt: material 1 has the creep law 2; it must be 0 (exponential) or 1 (power)"},
        {"1\r\n1 1 1000 0 0 2 1 0 30 100 1000 100 25 0 1 3 0 2 2 -1 0.1 0.1 0.01 1 1 0 0 0 20\r\n",
         "The creep modes need a plane-strain (problem type 2) or three-dimensional (4) model; this model has "
         "problem type 1"},
    };
    for (const Case& c : cases) {
        TestWorkspace workspace("creep_column_2d");
        workspace.WriteInput("Materials.txt", c.materials);
        const ProgramRun run = RunSolver(workspace);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace tirn
