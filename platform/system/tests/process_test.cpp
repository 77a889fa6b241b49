/*
 * Starts real programs through RunAndWait and StartDetached and checks what reaches them. The
 * probe at ARGS_PROBE writes its arguments to the file that its first argument names, which lets
 * the tests compare them byte for byte. RunAndWait hands back the exit status, or nothing when
 * there is none; StartDetached must leave the caller no child to reap.
 */
#include "platform/system/process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "testsupport/scratch_folder.h"

namespace plat::sys {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;

// What the probe program wrote: its arguments, each followed by NUL.
std::string Joined(const std::vector<std::string>& arguments) {
    std::string joined;
    // An argument cannot contain NUL, so the ends are unambiguous and an empty argument still
    // shows as a lone NUL.
    for (const std::string& argument : arguments) joined += argument + '\0';
    return joined;
}

// Text a shell would split, expand or unquote, along with an empty argument and one outside ASCII.
const std::vector<std::string> kTrickyArguments = {
    "two words", "\"quoted\"", "it's", "a;b && rm -rf x", "$HOME `id` *", "", "打开",
};

TEST(Process, WaitsAndReportsTheExitStatus) {
    EXPECT_EQ(RunAndWait("/bin/sh", {"-c", "exit 3"}), 3);
    EXPECT_EQ(RunAndWait("/bin/sh", {"-c", "exit 0"}), 0);
    EXPECT_EQ(RunAndWait("sh", {"-c", "exit 4"}), 4);  // a bare name is looked up on PATH
    // The shell kills itself, and a program ended by a signal has no exit status to report.
    EXPECT_EQ(RunAndWait("/bin/sh", {"-c", "kill -9 $$"}), std::nullopt);
    EXPECT_EQ(RunAndWait("/no/such/program", {}), std::nullopt);
}

TEST(Process, ArgumentsArriveVerbatim) {
    ScratchFolder folder;
    std::vector<std::string> arguments = {(folder / "args").string()};
    // The output path goes first and is not part of what the probe writes, so the expected text
    // leaves it out.
    arguments.insert(arguments.end(), kTrickyArguments.begin(), kTrickyArguments.end());
    ASSERT_EQ(RunAndWait(ARGS_PROBE, arguments), 0);
    EXPECT_EQ(ReadBytes(folder / "args"), Joined(kTrickyArguments));
}

TEST(Process, RunsInTheWorkingFolder) {
    ScratchFolder folder;
    ASSERT_EQ(RunAndWait(ARGS_PROBE, {"relative", "x"}, {.workingFolder = folder.path()}), 0);
    EXPECT_EQ(ReadBytes(folder / "relative"), Joined({"x"}));
    // The program exists, but a working folder that cannot be entered makes the start fail.
    EXPECT_EQ(RunAndWait(ARGS_PROBE, {"relative"}, {.workingFolder = folder / "missing"}), std::nullopt);
}

TEST(Process, DetachedStartLeavesNoChild) {
    ScratchFolder folder;
    std::vector<std::string> arguments = {(folder / "args").string()};
    arguments.insert(arguments.end(), kTrickyArguments.begin(), kTrickyArguments.end());
    ASSERT_TRUE(StartDetached(ARGS_PROBE, arguments));

    // Nothing is left for us to reap: the program is not our child.
    int status = 0;
    // A child still running would give 0 and a finished one its process id; -1 with ECHILD means
    // there is no child at all.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    const std::string expected = Joined(kTrickyArguments);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The program runs on its own, so its file may be absent or half written at first. Comparing
    // the full content waits out both, for ten seconds at most.
    while (ReadBytes(folder / "args") != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ReadBytes(folder / "args"), expected);

    EXPECT_FALSE(StartDetached("/no/such/program", {}));
    EXPECT_FALSE(StartDetached(ARGS_PROBE, {"x"}, {.workingFolder = folder / "missing"}));
    // Failed starts must not leave a child behind either.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
}

}  // namespace
}  // namespace plat::sys
