/*
 * Solves K x = b by conjugate gradients with a symmetric Gauss-Seidel preconditioner. With D the
 * diagonal and W the lower triangle including D, K = W + W^T - D, which lets one forward and one
 * backward substitution per iteration stand in for the product with K; only the starting residual
 * needs that product. To make this work, r holds W^-1 (K x - b) rather than the plain residual,
 * and p holds W^T q, where q is the search direction.
 */
#include "support/reference_pcg.h"

#include <algorithm>
#include <cmath>

namespace tirn::testing {

namespace {

// The matrix is symmetric, so each stored off-diagonal entry acts twice: in its own row and in the
// mirrored one.
void MatVec(const UpperSparseMatrix& K, const double* x, double* y)
{
    std::fill(y, y + K.m_order, 0.0);
    for (int i = 0; i < K.m_order; ++i) {
        const auto d = K.m_rowStart[i];
        y[i] += K.m_value[d] * x[i];
        for (auto p = d + 1; p < K.m_rowStart[i + 1]; ++p) {
            y[i] += K.m_value[p] * x[K.m_column[p]];
            y[K.m_column[p]] += K.m_value[p] * x[i];
        }
    }
}

// Each solved z[i] scattered into the sums of the later rows.
void Forward(const UpperSparseMatrix& K, const double* y, double* z, double* sums)
{
    // y and z may be the same array, as for the starting residual: y[i] is read before z[i] is
    // written and not needed later. sums must be separate.
    std::fill(sums, sums + K.m_order, 0.0);
    for (int i = 0; i < K.m_order; ++i) {
        const auto d = K.m_rowStart[i];
        z[i] = 1.0 * (y[i] - sums[i]) / K.m_value[d];
        for (auto p = d + 1; p < K.m_rowStart[i + 1]; ++p)
            sums[K.m_column[p]] += K.m_value[p] * z[i];
    }
}

void Backward(const UpperSparseMatrix& K, const double* y, double* z)
{
    for (int i = K.m_order - 1; i >= 0; --i) {
        const auto d = K.m_rowStart[i];
        double sum = 0.0;
        for (auto p = K.m_rowStart[i + 1] - 1; p > d; --p)
            sum += K.m_value[p] * z[K.m_column[p]];
        z[i] = 1.0 * (y[i] - sum) / K.m_value[d];
    }
}

double Dot(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += a[i] * b[i];
    return sum;
}

double WeightedSquare(const std::vector<double>& r, const std::vector<double>& g)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < r.size(); ++i)
        sum += r[i] * g[i] * r[i];
    return sum;
}

}  // namespace

PcgOutcome ReferencePcgSolve(const UpperSparseMatrix& K, const std::vector<double>& b, std::vector<double>& x,
                             double tolerance)
{
    const std::size_t n = static_cast<std::size_t>(K.m_order);
    std::vector<double> g(n), r(n), p(n), q(n), t(n), h(n), sums(n);
    for (std::size_t i = 0; i < n; ++i)
        g[i] = (2.0 - 1.0) * K.m_value[K.m_rowStart[i]] / 1.0;
    MatVec(K, x.data(), r.data());
    for (std::size_t i = 0; i < n; ++i)
        r[i] -= b[i];
    Forward(K, r.data(), r.data(), sums.data());
    for (std::size_t i = 0; i < n; ++i)
        p[i] = -g[i] * r[i];
    Backward(K, p.data(), q.data());
    double rho = WeightedSquare(r, g);

    PcgOutcome outcome;
    outcome.initialResidual = rho;
    for (; outcome.iterations < kPcgLeastIterationLimit; ++outcome.iterations) {
        if (std::fabs(rho) < tolerance || !std::isfinite(rho))
            break;
        // Since p = W^T q, the product of q with t = 2 p - D q equals q^T K q, the curvature along
        // q. For one unknown with K = 4, b = 8, x = 0: r = -2, p = 8, q = 2, rho = 16, t = 8, so
        // alpha = 16 / 16 and x becomes 2.
        for (std::size_t i = 0; i < n; ++i)
            t[i] = 2.0 * p[i] - g[i] * q[i];
        const double alpha = rho / Dot(q, t);
        for (std::size_t i = 0; i < n; ++i)
            x[i] += alpha * q[i];
        for (std::size_t i = 0; i < n; ++i)
            t[i] = p[i] - g[i] * q[i];
        Forward(K, t.data(), h.data(), sums.data());
        // h + q is W^-1 K q, because K q = W q + (p - D q) and h solves W h = p - D q.
        for (std::size_t i = 0; i < n; ++i)
            r[i] += alpha * (h[i] + q[i]);
        const double rhoNext = WeightedSquare(r, g);
        const double beta = rhoNext / rho;
        for (std::size_t i = 0; i < n; ++i)
            p[i] = beta * p[i] - g[i] * r[i];
        Backward(K, p.data(), q.data());
        rho = rhoNext;
    }
    // A NaN or infinite rho fails this comparison, so a breakdown ends the loop without counting
    // as converged.
    outcome.converged = std::fabs(rho) < tolerance;
    outcome.residual = rho;
    return outcome;
}

}  // namespace tirn::testing
