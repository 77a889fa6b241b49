// The dynamic modes run by the program: an oscillator of one degree of
// freedom against its closed form, a staged excavation followed by a pulse,
// and the ends of a run.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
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

// The fixture "dynamic_sdof": one unit square (E 1000, nu 0, density 1000,
// plane stress) whose only free unknown is the y displacement of node 3, so
// k = E / 2 and m = density / 9. From t = 0 its top edge carries the pressure
// 1, that is the force -0.5 on node 3, held constant.
constexpr double kStiffness = 500.0;
constexpr double kMass = 1000.0 / 9.0;
constexpr double kForce = -0.5;
constexpr double kTimeStep = 0.03;

std::string TimeStepFile(double rayleighBeta, int steps)
{
    std::ostringstream text;
    text << "1 0 1 1\r\n" << kTimeStep << " 0 " << rayleighBeta << " 0.25 0.5\r\n0 0 0 0 " << steps
         << "\r\n-1 0 0 -1 0 0 0 0 0\r\n-1 0 0 0 0 0 0 0 0\r\n";
    return text.str();
}

// (t, uy of node 3) per written line of DispOnNode.txt.
std::vector<std::pair<double, double>> History(const TestWorkspace& workspace)
{
    std::vector<std::pair<double, double>> rows;
    for (const std::string& line : Lines(workspace.Data("DispOnNode.txt"))) {
        const auto values = Numbers(line);
        EXPECT_EQ(values.size(), 3u);
        if (values.size() == 3)
            rows.emplace_back(values[0], values[2]);
    }
    return rows;
}

// Times at which u crosses the static displacement, by linear interpolation.
std::vector<double> StaticCrossings(const std::vector<std::pair<double, double>>& rows, double uStatic)
{
    std::vector<double> times;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double a = rows[i - 1].second - uStatic, b = rows[i].second - uStatic;
        if (a * b < 0.0)
            times.push_back(rows[i - 1].first + (rows[i].first - rows[i - 1].first) * a / (a - b));
    }
    return times;
}

TEST(DynamicProgram, AnOscillatorUnderAStepLoadHasItsClosedFormPeriodAndAmplitude)
{
    TestWorkspace workspace("dynamic_sdof");
    const ProgramRun run = RunSolver(workspace);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("Dynamic modeling...\n"), std::string::npos);
    EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "150");

    const double omega = std::sqrt(kStiffness / kMass);
    const double uStatic = kForce / kStiffness;
    const auto rows = History(workspace);
    ASSERT_EQ(rows.size(), 150u);
    double peak = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto [t, u] = rows[i];
        EXPECT_NEAR(t, (i + 1) * kTimeStep, 1e-12);
        // u(t) = u_s (1 - cos wt)
        EXPECT_NEAR(u, uStatic * (1.0 - std::cos(omega * t)), 5e-3 * std::fabs(uStatic)) << t;
        peak = std::max(peak, std::fabs(u));
    }
    EXPECT_NEAR(peak, 2.0 * std::fabs(uStatic), 1e-3 * std::fabs(uStatic));
    const auto crossings = StaticCrossings(rows, uStatic);
    ASSERT_GE(crossings.size(), 3u);
    EXPECT_NEAR(crossings[2] - crossings[0], 2.0 * M_PI / omega, 1e-3 * 2.0 * M_PI / omega);
}

TEST(DynamicProgram, RayleighDampingActsWithThePlainStiffness)
{
    // Stiffness-proportional damping of 5 % of critical: the first peak
    // overshoots the static displacement by exp(-zeta pi / sqrt(1 - zeta^2)).
    const double omega = std::sqrt(kStiffness / kMass);
    const double zeta = 0.05;
    TestWorkspace workspace("dynamic_sdof");
    workspace.WriteInput("timestep.txt", TimeStepFile(2.0 * zeta / omega, 60));
    const ProgramRun run = RunSolver(workspace);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const double uStatic = kForce / kStiffness;
    double peak = 0.0;
    for (const auto& [t, u] : History(workspace))
        peak = std::max(peak, u / uStatic);
    EXPECT_NEAR(peak, 1.0 + std::exp(-zeta * M_PI / std::sqrt(1.0 - zeta * zeta)), 5e-3);
}

