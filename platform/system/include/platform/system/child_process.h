#pragma once
// A program started with its output and error streams on pipes, for a caller
// that shows what the program writes while it runs: reads never block, the
// exit is polled, and the program can be ended by its process id.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/process.h"

namespace plat::sys {

enum class OutputStream { Output, Error };

struct OutputChunk {
    OutputStream stream = OutputStream::Output;
    std::string text;
};

// How a program ended: its exit code, or the signal that ended it.
struct ExitStatus {
    std::optional<int> code;
    int signal = 0;
    bool Succeeded() const { return code == 0; }
};

struct ChildProcessOptions {
    ProcessOptions process;
    // The error stream goes into the output pipe (as "2>&1" would), so what
    // the program writes to both arrives in the order it was written.
    bool errorIntoOutput = false;
};

class ChildProcess {
public:
    // Starts `program` (a bare name is looked up on PATH) in a process group
    // of its own, standard input from /dev/null. Null when it cannot be started.
    static std::unique_ptr<ChildProcess> Start(const std::filesystem::path& program,
                                               const std::vector<std::string>& arguments,
                                               const ChildProcessOptions& options = {});
    // A program still running is killed (its whole group) and reaped: no
    // process outlives the object that started it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // What the program has written since the last call, without waiting;
    // chunks of one stream keep their order.
    std::vector<OutputChunk> ReadAvailable();
    // True once both pipes have reached their end.
    bool OutputClosed() const { return outputFd_ < 0 && errorFd_ < 0; }

    // The exit status once the program has ended (reaped then), else nullopt; never waits.
    std::optional<ExitStatus> PollExit();
    // Waits for the end of the program, reading its output meanwhile into `output`.
    ExitStatus Wait(std::vector<OutputChunk>* output = nullptr);
    // Sends a signal to the program's process group (SIGTERM by default);
    // false when it has already been reaped or the signal cannot be sent.
    bool Kill(int signal = 15);

private:
    ChildProcess() = default;
    void ReadPipe(int& fd, OutputStream stream, std::vector<OutputChunk>& chunks);

    pid_t pid_ = -1;
    int outputFd_ = -1;
    int errorFd_ = -1;
    std::optional<ExitStatus> exit_;
};

}  // namespace plat::sys
