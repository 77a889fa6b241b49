// The data folder after runs that go wrong: a write that fails, a run killed
// midway, a second run on a busy workspace, a rerun over an earlier run. Each
// leaves whole files of one run only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "kernel/earlier_results.h"
#include "kernel/fatal_error.h"
#include "kernel/result_file.h"
#include "kernel/worker_pool.h"
#include "platform/system/file_lock.h"
#include "platform/system/safe_write.h"
#include "procedures/solver_program.h"
#include "program_run.h"

extern char** environ;

namespace tirn {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::ReadText;
using testing::RunSolver;
using testing::TestWorkspace;

// Name → bytes of every file of the data folder.
using Files = std::map<std::string, std::string>;

Files DataFiles(const TestWorkspace& workspace)
{
    Files files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(workspace.Folder() / "data", error))
        files[entry.path().filename().string()] = ReadText(entry.path());
    return files;
}

std::size_t LineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

bool IsGrowingFile(const std::string& name)
{
    return name == "SSt.txt" || name == "Disp_Load.txt";
}

// Every file of `run` is whole against the undisturbed run `reference`: a
// growing file is the reference's first lines, any other file has all the
// lines of the reference's (it may come from an earlier iteration of its
// step). `lastWords` (the message that ended the run) may end the log.
void ExpectWholeFiles(const Files& run, const Files& reference, const std::string& lastWords)
{
    for (auto [name, text] : run) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(reference.count(name)) << "not a file of the run";
        const std::string& whole = reference.at(name);
        if (name == "SSt.txt" && text.size() >= lastWords.size() &&
            text.compare(text.size() - lastWords.size(), lastWords.size(), lastWords) == 0)
            text.resize(text.size() - lastWords.size());
        if (IsGrowingFile(name)) {
            EXPECT_EQ(whole.compare(0, text.size(), text), 0) << "not the first lines of the undisturbed run";
            EXPECT_TRUE(text.empty() || text.back() == '\n') << "a line cut short";
        } else if (name == "modelinfo.txt" && LineCount(text) == 1) {
            // First written with its count line only, before the mesh is.
            EXPECT_EQ(text, whole.substr(0, text.size()));
        } else {
            EXPECT_EQ(LineCount(text), LineCount(whole));
            EXPECT_EQ(text.empty(), whole.empty());
            EXPECT_EQ(text.ends_with('\n'), whole.ends_with('\n'));
        }
    }
}

// The program run in this process, its console returned in `console`.
int RunInProcess(const TestWorkspace& workspace, std::string& console)
{
    std::string program = "ParallelTIRN_64bit";
    std::string prefix = workspace.Prefix();
    char* argv[] = {program.data(), prefix.data(), nullptr};
    // The progress on the output stream, the message that ends a run on the
    // error stream after it.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = RunSolverProgram(2, argv);
    console = ::testing::internal::GetCapturedStdout();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("-----"), std::string::npos) << "progress on the error stream";
    console += errors;
    return status;
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Every write of a run in turn fails halfway, as on a full disk: the run
// stops with status 1 and one message naming the file and the reason, the
// log ends with it when the log itself can still be written, and every file
// left is whole.
TEST(RunIntegrity, EveryFailedWriteEndsTheRunWithOneMessageAndWholeFiles)
{
    TestWorkspace undisturbed("tri_quad_2d");
    std::string console;
    ASSERT_EQ(RunInProcess(undisturbed, console), 0) << console;
    const Files reference = DataFiles(undisturbed);

    int failedRuns = 0;
    for (int n = 1; n < 5000; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        TestWorkspace workspace("tri_quad_2d");
        plat::sys::FailNthWrite(n);
        const int status = RunInProcess(workspace, console);
        plat::sys::FailNthWrite(0);
        if (status == 0)
            break;  // the run made fewer writes
        ++failedRuns;
        ASSERT_EQ(status, 1) << console;
        ASSERT_EQ(Occurrences(console, "Cannot write"), 1u) << console;
        const std::size_t start = console.rfind("Cannot write");
        const std::string message = console.substr(start);
        EXPECT_NE(message.find(": No space left on device\n"), std::string::npos) << message;
        EXPECT_EQ(console.find("finished!!!"), std::string::npos);
        const Files files = DataFiles(workspace);
        if (message.find("the run log") == std::string::npos) {
            const std::string& log = files.at("SSt.txt");
            EXPECT_EQ(log.substr(log.size() - std::min(log.size(), message.size() + 1)),
                      message.substr(0, message.size() - 1) + "\r\n");
        }
        ExpectWholeFiles(files, reference, plat::sys::ToCrLf(message));
        if (::testing::Test::HasFailure())
            break;
    }
    // Every kind of file is written more than once in this run.
    EXPECT_GT(failedRuns, static_cast<int>(reference.size()));
}

