#pragma once
// One run of the solver started by the compute command: the program kept in
// hand, what it has written so far (output and error in the order written),
// how long it has run and how it ended. At most one run per workspace is
// alive in the program; RunningOn finds it.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::sys {
class ChildProcess;
}

class CSolverRun {
public:
    enum class Outcome { Running, Finished, Failed, StoppedByUser };

    // Starts `program` on `workspace`; null when it cannot be started.
    static std::unique_ptr<CSolverRun> Start(const std::filesystem::path& program,
                                             const std::vector<std::string>& arguments,
                                             const std::filesystem::path& workingFolder,
                                             const std::filesystem::path& workspace);
    ~CSolverRun();
    CSolverRun(const CSolverRun&) = delete;
    CSolverRun& operator=(const CSolverRun&) = delete;

    // The run of this program still going on the workspace, or null.
    static const CSolverRun* RunningOn(const std::filesystem::path& workspace);

    // Takes what the solver wrote since the last call (returned, and kept in
    // Output) and notices its end; never waits.
    std::string Pump();
    // Ends the solver; the run then ends as stopped by the user. A solver
    // that ignores the polite request is killed on a later Pump.
    void Stop();

    Outcome GetOutcome() const { return m_outcome; }
    bool IsRunning() const { return m_outcome == Outcome::Running; }
    const std::string& Output() const { return m_output; }
    // The line that tells why a failed run ended: the solver's last line
    // other than its closing banner and its "press a key" prompt, or its exit code.
    std::string LastErrorLine() const;
    // The signal that ended the run from outside, 0 when the solver exited.
    int EndingSignal() const { return m_signal; }
    int ElapsedSeconds() const;
    int Pid() const;
    const std::filesystem::path& Workspace() const { return m_workspace; }
    std::filesystem::path DataFolder() const { return m_workspace / "data"; }
    std::optional<int> ExitCode() const { return m_exitCode; }

private:
    CSolverRun() = default;
    void Finish();

    std::unique_ptr<plat::sys::ChildProcess> m_process;
    std::filesystem::path m_workspace;
    std::string m_output;
    Outcome m_outcome = Outcome::Running;
    std::optional<int> m_exitCode;
    int m_signal = 0;
    bool m_stopRequested = false;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::time_point m_stopAsked;
    std::optional<std::chrono::steady_clock::time_point> m_ended;
};
