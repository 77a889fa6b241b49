/*
 * Prepares everything posix_spawnp needs in the constructor, so that Spawn itself only makes the
 * call. Duplicate, Open and OwnProcessGroup add to the setup and must come before Spawn. The
 * argument pointers refer to the caller's strings, which must outlive the request.
 */
#include "spawn_request.h"

extern char** environ;

namespace plat::sys::detail {

namespace fs = std::filesystem;

SpawnRequest::SpawnRequest(const fs::path& program, const std::vector<std::string>& arguments,
                           const ProcessOptions& options)
    : program_(program.has_parent_path() ? fs::absolute(program, error_).string() : program.string()) {
    argv_.push_back(program_.data());
    for (const std::string& argument : arguments) argv_.push_back(const_cast<char*>(argument.c_str()));
    argv_.push_back(nullptr);

    posix_spawn_file_actions_init(&actions_);
    if (!options.workingFolder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions_, options.workingFolder.c_str());
    }
    // The child starts clean of the caller's signal mask and handlers
    // (a GUI toolkit may block or catch some).
    posix_spawnattr_init(&attributes_);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes_, &signals);
    // Ignored signals would otherwise stay ignored in the new program.
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    flags_ = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    posix_spawnattr_setflags(&attributes_, flags_);
}

SpawnRequest::~SpawnRequest() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
}

// File actions run in the order added, after any change to the working folder.
void SpawnRequest::Duplicate(int fd, int target) { posix_spawn_file_actions_adddup2(&actions_, fd, target); }

void SpawnRequest::Open(int target, const char* path, int flags) {
    posix_spawn_file_actions_addopen(&actions_, target, path, flags, 0);
}

void SpawnRequest::OwnProcessGroup() {
    posix_spawnattr_setpgroup(&attributes_, 0);
    // Setting flags replaces the whole set, so the earlier ones are kept in flags_ and passed
    // again.
    flags_ |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setflags(&attributes_, flags_);
}

// Returns 0 or an error number; `pid` is meaningful only on 0.
int SpawnRequest::Spawn(pid_t& pid) const {
    if (error_) return error_.value();
    return posix_spawnp(&pid, program_.c_str(), &actions_, &attributes_, argv_.data(), environ);
}

}  // namespace plat::sys::detail
