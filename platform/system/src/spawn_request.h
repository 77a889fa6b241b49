#pragma once
// Everything posix_spawn needs, prepared before any fork so that a forked
// child only calls posix_spawn and _exit.
#include <signal.h>
#include <spawn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/system/process.h"

namespace plat::sys::detail {

class SpawnRequest {
public:
    SpawnRequest(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const ProcessOptions& options);
    ~SpawnRequest();
    SpawnRequest(const SpawnRequest&) = delete;
    SpawnRequest& operator=(const SpawnRequest&) = delete;

    // The child's descriptor `target` becomes a copy of `fd`.
    void Duplicate(int fd, int target);
    // The child's descriptor `target` is `path` opened with `flags`.
    void Open(int target, const char* path, int flags);
    // The child leads a process group of its own, so a signal reaches all it starts.
    void OwnProcessGroup();

    // posix_spawnp searches PATH only for a bare name; a path is used as it is.
    int Spawn(pid_t& pid) const;

private:
    std::error_code error_;
    std::string program_;
    std::vector<char*> argv_;
    short flags_ = 0;
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

}  // namespace plat::sys::detail
