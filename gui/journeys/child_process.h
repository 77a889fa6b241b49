#pragma once
// A program the journey starts and ends itself: its own environment, its
// output in a log file, and an end that never hangs the test.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace journey {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `argv` with the test's environment changed by `environment`
    // (an empty value removes the variable), standard output and error
    // into `log`, and `passedFd` (if not negative) as descriptor 3.
    bool Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
               const std::filesystem::path& log, int passedFd = -1);
    bool Running();
    pid_t Pid() const { return pid_; }
    // The exit status once the program has ended by itself within `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // Asks it to end, and ends it when it does not within a second.
    void Stop();

private:
    pid_t pid_ = 0;
    std::optional<int> status_;
};

}  // namespace journey
