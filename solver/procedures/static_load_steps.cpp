/*
 * Drives the load-step loop. Each step adds its load increments to running totals, reads the
 * boundary conditions, rebuilds the stiffness and iterates until RunMechanicalIteration returns 0
 * or the iteration limit is reached. Softening, the load-displacement record and the step count
 * follow the iterations, also for a step that did not converge, and only then does such a step end
 * the loop. The StepArrays object lives through all steps, but its displacement part restarts from
 * zero in each.
 */
#include "procedures/static_load_steps.h"

#include "kernel/boundary_conditions.h"
#include "kernel/element_share.h"
#include "kernel/kernel.h"
#include "kernel/surface_loads.h"
#include "platform/system/numbers.h"
#include "procedures/load_displacement_record.h"
#include "procedures/load_ramp.h"
#include "procedures/mechanical_step.h"
#include "procedures/step_commit.h"
#include "procedures/step_results.h"

namespace tirn {

namespace {

// The chosen field is added to both totals, the node's own and the one in the arrays, so they
// receive the same amounts. Nothing is cleared here: a value still in the field at the next call
// counts again.
void AddToLoad(CCAKernal& kernel, StepArrays& arrays, DofVector Node::*field)
{
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        for (int d = 0; d < kernel.m_dofPerNode; ++d) {
            node.m_load[d] += (node.*field)[d];
            arrays.appliedLoad[n][d] += (node.*field)[d];
        }
    }
}

}  // namespace

AnalysisOutcome RunStaticLoadSteps(CCAKernal& kernel)
{
    // Each process updates its own elements (element_share.h).
    const DividedElementWork divided(kernel);
    StepArrays arrays(kernel.m_nodeCount);
    kernel.m_sstFile.WriteAndPrint(
        plat::sys::Format("Beginning of the load steps, total load steps:: %f\n", kernel.m_totalSteps));
    WriteDispLoadHeader(kernel);
    // Must come before the first commit, because CommitStepSoftening interpolates from these
    // values and not from those already softened.
    InitialElementValues initial = TakeInitialElementValues(kernel);
    kernel.m_elementOutputValues.assign(kernel.m_elementCount, {});
    const auto surfaceLoads = kernel.m_inputDir / "SFELI.lis";
    for (CElement& element : kernel.m_elements)
        element.m_referenceStrain = kernel.m_softeningStrain1;
    for (Node& node : kernel.m_nodes) {
        node.m_load = {};
        node.m_loadIncrement = {};
    }

    LoadRamp ramp(kernel);
    AnalysisOutcome outcome = AnalysisOutcome::Finished;
    for (int s = 0; s < kernel.m_totalSteps; ++s) {
        if (!ramp.Finished()) {
            ramp.Advance();
            // The patterns 111, 222, 333 (and 444 in three dimensions) take
            // the increments of channels 0, 1, 2 and 2.
            const auto& d = ramp.Increments();
            ReadSurfaceLoads(kernel, surfaceLoads, {d[0], d[1], d[2], d[2]}, true);
            AddToLoad(kernel, arrays, &Node::m_loadIncrement);
        }
        // Steps count from 0 and the comparison is strict: with m_secondFactorStep at 10, steps 0
        // to 10 take the early increment and step 11 is the first with the late one.
        kernel.m_currentDispIncrement =
            s > kernel.m_secondFactorStep ? kernel.m_dispIncrementLate : kernel.m_dispIncrementEarly;
        // Asked again after Advance(), so a step whose Advance() completes the ramp already
        // applies the displacement increment.
        if (ramp.Finished())
            ReadBoundaryConditions(kernel, 1, kernel.m_currentDispIncrement);
        else
            ReadBoundaryConditions(kernel, 0, 0.0);
        AddToLoad(kernel, arrays, &Node::m_nodalForce);
        kernel.m_sstFile.WriteAndPrint(plat::sys::Format("INCREMENT NUMBER:    %d\n", s));
        arrays.stepDisplacement.assign(kernel.m_nodeCount, DofVector{});
        arrays.stiffness.Rebuild();

        int iterations = 0;
        int notConverged = 0;
        bool limitReached = false;
        do {
            notConverged = RunMechanicalIteration(kernel, iterations, arrays);
            WriteStepResults(kernel, kernel.m_dispOutputKind, kernel.m_fieldOutputKind, kernel.m_elementOutputKind,
                             kernel.m_outputInterval, s, iterations);
            // Counted after the results are written, so files carry iteration numbers from 0 while
            // the limit test sees the number of iterations done.
            ++iterations;
            limitReached = IterationLimitReached(iterations, kernel.m_maxIterations);
        } while (notConverged && !limitReached);

        if (kernel.m_postFailureModel != -1)
            CommitStepSoftening(kernel, initial);
        AppendDispLoad(kernel, s);
        WriteCompletedSteps(kernel, s + 1);
        if (notConverged) {
            LogStepNotConverged(kernel, s, iterations);
            outcome = AnalysisOutcome::NotConverged;
            break;
        }
    }
    kernel.m_sstFile.Close();
    return outcome;
}

}  // namespace tirn
