#include "procedures/solver_program.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "kernel/fatal_error.h"
#include "kernel/heterogeneity.h"
#include "kernel/kernel.h"
#include "kernel/model_input.h"
#include "kernel/result_file.h"
#include "kernel/run_log.h"
#include "kernel/run_prefix.h"
#include "kernel/workspace_lock.h"
#include "platform/system/command_line.h"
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

plat::sys::ProgramSyntax Syntax()
{
    return {"ParallelTIRN_64bit",
            kSolverUsage +
                "Solves the analysis of one workspace: reads its input/ folder and writes its results into its data/\n"
                "folder. Progress goes to standard output, error messages to standard error.\n"
                "Exit status: 0 finished; 1 an error ended the run; 2 a step did not converge, or a command line\n"
                "the program cannot run.\n"
                "Options:\n"
                "  --help     show this text and exit\n"
                "  --version  show the version and exit\n",
            {},
            {}};
}

AnalysisOutcome Run(CCAKernal& kernel, plat::sys::FileLock& lock, const std::vector<std::string>& operands,
                    const ModelReadHook& onModelRead)
{
    std::vector<const char*> argv{"ParallelTIRN_64bit"};
    for (const std::string& operand : operands)
        argv.push_back(operand.c_str());
    const std::string prefix =
        DetermineRunPrefix(static_cast<int>(argv.size()), argv.data(), std::filesystem::current_path());
    // The lock belongs to the process that writes the results.
    if (WritesDataFolder())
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

// The message on the error stream and, while it can still be written, as the
// last line of the run log, so the log says where the run stopped. The
// progress written before it is flushed first, so a console showing both
// streams keeps their order.
void ReportEnd(CCAKernal& kernel, const std::string& message)
{
    std::fflush(stdout);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fflush(stderr);
    kernel.m_sstFile.WriteLastWords(message);
}

}  // namespace

int RunSolverProgram(int argc, char* argv[], const ModelReadHook& onModelRead)
{
    plat::sys::ParsedCommandLine commandLine;
    if (const auto status = plat::sys::ParseCommandLine(argc, argv, Syntax(), commandLine))
        return *status;
    if (commandLine.operands.size() > 1)
        return plat::sys::RefuseCommandLine(Syntax(), "more than one workspace folder");
    PrintBanner();
    auto kernel = std::make_unique<CCAKernal>();
    plat::sys::FileLock lock;
    AnalysisOutcome outcome = AnalysisOutcome::Finished;
    try {
        outcome = Run(*kernel, lock, commandLine.operands, onModelRead);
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
