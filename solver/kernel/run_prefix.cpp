#include "kernel/run_prefix.h"

#include "kernel/fatal_error.h"
#include "kernel/input_file.h"
#include "platform/system/folders.h"

namespace tirn {

std::string DetermineRunPrefix(int argc, const char* const* argv, const std::filesystem::path& workingFolder)
{
    if (argc == 2)
        return argv[1];
    const auto taskFile = plat::sys::ResolveFileNoCase(workingFolder, "task.txt");
    auto task = InputFile::TryOpen(taskFile);
    if (!task) {
        throw FatalError("No workspace: pass the workspace path (ending in /) as the only argument, "
                         "or write it into " + taskFile.string() + "\n");
    }
    return task->ReadWord("the workspace path");
}

}  // namespace tirn
