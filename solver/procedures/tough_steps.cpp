/*
 * Runs the static load steps in one loop, with a constant pore pressure and temperature put into
 * the elements beforehand. Each step reads the boundary conditions, iterates, writes its results,
 * commits the softening and then saves the model state and a monitor row. The step arrays and the
 * initial element values are set up once and shared by all steps, so what belongs to a single step
 * is reset at its start. A step that fails to converge changes the outcome, but the loop goes on.
 */
#include "procedures/tough_steps.h"

#include <string>

#include "kernel/boundary_conditions.h"
#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "platform/system/numbers.h"
#include "procedures/load_displacement_record.h"
#include "procedures/mechanical_step.h"
#include "procedures/result_text.h"
#include "procedures/step_commit.h"
#include "procedures/step_results.h"

namespace tirn {

namespace {

constexpr double kPorePressure = 1500000.0;
constexpr double kTemperature = 5.0;
constexpr int kModelStateStressColumns = 9;

void ResetConvergenceState(CCAKernal& kernel)
{
    kernel.m_convergenceRatio = 0.0;
    kernel.m_residualNorm = 0.0;
    kernel.m_incrementSquareSum = 0.0;
}

// Builds one line: the step count, a constant zero, then three displacements times 1000 and three
// nodal output values. A displacement of 0.002 is shown as 2. A mesh with fewer than 19234 nodes
// gets the first two columns only.
std::string MonitorRow(const CCAKernal& kernel, int completedSteps)
{
    std::string row;
    AppendInt(row, completedSteps);
    row += ' ';
    AppendExp(row, 0.0);
    if (kToughMonitorNode < kernel.m_nodeCount) {
        const Node& node = kernel.m_nodes[kToughMonitorNode];
        for (int d = 0; d < 3; ++d) {
            row += ' ';
            AppendExp(row, 1000.0 * node.m_displacement[d]);
        }
        for (int c = 0; c < 3; ++c) {
            row += ' ';
            AppendExp(row, node.m_nodalOutput[c]);
        }
    }
    row += "\n";
    return row;
}

}  // namespace

// Collects the whole file in one string and writes it at the end. Each element takes two lines and
// each node one, with indices counted from 0. With 4 Gauss points the first element line has 1 + 4
// * (9 + 2) = 45 numbers; the second has 7.
void WriteModelState(CCAKernal& kernel, const std::filesystem::path& path, int headerNumber)
{
    std::string text;
    AppendInt(text, headerNumber);
    text += "\n";
    for (int e = 0; e < kernel.m_elementCount; ++e) {
        const CElement& element = kernel.m_elements[e];
        AppendInt(text, e);
        text += ' ';
        for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
            // The file keeps nine stress columns; the element holds six, the
            // others are always zero.
            for (int row = 0; row < kModelStateStressColumns; ++row) {
                AppendExp(text, row < kStressRows ? element.m_state->m_stress[row][g] : 0.0);
                text += ' ';
            }
            AppendExp(text, element.m_state->m_equivStrain[g]);
            text += ' ';
            AppendExp(text, element.m_state->m_effectiveStress[g]);
            text += ' ';
        }
        text += "\n";
        const auto& v = element.m_values;
        for (double value : {v[0], v[4], v[5], v[6], v[7], element.m_porePressure}) {
            AppendExp(text, value);
            text += ' ';
        }
        AppendExp(text, element.m_temperature);
        text += "\n";
    }
    for (int n = 0; n < kernel.m_nodeCount; ++n) {
        AppendInt(text, n);
        text += ' ';
        // Two numbers per node in a plane model, and unscaled, unlike the displacements in the
        // monitor row.
        for (int d = 0; d < kernel.m_dofPerNode; ++d) {
            AppendExp(text, kernel.m_nodes[n].m_displacement[d]);
            text += ' ';
        }
        text += "\n";
    }
    WriteResultFile(path, text);
}

AnalysisOutcome RunToughSteps(CCAKernal& kernel)
{
    kernel.m_sstFile.WriteAndPrint(
        plat::sys::Format("Beginning of the load steps, total load steps:: %f\n", kernel.m_totalSteps));
    WriteDispLoadHeader(kernel);
    // Taken once for the run, so every later CommitStepSoftening gets the values from before the
    // first step, not those from before its own step.
    InitialElementValues initial = TakeInitialElementValues(kernel);
    kernel.m_elementOutputValues.assign(kernel.m_elementCount, {});
    StepArrays arrays(kernel.m_nodeCount);
    for (Node& node : kernel.m_nodes) {
        node.m_loadIncrement = {};
        node.m_load = {};
    }
    for (CElement& element : kernel.m_elements) {
        element.m_porePressure = kPorePressure;
        element.m_temperature = kTemperature;
        element.m_referenceStrain = kernel.m_softeningStrain1;
    }
    ResetConvergenceState(kernel);
    const auto monitorFile = kernel.m_dataDir / "stepno.txt";
    // Starts the file empty, because the loop only appends to it, one row per step.
    WriteResultFile(monitorFile, "");

    AnalysisOutcome outcome = AnalysisOutcome::Finished;
    // Declared outside the step loop and not cleared there. If step 2 hits the limit, step 3
    // leaves after one pass with notConverged forced to 1, and so is logged as unconverged too.
    bool limitReached = false;
    // m_totalSteps is a floating-point number, as its %f above shows; a value of 2.5 would run the
    // steps 0, 1 and 2.
    for (int s = 0; s < kernel.m_totalSteps; ++s) {
        ReadBoundaryConditions(kernel, 0, 0.0);
        kernel.m_sstFile.Write(plat::sys::Format("\nINCREMENT NUMBER:    %d\n", s));
        PrintToConsole(plat::sys::Format("INCREMENT NUMBER:    %d\n", s));
        ResetConvergenceState(kernel);
        // The arrays outlive the step, so the displacement gathered in the step before has to be
        // cleared here.
        arrays.stepDisplacement.assign(kernel.m_nodeCount, DofVector{});
        for (Node& node : kernel.m_nodes)
            node.m_solution = node.m_prescribed;
        arrays.stiffness.Rebuild();

        int iterations = 0;
        int notConverged = 0;
        do {
            notConverged = RunMechanicalIteration(kernel, iterations, arrays);
            if (iterations == 0)
                notConverged = 1;  // every step iterates at least twice
            ++iterations;
            limitReached = limitReached || IterationLimitReached(iterations, kernel.m_maxIterations);
        } while (notConverged && !limitReached);

        WriteStepResults(kernel, kernel.m_dispOutputKind, kernel.m_fieldOutputKind, kernel.m_elementOutputKind,
                         kernel.m_outputInterval, s, iterations);
        if (kernel.m_postFailureModel != -1)
            CommitStepSoftening(kernel, initial);
        AppendDispLoad(kernel, s);
        // The same path in every step, so the file shows the state after the latest step, while
        // stepno.txt keeps a row for each.
        WriteModelState(kernel, kernel.m_dataDir / "modelsave.txt", 0);
        WriteResultFile(monitorFile, MonitorRow(kernel, s + 1), FileMode::Append);
        if (notConverged) {
            LogStepNotConverged(kernel, s, iterations);
            // Not set back by later steps: one unconverged step decides the outcome of the whole
            // run.
            outcome = AnalysisOutcome::NotConverged;
        }
    }
    kernel.m_sstFile.Close();
    return outcome;
}

}  // namespace tirn
