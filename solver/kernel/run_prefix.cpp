#include "kernel/run_prefix.h"

#include <fstream>

#include "kernel/fatal_error.h"
#include "platform/system/folders.h"
#include "platform/system/text_file.h"

namespace tirn {

std::string DetermineRunPrefix(int argc, const char* const* argv, const std::filesystem::path& workingFolder)
{
    if (argc == 2)
        return argv[1];
    const auto taskFile = plat::sys::ResolveFileNoCase(workingFolder, "task.txt");
    std::ifstream task(taskFile, std::ios::binary);
    // The whole first line: a work folder may hold blanks.
    std::string line;
    if (!task || !plat::sys::GetLine(task, line) || line.find_first_not_of(" \t") == std::string::npos) {
        throw FatalError("No workspace: pass the workspace path (ending in /) as the only argument, "
                         "or write it into the first line of " + taskFile.string() + "\n");
    }
    return line;
}

}  // namespace tirn
