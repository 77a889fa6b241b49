/*
 * Takes an exclusive flock on a file without waiting for it. The lock lasts as long as fd_ is
 * open, so letting go means closing it; the file itself stays.
 */
#include "platform/system/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace plat::sys {

FileLock::~FileLock() { Release(); }

FileLock::State FileLock::TryLock(const std::filesystem::path& file) {
    Release();
    // Close-on-exec, so a program we start does not keep the lock after us.
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error_ = errno;
        return state_ = State::Failed;
    }
    int result = 0;
    while ((result = flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) return state_ = State::Locked;
    // Saved before close, which may change errno.
    error_ = errno;
    close(fd_);
    fd_ = -1;
    // EWOULDBLOCK means another open of the file holds the lock, possibly in this same process.
    return state_ = error_ == EWOULDBLOCK ? State::HeldElsewhere : State::Failed;
}

void FileLock::Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    error_ = 0;
    state_ = State::Unlocked;
}

}  // namespace plat::sys
