/*
 * Runs a program with /dev/null as its input and its output on pipes. Start makes the pipes and
 * spawns the child. After that, ReadAvailable takes what has arrived and PollExit asks for the
 * end, both without waiting, while Wait reads until the streams close and then reaps the child.
 * Once the child is reaped its status stays in exit_, which is checked before pid_ is used again,
 * since the system may give that number to another process.
 */
#include "platform/system/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "spawn_request.h"

namespace plat::sys {

namespace {

// Both ends close on exec, so no other child inherits them; the child gets
// its copies through dup2, which clears that flag.
bool MakePipe(int ends[2]) { return pipe2(ends, O_CLOEXEC) == 0; }

// The -1 marks the stream as closed, and keeps a second call from closing a number the process has
// since reused.
void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

ExitStatus FromWaitStatus(int status) {
    ExitStatus exit;
    if (WIFEXITED(status)) exit.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) exit.signal = WTERMSIG(status);
    return exit;
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments,
                                                  const ChildProcessOptions& options) {
    int output[2] = {-1, -1};
    int error[2] = {-1, -1};
    if (!MakePipe(output)) return nullptr;
    if (!options.errorIntoOutput && !MakePipe(error)) {
        close(output[0]);
        close(output[1]);
        return nullptr;
    }
    detail::SpawnRequest request(program, arguments, options.process);
    request.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    request.Duplicate(output[1], STDOUT_FILENO);
    // With a shared pipe the two streams keep the order in which the child wrote them, and error[]
    // stays at -1.
    request.Duplicate(options.errorIntoOutput ? output[1] : error[1], STDERR_FILENO);
    // Kill relies on this group to reach programs the child started itself.
    request.OwnProcessGroup();

    std::unique_ptr<ChildProcess> child(new ChildProcess);
    const bool started = request.Spawn(child->pid_) == 0;
    // Our copies of the write ends must go: while one is open, read never reports the end of the
    // stream and Wait would not return.
    close(output[1]);
    if (error[1] >= 0) close(error[1]);
    child->outputFd_ = output[0];
    child->errorFd_ = error[0];
    if (!started) {
        child->pid_ = -1;
        return nullptr;  // the destructor closes the read ends
    }
    // ReadPipe reads until EAGAIN, so on a blocking pipe it would hang once the pipe is empty.
    for (int fd : {child->outputFd_, child->errorFd_})
        if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return child;
}

// A child not yet reaped is killed, then waited for so that it does not stay a zombie. SIGKILL
// cannot be caught or ignored.
ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !exit_) {
        Kill(SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    CloseFd(outputFd_);
    CloseFd(errorFd_);
}

// Successive reads of one stream join into one chunk. Chunks are raw bytes and may end within a
// line or a character.
void ChildProcess::ReadPipe(int& fd, OutputStream stream, std::vector<OutputChunk>& chunks) {
    char buffer[4096];
    while (fd >= 0) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            if (chunks.empty() || chunks.back().stream != stream) chunks.push_back({stream, {}});
            chunks.back().text.append(buffer, static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            CloseFd(fd);  // end of the stream, or a pipe that cannot be read any more
        }
    }
}

std::vector<OutputChunk> ChildProcess::ReadAvailable() {
    std::vector<OutputChunk> chunks;
    // Output is drained before error, so with two pipes the order of chunks does not tell which
    // text was written first.
    ReadPipe(outputFd_, OutputStream::Output, chunks);
    ReadPipe(errorFd_, OutputStream::Error, chunks);
    return chunks;
}

std::optional<ExitStatus> ChildProcess::PollExit() {
    // A pid of -1 would make waitpid reap any child of the process.
    if (exit_ || pid_ <= 0) return exit_;
    int status = 0;
    pid_t got = 0;
    do {
        got = waitpid(pid_, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == pid_) exit_ = FromWaitStatus(status);
    else if (got < 0) exit_ = ExitStatus{};  // reaped elsewhere: the status is lost
    return exit_;
}

// Returns only after both streams have closed, which may be later than the child's own exit when a
// program it started still holds them.
ExitStatus ChildProcess::Wait(std::vector<OutputChunk>* output) {
    // Reading while waiting: a program that fills a pipe nobody reads would never end.
    while (!OutputClosed()) {
        pollfd fds[2];
        nfds_t count = 0;
        for (int fd : {outputFd_, errorFd_})
            if (fd >= 0) fds[count++] = {fd, POLLIN, 0};
        if (poll(fds, count, -1) < 0 && errno != EINTR) break;
        for (OutputChunk& chunk : ReadAvailable()) {
            if (!output) continue;
            if (!output->empty() && output->back().stream == chunk.stream) output->back().text += chunk.text;
            else output->push_back(std::move(chunk));
        }
    }
    while (!exit_ && pid_ > 0) {
        int status = 0;
        const pid_t got = waitpid(pid_, &status, 0);
        if (got == pid_) exit_ = FromWaitStatus(status);
        else if (got < 0 && errno != EINTR) exit_ = ExitStatus{};
    }
    return exit_.value_or(ExitStatus{});
}

bool ChildProcess::Kill(int signal) {
    if (pid_ <= 0 || exit_) return false;
    // The negative pid signals the whole group; the child alone is the fallback.
    return kill(-pid_, signal) == 0 || kill(pid_, signal) == 0;
}

}  // namespace plat::sys