// The log of static balance step s: its convergence lines and its iteration
// count.
struct StaticStepLog {
    std::vector<std::string> convergence;
    int iterations = -1;
};

StaticStepLog StaticStep(const std::string& log, int s)
{
    StaticStepLog step;
    const std::string start = "INCREMENT NUMBER FOR STATIC BALANCE:    " + std::to_string(s) + "\r\n";
    std::istringstream in(log.substr(std::min(log.size(), log.find(start))));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("CONVERGENCE CODE", 0) == 0)
            step.convergence.push_back(line);
        if (line.rfind("MAX ITERATION STEP= ", 0) == 0) {
            step.iterations = std::stoi(line.substr(20));
            break;
        }
    }
    return step;
}

TEST(DynamicProgram, TheThirdStaticStepAcceptsTheForcesLeftByItsFirstSolve)
{
    // Mode 60 ramps the top pressure by 1 per static step over three steps;
    // the square (Mohr-Coulomb, phi 30, cohesion 0.7, hardening 100) yields
    // from the second step on. The out-of-balance force after the first solve
    // of the third step is taken off the applied load, so its second
    // iteration has nothing left to solve, while the second step iterates on
    // its own. The static stage thus ends in equilibrium with the load it
    // keeps: without dynamic load the node stays at rest.
    TestWorkspace workspace("dynamic_sdof");
    workspace.WriteInput("SFELI.lis", ReadText(workspace.Input("SFELID.lis")));
    workspace.WriteInput("Materials.txt",
                         "1\r\n1 1 1000 0 0 1000 0.7 100 30 0.7 1e9 1e9 30 0 1 3 0 3 2 -1 0.002 0.004\r\n");
    workspace.WriteInput("timestep.txt",  // five steps, no dynamic load
                         "1 0 1 1\r\n0.03 0 0 0.25 0.5\r\n0 0 0 0 5\r\n0 0 0 0 0 0 0 0 0\r\n0 0 0 0 0 0 0 0 0\r\n");
    workspace.SetLoadParameter(7, "3");     // static steps
    workspace.SetLoadParameter(14, "-10");  // ramp target
    workspace.SetLoadParameter(17, "-1");   // ramp increment
    const ProgramRun run = RunSolver(workspace);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const std::string log = ReadText(workspace.Data("SSt.txt"));
    const std::string nothingSolved = "CONVERGENCE CODE :  0,   Ratio: 0.000000e+000\r";

    const StaticStepLog second = StaticStep(log, 1);
    ASSERT_GE(second.convergence.size(), 2u) << log;
    EXPECT_NE(second.convergence[1], nothingSolved) << log;
    const StaticStepLog third = StaticStep(log, 2);
    EXPECT_EQ(third.iterations, 2) << log;
    ASSERT_EQ(third.convergence.size(), 2u) << log;
    EXPECT_EQ(third.convergence[1], nothingSolved);

    const auto rows = History(workspace);
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& [t, u] : rows)
        EXPECT_NEAR(u, 0.0, 1e-12) << t;
}