// A last line without end goes to the file when it is closed: a failure there
// ends the run as well, and the file keeps its whole lines.
TEST(RunIntegrity, AFailureAtTheCloseOfAGrowingFileEndsTheRun)
{
    TestWorkspace workspace("tri_quad_2d");
    const auto path = workspace.Folder() / "Stress.txt";
    GrowingFile file("the history file");
    ASSERT_TRUE(file.Open(path));
    file.Append("whole\nlast");
    plat::sys::FailNthWrite(1);
    try {
        file.Close();
        ADD_FAILURE() << "the close did not fail";
    } catch (const FatalError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot write the history file " + path.string() + ": No space left on device\n");
    }
    plat::sys::FailNthWrite(0);
    EXPECT_EQ(ReadText(path), "whole\r\n");
}

// A result file larger than one piece: each piece goes out with its line
// ends as CR LF (a "\r\n" of the text that straddles the piece size stays
// one line end), and the file replaces the old one only at its finish.
TEST(RunIntegrity, AResultFileWrittenInPiecesReplacesTheOldOneWholeAtItsFinish)
{
    TestWorkspace workspace("tri_quad_2d");
    const fs::path path = workspace.Folder() / "large.txt";
    WriteResultFile(path, "old\n");

    std::string whole((1 << 20) - 1, 'a');
    whole += "\r\nb\n";
    WriteResultFile(path, whole);
    EXPECT_EQ(ReadText(path), plat::sys::ToCrLf(whole));

    std::string expected;
    {
        ResultFileWriter file(path);
        std::string text;
        const RowFormatter line = [](std::size_t row, std::string& rows) {
            rows += "row " + std::to_string(row) + "\n";
        };
        for (std::size_t row = 0; row < 200000; ++row)
            line(row, expected);
        AppendRows(&file, text, 200000, line);
        EXPECT_LT(text.size(), std::size_t{1} << 20);
        EXPECT_EQ(ReadText(path), plat::sys::ToCrLf(whole));
        file.Finish(text);
    }
    EXPECT_EQ(ReadText(path), plat::sys::ToCrLf(expected));
}

// Rows formatted on the workers come out in their order, whole, across
// blocks and waves of blocks (the last block partial), after what the text
// held; rows may be empty. Into a file with CR LF, onto the text without.
TEST(RunIntegrity, RowsFormattedOnTheWorkersComeInTheirOrder)
{
    SetWorkerCount(4);
    const std::size_t rows = 2 * 4 * 1024 * 3 + 5;
    const RowFormatter row = [](std::size_t i, std::string& text) {
        if (i % 7 != 3)
            text += "row " + std::to_string(i) + "\n";
    };
    std::string expected = "header\n";
    for (std::size_t i = 0; i < rows; ++i)
        row(i, expected);

    TestWorkspace workspace("tri_quad_2d");
    const fs::path path = workspace.Folder() / "rows.txt";
    {
        ResultFileWriter file(path);
        std::string text = "header\n";
        AppendRows(&file, text, rows, row);
        file.Finish(text);
    }
    // Compared whole: a difference would print half a megabyte.
    EXPECT_TRUE(ReadText(path) == plat::sys::ToCrLf(expected)) << "the file's rows";
    std::string text = "header\n";
    AppendRows(nullptr, text, rows, row);
    EXPECT_TRUE(text == expected) << "the text's rows";
    SetWorkerCount(DefaultThreadCount());
}

// A piece that cannot be written ends the run; the old file stays and no
// partial one is left beside it.
TEST(RunIntegrity, AResultFileWhosePieceFailsLeavesTheOldFile)
{
    TestWorkspace workspace("tri_quad_2d");
    const fs::path path = workspace.Folder() / "large.txt";
    WriteResultFile(path, "old\n");
    const auto entries = [&] {
        return std::distance(fs::directory_iterator(workspace.Folder()), fs::directory_iterator());
    };
    const auto before = entries();
    plat::sys::FailNthWrite(2);
    try {
        ResultFileWriter file(path);
        std::string text;
        AppendRows(&file, text, 300000, [](std::size_t, std::string& rows) { rows += "row\n"; });
        file.Finish(text);
        ADD_FAILURE() << "the failed piece was not reported";
    } catch (const FatalError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot write the result file " + path.string() + ": No space left on device\n");
    }
    plat::sys::FailNthWrite(0);
    EXPECT_EQ(ReadText(path), "old\r\n");
    EXPECT_EQ(entries(), before);
}

