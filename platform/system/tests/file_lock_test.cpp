/*
 * Checks that a FileLock keeps out other holders, inside one process and between two, and is given
 * back by Release or by the holder's death.
 */
#include "platform/system/file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "testsupport/scratch_folder.h"

namespace plat::sys {
namespace {

using testsupport::ScratchFolder;

TEST(FileLock, OneHolderAtATimeAndTheFileStaysAfterRelease)
{
    ScratchFolder folder;
    // Both objects live in one process, so a lock owned by the process as a whole would not keep
    // them apart.
    FileLock first, second;
    EXPECT_EQ(first.TryLock(folder / "run.lock"), FileLock::State::Locked);
    EXPECT_EQ(second.TryLock(folder / "run.lock"), FileLock::State::HeldElsewhere);
    first.Release();
    EXPECT_EQ(second.TryLock(folder / "run.lock"), FileLock::State::Locked);
    second.Release();
    EXPECT_TRUE(std::filesystem::exists(folder / "run.lock"));
}

TEST(FileLock, AMissingFolderFailsWithItsReason)
{
    ScratchFolder folder;
    FileLock lock;
    EXPECT_EQ(lock.TryLock(folder / "missing" / "run.lock"), FileLock::State::Failed);
    EXPECT_EQ(lock.Error(), ENOENT);
}

// A holder killed without any chance to clean up gives the lock back.
TEST(FileLock, IsFreeAgainWhenItsHolderIsKilled)
{
    ScratchFolder folder;
    const auto file = folder / "run.lock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock held;
        // The child reports its result as one byte through the pipe, since a failed check in it
        // would not reach the parent's test.
        const char state = held.TryLock(file) == FileLock::State::Locked ? 'L' : 'F';
        [[maybe_unused]] const auto sent = write(ready[1], &state, 1);
        pause();
        _exit(0);
    }
    char state = 0;
    // Blocks until the child has tried the lock, so the attempt below cannot come first.
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, 'L');
    FileLock lock;
    EXPECT_EQ(lock.TryLock(file), FileLock::State::HeldElsewhere);
    kill(child, SIGKILL);
    // Once the child is reaped its descriptors are closed, and the lock with them.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(lock.TryLock(file), FileLock::State::Locked);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
}  // namespace plat::sys
