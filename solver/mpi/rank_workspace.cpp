#include "mpi/rank_workspace.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "kernel/fatal_error.h"
#include "platform/system/folders.h"

namespace tirn {

RankWorkspace::RankWorkspace(const std::string& prefix, int rank)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path base = tmp && *tmp ? tmp : "/tmp";
    std::string pattern = (base / ("morvane-rank" + std::to_string(rank) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw FatalError("Rank " + std::to_string(rank) + " cannot create its folder in " + base.string() + "\n");
    m_folder = pattern;
    std::error_code error;
    std::filesystem::create_directory_symlink(std::filesystem::absolute(plat::sys::ResolveFileNoCase(prefix, "input")), m_folder / "input",
                                              error);
    if (error) {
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
    std::filesystem::remove_all(m_folder, error);
}

}  // namespace tirn
