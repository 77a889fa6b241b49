/*
 * Runs the creep analysis as load steps, each a series of solves that also move the time forward.
 * RunCreepSteps prepares the files, element snapshots and starting loads, then for each step
 * either excavates (mode 7) or adds a fraction of the load, and repeats RunCreepIteration and
 * CheckSoftening until the convergence code is 0 or the iteration limit is reached. Displacements,
 * time and baseLoads carry over from step to step, while stepDisplacement starts again at zero. A
 * step that does not converge ends the whole run.
 */
#include "procedures/creep_loop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/boundary_conditions.h"
#include "kernel/creep_law.h"
#include "kernel/creep_update.h"
#include "kernel/element_share.h"
#include "kernel/equivalent_forces.h"
#include "kernel/excavation_step.h"
#include "kernel/fatal_error.h"
#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "kernel/sparse_system.h"
#include "kernel/surface_loads.h"
#include "platform/system/numbers.h"
#include "procedures/initial_stress_release.h"
#include "procedures/load_displacement_record.h"
#include "procedures/mechanical_step.h"
#include "procedures/result_text.h"
#include "procedures/step_results.h"

namespace tirn {

namespace {

// Result files of the loop; only the first two receive rows.
constexpr const char* kMonitorFiles[] = {"time_disp.txt", "time_disp1.txt", "time_disp2.txt", "time_disp3.txt",
                                         "disp_profile.txt"};

// The element values between which the softening check interpolates, taken
// before the first step.
struct CreepSnapshots {
    // Each vector is indexed by the element's position in m_elements.
    std::vector<double> cohesion, residualCohesion, youngs, residualYoungs, friction, residualFriction;
};

// Must run before the first softening check, which overwrites the same element values.
// Interpolating from values already softened would apply the loss again after every iteration.
CreepSnapshots TakeSnapshots(const CCAKernal& kernel)
{
    CreepSnapshots s;
    // Cohesion and modulus share this one ratio: with 0.2, a cohesion of 5 has a residual of 1.
    // The residual friction is the element's own value 10 instead.
    const double k = kernel.m_residualRatio;
    for (const CElement& element : kernel.m_elements) {
        const auto& v = element.m_values;
        s.cohesion.push_back(v[4]);
        s.residualCohesion.push_back(k * v[4]);
        s.youngs.push_back(v[0]);
        s.residualYoungs.push_back(k * v[0]);
        s.friction.push_back(v[6]);
        s.residualFriction.push_back(v[10]);
    }
    return s;
}

// Called before the result files are emptied, so a refused model leaves the results of an earlier
// run as they were.
void CheckCreepModel(const CCAKernal& kernel)
{
    if (kernel.m_problemType != 2 && kernel.m_problemType != 4) {
        throw FatalError(plat::sys::Format("The creep modes need a plane-strain (problem type 2) or "
                                           "three-dimensional (4) model; this model has problem type %d\n",
                                           kernel.m_problemType));
    }
    for (int m = 0; m < kernel.m_materialCount; ++m) {
        // The law is held as a double and compared exactly, so a value between the two laws is
        // refused as well.
        const double law = kernel.m_materials[m].m_values[22];
        if (law != kExponentialCreepLaw && law != kPowerCreepLaw) {
            throw FatalError(plat::sys::Format("Materials.txt: material %d has the creep law %g; it must be 0 "
                                               "(exponential) or 1 (power)\n",
                                               m + 1, law));
        }
    }
}

// Progress of the softening of one element: strain / softening strain, a
// softening strain that is not positive counting as reached at once.
double Progress(double strain, double softeningStrain)
{
    // The result can exceed 1 when the strain has passed the softening strain; CheckSoftening caps
    // it.
    return softeningStrain > 0.0 ? strain / softeningStrain : 1.0;
}

// After every iteration: model 1 softens an element's cohesion, friction and
// modulus with its mean accumulated creep strain; an element that has crept
// and whose mean reaches the sum of its softening strains is removed,
// whatever the model (so softening strains of 0 do not remove an element
// that has not crept at all).
void CheckSoftening(CCAKernal& kernel, const CreepSnapshots& s)
{
    for (std::size_t i = 0; i < UpdatedElementCount(kernel); ++i) {
        const int e = UpdatedElement(kernel, i);
        CElement& element = kernel.m_elements[e];
        const auto& material = kernel.m_materials[element.m_materialIndex].m_values;
        // These kernel members are working values for the element at hand; after the loop they
        // hold those of the last element visited.
        kernel.m_postFailureModel = static_cast<int>(material[17]);
        kernel.m_softeningStrain1 = material[18];
        kernel.m_softeningStrain2 = material[19];
        double mean = 0.0;
        for (int g = 0; g < kernel.m_gaussPointCount; ++g)
            mean += element.m_state->m_equivStrain[g] / kernel.m_gaussPointCount;
        kernel.m_meanEquivStrain = mean;
        // Must come before the removal test: with softening strains of 0, a mean of 0 would
        // otherwise pass it and remove an element that has not crept.
        if (!(mean > 0.0))
            continue;
        // With softening strains 0.01 and 0.02, a mean of 0.035 removes the element. The test
        // stands before the model check because removal does not depend on the model, and a
        // removed element keeps its last values.
        if (!(mean < kernel.m_softeningStrain1 + kernel.m_softeningStrain2)) {
            element.m_removed = 1;
            continue;
        }
        if (kernel.m_postFailureModel != 1)
            continue;
        auto& v = element.m_values;
        // The first softening strain drives the cohesion, the second the friction and the modulus,
        // so they can soften at different rates.
        const double p1 = std::min(Progress(mean, kernel.m_softeningStrain1), 1.0);
        const double p2 = std::min(Progress(mean, kernel.m_softeningStrain2), 1.0);
        // Computed from the snapshot, not from the current v[4]. With cohesion 5, residual 1, mean
        // 0.005 and a first softening strain of 0.01, p1 is 0.5 and the new cohesion is 5 + (1 -
        // 5) * 0.5 = 3.
        v[4] = std::max(s.cohesion[e] + (s.residualCohesion[e] - s.cohesion[e]) * p1, s.residualCohesion[e]);
        v[6] = std::min(s.friction[e] + (s.residualFriction[e] - s.friction[e]) * p2, s.residualFriction[e]);
        v[0] = std::max(s.youngs[e] + (s.residualYoungs[e] - s.youngs[e]) * p2, s.residualYoungs[e]);
    }
    // Each process has checked only the elements it updates, so the removals are shared once the
    // loop is done.
    ShareRemovals(kernel);
}

// Appends one row of time and two nodal displacements to each of two files. This relies on
// RunCreepSteps having emptied them, or the rows would follow those of an earlier run.
void WriteMonitorRows(CCAKernal& kernel)
{
    const auto row = [&kernel](const char* file, int first, int second, int direction) {
        // A model too small to have both nodes gets no row, and the file stays empty.
        if (std::max(first, second) >= kernel.m_nodeCount)
            return;
        std::string text;
        AppendExp(text, kernel.m_time);
        text += ' ';
        AppendExp(text, kernel.m_nodes[first].m_displacement[direction]);
        text += ' ';
        AppendExp(text, kernel.m_nodes[second].m_displacement[direction]);
        text += '\n';
        WriteResultFile(kernel.m_dataDir / file, text, FileMode::Append);
    };
    // Direction 0 is the first displacement component and 2 the third, which is why the caller
    // writes these rows for three-dimensional models only.
    row(kMonitorFiles[0], kCreepMonitorNodes[0], kCreepMonitorNodes[1], 0);
    row(kMonitorFiles[1], kCreepMonitorNodes[2], kCreepMonitorNodes[3], 2);
}

// Gives every integration point the same six stress components, then assembles the matching nodal
// forces into baseLoads. It walks over all elements, and the caller runs it before the element
// work is divided.
void PlaceInSituStress(CCAKernal& kernel, std::vector<DofVector>& baseLoads)
{
    for (CElement& element : kernel.m_elements)
        for (int g = 0; g < kernel.m_gaussPointCount; ++g)
            for (int c = 0; c < 6; ++c)
                element.m_state->m_stress[c][g] = kernel.m_initialStress[c];
    AssembleInitialStressForces(kernel, kernel.m_problemType, kernel.m_nodesPerElement, kernel.m_dofPerNode,
                                kernel.m_stressComponentCount, baseLoads);
}

// Mode 70: the pattern pressures are minus load parameters 17, 18 and 19 for
// the channels whose parameter 14, 15 or 16 is not 0; 444 takes minus 16.
void ReadCreepSurfaceLoads(CCAKernal& kernel)
{
    const auto& on = kernel.m_rampTargets;
    const auto& value = kernel.m_rampIncrements;
    // Parameter 16 has two uses: it switches the third pattern on and is itself the size of the
    // fourth. Switches {1, 0, 2} with values {5, 6, 7} give the pressures {-5, 0, -7, -2}.
    const std::array<double, 4> patterns = {on[0] != 0.0 ? -value[0] : 0.0, on[1] != 0.0 ? -value[1] : 0.0,
                                            on[2] != 0.0 ? -value[2] : 0.0, -on[2]};
    ReadSurfaceLoads(kernel, kernel.m_inputDir / "SFELI.lis", patterns, true);
}

// The fraction is added once per step and baseLoads is never reset between steps, so the load
// builds up: with a factor of 0.25 and unchanged nodal forces, four steps bring the whole load.
void AddLoadFraction(CCAKernal& kernel, std::vector<DofVector>& baseLoads)
{
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        for (int d = 0; d < kernel.m_dofPerNode; ++d) {
            const double load = kernel.m_creepLoadFactor * (node.m_nodalForce[d] + node.m_loadIncrement[d]);
            node.m_load[d] += load;
            baseLoads[n][d] += load;
        }
    }
}

void StartStep(CCAKernal& kernel, std::vector<DofVector>& stepDisplacement)
{
    kernel.m_convergenceRatio = 0.0;
    stepDisplacement.assign(kernel.m_nodeCount, DofVector{});
    // The first solve of the step starts from the prescribed displacements; RunCreepIteration
    // clears m_solution before the later ones.
    for (Node& node : kernel.m_nodes)
        for (int d = 0; d < 3; ++d)
            node.m_solution[d] = node.m_prescribed[d];
    // RunCreepIteration adds m_timeStep before it solves, so a zero here keeps iteration 0 at the
    // time the previous step had reached.
    kernel.m_timeStep = 0.0;
}

// One creep iteration Z of step s; returns the convergence code (1 = go on).
int RunCreepIteration(CCAKernal& kernel, int s, int Z, int earlierIterations, std::vector<DofVector>& stepDisplacement,
                      const std::vector<DofVector>& baseLoads)
{
    kernel.m_time += kernel.m_timeStep;
    RebuildElementStiffness(kernel);
    // Prescribed displacements enter in iteration 0 only. Left in place, they would be added to
    // the totals again with every iteration.
    if (Z > 0)
        for (Node& node : kernel.m_nodes)
            node.m_solution = {};
    AssembleAndSolve(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, kernel.m_dofPerNode, Z,
                     kernel.m_sstFile, &kernel.m_stepLoad);
    // The same increment goes into two sums: stepDisplacement covers the current step,
    // m_displacement the whole run.
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        Node& node = kernel.m_nodes[n];
        for (int d = 0; d < kernel.m_dofPerNode; ++d) {
            stepDisplacement[n][d] += node.m_solution[d];
            node.m_displacement[d] += node.m_solution[d];
        }
    }
    UpdateCreepElement(kernel, Z, baseLoads);
    int code = SumEquivalentStrain(kernel, Z, kernel.m_creepTolerance);
    kernel.m_sstFile.Write(plat::sys::Format("CONVERGENCE CODE :  %d,   Ratio: %e\n", code, kernel.m_convergenceRatio));
    PrintToConsole(plat::sys::Format("CONVERGENCE CODE :  %d,  Ratio: %e\n", code, kernel.m_convergenceRatio));
    kernel.m_sstFile.WriteAndPrint(plat::sys::Format("TOTAL TIME:   %e\n", kernel.m_time));
    WriteStepResults(kernel, kernel.m_dispOutputKind, kernel.m_fieldOutputKind, kernel.m_elementOutputKind,
                     kernel.m_outputInterval, s, Z);
    AppendDispLoad(kernel, Z);
    // Numbers the iterations through all steps: if step 0 took three (Z = 0, 1, 2), iteration 0 of
    // step 1 is number 3.
    WriteCompletedSteps(kernel, earlierIterations + Z);
    if (kernel.m_problemType == 4)
        WriteMonitorRows(kernel);
    // A step of mode 7 always runs at least two iterations.
    if (kernel.m_analysisMode == 7 && Z == 0)
        code = 1;
    // The code may have been raised to 1 after it was logged, so in mode 7 the log can show 0 for
    // iteration 0 although the step goes on.
    return code;
}

}  // namespace

