/*
 * Brings the model into static balance and then integrates its motion in time, with one object
 * carrying the state through both stages. Each step sets loads and boundary conditions, then
 * iterates solve, stress update and convergence test until StepEnds says stop. The accumulated
 * external load passes from the static into the dynamic stage, while displacements start again
 * from zero. An unconverged step sets a flag that is never cleared, which cuts short what follows
 * and decides the outcome.
 */
#include "procedures/dynamic_loop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/boundary_conditions.h"
#include "kernel/dynamic_stiffness.h"
#include "kernel/dynamic_stress_update.h"
#include "kernel/element_share.h"
#include "kernel/equivalent_forces.h"
#include "kernel/excavation_step.h"
#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "kernel/sparse_system.h"
#include "kernel/stress_update.h"
#include "kernel/surface_loads.h"
#include "platform/system/numbers.h"
#include "procedures/convergence.h"
#include "procedures/dynamic_history.h"
#include "procedures/dynamic_load_ramp.h"
#include "procedures/dynamic_newmark.h"
#include "procedures/load_displacement_record.h"
#include "procedures/mechanical_step.h"
#include "procedures/step_commit.h"
#include "procedures/step_results.h"

namespace tirn {

namespace {

template <class Field>
void ZeroNodeField(CCAKernal& kernel, Field Node::*field)
{
    for (Node& node : kernel.m_nodes)
        node.*field = {};
}

// A node that belongs to no element also gives true, because the loop finds nothing to contradict
// it; its displacement is then held at zero like that of an excavated node.
bool AllElementsRemoved(const CCAKernal& kernel, const Node& node)
{
    for (int e : node.m_elementIds) {
        if (kernel.m_elements[e].m_removed != 1)
            return false;
    }
    return true;
}

void LogConvergence(CCAKernal& kernel, int code)
{
    kernel.m_sstFile.Write(plat::sys::Format("CONVERGENCE CODE :  %d,   Ratio: %e\n", code, kernel.m_convergenceRatio));
    PrintToConsole(plat::sys::Format("CONVERGENCE CODE :  %d,  Ratio: %e\n", code, kernel.m_convergenceRatio));
}

class DynamicAnalysis {
public:
    explicit DynamicAnalysis(CCAKernal& kernel)
        : m_kernel(kernel),
          m_excavation(kernel.m_analysisMode == 6),
          m_stageDisplacement(kernel.m_nodeCount),
          m_externalLoad(kernel.m_nodeCount),
          m_staticLoads(kernel.m_inputDir / "SFELI.lis"),
          m_dynamicLoads(kernel.m_inputDir / "SFELID.lis")
    {
    }

    // Finish also runs after a stage that did not converge, so the histories and the run log are
    // closed before either outcome is returned.
    AnalysisOutcome Run()
    {
        SetUp();
        // From here each process updates its own elements (element_share.h);
        // the excavation changes every element alike on every process.
        const DividedElementWork divided(m_kernel);
        RunStaticStage();
        BeginDynamicStage();
        RunDynamicStage();
        Finish();
        return m_stopped ? AnalysisOutcome::NotConverged : AnalysisOutcome::Finished;
    }

private:
    void SetUp();
    void RunStaticStage();
    void RunStaticStep(int s, int stepCount, SurfaceLoadRamp& ramp);
    int RunStaticIteration(int s, int stepCount, int k);
    void BeginDynamicStage();
    void RunDynamicStage();
    void RunDynamicStep(int d, DynamicLoadPhases& phases);
    int RunDynamicIteration(int d, int i);
    void ApplySurfaceLoad(const std::filesystem::path& file, const std::array<double, 4>& patterns);
    // A step that ends at its iteration limit unconverged stops the stage.
    bool StepEnds(int notConverged, int iterations, int step);
    void Finish();

