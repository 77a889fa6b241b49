#pragma once
// The global equation system K u = f over the unknowns of all nodes, and its
// solution by conjugate gradients preconditioned with symmetric successive
// over-relaxation (Eisenstat form). Equation e = node * U + unknown.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "kernel/dense_matrix.h"
#include "kernel/element.h"
#include "kernel/node.h"

namespace tirn {

class RunLog;

// K by node blocks of U x U entries: block (p, q) holds rows p * U + a and
// columns q * U + c, row by row. Node row p holds a block for every node that
// shares an element with p, its own among them, in ascending node order; a
// block below the diagonal is the transpose of its mirror above it, so each
// sweep of the solver reads the half it needs row by row. One column index
// serves U * U entries.
struct BlockSparseMatrix {
    int m_order = 0;  // equations: node count * U
    int m_nodeCount = 0;
    int m_blockSize = 0;                    // U
    std::vector<std::int64_t> m_rowStart;   // node count + 1, in blocks
    std::vector<std::int64_t> m_diagonal;   // per node, its own block
    std::vector<std::int32_t> m_blockNode;  // per block, its column node
    std::vector<double> m_value;            // U * U per block

    double* Block(std::int64_t k) { return m_value.data() + k * m_blockSize * m_blockSize; }
    const double* Block(std::int64_t k) const { return m_value.data() + k * m_blockSize * m_blockSize; }
    double& Diagonal(int equation)
    {
        const int U = m_blockSize;
        return Block(m_diagonal[equation / U])[(equation % U) * (U + 1)];
    }
    double Diagonal(int equation) const
    {
        const int U = m_blockSize;
        return Block(m_diagonal[equation / U])[(equation % U) * (U + 1)];
    }
};

// Where the assembly takes the element matrices from: the elements' stored
// m_stiffness, or `build`, which computes element e's matrix into the given
// matrix as the assembly reaches it (the matrices are then never all held).
struct ElementMatrixSource {
    std::function<void(int element, SquareMatrix& matrix)> build;
};

// Sums the element matrices of every element (removed or not; the pattern
// depends on the connectivity only). Each entry receives the element
// contributions in element order, element node pairs (i outer, j inner), row
// unknown outer, column unknown inner, so the sums are bit for bit those of
// an assembly through an ordered map, for any thread count.
BlockSparseMatrix AssembleStiffness(const std::vector<CElement>& elements, int nodeCount, int nodesPerElement,
                                    int dofPerNode, const ElementMatrixSource& source = {});

// The diagonal factor that imposes a prescribed unknown.
inline constexpr double kPrescribedPenalty = 1.0e30;

struct GlobalSystem {
    BlockSparseMatrix matrix;
    std::vector<double> rightHandSide;
    std::vector<unsigned char> prescribed;  // 1 where the row carries the penalty factor
};

// The stored element matrices and the nodes' m_load, with the prescribed
// unknowns (m_fixed exactly 1) imposed by a penalty of 1e30 on the diagonal,
// with the value 0 when `homogeneous` is nonzero, else m_prescribed.
GlobalSystem AssembleGlobalSystem(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                                  int nodesPerElement, int dofPerNode, int homogeneous);

// y = K x.
void SymmetricMatVec(const BlockSparseMatrix& K, const double* x, double* y);
// Solves (D / omega + L) z = y, L the strict lower triangle. z may be y.
void SsorForwardSweep(const BlockSparseMatrix& K, const double* y, double* z, double omega);
// Solves (D / omega + U) z = y, U the strict upper triangle. z may be y.
void SsorBackwardSweep(const BlockSparseMatrix& K, const double* y, double* z, double omega);
double DotProduct(const double* a, const double* b, std::size_t n);

// Relative to the load of the step, see PcgSolve.
inline constexpr double kPcgTolerance = 1e-20;
// The iteration limit: kPcgIterationsPerSide times the nodes along a side of
// the model (the square root of the unknowns in the plane, their cube root in
// space), at least kPcgLeastIterationLimit. A cube of bricks took about 3.3
// iterations per cube root of its unknowns on one thread (193 on 40^3 bricks,
// 284 on 60^3) and 3.5 on several, a square of 200^2 quadrilaterals 2.2 per
// square root (631), so the limit leaves a factor of 9 or more for models
// that converge more slowly (softer zones, thin elements).
inline constexpr int kPcgLeastIterationLimit = 1000;
inline constexpr double kPcgIterationsPerSide = 30.0;
int PcgIterationLimit(const BlockSparseMatrix& K);

struct PcgOutcome {
    int iterations = 0;
    int iterationLimit = 0;
    bool converged = false;
    double initialResidual = 0.0;  // the residual measure at the start vector
    double residual = 0.0;         // the preconditioned squared residual the tolerance is applied to
};

// Solves K x = b in place (x enters as the start vector). Stops when the
// residual measure has fallen to `tolerance` times the larger of its value at
// the start vector and `stepReference`, so the stopping point does not depend
// on the units of the loads, and a solve of a small out-of-balance load of a
// step (stepReference: the start measure of the step's first solve) stops
// where the step's first solve would have; or after PcgIterationLimit(K)
// iterations with the last iterate; or at once when the residual measure is
// not a finite number. The start value weighs the rows marked in
// `prescribed` (if given) by their diagonal without the penalty factor, so a
// prescribed value counts at the scale of the model.
//
// Small systems, and every system on one worker thread, are swept in
// equation order. Larger ones on several threads are swept by blocks of
// consecutive nodes, coloured so that no two blocks of a colour share an
// element, colour by colour, the nodes of a block in their order: the same
// method in another order, whose answer agrees with one thread's within the
// tolerance and is the same, bit for bit, on any number of threads.
PcgOutcome PcgSolve(const BlockSparseMatrix& K, const std::vector<double>& b, std::vector<double>& x,
                    double tolerance, double omega, const std::vector<unsigned char>& prescribed = {},
                    double stepReference = 0.0);

// The load of a step as the equation solver measures it: the start residual
// measure of the step's first solve (the one that imposes the prescribed
// values). The later solves of the step, of the out-of-balance loads, stop
// against it.
struct StepLoadMeasure {
    double reference = 0.0;
};

// Solves the assembled stiffness K with the nodes' loads and prescribed
// values and writes the solution into every node's m_solution (U zeros at
// nodes all of whose elements are removed). The penalty of the prescribed
// unknowns is put on K's diagonal for the solve and taken off after it, so K
// serves the next solve unchanged. With `step`, a solve with `homogeneous` 0
// records the step's load measure there and the others stop against it;
// without, each solve stops against its own start. Each solve logs its
// iteration count and residual measure on `log` (SSt.txt). A zero diagonal, a
// solve that meets a value that is not a number, and a solve that does not
// converge within the iteration limit end the run.
void SolveAssembled(std::vector<Node>& nodes, const std::vector<CElement>& elements, BlockSparseMatrix& K,
                    int homogeneous, RunLog& log, StepLoadMeasure* step = nullptr);

// The stored element matrices assembled and solved by a NewStiffnessSystem
// (AssembleStiffness, then SolveAssembled, in the serial program).
void AssembleAndSolve(std::vector<Node>& nodes, const std::vector<CElement>& elements, int nodesPerElement,
                      int dofPerNode, int homogeneous, RunLog& log, StepLoadMeasure* step = nullptr);

}  // namespace tirn
