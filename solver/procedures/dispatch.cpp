/*
 * Runs the analysis the input asks for: it reads the nodal forces, sizes the per-element output
 * values and hands the kernel to the loop of the chosen mode. That loop's outcome is returned
 * unchanged, and modes without a loop report Finished at once.
 */
#include "procedures/dispatch.h"

#include "kernel/boundary_conditions.h"
#include "kernel/dynamic_input.h"
#include "kernel/kernel.h"
#include "procedures/creep_loop.h"
#include "procedures/dynamic_loop.h"
#include "procedures/excavation_loop.h"
#include "procedures/static_load_steps.h"
#include "procedures/thm_driver.h"
#include "procedures/tough_steps.h"

namespace tirn {

AnalysisOutcome ReadForcesAndDispatch(CCAKernal& kernel)
{
    ReadNodalForces(kernel);
    // The result writers read these for every mode, whichever loop runs.
    kernel.m_elementOutputValues.assign(kernel.m_elementCount, {});
    switch (kernel.m_analysisMode) {
    case 1:
    case 2:
    case 3:
    case 4:
        PrintToConsole("Excavation Modeling...\n");
        ReadBoundaryConditions(kernel, 1, 0.0);
        return RunExcavationSteps(kernel);
    case 5:
        PrintToConsole("Excavation Modeling...\n");
        ReadBoundaryConditions(kernel, 1, 0.0);
        return AnalysisOutcome::Finished;
    case 6:
    case 60:
        PrintToConsole("Dynamic modeling...\n");
        // The dynamic loop writes to history files that this call opens, so it has to come first.
        SetUpDynamicIo(kernel, kernel.m_inputDir);
        return RunDynamicSteps(kernel);
    case 7:
    case 70:
        PrintToConsole("Creep modeling...\n");
        return RunCreepSteps(kernel);
    case 8:
        PrintToConsole("tough_morvane...\n");
        return RunToughSteps(kernel);
    case 9:
        PrintToConsole("Morvane-THMC...\n");
        return RunThmcSteps(kernel);
    // No loop runs here, so the nodal forces and the reset output values are all this mode
    // produces.
    case -1:
        PrintToConsole("Excavation Modeling...\n");
        return AnalysisOutcome::Finished;
    default:
        return RunStaticLoadSteps(kernel);
    }
}

}  // namespace tirn