AnalysisOutcome RunCreepSteps(CCAKernal& kernel)
{
    CheckCreepModel(kernel);
    const bool excavation = kernel.m_analysisMode == 7;
    kernel.m_sstFile.WriteAndPrint(
        plat::sys::Format("Beginning of the load steps, total load steps:: %f\n", kernel.m_totalSteps));
    // Creates all files empty, since the monitor rows are appended later.
    for (const char* file : kMonitorFiles)
        WriteResultFile(kernel.m_dataDir / file, "");
    WriteDispLoadHeader(kernel);
    const CreepSnapshots snapshots = TakeSnapshots(kernel);
    std::vector<DofVector> baseLoads(kernel.m_nodeCount);
    std::vector<DofVector> stepDisplacement(kernel.m_nodeCount);
    for (Node& node : kernel.m_nodes) {
        node.m_loadIncrement = {};
        node.m_load = {};
    }
    for (CElement& element : kernel.m_elements)
        element.m_referenceStrain = kernel.m_softeningStrain1;
    kernel.m_time = 0.0;
    if (excavation) {
        PlaceInSituStress(kernel, baseLoads);
        // One step more than there are excavations, because step 0 solves the model ahead of the
        // first of them.
        kernel.m_totalSteps = kernel.m_excavationStepCount + 1;
    } else {
        ReadCreepSurfaceLoads(kernel);
    }
    // From here each process updates its own elements (element_share.h).
    const DividedElementWork divided(kernel);

    AnalysisOutcome outcome = AnalysisOutcome::Finished;
    int earlierIterations = 0;
    int Z = 0;
    for (int s = 0; s < kernel.m_totalSteps; ++s) {
        ReadBoundaryConditions(kernel, 0, 0.0);
        if (excavation) {
            // Step 0 passes -1 and step 1 passes excavation 0; with three excavations the steps 0
            // to 3 pass -1, 0, 1 and 2.
            ReadExcavationStep(kernel, s - 1, kernel.m_excavationStepCount);
            ReleaseRemovedElements(kernel);
            RebuildElementStiffness(kernel);
        } else {
            AddLoadFraction(kernel, baseLoads);
        }
        kernel.m_sstFile.WriteAndPrint(plat::sys::Format("INCREMENT NUMBER:    %d\n", s));
        kernel.m_sstFile.WriteAndPrint(plat::sys::Format("CONVERGENCE TOLERANCE:   %e,     MAX OF ITERATION:  %f\n",
                                                         kernel.m_creepTolerance, kernel.m_creepMaxIterations));
        // Z still holds the previous step's iteration count here (0 before the first step), so
        // this must come before Z is reset.
        earlierIterations += Z;
        StartStep(kernel, stepDisplacement);

        int code = 0;
        bool limitReached = false;
        Z = 0;
        do {
            code = RunCreepIteration(kernel, s, Z, earlierIterations, stepDisplacement, baseLoads);
            // Raised before the limit check, so that Z counts completed iterations there and in
            // the messages after the loop.
            ++Z;
            // Runs after the iteration's results are written, so softened values and removals
            // first take effect in the next solve. It also follows the last iteration of a step
            // and so carries into the next step.
            CheckSoftening(kernel, snapshots);
            limitReached = IterationLimitReached(Z, kernel.m_creepMaxIterations);
        } while (code != 0 && !limitReached);

        // Only the process that updates element 0 has its current cohesion (value 4) and friction
        // (value 6), so both are asked from the owner.
        PrintToConsole(plat::sys::Format("cohesion: %15e, friction angle: %15e\n",
                                         ElementValueFromOwner(kernel, 0, 4), ElementValueFromOwner(kernel, 0, 6)));
        kernel.m_sstFile.WriteAndPrint(plat::sys::Format("MAX ITERATION STEP= %d\n\n", Z));
        // A code other than 0 here means the limit ended the loop. A step that converges in its
        // last allowed iteration has code 0 and counts as converged.
        if (code != 0) {
            LogStepNotConverged(kernel, s, Z);
            outcome = AnalysisOutcome::NotConverged;
            break;
        }
    }
    kernel.m_sstFile.Close();
    return outcome;
}

}  // namespace tirn