TEST(RunIntegrity, ASecondRunOnABusyWorkspaceStopsAtOnceNamingTheLock)
{
    TestWorkspace workspace("tri_quad_2d");
    plat::sys::FileLock otherRun;
    ASSERT_EQ(otherRun.TryLock(workspace.Folder() / "solver.lock"), plat::sys::FileLock::State::Locked);
    const ProgramRun run = RunSolver(workspace);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.output.find("Another solver is running on this workspace: it holds the lock " +
                              workspace.Prefix() + "solver.lock\n"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(workspace.Folder() / "data"));

    otherRun.Release();
    EXPECT_EQ(RunSolver(workspace).exitStatus, 0);
}

// Names of files an earlier run (or a run cut short) left in the data folder,
// and names that are not the solver's and stay.
const char* const kEarlierResults[] = {
    "Disp_React35.txt",     "disp_react7.TXT",       "Elem_contour35-2.econ",  "Elem_contour-1-0-3.econ",
    "stress_strain-1-0.3dtirn", "stress_strain_ep4-2.txt", "Ele_FAI12-0.txt",  "eqstn35.txt",
    "Ele_Stress9.txt",      "head3.txt",             "time_disp2.txt",         "DispOnNode.txt",
    "modelsave.txt",        ".Disp_React1.txt.123456.tmp"};
const char* const kOtherFiles[] = {"notes.txt", "Disp_React1.txt.bak", "Disp_Reactx.txt", "eqstn.txt",
                                   "my_head3.txt", ".notes.txt.12.tmp", "Elem_contour1.econ"};

TEST(RunIntegrity, EarlierResultsGoOnlyOnceTheInputIsReadAndNothingElseGoes)
{
    for (const char* name : kEarlierResults)
        EXPECT_TRUE(IsResultFileName(name)) << name;
    for (const char* name : kOtherFiles)
        EXPECT_FALSE(IsResultFileName(name)) << name;

    TestWorkspace workspace("tri_quad_2d");
    fs::create_directory(workspace.Folder() / "data");
    const auto plant = [&workspace](const char* name) { std::ofstream(workspace.Data(name)) << "earlier\r\n"; };
    for (const char* name : kEarlierResults)
        plant(name);
    for (const char* name : kOtherFiles)
        plant(name);

    // Input the run refuses, the load files of the steps too (nullptr: the
    // file is missing): the earlier results stay, and the message names the file.
    const struct {
        const char* file;
        const char* text;
    } refused[] = {{"elements.txt", "not a count\r\n"}, {"DN.txt", "2\r\n1 UX 0\r\n9 UY 0\r\n"},
                   {"DN.txt", nullptr},                 {"FN.txt", "1\r\n7 FY abc\r\n"},
                   {"FN.txt", nullptr},                 {"SFELI.lis", "1\r\n LIST\r\n\r\n\r\n9 1 1 5.0 0.0 2 5.0 0.0\r\n"}};
    for (const auto& input : refused) {
        SCOPED_TRACE(std::string(input.file) + (input.text ? " refused" : " missing"));
        const std::string good = ReadText(workspace.Input(input.file));
        if (input.text)
            workspace.WriteInput(input.file, input.text);
        else
            fs::remove(workspace.Input(input.file));
        const ProgramRun refusedRun = RunSolver(workspace);
        EXPECT_EQ(refusedRun.exitStatus, 1);
        EXPECT_NE(refusedRun.output.find(workspace.Input(input.file).string()), std::string::npos)
            << refusedRun.output;
        for (const char* name : kEarlierResults)
            EXPECT_TRUE(fs::exists(workspace.Data(name))) << name;
        workspace.WriteInput(input.file, good);
    }

    const ProgramRun run = RunSolver(workspace);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    for (const char* name : kEarlierResults)
        EXPECT_FALSE(fs::exists(workspace.Data(name))) << name;
    for (const char* name : kOtherFiles)
        EXPECT_EQ(ReadText(workspace.Data(name)), "earlier\r\n") << name;
}

