/*
 * Integrates the stiffness and the mass of one element by Gauss quadrature. Both integrals make
 * one GaussPointLoop per element and call its Evaluate for a point before they read B or the shape
 * values, because those belong to the point last evaluated. The stiffness replaces what its matrix
 * held, whereas the mass adds to it.
 */
#include "kernel/element_matrices.h"

#include "kernel/gauss_point_loop.h"
#include "kernel/kernel.h"

namespace tirn {

void MultiplyDB(const StrainDisplacementMatrix& B, StrainDisplacementMatrix& DB, const ElasticityMatrix& D,
                int columnCount, int strainRows)
{
    for (int r = 0; r < strainRows; ++r) {
        for (int j = 0; j < columnCount; ++j) {
            double sum = 0.0;
            for (int k = 0; k < strainRows; ++k)
                sum += D[r][k] * B[k][j];
            DB[r][j] = sum;
        }
    }
}

void BuildElementStiffness(const CCAKernal& kernel, int elementIndex, int problemType, SquareMatrix& K)
{
    ElasticityMatrix D{};
    BuildElementElasticity(kernel, elementIndex, D);
    IntegrateElementStiffness(kernel, elementIndex, problemType, D, K);
}

void IntegrateElementStiffness(const CCAKernal& kernel, int elementIndex, int problemType, const ElasticityMatrix& D,
                               SquareMatrix& K)
{
    const CElement& element = kernel.m_elements[elementIndex];
    const int dofCount = kernel.m_elementDofCount;
    // The hoop row of an axisymmetric B does not enter: the in-plane rows only.
    const int strainRows = kernel.m_dofPerNode == 3 ? 6 : 3;
    // A matrix of the right order is cleared in place, so one matrix can serve many elements; both
    // branches must leave zeros, as the loop below only adds.
    if (K.Order() == dofCount)
        K.Fill(0.0);
    else
        K = SquareMatrix(dofCount);
    GaussPointLoop loop(kernel, element, problemType);
    StrainDisplacementMatrix DB{};
    for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
        const double weight = loop.Evaluate(g);
        const auto& B = loop.B();
        // Forming DB first saves a fourth nested loop in the product below. MultiplyDB assigns its
        // sums, so DB needs no clearing between points.
        MultiplyDB(B, DB, D, dofCount, strainRows);
        for (int i = 0; i < dofCount; ++i) {
            for (int j = 0; j < dofCount; ++j) {
                double sum = 0.0;
                for (int r = 0; r < strainRows; ++r)
                    sum += B[r][i] * DB[r][j];
                K[i][j] += sum * weight;
            }
        }
    }
}

void BuildElementMass(const CCAKernal& kernel, int elementIndex, int problemType, SquareMatrix& M)
{
    const CElement& element = kernel.m_elements[elementIndex];
    const int U = kernel.m_dofPerNode;
    const int n = kernel.m_nodesPerElement;
    const double density = element.m_values[3];
    GaussPointLoop loop(kernel, element, problemType);
    for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
        const double factor = loop.Evaluate(g) * density;
        const auto& N = loop.Shape();
        // Only equal unknowns of two nodes are coupled: with U = 2, a = 1 and b = 2 the entries
        // [2][4] and [3][5] change, while [2][5] and [3][4] are left alone.
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b)
                for (int m = 0; m < U; ++m)
                    M[a * U + m][b * U + m] += N[a] * N[b] * factor;
    }
}

}  // namespace tirn
