/*
 * Runs real shell commands through ChildProcess and checks their output, exit status and end. The
 * helpers poll with a deadline, so a broken child fails a test rather than hanging it. Process ids
 * are checked from outside with kill and /proc, independently of the class under test.
 */
#include "platform/system/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

#include "testsupport/scratch_folder.h"

namespace plat::sys {
namespace {

using Clock = std::chrono::steady_clock;

// Joins the chunks of one stream in order of arrival, so a test does not depend on how the pipe
// cut up the text.
std::string Text(const std::vector<OutputChunk>& chunks, OutputStream stream) {
    std::string text;
    for (const OutputChunk& chunk : chunks)
        if (chunk.stream == stream) text += chunk.text;
    return text;
}

// Reads until `wanted` has arrived on the output stream or ten seconds pass.
std::string ReadUntil(ChildProcess& child, const std::string& wanted) {
    std::string text;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (text.find(wanted) == std::string::npos && Clock::now() < deadline) {
        // What arrives on the error stream meanwhile is dropped.
        text += Text(child.ReadAvailable(), OutputStream::Output);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return text;
}

// Gone, or a zombie nobody has reaped yet: either way it runs no more.
bool Ended(pid_t pid) {
    // Signal 0 is not delivered; it only tells whether the process exists. An error other than
    // ESRCH, such as EPERM, means that it does.
    if (kill(pid, 0) != 0) return errno == ESRCH;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    // The state is the third field. Reading by blanks works as long as the program's name has
    // none, as with sleep. A failed read means the process went away after the kill above.
    std::string pidField, name, state;
    stat >> pidField >> name >> state;
    return !stat || state == "Z";
}

bool EndsWithin(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!Ended(pid) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Ended(pid);
}

TEST(ChildProcess, StreamsArriveApartOrMergedInOrder) {
    const std::string script = "echo one; echo two >&2; echo three; exit 3";
    auto apart = ChildProcess::Start("/bin/sh", {"-c", script});
    ASSERT_TRUE(apart);
    std::vector<OutputChunk> chunks;
    const ExitStatus status = apart->Wait(&chunks);
    EXPECT_EQ(status.code, 3);
    EXPECT_FALSE(status.Succeeded());
    // With separate pipes only the order within a stream is certain, so each is compared by
    // itself.
    EXPECT_EQ(Text(chunks, OutputStream::Output), "one\nthree\n");
    EXPECT_EQ(Text(chunks, OutputStream::Error), "two\n");

    // A bare name, found through PATH, where the first start gave a full path.
    auto merged = ChildProcess::Start("sh", {"-c", script}, {.process = {}, .errorIntoOutput = true});
    ASSERT_TRUE(merged);
    chunks.clear();
    EXPECT_EQ(merged->Wait(&chunks).code, 3);
    EXPECT_EQ(Text(chunks, OutputStream::Output), "one\ntwo\nthree\n");
    EXPECT_EQ(Text(chunks, OutputStream::Error), "");
    EXPECT_TRUE(merged->OutputClosed());
}

TEST(ChildProcess, ReadsWithoutWaitingWhileTheProgramRuns) {
    // Standard input is empty, so a program reading it does not hang.
    auto child = ChildProcess::Start("/bin/sh", {"-c", "cat; echo ready; sleep 30"});
    ASSERT_TRUE(child);
    EXPECT_GT(child->Pid(), 0);
    const auto before = Clock::now();
    EXPECT_EQ(ReadUntil(*child, "ready\n"), "ready\n");
    // The script sleeps for 30 seconds after "ready", so a read that waited for the end of the
    // output would be too late.
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(10));
    EXPECT_TRUE(child->ReadAvailable().empty());
    EXPECT_FALSE(child->PollExit());
    EXPECT_FALSE(child->OutputClosed());

    ASSERT_TRUE(child->Kill());
    const ExitStatus status = child->Wait();
    // A program ended by a signal has no exit code, only the signal's number.
    EXPECT_EQ(status.code, std::nullopt);
    EXPECT_EQ(status.signal, SIGTERM);
    // The status is kept after Wait has reaped the process, so asking again gives the same answer.
    EXPECT_EQ(child->PollExit()->signal, SIGTERM);
    EXPECT_FALSE(child->Kill()) << "a reaped process id may belong to another program by now";
}

TEST(ChildProcess, PollingSeesTheExitAndTheLastOutput) {
    auto child = ChildProcess::Start("/bin/sh", {"-c", "echo last words"});
    ASSERT_TRUE(child);
    std::string text;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // Exit and end of output are separate events: bytes may still lie in the pipe when the program
    // is gone, so the loop waits for both.
    while (!(child->PollExit() && child->OutputClosed()) && Clock::now() < deadline) {
        text += Text(child->ReadAvailable(), OutputStream::Output);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(child->PollExit());
    EXPECT_TRUE(child->PollExit()->Succeeded());
    EXPECT_EQ(text, "last words\n");
}

TEST(ChildProcess, KillReachesWhatTheProgramStarted) {
    // The grandchild leaves the pipe alone, so only the signal can end it in time.
    auto child = ChildProcess::Start("/bin/sh", {"-c", "sleep 30 >/dev/null 2>&1 & echo $!; wait"});
    ASSERT_TRUE(child);
    const std::string line = ReadUntil(*child, "\n");
    // The shell prints the id of its background job; with no line in time, stoi throws and the
    // test fails.
    const pid_t grandchild = std::stoi(line);
    ASSERT_FALSE(Ended(grandchild));
    ASSERT_TRUE(child->Kill());
    // Ten seconds is well short of the 30 that sleep would take by itself. The orphan may linger
    // as a zombie, which Ended accepts.
    EXPECT_TRUE(EndsWithin(grandchild, std::chrono::seconds(10)));
    child->Wait();
}

TEST(ChildProcess, EndingTheObjectEndsTheProgram) {
    auto child = ChildProcess::Start("sleep", {"30"});
    ASSERT_TRUE(child);
    const pid_t pid = child->Pid();
    child.reset();
    // A zombie would still answer signal 0 with success, so ESRCH shows that the process was
    // reaped too.
    EXPECT_EQ(kill(pid, 0), -1) << "killed and reaped, not left as a zombie";
    EXPECT_EQ(errno, ESRCH);
}

TEST(ChildProcess, ProgramsThatCannotStartGiveNothing) {
    testsupport::ScratchFolder folder;
    EXPECT_FALSE(ChildProcess::Start("/no/such/program", {}));
    EXPECT_FALSE(ChildProcess::Start("no-such-program-on-path", {}));
    // The program exists here; the missing working folder alone must make the start fail.
    EXPECT_FALSE(ChildProcess::Start("/bin/sh", {"-c", "true"}, {.process = {.workingFolder = folder / "missing"}}));

    auto child = ChildProcess::Start("/bin/sh", {"-c", "pwd"}, {.process = {.workingFolder = folder.path()}});
    ASSERT_TRUE(child);
    std::vector<OutputChunk> chunks;
    EXPECT_TRUE(child->Wait(&chunks).Succeeded());
    // pwd prints the resolved path, while the scratch folder's may lead through a symbolic link.
    EXPECT_EQ(Text(chunks, OutputStream::Output), std::filesystem::canonical(folder.path()).string() + "\n");
}

}  // namespace
}  // namespace plat::sys