// The ranks of a distributed run other than 0 compute what rank 0 writes:
// such a process leaves the workspace as it found it (no lock file, the
// earlier results kept, no data folder made) and says on its console what
// the writing run says, every mode's own files and its re-read excavation
// scheme included.
TEST(RunIntegrity, AProcessThatWritesNoDataFolderLeavesTheWorkspaceAsItWasAndComputesTheSame)
{
    for (const char* fixture : {"tri_quad_2d", "excavation_2d", "dynamic_excavation_2d", "creep_tunnel_2d",
                                "thm_block_2d"}) {
        SCOPED_TRACE(fixture);
        TestWorkspace writing(fixture);
        std::string written;
        ASSERT_EQ(RunInProcess(writing, written), 0) << written;

        TestWorkspace silent(fixture);
        std::string console;
        SetWritesDataFolder(false);
        const int status = RunInProcess(silent, console);
        SetWritesDataFolder(true);
        EXPECT_EQ(status, 0) << console;
        EXPECT_EQ(console, written);
        EXPECT_FALSE(fs::exists(silent.Folder() / "data"));
        EXPECT_FALSE(fs::exists(silent.Folder() / "solver.lock"));

        fs::create_directory(silent.Folder() / "data");
        std::ofstream(silent.Data("Disp_React1.txt")) << "earlier\r\n";
        SetWritesDataFolder(false);
        EXPECT_EQ(RunInProcess(silent, console), 0) << console;
        SetWritesDataFolder(true);
        EXPECT_EQ(DataFiles(silent), (Files{{"Disp_React1.txt", "earlier\r\n"}}));
    }
}

// Links in the data folder are replaced by the run's own files, never
// written through: the files they point at, or would point at, stay as they were.
TEST(RunIntegrity, LinksInTheDataFolderAreReplacedNotWrittenThrough)
{
    TestWorkspace workspace("tri_quad_2d");
    fs::create_directory(workspace.Folder() / "data");
    const fs::path outsideLog = workspace.Folder() / "my_log.txt";
    std::ofstream(outsideLog) << "mine\r\n";
    fs::create_symlink(outsideLog, workspace.Data("SSt.txt"));
    const fs::path notThere = workspace.Folder() / "not_there.txt";
    fs::create_symlink(notThere, workspace.Data("Disp_Load.txt"));

    const ProgramRun run = RunSolver(workspace);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReadText(outsideLog), "mine\r\n");
    EXPECT_FALSE(fs::exists(notThere));
    for (const char* name : {"SSt.txt", "Disp_Load.txt"}) {
        EXPECT_FALSE(fs::is_symlink(workspace.Data(name))) << name;
        EXPECT_TRUE(fs::is_regular_file(workspace.Data(name))) << name;
    }
    EXPECT_NE(ReadText(workspace.Data("SSt.txt")).find("TOTAL NODES"), std::string::npos);
}

// The program started in the background, its console into `console`.
pid_t StartSolver(const TestWorkspace& workspace, const fs::path& console)
{
    const std::string program = std::string(MORVANE_BIN_DIR) + "/ParallelTIRN_64bit";
    const std::string consoleName = console.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, consoleName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string prefix = workspace.Prefix();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(prefix.c_str()), nullptr};
    pid_t child = -1;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

bool WaitForFile(const fs::path& file)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A run killed after its first step result: a second run meanwhile stops at
// once, every file left is whole, and a rerun gives what an undisturbed run
// gives, byte for byte.
TEST(RunIntegrity, AKilledRunLeavesWholeFilesAndARerunEqualsAnUndisturbedRun)
{
    const std::string example = std::string(EXAMPLES_DIR) + "/uniaxial_compression_2d";
    const std::string steps = "8";  // of 36: enough to be killed midway
    TestWorkspace undisturbed(example);
    undisturbed.SetLoadParameter(7, steps);
    ASSERT_EQ(RunSolver(undisturbed).exitStatus, 0);
    const Files reference = DataFiles(undisturbed);

    TestWorkspace workspace(example);
    workspace.SetLoadParameter(7, steps);
    const pid_t first = StartSolver(workspace, workspace.Folder() / "first-console.txt");
    ASSERT_GT(first, 0);
    const bool started = WaitForFile(workspace.Data("Disp_React1.txt"));

    const ProgramRun second = RunSolver(workspace);
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first run ended before the second one";
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(started);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(second.exitStatus, 1);
    EXPECT_NE(second.output.find("solver.lock"), std::string::npos) << second.output;

    Files left = DataFiles(workspace);
    // A replacement under way leaves its temporary file, under no result name.
    std::erase_if(left, [](const auto& file) { return file.first.front() == '.'; });
    ExpectWholeFiles(left, reference, "");

    ASSERT_EQ(RunSolver(workspace).exitStatus, 0);
    EXPECT_EQ(DataFiles(workspace), reference);
}

}  // namespace
}  // namespace tirn
