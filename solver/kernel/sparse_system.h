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

inline constexpr int kPcgIterationLimit = 1000;
// Relative to the residual measure of the start vector.
inline constexpr double kPcgTolerance = 1e-20;

struct PcgOutcome {
    int iterations = 0;
    bool converged = false;
    double initialResidual = 0.0;  // the reference the tolerance is relative to
    double residual = 0.0;         // the preconditioned squared residual the tolerance is applied to
};

// Solves K x = b in place (x enters as the start vector). Stops when the
// residual measure has fallen to `tolerance` times its value at the start
// vector, so the stopping point does not depend on the units of the loads;
// or after kPcgIterationLimit iterations with the last iterate; or at once
// when the residual measure is not a finite number. The start value weighs
// the rows marked in `prescribed` (if given) by their diagonal without the
// penalty factor, so a prescribed value counts at the scale of the model.
//
// On one worker thread the sweeps run in equation order. On more, the nodes
// are coloured so that no two nodes of a colour share an element and swept
// colour by colour, the nodes of a colour at once: the same method in
// another order, whose answer agrees with one thread's within the tolerance
// (systems too small for the threads to pay are solved on one thread).
PcgOutcome PcgSolve(const BlockSparseMatrix& K, const std::vector<double>& b, std::vector<double>& x,
                    double tolerance, double omega, const std::vector<unsigned char>& prescribed = {});

// Solves the assembled stiffness K with the nodes' loads and prescribed
// values and writes the solution into every node's m_solution (U zeros at
// nodes all of whose elements are removed). The penalty of the prescribed
// unknowns is put on K's diagonal for the solve and taken off after it, so K
// serves the next solve unchanged. Each solve logs its iteration count and
// residual measure on `log` (SSt.txt); a solve that does not converge is also
// reported on the console; a zero diagonal or a solve that meets a value that
// is not a number ends the run.
void SolveAssembled(std::vector<Node>& nodes, const std::vector<CElement>& elements, BlockSparseMatrix& K,
                    int homogeneous, RunLog& log);

// AssembleStiffness from the stored element matrices, then SolveAssembled.
void AssembleAndSolve(std::vector<Node>& nodes, const std::vector<CElement>& elements, int nodesPerElement,
                      int dofPerNode, int homogeneous, RunLog& log);

}  // namespace tirn
