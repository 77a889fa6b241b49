#pragma once
// Small dense linear algebra on doubles: inversion, products, transposes and
// the Jacobi eigen-decomposition of symmetric 2 x 2 and 3 x 3 matrices.
// Flat matrices are row-major: entry (i, j) of a k-column matrix at i * k + j.
#include "kernel/dense_matrix.h"

namespace tirn {

// Replaces A by its inverse (Gauss-Jordan with full pivoting). A pivot that is
// negligible against 1.0 ends the run ("Exit at DinV").
void DinV(SquareMatrix& A);
// B = A, then A = inverse of A.
void InvertMatrix(SquareMatrix& A, SquareMatrix& B);

// C (m x k) = A (m x n) * B (nB x k). When n != nB prints "A_col!=B_row!" and
// leaves C zero.
void MatrixMultiply(double* C, const double* A, const double* B, int m, int n, int nB, int k);
// c (m) = row sums of A (m x n) * B (nB x k); with k = 1 the product with a vector.
void MatrixTimesVector(double* c, const double* A, const double* B, int m, int n, int nB, int k);

void Transpose3(double* destination, const double* source);
void Transpose2(double* destination, const double* source);
void CopyVector3(double* destination, const double* source);

// Eigenvalues of the symmetric matrix a (ascending) and eigenvectors in the
// columns of v, each column with a non-negative component sum. a is destroyed.
// Stops when the largest off-diagonal magnitude is below `tolerance` or after
// rotationLimit + 1 rotations.
void JacobiEigen3(double* a, double* v, double* values, double tolerance, int rotationLimit);
void JacobiEigen2(double* a, double* v, double* values, double tolerance, int rotationLimit);

}  // namespace tirn
