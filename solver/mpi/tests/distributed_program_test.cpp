// ParallelTIRN_MPI under mpiexec against ParallelTIRN_64bit on the same
// workspaces: the same files, messages and statuses, the same answers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cube_workspace.h"
#include "kernel/workspace_lock.h"
#include "platform/system/file_lock.h"
#include "result_comparison.h"
#include "testsupport/scratch_folder.h"

extern char** environ;

namespace tirn::testing {
namespace {

namespace fs = std::filesystem;
using testsupport::ScratchFolder;

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ProgramRun {
    int status = -1;
    std::string console;
    std::string errors;
};

pid_t Spawn(const std::vector<std::string>& command, const fs::path& console, const fs::path& errors)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

ProgramRun Wait(pid_t child, const fs::path& console, const fs::path& errors)
{
    ProgramRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.console = ReadAll(console);
    run.errors = ReadAll(errors);
    return run;
}

// mpiexec as a loaded machine needs it: more ranks than free cores allowed,
// idle ranks yielding their core.
std::vector<std::string> MpiCommand(int ranks, bool tcpOnly, const std::string& workspace)
{
    std::vector<std::string> command{"mpiexec", "--oversubscribe", "--mca", "mpi_yield_when_idle", "1",
                                     "-n",      std::to_string(ranks)};
    if (tcpOnly)
        command.insert(command.end(), {"--mca", "btl", "tcp,self"});
    command.insert(command.end(), {std::string(MORVANE_BIN_DIR) + "/ParallelTIRN_MPI", workspace});
    return command;
}

ProgramRun RunCommand(const std::vector<std::string>& command, const fs::path& logs)
{
    return Wait(Spawn(command, logs.string() + ".out", logs.string() + ".err"), logs.string() + ".out",
                logs.string() + ".err");
}

ProgramRun RunSerial(const fs::path& workspace)
{
    return RunCommand({std::string(MORVANE_BIN_DIR) + "/ParallelTIRN_64bit", workspace.string() + "/"},
                      workspace.string() + "-serial");
}

ProgramRun RunDistributed(const fs::path& workspace, int ranks, bool tcpOnly = false)
{
    return RunCommand(MpiCommand(ranks, tcpOnly, workspace.string() + "/"), workspace.string() + "-mpi");
}

void CopyInput(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    fs::copy(from / "input", to / "input", fs::copy_options::recursive);
}

// The lines that carry each solver's own figures: its iteration counts and
// residuals, and the unbalance ratio, which is rounding noise in a linear step.
const std::vector<std::string> kSolverFigures{"EQUATION SOLVER:", "UNBALANCE RATIO"};

struct ModelCase {
    const char* name;
    const char* workspace;  // an example, else a fixture of the procedures' tests
    int ranks;
    bool tcpOnly;
    // Linear runs agree within 1e-6 of each field's largest value; the
    // nonlinear ones (softening, excavation, creep) in their step count and
    // within 0.5 %.
    double relative;
    // A change to the copied input that both solvers run.
    void (*alter)(const fs::path& workspace) = nullptr;
};

// Nodes.txt with x and y negated: a rotation, so no element turns inside out,
// and the model's first element lies on the last rank.
void TurnHalfAboutTheVerticalAxis(const fs::path& workspace)
{
    const fs::path nodes = workspace / "input" / "Nodes.txt";
    std::istringstream in(ReadAll(nodes));
    std::ostringstream out;
    out.precision(17);
    int count = 0;
    in >> count;
    out << count << "\n";
    for (int n = 0; n < count; ++n) {
        int id = 0;
        double x = 0, y = 0, z = 0;
        in >> id >> x >> y >> z;
        out << id << ' ' << -x << ' ' << -y << ' ' << z << "\n";
    }
    std::ofstream(nodes, std::ios::binary) << out.str();
}

// Softening strains of 1e-6 in every material: the creep removes elements,
// each on the rank that owns it.
void SoftenAtOnce(const fs::path& workspace)
{
    const fs::path materials = workspace / "input" / "Materials.txt";
    std::istringstream in(ReadAll(materials));
    std::ostringstream out;
    std::string line;
    std::getline(in, line);
    out << line << "\n";
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string word; words >> word;)
            row.push_back(word);
        // The material's id and kind come before its values; values 18 and 19.
        row.at(20) = row.at(21) = "1e-6";
        for (const std::string& word : row)
            out << word << ' ';
        out << "\n";
    }
    std::ofstream(materials, std::ios::binary) << out.str();
}

void SoftenAtOnceTurned(const fs::path& workspace)
{
    SoftenAtOnce(workspace);
    TurnHalfAboutTheVerticalAxis(workspace);
}

// The elastic cube of 24^3 bricks in place of the input: on 2 ranks each
// sends rank 0 the state of its 6,912 elements in more than one message.
void ReplaceByCube24(const fs::path& workspace)
{
    fs::remove_all(workspace / "input");
    bench::WriteCubeWorkspace(workspace, 24);
}

