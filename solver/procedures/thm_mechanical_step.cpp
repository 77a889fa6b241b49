/*
 * Solves the mechanics of one time step from loads that are built anew on each call. The nodal
 * loads are zeroed, then filled from the surface loads and the forces of the thermal and swelling
 * stresses; after that the boundary conditions are read and the iterations run. StepArrays is
 * local to the call, so what passes from step to step sits in the kernel. The nodes must already
 * hold the current temperature, temperature change and pore pressure.
 */
#include "procedures/thm_mechanical_step.h"

#include <array>
#include <vector>

#include "kernel/boundary_conditions.h"
#include "kernel/element_scatter.h"
#include "kernel/element_share.h"
#include "kernel/kernel.h"
#include "kernel/surface_loads.h"
#include "kernel/thermal_coupling.h"
#include "platform/system/numbers.h"
#include "procedures/load_displacement_record.h"
#include "procedures/mechanical_step.h"
#include "procedures/step_commit.h"
#include "procedures/step_results.h"

namespace tirn {

namespace {

void ResetConvergenceState(CCAKernal& kernel)
{
    kernel.m_convergenceRatio = 0.0;
    kernel.m_residualNorm = 0.0;
    kernel.m_incrementSquareSum = 0.0;
}

// The surface loads of SFELI.lis: into the load in the first step only (later
// steps start balanced against them), into the applied load always.
void ApplySurfaceLoads(CCAKernal& kernel, int step, StepArrays& arrays)
{
    const std::array<double, 4> patterns = {-kernel.m_rampIncrements[0], -kernel.m_rampIncrements[1],
                                            -kernel.m_rampIncrements[2], 0.0};
    ReadSurfaceLoads(kernel, kernel.m_inputDir / "SFELI.lis", patterns, true);
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        for (int d = 0; d < kernel.m_dofPerNode; ++d) {
            // The caller has just zeroed m_load, so from step 1 on the surface loads stay out of
            // it. appliedLoad is new in each call and needs them every time.
            if (step == 0)
                node.m_load[d] += node.m_loadIncrement[d];
            arrays.appliedLoad[n][d] += node.m_loadIncrement[d];
        }
    }
}

// Thermal and swelling eigen-stresses with their nodal forces added to the load.
void ApplyCouplingStresses(CCAKernal& kernel)
{
    std::vector<double> temperatureChanges(kernel.m_elementCount);
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        CElement& element = kernel.m_elements[e];
        element.m_temperature = ElementNodeMean(kernel, element, &Node::m_temperature);
        element.m_porePressure = ElementNodeMean(kernel, element, &Node::m_porePressure);
        temperatureChanges[e] = ElementNodeMean(kernel, element, &Node::m_temperatureChange);
    }
    std::vector<ElementDofVector> forces(kernel.m_elementCount);
    // Both calls get the same forces vector, so the one scatter below carries the nodal forces of
    // both kinds of stress.
    UpdateElementStressCoupledAlt(kernel, forces, temperatureChanges);
    UpdateElementStressCoupled(kernel, forces);
    // Summed apart from the load, which every process holds whole.
    std::vector<DofVector> nodeForces(kernel.m_nodeCount);
    ScatterElementVectors(kernel, [&forces](int e) -> const ElementDofVector& { return forces[e]; }, nodeForces);
    // Only the new forces may go through the sum: with 4 processes, a load of 10 already standing
    // in m_load on each of them would come out as 40.
    SumOverProcesses(kernel, nodeForces);
    for (int n = 0; n < kernel.m_nodeCount; ++n)
        for (int d = 0; d < kernel.m_dofPerNode; ++d)
            kernel.m_nodes[n].m_load[d] += nodeForces[n][d];
}

}  // namespace

bool RunThmcMechanicalStep(CCAKernal& kernel, int step)
{
    kernel.m_sstFile.WriteAndPrint(
        plat::sys::Format("Beginning of the load steps, total load steps:: %f\n", kernel.m_totalSteps));
    // Taken before the iterations, because CommitStepSoftening below needs the element values from
    // the start of this step.
    InitialElementValues initial = TakeInitialElementValues(kernel);
    kernel.m_elementOutputValues.assign(kernel.m_elementCount, {});
    StepArrays arrays(kernel.m_nodeCount);
    for (Node& node : kernel.m_nodes) {
        node.m_loadIncrement = {};
        node.m_load = {};
    }
    for (CElement& element : kernel.m_elements)
        element.m_referenceStrain = kernel.m_softeningStrain1;
    ResetConvergenceState(kernel);

    ApplySurfaceLoads(kernel, step, arrays);
    ApplyCouplingStresses(kernel);
    ReadBoundaryConditions(kernel, 0, 0.0);
    kernel.m_sstFile.Write(plat::sys::Format("\nINCREMENT NUMBER:    %d\n", 0));
    PrintToConsole(plat::sys::Format("INCREMENT NUMBER:    %d\n", 0));

    ResetConvergenceState(kernel);
    // Has to follow ReadBoundaryConditions, which sets m_prescribed.
    for (Node& node : kernel.m_nodes)
        node.m_solution = node.m_prescribed;
    arrays.stiffness.Rebuild();
    int iterations = 0;
    int notConverged = 0;
    bool limitReached = false;
    // If the limit is reached right after the first pass, notConverged is still the forced 1, so
    // the step returns false whatever that pass reported.
    do {
        notConverged = RunMechanicalIteration(kernel, iterations, arrays, false);
        if (iterations == 0)
            notConverged = 1;  // every step iterates at least twice
        ++iterations;
        limitReached = IterationLimitReached(iterations, kernel.m_maxIterations);
    } while (notConverged && !limitReached);

    // From here on everything also runs for an unconverged step; only the log entry and the return
    // value tell the two cases apart.
    WriteStepResults(kernel, kernel.m_dispOutputKind, kernel.m_fieldOutputKind, kernel.m_elementOutputKind,
                     kernel.m_outputInterval, step, 0);
    if (kernel.m_postFailureModel != -1)
        CommitStepSoftening(kernel, initial);
    AppendDispLoad(kernel, step);
    WriteCompletedSteps(kernel, step + 1);
    if (notConverged)
        LogStepNotConverged(kernel, step, iterations);
    return notConverged == 0;
}

}  // namespace tirn
