#pragma once
// The global equation system K u = f over the unknowns of all nodes, and its
// solution by conjugate gradients preconditioned with symmetric successive
// over-relaxation (Eisenstat form). Equation e = node * U + unknown.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/element.h"
#include "kernel/node.h"

namespace tirn {

class RunLog;

// The upper triangle (column >= row) by rows, 0-based. Every row starts with
// its diagonal; within a row the columns ascend.
struct UpperSparseMatrix {
    int m_order = 0;
    std::vector<std::int64_t> m_rowStart;  // m_order + 1 positions
    std::vector<std::int32_t> m_column;
    std::vector<double> m_value;
};

// The diagonal factor that imposes a prescribed unknown.
inline constexpr double kPrescribedPenalty = 1.0e30;

struct GlobalSystem {
    UpperSparseMatrix matrix;
    std::vector<double> rightHandSide;
    std::vector<unsigned char> prescribed;  // 1 where the row carries the penalty factor
};

// Sums the element matrices (every element, removed or not; the pattern
// depends on the connectivity only) and the nodes' m_load, then imposes the
// prescribed unknowns (m_fixed exactly 1) by a penalty of 1e30 on the diagonal,
// with the value 0 when `homogeneous` is nonzero, else m_prescribed. Each
// entry receives the element contributions in element order, element node
// pairs (i outer, j inner), row unknown outer, column unknown inner, so the
// sums are bit for bit those of an assembly through an ordered map.
GlobalSystem AssembleGlobalSystem(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                                  int nodesPerElement, int dofPerNode, int homogeneous);

// y = K x from the upper triangle.
void SymmetricMatVec(const UpperSparseMatrix& K, const double* x, double* y);
// Solves (D / omega + L) z = y, L the transpose of the stored strict upper
// triangle; `sums` is scratch of m_order doubles. z may be y.
void SsorForwardSweep(const UpperSparseMatrix& K, const double* y, double* z, double omega, double* sums);
// Solves (D / omega + U) z = y, U the stored strict upper triangle. z may be y.
void SsorBackwardSweep(const UpperSparseMatrix& K, const double* y, double* z, double omega);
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
PcgOutcome PcgSolve(const UpperSparseMatrix& K, const std::vector<double>& b, std::vector<double>& x,
                    double tolerance, double omega, const std::vector<unsigned char>& prescribed = {});

// Assembles and solves the global system and writes the solution into every
// node's m_solution (U zeros at nodes all of whose elements are removed).
// Each solve logs its iteration count and residual measure on `log` (SSt.txt);
// a solve that does not converge is also reported on the console; a
// zero diagonal or a solve that meets a value that is not a number ends the run.
void AssembleAndSolve(std::vector<Node>& nodes, const std::vector<CElement>& elements, int nodesPerElement,
                      int dofPerNode, int homogeneous, RunLog& log);

}  // namespace tirn