    CCAKernal& m_kernel;
    const bool m_excavation;  // mode 6; otherwise mode 60
    // Static stage: the displacement of the current step; dynamic stage: the
    // displacement since the dynamic stage began.
    std::vector<DofVector> m_stageDisplacement;
    // Every surface-load increment and initial-stress force applied so far.
    std::vector<DofVector> m_externalLoad;
    // Taken in SetUp, before excavation overwrites element values, and handed to
    // CommitStepSoftening after the iterations of mode 6.
    InitialElementValues m_initial;
    const std::filesystem::path m_staticLoads;
    const std::filesystem::path m_dynamicLoads;
    bool m_stopped = false;  // never cleared
};

void DynamicAnalysis::SetUp()
{
    CCAKernal& k = m_kernel;
    // The step and node arrays start at zero, so the first predictor of the dynamic stage begins
    // from rest: the static stage does not write to them.
    k.m_stepDisplacement.assign(k.m_nodeCount, DofVector{});
    k.m_stepVelocity.assign(k.m_nodeCount, DofVector{});
    k.m_loadAcceleration.assign(k.m_nodeCount, DofVector{});
    k.m_nodeAcceleration.assign(k.m_nodeCount, DofVector{});
    k.m_nodeVelocity.assign(k.m_nodeCount, DofVector{});
    WriteDispLoadHeader(k);
    m_initial = TakeInitialElementValues(k);
    ZeroNodeField(k, &Node::m_loadIncrement);
    for (CElement& element : k.m_elements)
        element.m_referenceStrain = k.m_softeningStrain1;
    WriteResultFile(k.m_dataDir / "disp_profile.txt", "");
    if (m_excavation) {
        // Mode 6 starts from one uniform in-situ stress at the Gauss points of each element, and
        // the matching nodal forces open the external load total.
        for (CElement& element : k.m_elements)
            for (int g = 0; g < k.m_gaussPointCount; ++g)
                for (int c = 0; c < 6; ++c)
                    element.m_state->m_stress[c][g] = k.m_initialStress[c];
        AssembleInitialStressForces(k, k.m_problemType, k.m_nodesPerElement, k.m_dofPerNode,
                                    k.m_stressComponentCount, m_externalLoad);
        ReadBoundaryConditions(k, 0, 0.0);
    }
}

// Reads the face list again with the given pressures and adds the resulting nodal increments to
// two places: m_load, which drives the next solve and is cleared between steps, and
// m_externalLoad, which keeps the total that the convergence tests compare against.
void DynamicAnalysis::ApplySurfaceLoad(const std::filesystem::path& file, const std::array<double, 4>& patterns)
{
    ReadSurfaceLoads(m_kernel, file, patterns, true);
    for (int n = 0; n < m_kernel.m_nodeCount; ++n) {
        Node& node = m_kernel.m_nodes[n];
        for (int d = 0; d < m_kernel.m_dofPerNode; ++d) {
            node.m_load[d] += node.m_loadIncrement[d];
            m_externalLoad[n][d] += node.m_loadIncrement[d];
        }
    }
}

// Ends a step on convergence or at the iteration limit. The limit sets m_stopped and is logged
// just once; from then on the function returns true on its first call, so a later step gets a
// single iteration.
bool DynamicAnalysis::StepEnds(int notConverged, int iterations, int step)
{
    if (notConverged && !m_stopped && IterationLimitReached(iterations, m_kernel.m_maxIterations)) {
        m_stopped = true;
        LogStepNotConverged(m_kernel, step, iterations);
    }
    return !notConverged || m_stopped;
}

void DynamicAnalysis::RunStaticStage()
{
    CCAKernal& k = m_kernel;
    // Mode 6 needs one step more than the scheme has, because step 0 only expands the scheme: 5
    // excavation steps give 6 static steps. Mode 60 drops the fraction, so 10.7 gives 10.
    const double steps = m_excavation ? k.m_excavationStepCount + 1.0 : std::trunc(k.m_totalSteps);
    // Less than one step skips the stage. The upper bound is applied before the cast because
    // converting a double beyond the int range is undefined.
    const int stepCount = steps < 1.0 ? 0 : static_cast<int>(std::min(steps, 2147483647.0));
    k.m_sstFile.WriteAndPrint(plat::sys::Format("Beginning of static load steps, total load steps:: %f\n", steps));
    // Lives outside the step loop because its accumulated loads have to carry over from one step
    // to the next.
    SurfaceLoadRamp ramp(SurfaceLoadRamp::Direction::Rising, &k.m_rampIncrements[0], &k.m_rampTargets[0]);
    for (int s = 0; s < stepCount && !m_stopped; ++s)
        RunStaticStep(s, stepCount, ramp);
}

void DynamicAnalysis::RunStaticStep(int s, int stepCount, SurfaceLoadRamp& ramp)
{
    CCAKernal& k = m_kernel;
    if (m_excavation) {
        ReadBoundaryConditions(k, 0, 0.0);
        // Step -1 expands the excavation scheme.
        ReadExcavationStep(k, s - 1, k.m_excavationStepCount);
        // Excavated elements stay in the mesh with a replacement modulus and a reset state, so
        // node and element numbering do not change. This is repeated in each step for all elements
        // removed so far.
        for (CElement& element : k.m_elements) {
            if (element.m_removed == 1) {
                element.m_values[0] = kExcavatedModulus;
                element.ResetStepState(k.m_gaussPointCount);
            }
        }
    } else {
        // The evaluation that completes the ramp applies zero pressures, and the same step already
        // switches to the late displacement increment below. If the slowest component loads steps
        // 0 to 2, displacement loading starts with step 3.
        if (!ramp.Complete()) {
            ramp.Evaluate();
            ApplySurfaceLoad(m_staticLoads, ramp.PatternValues());
        }
        if (ramp.Complete())
            ReadBoundaryConditions(k, 1, k.m_dispIncrementLate);
        else
            ReadBoundaryConditions(k, 0, 0.0);
    }
    k.m_sstFile.Write(plat::sys::Format("INCREMENT NUMBER FOR STATIC BALANCE:    %d\n", s));
    PrintToConsole(plat::sys::Format("INCREMENT NUMBER FOR STATIC BALANCE :    %d\n", s));
    k.m_sstFile.Write(plat::sys::Format(
        "LOAD SPEED:        %e, CONVERGENCE TOLERANCE:   %e,     MAX OF ITERATION:  %f\n", k.m_dispIncrementLate,
        k.m_convergenceTolerance, k.m_maxIterations));
    // The convergence test measures a correction against the displacement of this step alone, so
    // the sum restarts here.
    m_stageDisplacement.assign(k.m_nodeCount, DofVector{});
    for (Node& node : k.m_nodes)
        node.m_solution = node.m_prescribed;
    // Formed once per static step, after excavation has changed the moduli, and not again between
    // its iterations; the dynamic stage rebuilds the stiffness in each iteration.
    BuildDynamicStiffness(k);

    int iterations = 0;
    int notConverged = 0;
    do {
        notConverged = RunStaticIteration(s, stepCount, iterations);
        ++iterations;
    } while (!StepEnds(notConverged, iterations, s));

    k.m_sstFile.Write(plat::sys::Format("MAX ITERATION STEP= %d\n\n", iterations));
    // Mode 6 carries no leftover nodal load into the next step. Mode 60 keeps it, and the next
    // surface increment is added on top.
    if (m_excavation) {
        ZeroNodeField(k, &Node::m_load);
        if (s == 0)
            ZeroNodeField(k, &Node::m_displacement);
    }
    AppendDispLoad(k, s);
    WriteCompletedSteps(k, s + 1);
}

// One solve and correction of a static step. The solved increment goes into both the step and the
// total displacement before the stresses are updated, and the convergence test comes last because
// it needs the results of both.
int DynamicAnalysis::RunStaticIteration(int s, int stepCount, int k)
{
    CCAKernal& kernel = m_kernel;
    AssembleAndSolve(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, kernel.m_dofPerNode, k,
                     kernel.m_sstFile, &kernel.m_stepLoad);
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        // Nothing holds a node whose elements are all excavated.
        if (AllElementsRemoved(kernel, node)) {
            node.m_solution = {};
            node.m_displacement = {};
        }
        for (int d = 0; d < kernel.m_dofPerNode; ++d) {
            m_stageDisplacement[n][d] += node.m_solution[d];
            node.m_displacement[d] += node.m_solution[d];
        }
    }
    UpdateElementStress(kernel, kernel.m_problemType, kernel.m_nodesPerElement, kernel.m_dofPerNode,
                        kernel.m_stressComponentCount, kernel.m_failureCriterion, true);
    int notConverged = 0;
    if (m_excavation)
        MeasureConvergenceFreeDofs(kernel, k, notConverged, kernel.m_convergenceTolerance, m_stageDisplacement,
                                   m_externalLoad);
    else
        MeasureConvergence(kernel, notConverged, kernel.m_convergenceTolerance, m_stageDisplacement, m_externalLoad);
    LogConvergence(kernel, notConverged);
    // No static step ends on its first iteration.
    if (k == 0)
        notConverged = 1;
    // The first step establishes the stress state only.
    if (s == 0) {
        // Cleared after the convergence test, which has already used the values;
        // m_stageDisplacement is kept, so the step's later iterations are still measured against
        // its full displacement.
        ZeroNodeField(kernel, &Node::m_displacement);
        ZeroNodeField(kernel, &Node::m_solution);
    }
    if (m_excavation && kernel.m_postFailureModel != -1)
        CommitStepSoftening(kernel, m_initial);
    WriteStepResults(kernel, kernel.m_dispOutputKind, kernel.m_fieldOutputKind, kernel.m_elementOutputKind,
                     kernel.m_outputInterval, s - stepCount, k);
    // The third step takes the out-of-balance forces left after its first
    // solve as part of the balanced state.
    if (s == 2 && k == 0) {
        // With an external load of 10 and 2 left unbalanced, the total becomes 8, and clearing
        // m_load keeps the next solve from applying the 2 again.
        for (int n = 0; n < kernel.m_nodeCount; ++n) {
            Node& node = kernel.m_nodes[n];
            for (int d = 0; d < kernel.m_dofPerNode; ++d)
                m_externalLoad[n][d] -= node.m_load[d];
            node.m_load = {};
        }
    }
    return notConverged;
}

// Resets displacement, load and time for the integration but keeps m_externalLoad, since the
// static loads still act. It must run once only, because the tolerance is tightened in place: 1
// becomes 0.01, and a second call would make it 0.0001.
void DynamicAnalysis::BeginDynamicStage()
{
    CCAKernal& k = m_kernel;
    k.m_convergenceTolerance *= 0.01;
    k.m_sstFile.WriteAndPrint(plat::sys::Format("Beginning of dynamic loading, total load steps:: %f\n",
                                                static_cast<double>(k.m_dynamicStepCount)));
    m_stageDisplacement.assign(k.m_nodeCount, DofVector{});
    ZeroNodeField(k, &Node::m_displacement);
    ZeroNodeField(k, &Node::m_solution);
    ZeroNodeField(k, &Node::m_load);
    k.m_time = 0.0;
    SetNewmarkConstants(k);
    BuildDynamicMassMatrices(k);
}

void DynamicAnalysis::RunDynamicStage()
{
    // Created once for the stage, because the phases remember how far the loading has come.
    DynamicLoadPhases phases(m_kernel);
    // A static stage that ended unconverged still gets one dynamic step.
    const bool stoppedBefore = m_stopped;
    for (int d = 0; d < m_kernel.m_dynamicStepCount; ++d) {
        RunDynamicStep(d, phases);
        if (m_stopped || stoppedBefore)
            break;
    }
}

void DynamicAnalysis::RunDynamicStep(int d, DynamicLoadPhases& phases)
{
    CCAKernal& k = m_kernel;
    // A step in which one phase ends and the next begins calls this function more than once, and
    // the increments add up in the node loads.
    const bool loadChanges = phases.EvaluateStep(
        [this](const std::array<double, 4>& patterns) { ApplySurfaceLoad(m_dynamicLoads, patterns); });
    // Has to happen before m_load is cleared below, while the new surface increments are still in
    // it. The solve reads boundary conditions of its own and zeroes the nodal solution and
    // displacement, so the conditions are read again afterwards and the predictor restores the
    // displacement.
    if (loadChanges)
        SolveLoadAcceleration(k);
    k.m_time += k.m_dynamicTimeStep;
    ReadBoundaryConditions(k, 1, 0.0);
    k.m_sstFile.WriteAndPrint(plat::sys::Format("INCREMENT NUMBER:    %d\n", d));
    for (Node& node : k.m_nodes) {
        node.m_solution = node.m_prescribed;
        node.m_load = {};
    }

    int iterations = 0;
    int notConverged = 0;
    do {
        notConverged = RunDynamicIteration(d, iterations);
        ++iterations;
    } while (!StepEnds(notConverged, iterations, d));

    // During the iterations these two arrays hold the predictor that the corrected acceleration
    // and velocity are computed from. Only now may they take the final state, from which the next
    // step's predictor starts.
    for (int n = 0; n < k.m_nodeCount; ++n) {
        k.m_stepVelocity[n] = k.m_nodeVelocity[n];
        k.m_stepDisplacement[n] = k.m_nodes[n].m_displacement;
    }
    k.m_sstFile.Write(plat::sys::Format("MAX ITERATION STEP= %d\n\n", iterations));
    WriteDynamicHistories(k, d);
    WriteCompletedSteps(k, d + 1);
}

// One Newmark iteration: predict on the first pass, form the matrices and forces, solve for a
// displacement increment, then let the convergence test derive acceleration and velocity from the
// new displacement.
int DynamicAnalysis::RunDynamicIteration(int d, int i)
{
    CCAKernal& k = m_kernel;
    PredictNewmarkStep(k, i);
    // Needed each time because FormEffectiveStiffness overwrites the element stiffness in place,
    // and SolveLoadAcceleration may have left the mass matrix there.
    RebuildElementStiffness(k);
    // Rayleigh damping acts with the plain stiffness, so its forces are formed
    // before the stiffness becomes the effective one of the solve.
    AssembleDampingForces(k);
    FormEffectiveStiffness(k);
    UpdateElementStressDynamic(k, m_externalLoad);
    AssembleInertiaForces(k);
    for (int n = 0; n < k.m_nodeCount; ++n) {
        Node& node = k.m_nodes[n];
        for (int c = 0; c < k.m_dofPerNode; ++c)
            node.m_load[c] -= k.m_inertiaForce[n][c] + k.m_dampingForce[n][c];
        // The prescribed displacements were put into the solution at the start of the step;
        // clearing it from the second iteration on keeps them from being applied again.
        if (i > 0)
            node.m_solution = {};
    }
    AssembleAndSolve(k.m_nodes, k.m_elements, k.m_nodesPerElement, k.m_dofPerNode, i, k.m_sstFile, &k.m_stepLoad);
    for (int n = 0; n < k.m_nodeCount; ++n) {
        Node& node = k.m_nodes[n];
        for (int c = 0; c < k.m_dofPerNode; ++c)
            m_stageDisplacement[n][c] += node.m_solution[c];
        // Replaces the predicted displacement with the sum of all solved increments, which has to
        // be in place before MeasureConvergenceNewmark computes the acceleration from it.
        node.m_displacement = m_stageDisplacement[n];
    }
    int notConverged = 0;
    MeasureConvergenceNewmark(k, notConverged, k.m_convergenceTolerance, m_externalLoad);
    LogConvergence(k, notConverged);
    // The first solve of a step balances the predictor's inertia against the
    // internal forces of the previous step; only the corrected state of a
    // further iteration is in equilibrium. Ending on it would lose the motion
    // whenever its increment happens to be small.
    if (i == 0)
        notConverged = 1;
    WriteStepResults(k, k.m_dispOutputKind, k.m_fieldOutputKind, k.m_elementOutputKind, k.m_outputInterval, d, i);
    return notConverged;
}

void DynamicAnalysis::Finish()
{
    // The pointers may be empty, so Close is guarded; resetting an empty one does nothing.
    for (auto* file : {&m_kernel.m_dispHistoryFile, &m_kernel.m_velocityHistoryFile,
                       &m_kernel.m_accelerationHistoryFile, &m_kernel.m_stressHistoryFile}) {
        if (*file)
            (*file)->Close();
        file->reset();
    }
    m_kernel.m_sstFile.Close();
}

}  // namespace

AnalysisOutcome RunDynamicSteps(CCAKernal& kernel)
{
    return DynamicAnalysis(kernel).Run();
}

}  // namespace tirn