TEST(DynamicProgram, ModeSixExcavatesThenLoadsDynamically)
{
    // Two squares under in-situ stress; the right one (material 2) is
    // excavated in the one excavation step; then six dynamic steps with the
    // histories of nodes 4 and 0 every second step.
    TestWorkspace workspace("dynamic_excavation_2d");
    const ProgramRun run = RunSolver(workspace);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const std::string log = ReadText(workspace.Data("SSt.txt"));
    EXPECT_NE(log.find("Beginning of static load steps, total load steps:: 2.000000\r\n"), std::string::npos);
    EXPECT_NE(log.find("INCREMENT NUMBER FOR STATIC BALANCE:    1\r\n"), std::string::npos);
    EXPECT_NE(log.find("Beginning of dynamic loading, total load steps:: 6.000000\r\n"), std::string::npos);
    EXPECT_NE(log.find("CONVERGENCE CODE :  0,   Ratio: "), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(workspace.Data("exca_scheme.txt")));

    // Static results numbered -2, -1; dynamic ones 0 to 5.
    for (int n = -2; n <= 5; ++n)
        EXPECT_TRUE(std::filesystem::exists(workspace.Data("Disp_React" + std::to_string(n) + ".txt"))) << n;
    EXPECT_FALSE(std::filesystem::exists(workspace.Data("Disp_React6.txt")));
    EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "6");
    // The node of the excavated element alone keeps no displacement.
    const auto last = Lines(workspace.Data("Disp_React5.txt"));
    ASSERT_EQ(last.size(), 6u);
    EXPECT_EQ(Numbers(last[5]), (std::vector<double>{5, 0, 0}));

    const auto record = Lines(workspace.Data("Disp_Load.txt"));
    ASSERT_EQ(record.size(), 4u);  // header, zero row, one row per static step
    // The header names every column of the rows (2D: 8 + dx fx dy fy).
    EXPECT_EQ(record[0], "Steps ex Sx ey Sy ez Sz AE dx fx dy fy");
    EXPECT_EQ(Numbers(record[1]), std::vector<double>(12, 0.0));
    EXPECT_EQ(Tokens(record[3]).size(), 12u);

    const auto history = Lines(workspace.Data("DispOnNode.txt"));
    ASSERT_EQ(history.size(), 3u);  // after steps 1, 3 and 5
    const auto first = Numbers(history[0]);
    ASSERT_EQ(first.size(), 6u);  // node 0, then node 4
    EXPECT_NEAR(first[0], 0.02, 1e-12);
    EXPECT_NEAR(first[3], 0.02, 1e-12);
    EXPECT_NEAR(first[2], 0.0, 1e-20);  // node 0 is held
    EXPECT_LT(first[5], 0.0);           // the pulse pushes node 4 down
    EXPECT_EQ(Numbers(Lines(workspace.Data("Stress.txt"))[0]).size(), 12u);
}

TEST(DynamicProgram, AStaticStageThatDoesNotConvergeEndsAfterOneDynamicStep)
{
    TestWorkspace workspace("dynamic_sdof");
    workspace.SetLoadParameter(6, "1");  // iteration limit
    const ProgramRun run = RunSolver(workspace);
    EXPECT_EQ(run.exitStatus, 2) << run.output;
    EXPECT_NE(run.output.find("LOAD STEP 0 NOT CONVERGED after 1 iterations"), std::string::npos);
    EXPECT_NE(run.output.find("finished!!!"), std::string::npos);
    EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "1");
    EXPECT_EQ(Lines(workspace.Data("DispOnNode.txt")).size(), 1u);
    const std::string log = ReadText(workspace.Data("SSt.txt"));
    const auto increment = log.find("INCREMENT NUMBER:    0\r\nEQUATION SOLVER: ");
    ASSERT_NE(increment, std::string::npos) << log;
    const auto solved = log.find("\r\n", increment + 25);
    const std::string next = "CONVERGENCE CODE :  1,   Ratio: 1.000000e+002\r\nMAX ITERATION STEP= 1";
    EXPECT_EQ(log.compare(solved + 2, next.size(), next), 0) << log;
}

TEST(DynamicProgram, AStepThatConvergesOnItsLastAllowedIterationDoesNotEndTheRun)
{
    // Every dynamic step of the oscillator converges on its third iteration;
    // with the limit at 3 all ten steps still run.
    TestWorkspace workspace("dynamic_sdof");
    workspace.WriteInput("timestep.txt", TimeStepFile(0.0, 10));
    workspace.SetLoadParameter(6, "3");  // iteration limit
    const ProgramRun run = RunSolver(workspace);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("NOT CONVERGED"), std::string::npos) << run.output;
    const std::string log = ReadText(workspace.Data("SSt.txt"));
    EXPECT_NE(log.find("INCREMENT NUMBER:    9\r\n"), std::string::npos);
    EXPECT_NE(log.find("MAX ITERATION STEP= 3\r\n"), std::string::npos);
    EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "10");
}

TEST(DynamicProgram, MissingDynamicInputsAreNamed)
{
    for (const char* file : {"timestep.txt", "requestDD.txt", "SFELID.lis"}) {
        TestWorkspace workspace("dynamic_sdof");
        std::filesystem::remove(workspace.Input(file));
        const ProgramRun run = RunSolver(workspace);
        EXPECT_EQ(run.exitStatus, 1) << file;
        EXPECT_NE(run.output.find(file), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace tirn
