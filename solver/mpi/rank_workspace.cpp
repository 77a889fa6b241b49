/*
 * Builds a temporary folder per rank with a symbolic link to the real input, and deletes it on
 * destruction. Construction first sweeps leftovers whose process has ended, so the process id in
 * the folder's name must stay where the sweep parses it. LastConsoleLine reads the file that
 * CaptureConsole opens, so capture comes first.
 */
#include "mpi/rank_workspace.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "kernel/fatal_error.h"
#include "platform/system/folders.h"

namespace tirn {

namespace {

constexpr const char* kFolderPrefix = "morvane-rank-";

// A rank that is killed (a rank that died, Stop, an ended run) cannot remove
// its folder; the next run on the machine removes those whose process is gone.
void RemoveFoldersOfEndedRanks(const std::filesystem::path& base)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFolderPrefix, 0) != 0 || !entry.is_directory(error) || entry.is_symlink(error))
            continue;
        // Parsing stops at the dash: "morvane-rank-4711-2-Ab12Cd" gives 4711. Signal 0 only
        // probes; a failure other than ESRCH, such as EPERM, means the process exists, so its
        // folder stays.
        const long pid = std::strtol(name.c_str() + std::strlen(kFolderPrefix), nullptr, 10);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), error);
    }
}

}  // namespace

RankWorkspace::RankWorkspace(const std::string& prefix, int rank)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path base = tmp && *tmp ? tmp : "/tmp";
    RemoveFoldersOfEndedRanks(base);
    std::string pattern =
        (base / (kFolderPrefix + std::to_string(getpid()) + "-" + std::to_string(rank) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw FatalError("Rank " + std::to_string(rank) + " cannot create its folder in " + base.string() + "\n");
    m_folder = pattern;
    std::error_code error;
    // The target is absolute because a relative one would resolve from the link's own folder.
    std::filesystem::create_directory_symlink(std::filesystem::absolute(plat::sys::ResolveFileNoCase(prefix, "input")), m_folder / "input",
                                              error);
    if (error) {
        // The destructor does not run when a constructor throws.
        std::filesystem::remove_all(m_folder);
        throw FatalError("Rank " + std::to_string(rank) + " cannot link the input folder: " + error.message() +
                         "\n");
    }
}

bool RankWorkspace::CaptureConsole() const
{
    return std::freopen((m_folder / "console.txt").c_str(), "w", stdout) != nullptr;
}

std::string RankWorkspace::LastConsoleLine() const
{
    // Buffered output must reach the file before a second stream reads it.
    std::fflush(stdout);
    std::ifstream log(m_folder / "console.txt");
    std::string last;
    for (std::string line; std::getline(log, line);)
        if (!line.empty())
            last = line;
    return last;
}

RankWorkspace::~RankWorkspace()
{
    std::error_code error;
    // remove_all deletes the input link itself, not the files it points to.
    std::filesystem::remove_all(m_folder, error);
}

}  // namespace tirn
