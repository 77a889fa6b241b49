#pragma once
// The pieces every mechanical load-step loop shares: the element stiffness
// rebuilt once per step, the iteration (solve, stress update, convergence
// measure), the iteration limit and stepno.txt.
#include <vector>

#include "kernel/node.h"
#include "procedures/step_stiffness.h"

namespace tirn {

class CCAKernal;

// Every updated element's m_stiffness (element_share.h) from its current values, for the loops that
// keep the element matrices (the excavation, creep and dynamic loops).
void RebuildElementStiffness(CCAKernal& kernel);

// The loop's per-node arrays: the displacement of the current step (the
// reference of the convergence ratio) and the total external load (the
// reference of the out-of-balance forces); and the global stiffness of the
// step, which the loop rebuilds once per step.
struct StepArrays {
    explicit StepArrays(int nodeCount) : stepDisplacement(nodeCount), appliedLoad(nodeCount) {}
    std::vector<DofVector> stepDisplacement;
    std::vector<DofVector> appliedLoad;
    StepStiffness stiffness;
};

// One iteration: solve with the step's stiffness (prescribed values imposed
// when `iteration` is 0, held at a zero increment afterwards), add the solution to the step and total
// displacements, update the element stresses (with failure checking unless
// `checkFailure` is false: elastic), measure convergence and log
// "UNBALANCE RATIO". Returns notConverged (0 or 1).
int RunMechanicalIteration(CCAKernal& kernel, int iteration, StepArrays& arrays, bool checkFailure = true);

// True once `iterationsDone` reaches the limit; a limit that is not a
// positive whole number is reached after its next whole count (at least one
// iteration), so no limit makes a step iterate forever.
bool IterationLimitReached(int iterationsDone, double limit);

// Logs that load step `step` ended at its iteration limit without converging.
void LogStepNotConverged(CCAKernal& kernel, int step, int iterations);

// stepno.txt: the number of completed steps, "%d" without a line end.
void WriteCompletedSteps(CCAKernal& kernel, int completedSteps);

}  // namespace tirn
