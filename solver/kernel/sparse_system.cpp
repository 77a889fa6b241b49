/*
 * Turns the assembled node-block stiffness into nodal solutions. Prescribed unknowns are imposed
 * by a penalty on their diagonal, an iterative solver finds the unknowns, and the matrix goes back
 * to the caller with its own diagonal, ready for another solve. The solve with homogeneous == 0
 * records a load measure for the step, which later homogeneous solves pass to the solver. A solve
 * that fails these checks ends the run before a node's solution is changed.
 */
#include "kernel/sparse_system.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "kernel/fatal_error.h"
#include "kernel/run_log.h"
#include "kernel/stiffness_system.h"
#include "platform/system/numbers.h"

namespace tirn {

namespace {

// The nodes' loads, replaced by the penalty term at prescribed unknowns,
// whose diagonal takes the penalty factor.
void ImposeLoadsAndPrescribedValues(GlobalSystem& system, const std::vector<Node>& nodes, int homogeneous)
{
    BlockSparseMatrix& K = system.matrix;
    const int U = K.m_blockSize;
    system.rightHandSide.resize(K.m_order);
    system.prescribed.assign(K.m_order, 0);
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const Node& node = nodes[n];
        for (int c = 0; c < U; ++c) {
            const std::size_t r = n * U + c;
            system.rightHandSide[r] = node.m_load[c];
            if (node.m_fixed[c] != 1)
                continue;
            system.prescribed[r] = 1;
            double& diagonal = K.Diagonal(static_cast<int>(r));
            const double value = homogeneous != 0 ? 0.0 : node.m_prescribed[c];
            // The right-hand side needs the diagonal before it is scaled. With P the penalty,
            // diagonal 200 and value 0.01, the row reads 200 P x + ... = 2 P, so x comes out near
            // 0.01 when P dwarfs the other terms.
            system.rightHandSide[r] = diagonal * kPrescribedPenalty * value;
            diagonal *= kPrescribedPenalty;
        }
    }
}

void CheckDiagonal(const BlockSparseMatrix& K)
{
    const int U = K.m_blockSize;
    for (int r = 0; r < K.m_order; ++r) {
        if (K.Diagonal(r) == 0.0) {
            // Unknowns count from 0 but are reported from 1: with U = 3, r = 7 is node 3, unknown
            // 2.
            throw FatalError(plat::sys::Format("The global system has a zero diagonal at node %d, unknown %d: "
                                               "no element gives that node stiffness\n",
                                               r / U + 1, r % U + 1));
        }
    }
}

}  // namespace

// The penalty stays in the diagonal of the returned matrix, whereas SolveAssembled takes it out
// again.
GlobalSystem AssembleGlobalSystem(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                                  int nodesPerElement, int U, int homogeneous)
{
    GlobalSystem system;
    system.matrix = AssembleStiffness(elements, static_cast<int>(nodes.size()), nodesPerElement, U);
    ImposeLoadsAndPrescribedValues(system, nodes, homogeneous);
    return system;
}

void SolveAssembled(std::vector<Node>& nodes, const std::vector<CElement>& elements, BlockSparseMatrix& K,
                    int homogeneous, RunLog& log, StepLoadMeasure* step)
{
    const int U = K.m_blockSize;
    // Checked before the penalty, which would leave a zero diagonal zero, and before K is moved
    // from.
    CheckDiagonal(K);
    // Only the diagonal of a prescribed unknown takes the penalty factor; it
    // is kept here and put back after the solve.
    std::vector<std::pair<int, double>> penalised;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        for (int c = 0; c < U; ++c)
            if (nodes[n].m_fixed[c] == 1) {
                const int r = static_cast<int>(n) * U + c;
                penalised.emplace_back(r, K.Diagonal(r));
            }
    GlobalSystem system{std::move(K), {}, {}};
    ImposeLoadsAndPrescribedValues(system, nodes, homogeneous);
    std::vector<double> x(system.matrix.m_order, 0.0);
    const bool firstOfStep = homogeneous == 0;
    // Only a homogeneous solve with a step gets the reference, so the solve with homogeneous == 0
    // has to come first in the step to set it.
    const double stepReference = step && !firstOfStep ? step->reference : 0.0;
    const PcgOutcome outcome =
        PcgSolve(system.matrix, system.rightHandSide, x, kPcgTolerance, 1.0, system.prescribed, stepReference);
    if (step && firstOfStep)
        step->reference = std::fabs(outcome.initialResidual);
    // K is handed back and its saved diagonals restored before the checks below can throw, so a
    // failed check still leaves K as it came.
    K = std::move(system.matrix);
    for (const auto& [r, diagonal] : penalised)
        K.Diagonal(r) = diagonal;

    // Tested before convergence, so that a NaN or infinity is reported as such and not as too few
    // iterations.
    if (!std::isfinite(outcome.residual)) {
        throw FatalError("The equation solver met a value that is not a number: the model is singular "
                         "or holds values out of range\n");
    }
    log.Write(plat::sys::Format("EQUATION SOLVER: %d iterations, residual %e (start %e)\n", outcome.iterations,
                                outcome.residual, outcome.initialResidual));
    if (!outcome.converged) {
        const std::string message = plat::sys::Format(
            "The equation solver did not converge in %d iterations (start %e, residual %e): "
            "its answer would be wrong, so the run ends\n",
            outcome.iterationLimit, std::max(outcome.initialResidual, stepReference), outcome.residual);
        log.Write(message);
        throw FatalError(message);
    }

    std::vector<unsigned char> removed(elements.size());
    for (std::size_t e = 0; e < elements.size(); ++e)
        removed[e] = elements[e].m_removed == 1;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        Node& node = nodes[n];
        // A node whose elements are all removed gets zeros instead of the solver's values; all_of
        // also holds for an empty element list, so a node without elements is treated alike.
        const bool allRemoved = std::all_of(node.m_elementIds.begin(), node.m_elementIds.end(),
                                            [&removed](int e) { return removed[e] != 0; });
        for (int c = 0; c < U; ++c)
            node.m_solution[c] = allRemoved ? 0.0 : x[n * U + c];
    }
}

void AssembleAndSolve(std::vector<Node>& nodes, const std::vector<CElement>& elements, int nodesPerElement,
                      int U, int homogeneous, RunLog& log, StepLoadMeasure* step)
{
    const std::unique_ptr<StiffnessSystem> system = NewStiffnessSystem();
    system->Assemble(elements, static_cast<int>(nodes.size()), nodesPerElement, U, {});
    system->Solve(nodes, elements, homogeneous, log, step);
}

}  // namespace tirn
