/*
 * Carries out the steps shared by the mechanical load-step loops, centred on one iteration of
 * solving, updating stresses and measuring the imbalance. A loop repeats RunMechanicalIteration
 * until it returns 0 or IterationLimitReached ends the step. Displacements build up in the nodes
 * and in StepArrays.
 */
#include "procedures/mechanical_step.h"

#include "kernel/element_matrices.h"
#include "kernel/element_share.h"
#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "kernel/stress_update.h"
#include "kernel/worker_pool.h"
#include "platform/system/numbers.h"
#include "procedures/convergence.h"
#include "procedures/result_text.h"

namespace tirn {

void RebuildElementStiffness(CCAKernal& kernel)
{
    // Each index writes only its own element's matrix, so the workers need no lock.
    Workers().ForEach(UpdatedElementCount(kernel), [&kernel](std::size_t index) {
        const int e = UpdatedElement(kernel, index);
        BuildElementStiffness(kernel, e, kernel.m_problemType, kernel.m_elements[e].m_stiffness);
    });
}

int RunMechanicalIteration(CCAKernal& kernel, int iteration, StepArrays& arrays, bool checkFailure)
{
    arrays.stiffness.Solve(kernel, iteration);
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        for (int d = 0; d < kernel.m_dofPerNode; ++d) {
            // Both totals must include this solution before the calls below, as the convergence
            // measure takes the step displacement as its reference.
            arrays.stepDisplacement[n][d] += node.m_solution[d];
            node.m_displacement[d] += node.m_solution[d];
        }
    }
    UpdateElementStress(kernel, kernel.m_problemType, kernel.m_nodesPerElement, kernel.m_dofPerNode,
                        kernel.m_stressComponentCount, kernel.m_failureCriterion, checkFailure);
    int notConverged = 0;
    MeasureConvergence(kernel, notConverged, kernel.m_convergenceTolerance, arrays.stepDisplacement,
                       arrays.appliedLoad);
    kernel.m_sstFile.WriteAndPrint(plat::sys::Format("UNBALANCE RATIO : %e\n", kernel.m_convergenceRatio));
    return notConverged;
}

bool IterationLimitReached(int iterationsDone, double limit)
{
    // Written as a negated comparison so that a limit that is not a number counts as reached at
    // once. A limit of 2.5 is reached at 3.
    return !(iterationsDone < limit);
}

void LogStepNotConverged(CCAKernal& kernel, int step, int iterations)
{
    kernel.m_sstFile.WriteAndPrint(plat::sys::Format(
        "LOAD STEP %d NOT CONVERGED after %d iterations (unbalance ratio %e above the tolerance %e)\n", step,
        iterations, kernel.m_convergenceRatio, kernel.m_convergenceTolerance));
}

void WriteCompletedSteps(CCAKernal& kernel, int completedSteps)
{
    std::string text;
    AppendInt(text, completedSteps);
    WriteResultFile(kernel.m_dataDir / "stepno.txt", text);
}

}  // namespace tirn
