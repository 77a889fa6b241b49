#pragma once
// One run per workspace: the solver holds an advisory lock on the file
// "solver.lock" of the workspace folder for as long as it runs. The system
// releases it when the process ends in any way, also when it is killed.
#include <string>

#include "platform/system/file_lock.h"

namespace tirn {

inline constexpr const char* kWorkspaceLockName = "solver.lock";

// Takes the lock of the workspace of `prefix` into `lock`. A workspace that
// another run holds, or a lock file that cannot be made, ends the run at once.
void LockWorkspace(plat::sys::FileLock& lock, const std::string& prefix);

}  // namespace tirn
