/*
 * Checks the dense matrix routines: inversion in place, products with a test of the sizes, and the
 * eigenvalues of symmetric matrices of order 2 and 3. Small cases with exact answers are compared
 * exactly. The others are multiplied back against the original matrix, which is kept apart from
 * the array handed to the routine. Failures are covered too: a singular matrix throws, while a
 * size mismatch prints a message and gives zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel/dense_algebra.h"
#include "kernel/fatal_error.h"

namespace tirn {
namespace {

// The order is the number of rows, so each row must have at least that many entries.
SquareMatrix MatrixOf(const std::vector<std::vector<double>>& rows)
{
    SquareMatrix m(static_cast<int>(rows.size()));
    for (int i = 0; i < m.Order(); ++i)
        for (int j = 0; j < m.Order(); ++j)
            m[i][j] = rows[i][j];
    return m;
}

TEST(DinV, InvertsWithFullPivotingAndKeepsACopy)
{
    // The zero in the first diagonal place makes elimination without pivoting fail at once.
    const std::vector<std::vector<double>> rows = {
        {0.0, 2.0, 1.0, 4.0}, {3.0, -1.0, 0.5, 0.0}, {1.0, 1.0, 5.0, -2.0}, {2.0, 0.0, -1.0, 1.5}};
    SquareMatrix A = MatrixOf(rows);
    SquareMatrix copy;
    // A is replaced by its inverse, and the second argument receives the original values.
    InvertMatrix(A, copy);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(copy[i][j], rows[i][j]);
            double product = 0.0;
            for (int k = 0; k < 4; ++k)
                product += rows[i][k] * A[k][j];
            EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-14);
        }
    }
}

TEST(DinV, PivotTestIsAbsoluteAgainstOne)
{
    // Entries of 1e-10 are small but still valid pivots and must not be taken for a singular
    // matrix.
    SquareMatrix tiny = MatrixOf({{1e-10, 0.0}, {0.0, 2e-10}});
    DinV(tiny);
    EXPECT_DOUBLE_EQ(tiny[0][0], 1e10);
    EXPECT_DOUBLE_EQ(tiny[1][1], 5e9);

    SquareMatrix singular = MatrixOf({{1.0, 0.0}, {0.0, 0.0}});
    // The catch block allows the message to be compared, including its line break. Without the
    // explicit failure, a normal return would pass unnoticed.
    try {
        DinV(singular);
        ADD_FAILURE() << "a singular matrix was inverted";
    } catch (const FatalError& error) {
        EXPECT_STREQ(error.what(), "Exit at DinV\n");
    }
}

TEST(MatrixMultiply, ProductsAndSizeMismatch)
{
    const double A[] = {1, 2, 3, 4, 5, 6};  // 2 x 3
    const double B[] = {1, 0, 0, 1, 1, 1};  // 3 x 2
    double C[4];
    // The arrays are read row by row: the first entry is 1 * 1 + 2 * 0 + 3 * 1 = 4.
    MatrixMultiply(C, A, B, 2, 3, 3, 2);
    EXPECT_EQ(std::vector<double>(C, C + 4), (std::vector<double>{4, 5, 10, 11}));

    double c[2];
    MatrixTimesVector(c, A, B, 2, 3, 3, 1);  // B read as the vector (1, 0, 0)
    EXPECT_EQ(std::vector<double>(c, c + 2), (std::vector<double>{1, 4}));

    testing::internal::CaptureStdout();
    // A has 3 columns but B is declared with 2 rows. The result must be zeroed, not left at the
    // products of the earlier call.
    MatrixMultiply(C, A, B, 2, 3, 2, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "A_col!=B_row!");
    EXPECT_EQ(std::vector<double>(C, C + 4), (std::vector<double>{0, 0, 0, 0}));
}

// Columns of v are eigenvectors of the original a, in ascending order of eigenvalue.
void ExpectEigenPairs(const std::vector<double>& original, int n, const double* v, const double* values)
{
    for (int col = 0; col < n; ++col) {
        if (col > 0) {
            EXPECT_LE(values[col - 1], values[col]);
        }
        double sum = 0.0;
        for (int row = 0; row < n; ++row) {
            double av = 0.0;
            for (int k = 0; k < n; ++k)
                av += original[row * n + k] * v[k * n + col];
            // Eigenvectors are stored by column, so the component for a row is v[row * n + col].
            EXPECT_NEAR(av, values[col] * v[row * n + col], 1e-6);
            sum += v[row * n + col];
        }
        // An eigenvector is fixed only up to its sign; the convention is a component sum that is
        // not negative. The slack covers rounding when the sum is close to zero.
        EXPECT_GE(sum, -1e-12);
    }
}

TEST(JacobiEigen, DiagonalMatricesArePermuted)
{
    double a[9] = {3, 0, 0, 0, 1, 0, 0, 0, 2};
    double v[9];
    double values[3];
    JacobiEigen3(a, v, values, 0.001, 1000);
    EXPECT_EQ(std::vector<double>(values, values + 3), (std::vector<double>{1, 2, 3}));
    // Columns e2, e3, e1.
    EXPECT_EQ(std::vector<double>(v, v + 9), (std::vector<double>{0, 0, 1, 1, 0, 0, 0, 1, 0}));

    double equal[9] = {2, 0, 0, 0, 2, 0, 0, 0, 1};
    JacobiEigen3(equal, v, values, 0.001, 1000);
    // Equal eigenvalues keep their index order: columns e3, e1, e2.
    EXPECT_EQ(std::vector<double>(v, v + 9), (std::vector<double>{0, 1, 0, 0, 0, 1, 1, 0, 0}));
}

TEST(JacobiEigen, SymmetricMatrices)
{
    const std::vector<double> a3 = {4, 1, -2, 1, 2, 0.5, -2, 0.5, -3};
    // The solver works on a copy, so the pairs can be checked against the unchanged matrix.
    std::vector<double> work = a3;
    double v[9];
    double values[3];
    JacobiEigen3(work.data(), v, values, 1e-12, 1000);
    ExpectEigenPairs(a3, 3, v, values);

    // The trace is 7 and the determinant 7.75, so the eigenvalues are about 1.38 and 5.62.
    const std::vector<double> a2 = {2, -1.5, -1.5, 5};
    work = a2;
    double v2[4];
    double values2[2];
    JacobiEigen2(work.data(), v2, values2, 1e-12, 1000);
    ExpectEigenPairs(a2, 2, v2, values2);
}

}  // namespace
}  // namespace tirn
