#pragma once
// The global stiffness of one load step. The element values change only
// between steps, so the first solve of a step assembles the stiffness and the
// later solves of the step reuse it (and, in the MPI program, its multigrid).
// The static loops compute each element's matrix as the assembly reaches it
// (no element keeps its matrix); the excavation loop assembles the matrices
// its elements keep, bolts added.
#include <memory>

#include "kernel/stiffness_system.h"

namespace tirn {

class CCAKernal;

enum class ElementMatrices { Computed, Stored };

class StepStiffness {
public:
    explicit StepStiffness(ElementMatrices matrices = ElementMatrices::Computed) : m_matrices(matrices) {}

    // A new step: the next solve assembles the stiffness from the current element values.
    void Rebuild() { m_system.reset(); }

    // Solves with the step's stiffness (assembled when due), prescribed values
    // imposed when `homogeneous` is 0 and held at a zero increment otherwise;
    // the solution lands in every node's m_solution.
    void Solve(CCAKernal& kernel, int homogeneous);

private:
    ElementMatrices m_matrices;
    std::unique_ptr<StiffnessSystem> m_system;
};

}  // namespace tirn
