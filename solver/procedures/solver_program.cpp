#include "procedures/solver_program.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>

#include "kernel/fatal_error.h"
#include "kernel/heterogeneity.h"
#include "kernel/kernel.h"
#include "kernel/model_input.h"
#include "kernel/run_log.h"
#include "kernel/run_prefix.h"
#include "kernel/workspace_lock.h"
#include "platform/system/file_lock.h"
#include "procedures/dispatch.h"
#include "procedures/model_info.h"

namespace tirn {

namespace {

void PrintBanner()
{
    PrintToConsole("-----------------------------------------------------------------------\n"
                   "------                             Morvane                     --------\n"
                   "-----------------------------------------------------------------------\n");
}

AnalysisOutcome Run(CCAKernal& kernel, plat::sys::FileLock& lock, int argc, char* argv[],
                    const ModelReadHook& onModelRead)
{
    const std::string prefix = DetermineRunPrefix(argc, argv, std::filesystem::current_path());
    LockWorkspace(lock, prefix);
    ReadModelInput(kernel, prefix);
    WriteMeshModelInfo(kernel);
    ApplyMaterialsToElements(kernel);
    if (onModelRead)
        onModelRead(kernel);
    return ReadForcesAndDispatch(kernel);
}

// A key is awaited only from a user at a terminal, never from a pipe or a file.
void WaitForKey()
{
    if (isatty(STDIN_FILENO))
        std::getchar();
}

// The message on the console and, while it can still be written, as the last
// line of the run log, so the log says where the run stopped.
void ReportEnd(CCAKernal& kernel, const std::string& message)
{
    PrintToConsole(message);
    kernel.m_sstFile.WriteLastWords(message);
}

}  // namespace

int RunSolverProgram(int argc, char* argv[], const ModelReadHook& onModelRead)
{
    PrintBanner();
    auto kernel = std::make_unique<CCAKernal>();
    plat::sys::FileLock lock;
    AnalysisOutcome outcome = AnalysisOutcome::Finished;
    try {
        outcome = Run(*kernel, lock, argc, argv, onModelRead);
    } catch (const FatalError& error) {
        ReportEnd(*kernel, error.what());
        if (error.GetPause() == FatalError::Pause::Key)
            WaitForKey();
        return 1;
    } catch (const std::bad_alloc&) {
        ReportEnd(*kernel, "Not enough memory for the model\n");
        return 1;
    } catch (const std::exception& error) {
        ReportEnd(*kernel, std::string(error.what()) + "\n");
        return 1;
    }
    PrintToConsole("\nfinished!!!\n\n");
    return outcome == AnalysisOutcome::NotConverged ? 2 : 0;
}

}  // namespace tirn
