#include "platform/system/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace plat::sys {

namespace fs = std::filesystem;

namespace {

// Everything posix_spawn needs, prepared before any fork so the forked child
// only calls posix_spawn and _exit.
class SpawnRequest {
public:
    SpawnRequest(const fs::path& program, const std::vector<std::string>& arguments,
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
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attributes_, &signals);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnRequest() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnRequest(const SpawnRequest&) = delete;
    SpawnRequest& operator=(const SpawnRequest&) = delete;

    // posix_spawnp searches PATH only for a bare name; a path is used as it is.
    int Spawn(pid_t& pid) const {
        if (error_) return error_.value();
        return posix_spawnp(&pid, program_.c_str(), &actions_, &attributes_, argv_.data(), environ);
    }

private:
    std::error_code error_;
    std::string program_;
    std::vector<char*> argv_;
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

std::optional<int> WaitForExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace

bool StartDetached(const fs::path& program, const std::vector<std::string>& arguments,
                   const ProcessOptions& options) {
    const SpawnRequest request(program, arguments, options);
    int result[2];
    if (pipe2(result, O_CLOEXEC) != 0) return false;

    // The intermediate child starts the program in a new session and ends at
    // once; we reap it, and the program, orphaned, is reaped by init. It
    // reports whether the start worked through the pipe.
    const pid_t intermediate = fork();
    if (intermediate == 0) {
        close(result[0]);
        setsid();
        pid_t pid = 0;
        const int error = request.Spawn(pid);
        const bool reported = write(result[1], &error, sizeof error) == sizeof error;
        _exit(reported ? 0 : 1);
    }
    close(result[1]);
    int error = -1;
    bool reported = false;
    if (intermediate > 0) {
        ssize_t got = 0;
        do {
            got = read(result[0], &error, sizeof error);
        } while (got < 0 && errno == EINTR);
        reported = got == sizeof error;
        WaitForExit(intermediate);
    }
    close(result[0]);
    return reported && error == 0;
}

std::optional<int> RunAndWait(const fs::path& program, const std::vector<std::string>& arguments,
                              const ProcessOptions& options) {
    const SpawnRequest request(program, arguments, options);
    pid_t pid = 0;
    if (request.Spawn(pid) != 0) return std::nullopt;
    return WaitForExit(pid);
}

}  // namespace plat::sys
