/*
 * Turns a failed attempt to lock the workspace into a FatalError that names the lock file.
 */
#include "kernel/workspace_lock.h"

#include <cstring>

#include "kernel/fatal_error.h"

namespace tirn {

void LockWorkspace(plat::sys::FileLock& lock, const std::string& prefix)
{
    // Joined without a separator, so prefix must end in one: "work/" gives "work/solver.lock".
    const std::string file = prefix + kWorkspaceLockName;
    switch (lock.TryLock(file)) {
    case plat::sys::FileLock::State::Locked:
        return;
    case plat::sys::FileLock::State::HeldElsewhere:
        throw FatalError("Another solver is running on this workspace: it holds the lock " + file + "\n");
    default:
        throw FatalError("Cannot lock the workspace with " + file + ": " + std::strerror(lock.Error()) + "\n");
    }
}

}  // namespace tirn
