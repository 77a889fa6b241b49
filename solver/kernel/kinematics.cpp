/*
 * Computes what an integral over a quadrilateral or brick needs at one Gauss point. A point index
 * becomes natural coordinates, these give shape values and natural derivatives, and together with
 * the gathered node coordinates those give the Jacobian, the global derivatives and B. No state is
 * kept between calls: results go into the caller's arrays, and each step needs the output of the
 * one before. The corner tables fix the node numbering, so an element's node list must follow the
 * same order.
 */
#include "kernel/kinematics.h"

#include "kernel/fatal_error.h"
#include "kernel/kernel.h"

namespace tirn {

namespace {

// Natural coordinates of the nodes: quadrilateral, and each face of the brick.
constexpr double kCornerXi[4] = {-1.0, 1.0, 1.0, -1.0};
constexpr double kCornerEta[4] = {-1.0, -1.0, 1.0, 1.0};

[[noreturn]] void FailNonPositiveJacobian()
{
    throw FatalError("DetJ <= 0");
}

}  // namespace

NaturalPoint GaussPoint(int index, int dimension, double a)
{
    if (dimension == 2) {
        // xi varies slowest.
        return {index < 2 ? -a : a, (index % 2 == 0) ? -a : a, 0.0};
    }
    // Index 6, for example, is corner 2 of the upper face: (a, a, a).
    const int corner = index % 4;
    return {kCornerXi[corner] * a, kCornerEta[corner] * a, index < 4 ? -a : a};
}

NaturalPoint GaussPointOfOrder(int order, int index, int dimension, double abscissa)
{
    if (order == 1)
        return {0.0, 0.0, 0.0};
    return GaussPoint(index, dimension, abscissa);
}

void ShapeFunctions(NodeRows& dN, double xi, double eta, double zeta, int nodeCount, ShapeValues& N)
{
    if (nodeCount == 4) {
        for (int i = 0; i < 4; ++i) {
            const double xiI = kCornerXi[i];
            const double etaI = kCornerEta[i];
            // Each shape value is 1 at its own node and 0 at the other nodes; at the centre all
            // four are 0.25.
            N[i] = (1.0 + xi * xiI) * (1.0 + eta * etaI) / 4.0;
            dN[0][i] = xiI * (1.0 + eta * etaI) / 4.0;
            dN[1][i] = etaI * (1.0 + xi * xiI) / 4.0;
        }
    } else if (nodeCount == 8) {
        for (int i = 0; i < 8; ++i) {
            const double xiI = kCornerXi[i % 4];
            const double etaI = kCornerEta[i % 4];
            const double zetaI = i < 4 ? -1.0 : 1.0;
            N[i] = (1.0 + xi * xiI) * (1.0 + eta * etaI) * (1.0 + zeta * zetaI) / 8.0;
            // A derivative replaces the factor of its own direction by the node's sign in that
            // direction.
            dN[0][i] = xiI * (1.0 + eta * etaI) * (1.0 + zeta * zetaI) / 8.0;
            dN[1][i] = etaI * (1.0 + xi * xiI) * (1.0 + zeta * zetaI) / 8.0;
            dN[2][i] = zetaI * (1.0 + xi * xiI) * (1.0 + eta * etaI) / 8.0;
        }
    }
}

double ComputeJacobianAndB(StrainDisplacementMatrix& B, const NodeRows& dN, const NodeRows& x, NodeRows& dNdx,
                           int n, int d, int problemType, GaussPointCoordinates& gp, int gaussIndex,
                           const ShapeValues& N)
{
    // Interpolates the position of the point. Row 0 must be ready before the hoop row at the end
    // divides by it.
    for (int k = 0; k < d; ++k) {
        double sum = 0.0;
        for (int j = 0; j < n; ++j)
            sum += N[j] * x[k][j];
        gp[k][gaussIndex] = sum;
    }

    // J[a][b] is the derivative of global coordinate b along natural direction a, so its inverse
    // turns natural derivatives into global ones.
    double J[3][3] = {};
    for (int a = 0; a < d; ++a)
        for (int b = 0; b < d; ++b)
            for (int j = 0; j < n; ++j)
                J[a][b] += dN[a][j] * x[b][j];

    double inverse[3][3] = {};
    double det = 0.0;
    if (d == 3) {
        det = J[0][0] * J[1][1] * J[2][2] + J[0][1] * J[1][2] * J[2][0] + J[0][2] * J[1][0] * J[2][1] -
              J[0][2] * J[1][1] * J[2][0] - J[0][1] * J[1][0] * J[2][2] - J[0][0] * J[1][2] * J[2][1];
        // The negated comparison also catches a nan, and it must stand before the divisions by
        // det.
        if (!(det > 0.0))
            FailNonPositiveJacobian();
        inverse[0][0] = (J[1][1] * J[2][2] - J[1][2] * J[2][1]) / det;
        inverse[0][1] = (J[0][2] * J[2][1] - J[0][1] * J[2][2]) / det;
        inverse[0][2] = (J[0][1] * J[1][2] - J[0][2] * J[1][1]) / det;
        inverse[1][0] = (J[1][2] * J[2][0] - J[1][0] * J[2][2]) / det;
        inverse[1][1] = (J[0][0] * J[2][2] - J[0][2] * J[2][0]) / det;
        inverse[1][2] = (J[0][2] * J[1][0] - J[0][0] * J[1][2]) / det;
        inverse[2][0] = (J[1][0] * J[2][1] - J[1][1] * J[2][0]) / det;
        inverse[2][1] = (J[0][1] * J[2][0] - J[0][0] * J[2][1]) / det;
        inverse[2][2] = (J[0][0] * J[1][1] - J[0][1] * J[1][0]) / det;
    } else {
        // An upright rectangle 2 wide and 4 high has J = diag(1, 2) and det 2; four points of
        // weight 1 then add up to its area, 8.
        det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
        if (!(det > 0.0))
            FailNonPositiveJacobian();
        inverse[0][0] = J[1][1] / det;
        inverse[0][1] = -J[0][1] / det;
        inverse[1][0] = -J[1][0] / det;
        inverse[1][1] = J[0][0] / det;
    }

    for (int i = 0; i < d; ++i) {
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int k = 0; k < d; ++k)
                sum += inverse[i][k] * dN[k][j];
            dNdx[i][j] = sum;
        }
    }

    // Only the nonzero entries are written below, so values left from an earlier point must be
    // cleared first.
    for (auto& row : B)
        row.fill(0.0);
    if (d == 3) {
        for (int j = 0; j < n; ++j) {
            // Unknowns are grouped by node: node 2 owns columns 6 to 8.
            const int c = 3 * j;
            B[0][c] = dNdx[0][j];
            B[1][c + 1] = dNdx[1][j];
            B[2][c + 2] = dNdx[2][j];
            B[3][c] = dNdx[1][j];
            B[3][c + 1] = dNdx[0][j];
            B[4][c + 1] = dNdx[2][j];
            B[4][c + 2] = dNdx[1][j];
            B[5][c] = dNdx[2][j];
            B[5][c + 2] = dNdx[0][j];
        }
    } else {
        for (int j = 0; j < n; ++j) {
            const int c = 2 * j;
            B[0][c] = dNdx[0][j];
            B[1][c + 1] = dNdx[1][j];
            B[2][c] = dNdx[1][j];
            B[2][c + 1] = dNdx[0][j];
            // Hoop strain is radial displacement over radius, so only the first unknown of each
            // node contributes.
            if (problemType == 3)
                B[3][c] = N[j] / gp[0][gaussIndex];
        }
    }
    return det;
}

void GatherNodeCoordinateRows(const CCAKernal& kernel, const CElement& element, int nodeCount, NodeRows& rows)
{
    for (int j = 0; j < nodeCount; ++j) {
        // Node ids index the node list directly, counting from 0.
        const auto& coord = kernel.m_nodes[element.m_nodeIds[j]].m_coord;
        for (int d = 0; d < 3; ++d)
            rows[d][j] = coord[d];
    }
}

}  // namespace tirn
