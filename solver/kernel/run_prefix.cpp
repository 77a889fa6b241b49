/*
 * Settles which folder a run works in: a single argument wins, otherwise the first line of the
 * task file counts, and the folder must prove readable before it is returned.
 */
#include "kernel/run_prefix.h"

#include <fstream>

#include "kernel/fatal_error.h"
#include "platform/system/folders.h"
#include "platform/system/text_file.h"

namespace tirn {

const std::string kSolverUsage =
    "Usage: ParallelTIRN_64bit <workspace folder>\n"
    "       (without an argument the workspace folder is the first line of task.txt in the current folder)\n";

namespace {

namespace fs = std::filesystem;

bool IsReadableFolder(const fs::path& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return false;
    // Being a directory is not enough: opening the iterator also tests the right to list it, and
    // the error code reports a refusal without throwing.
    fs::directory_iterator entries(folder, error);
    return !error;
}

std::string WorkspaceLine(const fs::path& workingFolder)
{
    const auto taskFile = plat::sys::ResolveFileNoCase(workingFolder, "task.txt");
    std::ifstream task(taskFile, std::ios::binary);
    // The whole first line: a work folder may hold blanks.
    std::string line;
    if (!task || !plat::sys::GetLine(task, line) || line.find_first_not_of(" \t") == std::string::npos)
        throw FatalError("No workspace given, and no folder in the first line of " + taskFile.string() + "\n" +
                         kSolverUsage);
    return line;
}

}  // namespace

std::string DetermineRunPrefix(int argc, const char* const* argv, const fs::path& workingFolder)
{
    std::string workspace = argc == 2 ? argv[1] : WorkspaceLine(workingFolder);
    if (workspace.empty() || !IsReadableFolder(workspace))
        throw FatalError("Cannot read the workspace folder \"" + workspace + "\"\n" + kSolverUsage);
    // Later paths are plain concatenations, so "/w" becomes "/w/" while "/w/" stays; the emptiness
    // test above makes back() valid.
    if (workspace.back() != '/')
        workspace += '/';
    return workspace;
}

}  // namespace tirn
