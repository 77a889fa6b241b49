#pragma once
// Who forms and solves the global system of a solve. The serial program
// assembles every element into one block matrix and runs its own PCG; the MPI
// program installs a system that assembles only the elements of its rank into
// a distributed matrix. Every procedure solves through NewStiffnessSystem, so
// the loops are the same in both programs.
#include <functional>
#include <memory>
#include <vector>

#include "kernel/sparse_system.h"

namespace tirn {

class StiffnessSystem {
public:
    virtual ~StiffnessSystem() = default;

    // The stiffness of `elements` from `source` (their stored m_stiffness
    // when it has no build).
    virtual void Assemble(const std::vector<CElement>& elements, int nodeCount, int nodesPerElement, int dofPerNode,
                          const ElementMatrixSource& source) = 0;

    // As SolveAssembled: the nodes' loads and prescribed values, the solution
    // in every node's m_solution; the assembled stiffness serves the next solve.
    virtual void Solve(std::vector<Node>& nodes, const std::vector<CElement>& elements, int homogeneous,
                       RunLog& log, StepLoadMeasure* step) = 0;
};

using StiffnessSystemFactory = std::function<std::unique_ptr<StiffnessSystem>()>;

// The systems of this process from now on; an empty factory restores the serial one.
void UseStiffnessSystems(StiffnessSystemFactory factory);
std::unique_ptr<StiffnessSystem> NewStiffnessSystem();

}  // namespace tirn
