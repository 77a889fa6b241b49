/*
 * Inverts, multiplies and transposes small matrices and finds the eigenvalues of symmetric ones.
 * The inversion works in place on a SquareMatrix, while the other routines take flat arrays whose
 * sizes the caller vouches for. Products and transposes write their destination while still
 * reading the sources, so the two must not overlap. Both eigenvalue entry points share one
 * template that rotates the matrix towards diagonal form and then sorts and orients the vectors.
 */
#include "kernel/dense_algebra.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

#include "kernel/fatal_error.h"

namespace tirn {

namespace {

void SwapRows(SquareMatrix& a, int r1, int r2)
{
    for (int j = 0; j < a.Order(); ++j)
        std::swap(a[r1][j], a[r2][j]);
}

void SwapColumns(SquareMatrix& a, int c1, int c2)
{
    for (int i = 0; i < a.Order(); ++i)
        std::swap(a[i][c1], a[i][c2]);
}

bool SizesAgree(int n, int nB)
{
    if (n == nB)
        return true;
    // Only reports the mismatch; the callers have already cleared their result by then and return
    // it as zeros.
    std::fputs("A_col!=B_row!", stdout);
    return false;
}

// The classical Jacobi method on an N x N symmetric matrix.
template <int N>
void JacobiEigen(double* a, double* v, double* values, double tolerance, int rotationLimit)
{
    auto A = [a](int i, int j) -> double& { return a[i * N + j]; };
    auto V = [v](int i, int j) -> double& { return v[i * N + j]; };
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            V(i, j) = i == j ? 1.0 : 0.0;

    for (int rotations = 0;;) {
        int p = 0;
        int q = 1;
        double largest = std::fabs(A(0, 1));
        for (int i = 0; i < N; ++i) {
            for (int j = 0; j < N; ++j) {
                // The strict comparison keeps the first of two equal entries, so a symmetric
                // matrix yields a pair with p < q.
                if (i != j && std::fabs(A(i, j)) > largest) {
                    largest = std::fabs(A(i, j));
                    p = i;
                    q = j;
                }
            }
        }
        // The tolerance test is strict too: with a tolerance of 0 the loop always runs to the
        // rotation limit.
        if (largest < tolerance || rotations > rotationLimit)
            break;
        ++rotations;

        // This angle makes the new A(p, q) vanish. For diagonal entries 2 and 2 with 1 beside them
        // it is -45 degrees, and the diagonal becomes 1 and 3. atan2 copes with equal diagonal
        // entries, where a plain quotient would divide by zero.
        const double theta = 0.5 * std::atan2(-2.0 * A(p, q), A(q, q) - A(p, p));
        const double s = std::sin(theta);
        const double c = std::cos(theta);
        // The old values are kept because each of the three formulas below needs them after A(p,
        // p) has been overwritten.
        const double app = A(p, p);
        const double aqq = A(q, q);
        const double apq = A(p, q);
        A(p, p) = s * s * aqq + c * c * app + 2.0 * s * c * apq;
        A(q, q) = c * c * aqq + s * s * app - 2.0 * s * c * apq;
        A(p, q) = std::sin(2.0 * theta) * (aqq - app) / 2.0 + std::cos(2.0 * theta) * apq;
        A(q, p) = A(p, q);
        for (int k = 0; k < N; ++k) {
            if (k == p || k == q)
                continue;
            const double akp = A(k, p);
            const double akq = A(k, q);
            A(k, p) = c * akp + s * akq;
            A(k, q) = c * akq - s * akp;
        }
        for (int k = 0; k < N; ++k) {
            if (k == p || k == q)
                continue;
            const double apk = A(p, k);
            const double aqk = A(q, k);
            A(p, k) = c * apk + s * aqk;
            A(q, k) = c * aqk - s * apk;
        }
        // Applies the same rotation to the columns of V, over all rows, so that column i stays
        // paired with diagonal entry i.
        for (int k = 0; k < N; ++k) {
            const double vkp = V(k, p);
            const double vkq = V(k, q);
            V(k, p) = c * vkp + s * vkq;
            V(k, q) = c * vkq - s * vkp;
        }
    }

    for (int i = 0; i < N; ++i)
        values[i] = A(i, i);
    // Sorts indices rather than values, so the vectors can follow their eigenvalues; equal
    // eigenvalues keep their order.
    int order[N];
    std::iota(order, order + N, 0);
    std::stable_sort(order, order + N, [values](int x, int y) { return values[x] < values[y]; });

    double sorted[N];
    double vectors[N * N];
    for (int col = 0; col < N; ++col) {
        sorted[col] = values[order[col]];
        double sum = 0.0;
        for (int row = 0; row < N; ++row)
            sum += V(row, order[col]);
        // An eigenvector's sign is arbitrary, so a negative component sum flips it: (-0.6, -0.8)
        // becomes (0.6, 0.8). A sum of exactly zero leaves the vector as it is.
        const double sign = sum < 0.0 ? -1.0 : 1.0;
        for (int row = 0; row < N; ++row)
            vectors[row * N + col] = sign * V(row, order[col]);
    }
    std::copy(sorted, sorted + N, values);
    std::copy(vectors, vectors + N * N, v);
}

}  // namespace

void DinV(SquareMatrix& a)
{
    const int n = a.Order();
    std::vector<int> pivotRow(n);
    std::vector<int> pivotColumn(n);
    for (int k = 0; k < n; ++k) {
        double largest = 0.0;
        for (int i = k; i < n; ++i) {
            for (int j = k; j < n; ++j) {
                if (std::fabs(a[i][j]) > largest) {
                    largest = std::fabs(a[i][j]);
                    pivotRow[k] = i;
                    pivotColumn[k] = j;
                }
            }
        }
        // The test is absolute, not relative to the matrix: a largest remaining entry of 1e-17
        // vanishes when added to 1.0 and ends the inversion.
        if (largest + 1.0 == 1.0)
            throw FatalError("Exit at DinV\n");
        if (pivotRow[k] != k)
            SwapRows(a, k, pivotRow[k]);
        if (pivotColumn[k] != k)
            SwapColumns(a, k, pivotColumn[k]);
        a[k][k] = 1.0 / a[k][k];
        for (int j = 0; j < n; ++j)
            if (j != k)
                a[k][j] *= a[k][k];
        // Column k must keep its old entries until this elimination has read them, which is why it
        // is rewritten last. For rows (2, 1) and (1, 1), step 0 leaves (0.5, 0.5) and (-0.5, 0.5),
        // and step 1 gives the inverse (1, -1) and (-1, 2).
        for (int i = 0; i < n; ++i)
            if (i != k)
                for (int j = 0; j < n; ++j)
                    if (j != k)
                        a[i][j] -= a[i][k] * a[k][j];
        for (int i = 0; i < n; ++i)
            if (i != k)
                a[i][k] = -a[i][k] * a[k][k];
    }
    // Undoes the exchanges in reverse order with the roles swapped: a column exchange of the
    // matrix is a row exchange of its inverse, and the other way round.
    for (int k = n - 1; k >= 0; --k) {
        if (pivotColumn[k] != k)
            SwapRows(a, k, pivotColumn[k]);
        if (pivotRow[k] != k)
            SwapColumns(a, k, pivotRow[k]);
    }
}

void InvertMatrix(SquareMatrix& A, SquareMatrix& B)
{
    // The copy has to come first, since DinV overwrites A. If DinV throws, B still holds the
    // original while A is partly reduced.
    B = A;
    DinV(A);
}

void MatrixMultiply(double* C, const double* A, const double* B, int m, int n, int nB, int k)
{
    if (m * k > 0)
        std::fill(C, C + m * k, 0.0);
    if (!SizesAgree(n, nB))
        return;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < k; ++j)
            for (int l = 0; l < n; ++l)
                C[i * k + j] += A[i * n + l] * B[l * k + j];
}

void MatrixTimesVector(double* c, const double* A, const double* B, int m, int n, int nB, int k)
{
    // Clears m * k entries although the sums reach only the first m, so `c` needs room for all of
    // them.
    if (m * k > 0)
        std::fill(c, c + m * k, 0.0);
    if (!SizesAgree(n, nB))
        return;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < k; ++j)
            for (int l = 0; l < n; ++l)
                c[i] += A[i * n + l] * B[l * k + j];
}

void Transpose3(double* destination, const double* source)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            destination[i * 3 + j] = source[j * 3 + i];
}

void Transpose2(double* destination, const double* source)
{
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            destination[i * 2 + j] = source[j * 2 + i];
}

void CopyVector3(double* destination, const double* source)
{
    std::copy(source, source + 3, destination);
}

void JacobiEigen3(double* a, double* v, double* values, double tolerance, int rotationLimit)
{
    JacobiEigen<3>(a, v, values, tolerance, rotationLimit);
}

void JacobiEigen2(double* a, double* v, double* values, double tolerance, int rotationLimit)
{
    JacobiEigen<2>(a, v, values, tolerance, rotationLimit);
}

}  // namespace tirn
