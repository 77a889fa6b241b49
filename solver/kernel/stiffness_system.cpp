/*
 * Decides which stiffness system a solve gets: one made by the installed factory, else a serial
 * one that keeps its assembled block matrix between calls.
 */
#include "kernel/stiffness_system.h"

#include <optional>
#include <utility>

namespace tirn {

namespace {

class SerialStiffnessSystem final : public StiffnessSystem {
public:
    void Assemble(const std::vector<CElement>& elements, int nodeCount, int nodesPerElement, int dofPerNode,
                  const ElementMatrixSource& source) override
    {
        m_matrix = AssembleStiffness(elements, nodeCount, nodesPerElement, dofPerNode, source);
    }

    void Solve(std::vector<Node>& nodes, const std::vector<CElement>& elements, int homogeneous, RunLog& log,
               StepLoadMeasure* step) override
    {
        // Assemble must have run first, because an empty optional must not be dereferenced.
        // Several solves may follow one assembly.
        SolveAssembled(nodes, elements, *m_matrix, homogeneous, log, step);
    }

private:
    std::optional<BlockSparseMatrix> m_matrix;
};

StiffnessSystemFactory& InstalledFactory()
{
    // A function-local static is built on first use, so a factory can be installed even during
    // static initialisation.
    static StiffnessSystemFactory factory;
    return factory;
}

}  // namespace

void UseStiffnessSystems(StiffnessSystemFactory factory)
{
    InstalledFactory() = std::move(factory);
}

std::unique_ptr<StiffnessSystem> NewStiffnessSystem()
{
    if (const StiffnessSystemFactory& factory = InstalledFactory())
        return factory();
    return std::make_unique<SerialStiffnessSystem>();
}

}  // namespace tirn