void PrintTo(const ModelCase& c, std::ostream* out)
{
    *out << c.name << " on " << c.ranks << " ranks";
}

class DistributedRun : public ::testing::TestWithParam<ModelCase> {};

TEST_P(DistributedRun, GivesTheSerialFilesMessagesAndStatus)
{
    const ModelCase& c = GetParam();
    ScratchFolder scratch;
    const fs::path example = fs::path(EXAMPLES_DIR) / c.workspace;
    const fs::path source = fs::exists(example) ? example : fs::path(PROCEDURE_FIXTURES_DIR) / c.workspace;
    CopyInput(source, scratch / "serial");
    CopyInput(source, scratch / "distributed");
    if (c.alter) {
        c.alter(scratch / "serial");
        c.alter(scratch / "distributed");
    }
    const ProgramRun serial = RunSerial(scratch / "serial");
    // Only rank 0 writes, and only into the workspace: the ranks are given a
    // temporary folder that does not exist.
    const char* const tmp = std::getenv("TMPDIR");
    const std::string savedTmp = tmp ? tmp : "";
    setenv("TMPDIR", (scratch / "missing").c_str(), 1);
    const ProgramRun distributed = RunDistributed(scratch / "distributed", c.ranks, c.tcpOnly);
    if (tmp)
        setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_EQ(serial.status, 0) << serial.console;
    EXPECT_EQ(distributed.status, serial.status) << distributed.console << distributed.errors;
    EXPECT_EQ(WithoutNumbers(distributed.console), WithoutNumbers(serial.console));
    // The creep steps report the first element's strength as its owner holds it.
    const std::vector<double> strength = LineFigures(serial.console, "cohesion:");
    const std::vector<double> distributedStrength = LineFigures(distributed.console, "cohesion:");
    ASSERT_EQ(distributedStrength.size(), strength.size());
    for (std::size_t i = 0; i < strength.size(); ++i)
        EXPECT_NEAR(distributedStrength[i], strength[i], c.relative * std::fabs(strength[i])) << "figure " << i;
    const FolderDifference difference =
        CompareDataFolders(scratch / "serial" / "data", scratch / "distributed" / "data", c.relative, kSolverFigures);
    for (const std::string& problem : difference.problems)
        ADD_FAILURE() << problem;
    // A later solve of a step stops against the step's load, as the serial
    // one does: where the out-of-balance load is below it, at once.
    const auto solvesAtOnce = [](const fs::path& log) {
        std::istringstream lines(ReadAll(log));
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            count += line.rfind("EQUATION SOLVER: 0 iterations", 0) == 0;
        return count;
    };
    if (c.relative <= 1e-6) {
        EXPECT_EQ(solvesAtOnce(scratch / "distributed" / "data" / "SSt.txt"),
                  solvesAtOnce(scratch / "serial" / "data" / "SSt.txt"));
    }
    // No rank ended in a failure of its own.
    EXPECT_EQ(distributed.errors.find("Rank "), std::string::npos) << distributed.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DistributedRun,
    ::testing::Values(ModelCase{"brick_linear_1", "brick_pressure_3d", 1, false, 1e-6},
                      ModelCase{"brick_linear_2", "brick_pressure_3d", 2, false, 1e-6},
                      ModelCase{"brick_linear_4_tcp", "brick_pressure_3d", 4, true, 1e-6},
                      ModelCase{"brick_turned_2", "brick_pressure_3d", 2, false, 1e-6, TurnHalfAboutTheVerticalAxis},
                      ModelCase{"cube_24_2", "brick_pressure_3d", 2, false, 1e-6, ReplaceByCube24},
                      ModelCase{"static_two_materials_3", "tri_quad_2d", 3, false, 5e-3},
                      ModelCase{"excavation_2", "tunnel_excavation_2d", 2, false, 5e-3},
                      ModelCase{"creep_1", "creep_tunnel_2d", 1, false, 5e-3},
                      ModelCase{"creep_2", "creep_tunnel_2d", 2, false, 5e-3},
                      ModelCase{"creep_4", "creep_tunnel_2d", 4, false, 5e-3},
                      ModelCase{"creep_removing_4", "creep_tunnel_2d", 4, false, 5e-3, SoftenAtOnce},
                      ModelCase{"creep_removing_turned_2", "creep_tunnel_2d", 2, false, 5e-3, SoftenAtOnceTurned},
                      ModelCase{"creep_block_4", "creep_block_3d", 4, false, 5e-3},
                      ModelCase{"dynamic_1", "dynamic_excavation_2d", 1, false, 5e-3},
                      ModelCase{"dynamic_2", "dynamic_excavation_2d", 2, false, 5e-3},
                      ModelCase{"dynamic_4", "dynamic_excavation_2d", 4, false, 5e-3},
                      ModelCase{"dynamic_pulse_4", "dynamic_column_pulse", 4, false, 5e-3},
                      ModelCase{"coupled_1", "thm_block_2d", 1, false, 5e-3},
                      ModelCase{"coupled_2", "thm_block_2d", 2, false, 5e-3},
                      ModelCase{"coupled_4", "thm_block_2d", 4, false, 5e-3}),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

// The answers alone cannot tell the distributed system from every rank
// solving the whole system itself; PETSc's own report of its solves can.
TEST(DistributedSolver, SolvesWithPetscWhichTakesItsOptionsFromPetscOptions)
{
    ScratchFolder scratch;
    CopyInput(fs::path(EXAMPLES_DIR) / "brick_pressure_3d", scratch / "brick");
    setenv("PETSC_OPTIONS", "-ksp_converged_reason", 1);
    const ProgramRun run = RunDistributed(scratch / "brick", 2);
    unsetenv("PETSC_OPTIONS");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.console.find("Linear solve converged"), std::string::npos) << run.console;
}

