/*
 * Starts a program in a process group of its own and follows it until it has been reaped. Running
 * is the one place that calls waitpid and keeps the exit status; WaitForExit polls through it, and
 * Stop ends the group in two stages through both. The state is pid_ and status_: a pid without a
 * status means the child has not been seen to end.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace journey {

namespace {

// The map holds each name once, so a change replaces the inherited value: HOME=/a inherited and
// {"HOME", "/b"} given leave the single line HOME=/b.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals != nullptr) variables[std::string(*entry, static_cast<std::size_t>(equals - *entry))] = equals + 1;
    }
    for (const auto& [name, value] : changes) {
        if (value.empty()) {
            variables.erase(name);
        } else {
            variables[name] = value;
        }
    }
    std::vector<std::string> lines;
    for (const auto& [name, value] : variables) lines.push_back(name + "=" + value);
    return lines;
}

// The pointers lead into the strings' own buffers, so `texts` must stay alive and unchanged until
// the spawn call has returned. The null at the end marks where the list stops.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                         const std::filesystem::path& log, int passedFd) {
    // pid_ is about to be overwritten, so an earlier child has to be ended while it can still be
    // reached.
    Stop();
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = Environment(environment);
    std::vector<char*> argumentPointers = Pointers(arguments);
    std::vector<char*> variablePointers = Pointers(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // The actions run in the order they were added: descriptor 1 must already be the log when 2 is
    // made its copy.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (passedFd >= 0) posix_spawn_file_actions_adddup2(&actions, passedFd, 3);
    // A group of its own, so that ending it reaches what it started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const int failure = posix_spawnp(&pid_, arguments.front().c_str(), &actions, &attributes,
                                     argumentPointers.data(), variablePointers.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // After a failed spawn pid_ holds nothing usable; 0 makes Running and Stop do nothing.
    if (failure != 0) pid_ = 0;
    status_.reset();
    return failure == 0;
}

bool ChildProcess::Running() {
    if (pid_ == 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    // A death by signal becomes 128 plus its number, as shells report it: SIGKILL (9) gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (Running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Running();
    return status_;
}

void ChildProcess::Stop() {
    // A child already reaped gets no signal, since its number may belong to another process by
    // now. Below, the negative pid addresses the group, whose number is the child's own pid.
    if (!Running()) return;
    kill(-pid_, SIGTERM);
    if (!WaitForExit(std::chrono::seconds(1))) {
        kill(-pid_, SIGKILL);
        WaitForExit(std::chrono::seconds(5));
    }
}

}  // namespace journey
