#pragma once
// An advisory lock on a file, held by this process until the lock object goes
// away or the process ends in any way (also when it is killed), so a lock
// never outlives its holder. Other processes that ask for the same lock see
// that it is taken; nothing stops a program that does not ask.
#include <filesystem>

namespace plat::sys {

class FileLock {
public:
    enum class State { Unlocked, Locked, HeldElsewhere, Failed };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on `file` (created when missing) without waiting. The
    // file stays when the lock is released: removing it could let two
    // holders lock two different files of one name.
    State TryLock(const std::filesystem::path& file);
    State GetState() const { return state_; }
    // The errno of a failed TryLock.
    int Error() const { return error_; }
    void Release();

private:
    int fd_ = -1;
    int error_ = 0;
    State state_ = State::Unlocked;
};

}  // namespace plat::sys
