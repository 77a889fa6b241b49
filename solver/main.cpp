// ParallelTIRN_64bit: the console solver. Runs one analysis of one workspace:
// reads prefix + "input/" into the kernel and writes its results into
// prefix + "data/". Exit status: 0 after a normal run, 1 after a fatal
// condition, 2 when a load step did not converge (its results are written).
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
#include "procedures/dispatch.h"
#include "procedures/model_info.h"

namespace {

void PrintBanner()
{
    tirn::PrintToConsole("-----------------------------------------------------------------------\n"
                         "------                             Morvane                     --------\n"
                         "-----------------------------------------------------------------------\n");
}

tirn::AnalysisOutcome Run(int argc, char* argv[])
{
    const std::string prefix = tirn::DetermineRunPrefix(argc, argv, std::filesystem::current_path());
    auto kernel = std::make_unique<tirn::CCAKernal>();
    tirn::ReadModelInput(*kernel, prefix);
    tirn::WriteMeshModelInfo(*kernel);
    tirn::ApplyMaterialsToElements(*kernel);
    return tirn::ReadForcesAndDispatch(*kernel);
}

// A key is awaited only from a user at a terminal, never from a pipe or a file.
void WaitForKey()
{
    if (isatty(STDIN_FILENO))
        std::getchar();
}

}  // namespace

int main(int argc, char* argv[])
{
    PrintBanner();
    tirn::AnalysisOutcome outcome = tirn::AnalysisOutcome::Finished;
    try {
        outcome = Run(argc, argv);
    } catch (const tirn::FatalError& error) {
        tirn::PrintToConsole(error.what());
        if (error.GetPause() == tirn::FatalError::Pause::Key)
            WaitForKey();
        return 1;
    } catch (const std::bad_alloc&) {
        tirn::PrintToConsole("Not enough memory for the model\n");
        return 1;
    } catch (const std::exception& error) {
        tirn::PrintToConsole(std::string(error.what()) + "\n");
        return 1;
    }
    tirn::PrintToConsole("\nfinished!!!\n\n");
    return outcome == tirn::AnalysisOutcome::NotConverged ? 2 : 0;
}
