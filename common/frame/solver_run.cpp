/*
 * Runs the solver as a child process and follows it by polling. Start launches it and enters it in
 * the list RunningOn searches; the owner must then call Pump regularly, as that alone collects
 * output, enforces a stop and notices the end. Finish settles the outcome and takes the run off
 * the list. Stop only sends a request, so the run still counts as running until a later Pump sees
 * the exit.
 */
#include "frame/solver_run.h"

#include <signal.h>

#include <algorithm>

#include "platform/system/child_process.h"

namespace fs = std::filesystem;

namespace {

// Runs still going in this program; a run leaves the list when it ends or dies.
std::vector<const CSolverRun*>& LiveRuns() {
    // Holds plain pointers without ownership, so each run must be removed before it is destroyed.
    static std::vector<const CSolverRun*> runs;
    return runs;
}

void Forget(const CSolverRun* run) {
    auto& runs = LiveRuns();
    runs.erase(std::remove(runs.begin(), runs.end(), run), runs.end());
}

// Brings different spellings of a folder to one form, so RunningOn can compare paths with ==. A
// trailing separator leaves an empty file name, so "/w/run1/" becomes "/w/run1".
fs::path Normal(const fs::path& folder) {
    std::error_code error;
    fs::path path = fs::weakly_canonical(folder, error);
    if (error) path = folder.lexically_normal();
    if (!path.has_filename() && path.has_parent_path()) path = path.parent_path();
    return path;
}

constexpr auto kKillAfter = std::chrono::seconds(3);
constexpr const char* kClosingBanner = "finished!!!";
// Ends a message the solver waits on a key after; it says nothing of what went wrong.
constexpr const char* kKeyPrompt = "按任意键退出......";

}  // namespace

std::unique_ptr<CSolverRun> CSolverRun::Start(const fs::path& program, const std::vector<std::string>& arguments,
                                              const fs::path& workingFolder, const fs::path& workspace) {
    plat::sys::ChildProcessOptions options;
    options.process.workingFolder = workingFolder;
    options.errorIntoOutput = true;  // shown as a terminal shows them: in the order written
    std::unique_ptr<plat::sys::ChildProcess> process = plat::sys::ChildProcess::Start(program, arguments, options);
    // Nothing has been listed yet, so a failed start leaves no trace.
    if (!process) return nullptr;
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<CSolverRun> run(new CSolverRun);
    run->m_process = std::move(process);
    run->m_workspace = Normal(workspace);
    run->m_started = std::chrono::steady_clock::now();
    LiveRuns().push_back(run.get());
    return run;
}

// Needed for a run destroyed while still going; after Finish there is nothing left to remove.
CSolverRun::~CSolverRun() { Forget(this); }

const CSolverRun* CSolverRun::RunningOn(const fs::path& workspace) {
    const fs::path wanted = Normal(workspace);
    for (const CSolverRun* run : LiveRuns())
        if (run->m_workspace == wanted) return run;
    return nullptr;
}

std::string CSolverRun::Pump() {
    if (!m_process) return {};
    std::string text;
    for (const plat::sys::OutputChunk& chunk : m_process->ReadAvailable()) text += chunk.text;
    if (IsRunning()) {
        // Measured from the first Stop. SIGKILL cannot be caught or ignored, so this ends a solver
        // that outlasts SIGTERM.
        if (m_stopRequested && std::chrono::steady_clock::now() - m_stopAsked > kKillAfter) m_process->Kill(SIGKILL);
        // The end counts once the output is read to its end too, so the last line is never lost.
        if (m_process->PollExit() && m_process->OutputClosed()) Finish();
    }
    // Kept before returning, so LastErrorLine sees the final text once the caller learns of the
    // end.
    m_output += text;
    return text;
}

void CSolverRun::Finish() {
    // Pump has just checked that an exit status is there; calling this without one would
    // dereference an empty optional.
    const plat::sys::ExitStatus status = *m_process->PollExit();
    m_exitCode = status.code;
    m_signal = status.signal;
    m_ended = std::chrono::steady_clock::now();
    // A solver that still exits successfully after a stop request counts as finished.
    if (m_stopRequested && !status.Succeeded()) m_outcome = Outcome::StoppedByUser;
    else m_outcome = status.Succeeded() ? Outcome::Finished : Outcome::Failed;
    Forget(this);
}

void CSolverRun::Stop() {
    // A second request must not reset m_stopAsked, or repeated clicks would put off the kill.
    if (!IsRunning() || m_stopRequested) return;
    m_stopRequested = true;
    m_stopAsked = std::chrono::steady_clock::now();
    m_process->Kill(SIGTERM);
}

// Walks the output backwards line by line. For "no mesh\n\nfinished!!!\n" it passes the empty end,
// the banner and the blank line, then returns "no mesh". Only a whole line equal to the banner or
// prompt after trimming is skipped.
std::string CSolverRun::LastErrorLine() const {
    std::size_t end = m_output.size();
    while (end > 0) {
        const std::size_t start = m_output.find_last_of('\n', end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        std::string line = m_output.substr(from, end - from);
        const auto notBlank = [](unsigned char c) { return !std::isspace(c); };
        line.erase(line.begin(), std::find_if(line.begin(), line.end(), notBlank));
        line.erase(std::find_if(line.rbegin(), line.rend(), notBlank).base(), line.end());
        if (!line.empty() && line != kClosingBanner && line != kKeyPrompt) return line;
        if (start == std::string::npos) break;
        end = start;
    }
    // Reached when no usable line was written; the result is empty if there is no exit code
    // either.
    if (m_exitCode) return "exit code " + std::to_string(*m_exitCode);
    return {};
}

int CSolverRun::ElapsedSeconds() const {
    // Once the run has ended the time stands still; the steady clock is not moved by changes of
    // the system time.
    const auto end = m_ended.value_or(std::chrono::steady_clock::now());
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(end - m_started).count());
}

int CSolverRun::Pid() const { return m_process ? static_cast<int>(m_process->Pid()) : -1; }
