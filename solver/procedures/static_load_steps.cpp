#include "procedures/static_load_steps.h"

#include <array>
#include <cmath>

#include "kernel/boundary_conditions.h"
#include "kernel/kernel.h"
#include "kernel/surface_loads.h"
#include "platform/system/numbers.h"
#include "procedures/load_displacement_record.h"
#include "procedures/mechanical_step.h"
#include "procedures/step_commit.h"
#include "procedures/step_results.h"

namespace tirn {

namespace {

constexpr int kRampChannels = 4;

// Three surface-load channels (the fourth is always inactive) that grow by
// their increment per step until they reach their target.
class LoadRamp {
public:
    explicit LoadRamp(const CCAKernal& kernel)
    {
        for (int k = 0; k < kRampChannels; ++k) {
            m_target[k] = -kernel.m_rampTargets[k];
            m_increment[k] = -kernel.m_rampIncrements[k];
        }
    }

    bool Finished() const { return m_finished; }

    // Advances every channel by one step: a channel that has reached its
    // target adds nothing from now on (the step that finds it reached applies
    // no increment of it). The ramp finishes when every channel is reached.
    void Advance()
    {
        bool all = true;
        for (int k = 0; k < kRampChannels; ++k) {
            if (m_reached[k] || std::fabs(m_target[k]) <= std::fabs(m_accumulated[k])) {
                m_reached[k] = true;
                m_increment[k] = 0.0;
            } else {
                m_accumulated[k] += m_increment[k];
            }
            all = all && m_reached[k];
        }
        m_finished = all;
    }

    // The pressures that replace the patterns 111, 222, 333 (and 444 in three
    // dimensions): the current increments of channels 0, 1, 2 and 2.
    std::array<double, 4> PatternValues() const
    {
        return {m_increment[0], m_increment[1], m_increment[2], m_increment[2]};
    }

private:
    std::array<double, kRampChannels> m_target{};
    std::array<double, kRampChannels> m_increment{};
    std::array<double, kRampChannels> m_accumulated{};
    std::array<bool, kRampChannels> m_reached{};
    bool m_finished = false;
};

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
    StepArrays arrays(kernel.m_nodeCount);
    kernel.m_sstFile.WriteAndPrint(
        plat::sys::Format("Beginning of the load steps, total load steps:: %f\n", kernel.m_totalSteps));
    WriteDispLoadHeader(kernel, DispLoadColumns::WithDrivenNodes);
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
            ReadSurfaceLoads(kernel, surfaceLoads, ramp.PatternValues(), true);
            AddToLoad(kernel, arrays, &Node::m_loadIncrement);
        }
        kernel.m_currentDispIncrement =
            s > kernel.m_secondFactorStep ? kernel.m_dispIncrementLate : kernel.m_dispIncrementEarly;
        if (ramp.Finished())
            ReadBoundaryConditions(kernel, 1, kernel.m_currentDispIncrement);
        else
            ReadBoundaryConditions(kernel, 0, 0.0);
        AddToLoad(kernel, arrays, &Node::m_nodalForce);
        kernel.m_sstFile.WriteAndPrint(plat::sys::Format("INCREMENT NUMBER:    %d\n", s));
        arrays.stepDisplacement.assign(kernel.m_nodeCount, DofVector{});
        RebuildElementStiffness(kernel);

        int iterations = 0;
        int notConverged = 0;
        bool limitReached = false;
        do {
            notConverged = RunMechanicalIteration(kernel, iterations, arrays);
            WriteStepResults(kernel, kernel.m_dispOutputKind, kernel.m_fieldOutputKind, kernel.m_elementOutputKind,
                             kernel.m_outputInterval, s, iterations);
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