TEST(DistributedRunEnd, AMissingWorkspaceEndsAsTheSerialRunWithStatus1)
{
    ScratchFolder scratch;
    const ProgramRun serial = RunSerial(scratch / "nowhere");
    const ProgramRun distributed = RunDistributed(scratch / "nowhere", 2);
    EXPECT_EQ(serial.status, 1);
    EXPECT_EQ(distributed.status, 1);
    EXPECT_EQ(distributed.console, serial.console);
}

// Rank 0 alone fails here; the others would wait for it in the first
// collective step if the run did not end them.
TEST(DistributedRunEnd, AWorkspaceHeldByAnotherRunEndsEveryRankWithStatus1)
{
    ScratchFolder scratch;
    CopyInput(fs::path(EXAMPLES_DIR) / "brick_pressure_3d", scratch / "held");
    plat::sys::FileLock lock;
    ASSERT_EQ(lock.TryLock(scratch / "held" / kWorkspaceLockName), plat::sys::FileLock::State::Locked);
    const ProgramRun distributed = RunDistributed(scratch / "held", 2);
    EXPECT_EQ(distributed.status, 1);
    // Error messages go to the error stream, progress to the console.
    EXPECT_NE(distributed.errors.find("Another solver is running on this workspace"), std::string::npos)
        << distributed.console << distributed.errors;
    EXPECT_FALSE(fs::exists(scratch / "held" / "data" / "SSt.txt"));
}

pid_t RankProcess(pid_t launcher, int rank)
{
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream status(entry.path() / "status");
        std::string line;
        bool child = false;
        while (std::getline(status, line))
            if (line.rfind("PPid:", 0) == 0)
                child = std::stoi(line.substr(5)) == launcher;
        if (!child)
            continue;
        const std::string environment = ReadAll(entry.path() / "environ");
        if (environment.find(std::string("OMPI_COMM_WORLD_RANK=") + std::to_string(rank) + '\0') != std::string::npos)
            return std::stoi(entry.path().filename().string());
    }
    return -1;
}

TEST(DistributedRunEnd, ARankThatDiesEndsTheRunNonZeroWithAMessageAndNoPartialFile)
{
    ScratchFolder scratch;
    const fs::path workspace = scratch / "cube";
    bench::WriteCubeWorkspace(workspace, 12);
    // Twenty load steps instead of one, so the run is still going when a rank dies.
    std::string parameters = ReadAll(workspace / "input" / "loadparameter.txt");
    parameters.replace(parameters.find(" 50 1 "), 6, " 50 20 ");
    std::ofstream(workspace / "input" / "loadparameter.txt", std::ios::binary) << parameters;

    const fs::path out = scratch / "run.out", err = scratch / "run.err";
    const pid_t launcher = Spawn(MpiCommand(2, false, workspace.string() + "/"), out, err);
    ASSERT_GT(launcher, 0);
    pid_t victim = -1;
    for (int wait = 0; wait < 600; ++wait) {
        if (victim < 0)
            victim = RankProcess(launcher, 1);
        if (victim > 0 && ReadAll(workspace / "data" / "SSt.txt").find("INCREMENT NUMBER:    2") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_GT(victim, 0);
    kill(victim, SIGKILL);
    const ProgramRun run = Wait(launcher, out, err);
    EXPECT_NE(run.status, 0);
    EXPECT_FALSE(run.errors.empty());
    const std::string completed = ReadAll(workspace / "data" / "stepno.txt");
    EXPECT_LT(completed.empty() ? 0 : std::stoi(completed), 20);
    // Whatever stands in the data folder is whole: no file half written beside it.
    const std::regex results(R"((SSt|modelinfo|stepno|Disp_Load|Disp_React\d+|eqstn\d+)\.txt|)"
                             R"(stress_strain\d+-\d+\.3dtirn|Elem_contour\d+-\d+\.econ)");
    for (const auto& entry : fs::directory_iterator(workspace / "data"))
        EXPECT_TRUE(std::regex_match(entry.path().filename().string(), results)) << entry.path();
}

}  // namespace
}  // namespace tirn::testing
