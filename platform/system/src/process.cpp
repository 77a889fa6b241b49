#include "platform/system/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "spawn_request.h"

namespace plat::sys {

namespace fs = std::filesystem;

namespace {

using detail::SpawnRequest;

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
