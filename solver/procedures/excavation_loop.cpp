#include "procedures/excavation_loop.h"

#include <vector>

#include "kernel/bolt_installation.h"
#include "kernel/boundary_conditions.h"
#include "kernel/element_share.h"
#include "kernel/excavation_step.h"
#include "kernel/kernel.h"
#include "kernel/stress_update.h"
#include "kernel/surface_loads.h"
#include "platform/system/numbers.h"
#include "procedures/convergence.h"
#include "procedures/initial_stress_release.h"
#include "procedures/load_ramp.h"
#include "procedures/mechanical_step.h"
#include "procedures/step_commit.h"
#include "procedures/step_results.h"
#include "procedures/step_stiffness.h"

namespace tirn {

namespace {

// The loop's per-node work vectors.
struct ExcavationArrays {
    explicit ExcavationArrays(int nodeCount)
        : accumulatedLoad(nodeCount), incrementDisplacement(nodeCount), releaseVector(nodeCount)
    {
    }
    // Every load applied so far; the convergence measure forms the next load
    // as this minus the internal forces.
    std::vector<DofVector> accumulatedLoad;
    // The solutions of the current increment, the reference of the ratio.
    std::vector<DofVector> incrementDisplacement;
    // Gravity (mode 3) or depth-stress (mode 4) forces of the initial state.
    std::vector<DofVector> releaseVector;
    // The element matrices change only between increments (removals, bolts).
    StepStiffness stiffness{ElementMatrices::Stored};
};

void AddToLoad(CCAKernal& kernel, ExcavationArrays& arrays, DofVector Node::*field)
{
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        for (int d = 0; d < kernel.m_dofPerNode; ++d) {
            node.m_load[d] += (node.*field)[d];
            arrays.accumulatedLoad[n][d] += (node.*field)[d];
        }
    }
}

// Mode 2 from increment 2 on: one more evaluation of the surface-pressure
// ramp, whose channels take the patterns 111, 222, 333 and 444.
void ApplyRampIncrement(CCAKernal& kernel, LoadRamp& ramp, ExcavationArrays& arrays)
{
    ramp.Advance();
    ReadSurfaceLoads(kernel, kernel.m_inputDir / "SFELI.lis", ramp.Increments(), true);
    AddToLoad(kernel, arrays, &Node::m_loadIncrement);
}

void ZeroNodeField(CCAKernal& kernel, DofVector Node::*field)
{
    for (Node& node : kernel.m_nodes)
        node.*field = {};
}

// One iteration of increment n; returns the go-on flag (1 while the ratio
// is above the tolerance).
int RunExcavationIteration(CCAKernal& kernel, int n, int iteration, ExcavationArrays& arrays,
                           InitialElementValues& initial)
{
    arrays.stiffness.Solve(kernel, iteration);
    ReleaseIsolatedNodes(kernel);
    for (int p = 0; p < kernel.m_nodeCount; ++p) {
        Node& node = kernel.m_nodes[p];
        for (int d = 0; d < kernel.m_dofPerNode; ++d) {
            arrays.incrementDisplacement[p][d] += node.m_solution[d];
            node.m_displacement[d] += node.m_solution[d];
        }
    }
    // The first solve of an increment only redistributes: elastic.
    UpdateElementStress(kernel, kernel.m_problemType, kernel.m_nodesPerElement, kernel.m_dofPerNode,
                        kernel.m_stressComponentCount, kernel.m_failureCriterion, iteration != 0);
    int goOn = 0;
    MeasureConvergenceFreeDofs(kernel, iteration, goOn, kernel.m_convergenceTolerance, arrays.incrementDisplacement,
                               arrays.accumulatedLoad);
    kernel.m_sstFile.WriteAndPrint(
        plat::sys::Format("UNBALANCE RATIO: %e, %e\n", kernel.m_convergenceRatio, kernel.m_residualNorm));
    // The first solve of an increment sees the loads of the removed elements
    // only through its convergence check, so at least two iterations run.
    if (iteration == 0)
        goOn = 1;
    if (n == 0) {
        ZeroNodeField(kernel, &Node::m_displacement);
        ZeroNodeField(kernel, &Node::m_solution);
    }
    if (kernel.m_postFailureModel != -1)
        CommitStepSoftening(kernel, initial);
    // The excavation modes write no displacement-reaction files.
    WriteStepResults(kernel, 0, kernel.m_fieldOutputKind, kernel.m_elementOutputKind, kernel.m_outputInterval, n,
                     iteration);
    return goOn;
}

}  // namespace

AnalysisOutcome RunExcavationSteps(CCAKernal& kernel)
{
    const int K = kernel.m_excavationStepCount;
    ExcavationArrays arrays(kernel.m_nodeCount);
    kernel.m_sstFile.WriteAndPrint(
        plat::sys::Format("Beginning of excavation process, total excavation steps: %d\n", K));
    InitialElementValues initial = TakeInitialElementValues(kernel);
    ZeroNodeField(kernel, &Node::m_loadIncrement);
    kernel.m_elementOutputValues.assign(kernel.m_elementCount, {});
    ZeroNodeField(kernel, &Node::m_load);
    BuildInitialState(kernel, arrays.accumulatedLoad, arrays.releaseVector);
    AddToLoad(kernel, arrays, &Node::m_nodalForce);
    LoadRamp ramp(kernel);
    // From here each process updates its own elements (element_share.h);
    // the removals and bolts change every element alike on every process.
    const DividedElementWork divided(kernel);

    AnalysisOutcome outcome = AnalysisOutcome::Finished;
    for (int n = 0; n <= K; ++n) {
        kernel.m_sstFile.WriteAndPrint(plat::sys::Format("INCREMENT NUMBER:    %d\n", n));
        if (kernel.m_analysisMode == 2 && n >= 2 && !ramp.Finished())
            ApplyRampIncrement(kernel, ramp, arrays);
        ReadBoundaryConditions(kernel, 0, 0.0);
        ReadExcavationStep(kernel, n - 1, K);
        ReleaseRemovedElements(kernel);
        arrays.incrementDisplacement.assign(kernel.m_nodeCount, DofVector{});
        RebuildElementStiffness(kernel);
        // A bolt group is installed one increment after the excavation step of
        // the same index, and its stiffness is added again in every later one.
        kernel.m_currentBoltStep = -1;
        if (n >= 2 && kernel.m_boltCount != 0) {
            InstallBolts(kernel, n - 2);
            kernel.m_currentBoltStep = n - 2;
        }
        arrays.stiffness.Rebuild();

        int iterations = 0;
        int goOn = 0;
        bool limitReached = false;
        do {
            goOn = RunExcavationIteration(kernel, n, iterations, arrays, initial);
            ++iterations;
            limitReached = IterationLimitReached(iterations, kernel.m_maxIterations);
        } while (goOn && !limitReached);

        ZeroNodeField(kernel, &Node::m_load);
        if (n == 0)
            ZeroNodeField(kernel, &Node::m_displacement);
        WriteCompletedSteps(kernel, n + 1);
        if (goOn) {
            LogStepNotConverged(kernel, n, iterations);
            outcome = AnalysisOutcome::NotConverged;
            break;
        }
    }
    kernel.m_sstFile.Close();
    return outcome;
}

}  // namespace tirn
