#pragma once
// The global stiffness of one load step of the static loops. The element
// values change only between steps, so the first solve of a step assembles
// the stiffness, computing each element's matrix as the assembly reaches it
// (no element keeps its matrix), and the later solves of the step reuse it.
#include <memory>

#include "kernel/stiffness_system.h"

namespace tirn {

class CCAKernal;

class StepStiffness {
public:
    // A new step: the next solve assembles the stiffness from the current element values.
    void Rebuild() { m_system.reset(); }

    // Solves with the step's stiffness (assembled when due), prescribed values
    // imposed when `homogeneous` is 0 and held at a zero increment otherwise;
    // the solution lands in every node's m_solution.
    void Solve(CCAKernal& kernel, int homogeneous);

private:
    std::unique_ptr<StiffnessSystem> m_system;
};

}  // namespace tirn
