// The program as the graphical side starts it: exit status, console output,
// and no wait for a key when standard input is not a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "workspace_copy.h"

namespace tirn {
namespace {

using testing::WorkspaceCopy;

struct ProgramRun {
    int exitStatus = -1;  // -1: killed after the time limit
    std::string output;
};

// Runs the solver with standard input a pipe that stays open, so a program
// that waited for a key would wait until killed; its output and error
// streams on one pipe, as the desktop program's console shows them.
ProgramRun RunSolver(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder)
{
    const std::string program = std::string(MORVANE_BIN_DIR) + "/ParallelTIRN_64bit";
    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0)
        throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(input[1]);
        close(output[0]);
        if (chdir(workingFolder.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    ProgramRun run;
    // Generous: the sanitizer build on a busy machine needs well over 20 s
    // for the largest fixture; a program waiting for a key never ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    char buffer[4096];
    for (;;) {
        pollfd readable{output[0], POLLIN, 0};
        if (poll(&readable, 1, 100) > 0) {
            const ssize_t n = read(output[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            run.output.append(buffer, static_cast<std::size_t>(n));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            break;
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(output[0]);
    close(input[1]);
    if (WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    return run;
}

const std::string kBanner = "-----------------------------------------------------------------------\n"
                            "------                             Morvane                     --------\n"
                            "-----------------------------------------------------------------------\n";

TEST(Program, SolvesAWorkspaceAndFinishes)
{
    WorkspaceCopy workspace("bricks_tet_pyramid");
    // The folder as a user types it, without the trailing separator.
    const ProgramRun run = RunSolver({workspace.Folder().string()}, workspace.Folder());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output.rfind(kBanner, 0), 0u);
    EXPECT_TRUE(run.output.ends_with("\nfinished!!!\n\n"));
    EXPECT_EQ(testing::ReadText(workspace.Data("modelinfo.txt")).rfind("10 3 50 100\r\n", 0), 0u);
}

TEST(Program, WithoutAnArgumentReadsTaskTxt)
{
    WorkspaceCopy workspace("one_quad_plane_strain");
    std::ofstream(workspace.Folder() / "task.txt") << workspace.Prefix() << "\r\n" << workspace.Prefix() << "\r\n";
    const ProgramRun run = RunSolver({}, workspace.Folder());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(std::filesystem::exists(workspace.Data("SSt.txt")));
}

TEST(Program, FatalErrorsEndWithANonZeroStatusAndNoWait)
{
    WorkspaceCopy workspace("one_quad_plane_strain");
    workspace.WriteInput("Nodes.txt", "4\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 one 0\n");
    ProgramRun run = RunSolver({workspace.Prefix()}, workspace.Folder());
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.output, kBanner + workspace.Input("Nodes.txt").string() +
                              ", line 5: expected a node coordinate (a number), found \"one\"\n");

    // The message that asks for a key: the program must not wait for one here.
    workspace.WriteInput("elements.txt", "10000001\n");
    run = RunSolver({workspace.Prefix()}, workspace.Folder());
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.output.find("按任意键退出......"), std::string::npos);

    run = RunSolver({}, workspace.Folder());  // no argument and no task.txt
    EXPECT_EQ(run.exitStatus, 1);

    run = RunSolver({"absent"}, workspace.Folder());
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.output.rfind(kBanner + "Cannot read the workspace folder \"absent\"\nUsage: ", 0), 0u) << run.output;
}

// A command line the program cannot run starts no run: an option is never
// taken for a workspace folder, and one folder is all it solves.
TEST(Program, RefusesOptionsAndSecondFoldersBeforeAnyRun)
{
    WorkspaceCopy workspace("one_quad_plane_strain");
    const struct {
        std::vector<std::string> arguments;
        std::string problem;
    } cases[] = {{{"--bogus"}, "unknown option --bogus"},
                 {{workspace.Prefix(), "-x"}, "unknown option -x"},
                 {{workspace.Prefix(), workspace.Prefix()}, "more than one workspace folder"}};
    for (const auto& c : cases) {
        const ProgramRun run = RunSolver(c.arguments, workspace.Folder());
        EXPECT_EQ(run.exitStatus, 2) << c.problem;
        EXPECT_EQ(run.output.rfind("ParallelTIRN_64bit: " + c.problem + "\nUsage: ParallelTIRN_64bit", 0), 0u)
            << run.output;
        EXPECT_FALSE(std::filesystem::exists(workspace.Data("SSt.txt")));
    }
    const ProgramRun help = RunSolver({"--help"}, workspace.Folder());
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.output.rfind("Usage: ParallelTIRN_64bit <workspace folder>\n", 0), 0u) << help.output;
}

}  // namespace
}  // namespace tirn
