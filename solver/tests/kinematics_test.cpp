/*
 * Tests the kinematics of four-node quadrilaterals and eight-node bricks against exact geometric
 * and polynomial results. Evaluate chains the two main steps: shape functions and their natural
 * derivatives at a point come first, then the Jacobian, the global derivatives and B built from
 * them. The shape function and Gauss point tests call the kernel directly, while those on volume,
 * orientation and strain go through Evaluate. Node order matters, since it decides the sign of the
 * Jacobian determinant.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "kernel/fatal_error.h"
#include "kernel/kinematics.h"

namespace tirn {
namespace {

using Coordinates = std::vector<std::array<double, 3>>;

// Counterclockwise order, and in the cube the bottom face before the top, keeps the determinant
// positive.
const Coordinates kUnitSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const Coordinates kUnitCube = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                               {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

struct PointKinematics {
    StrainDisplacementMatrix B{};
    NodeRows globalDerivatives{};
    GaussPointCoordinates points{};
    ShapeValues shape{};
    double detJ = 0.0;
};

// The number of nodes selects the element type and has to be 4 or 8. The gaussIndex picks the
// entry of points that receives the global coordinates.
PointKinematics Evaluate(const Coordinates& nodes, int dimension, int problemType, const NaturalPoint& at,
                         int gaussIndex = 0)
{
    const int n = static_cast<int>(nodes.size());
    // The kernel takes coordinates as one row per direction, so the node list is transposed:
    // x[1][3] is the y of the fourth node.
    NodeRows x{};
    for (int j = 0; j < n; ++j)
        for (int d = 0; d < 3; ++d)
            x[d][j] = nodes[j][d];
    PointKinematics result;
    NodeRows naturalDerivatives{};
    ShapeFunctions(naturalDerivatives, at.xi, at.eta, at.zeta, n, result.shape);
    result.detJ = ComputeJacobianAndB(result.B, naturalDerivatives, x, result.globalDerivatives, n, dimension,
                                      problemType, result.points, gaussIndex, result.shape);
    return result;
}

TEST(ShapeFunctions, SumToOneWithDerivativeRowsSummingToZero)
{
    const NaturalPoint points[] = {{0, 0, 0}, {0.3, -0.7, 0.1}, {-1, 1, -1}, {0.577, 0.577, -0.577}};
    for (const int nodeCount : {4, 8}) {
        for (const auto& p : points) {
            NodeRows dN{};
            ShapeValues N{};
            ShapeFunctions(dN, p.xi, p.eta, p.zeta, nodeCount, N);
            // A sum of one reproduces a constant field, and zero derivative sums give that field
            // no gradient.
            EXPECT_NEAR(std::accumulate(N.begin(), N.begin() + nodeCount, 0.0), 1.0, 1e-15);
            for (int row = 0; row < (nodeCount == 4 ? 2 : 3); ++row)
                EXPECT_NEAR(std::accumulate(dN[row].begin(), dN[row].begin() + nodeCount, 0.0), 0.0, 1e-15);
        }
    }
    NodeRows dN{};
    ShapeValues N{};
    ShapeFunctions(dN, 0, 0, 0, 4, N);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(N[i], 0.25);
    ShapeFunctions(dN, 0, 0, 0, 8, N);
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(N[i], 0.125);
}

TEST(ShapeFunctions, EachNodeFunctionIsOneAtItsNodeOnly)
{
    // Node order: (-1,-1), (1,-1), (1,1), (-1,1), the bottom face of the brick first.
    const double xi[] = {-1, 1, 1, -1, -1, 1, 1, -1};
    const double eta[] = {-1, -1, 1, 1, -1, -1, 1, 1};
    const double zeta[] = {-1, -1, -1, -1, 1, 1, 1, 1};
    for (const int nodeCount : {4, 8}) {
        for (int node = 0; node < nodeCount; ++node) {
            NodeRows dN{};
            ShapeValues N{};
            ShapeFunctions(dN, xi[node], eta[node], zeta[node], nodeCount, N);
            for (int j = 0; j < nodeCount; ++j)
                EXPECT_DOUBLE_EQ(N[j], j == node ? 1.0 : 0.0) << nodeCount << " nodes, node " << node;
        }
    }
}

TEST(ShapeFunctions, OtherNodeCountsLeaveTheOutputsAlone)
{
    NodeRows dN{};
    // Nonzero marks reveal a clearing of the arrays as well as a write.
    dN[0][0] = 7.0;
    ShapeValues N{};
    N.fill(3.0);
    ShapeFunctions(dN, 0.1, 0.2, 0.3, 6, N);
    EXPECT_EQ(dN[0][0], 7.0);
    EXPECT_EQ(N[5], 3.0);
}

TEST(GaussPoints, VisitOrder)
{
    // This is 1 / sqrt 3, the abscissa of the two-point Gauss rule.
    const double a = 0.5773502691896258;
    // Two dimensions: xi slowest, so point 0 lies nearest node 1 and point 1 nearest node 4.
    const NaturalPoint expected2D[] = {{-a, -a, 0}, {-a, a, 0}, {a, -a, 0}, {a, a, 0}};
    for (int g = 0; g < 4; ++g) {
        const NaturalPoint p = GaussPoint(g, 2, a);
        EXPECT_EQ(p.xi, expected2D[g].xi);
        EXPECT_EQ(p.eta, expected2D[g].eta);
    }
    // Three dimensions follow the brick's node order.
    const NaturalPoint expected3D[] = {{-a, -a, -a}, {a, -a, -a}, {a, a, -a}, {-a, a, -a},
                                       {-a, -a, a},  {a, -a, a},  {a, a, a},  {-a, a, a}};
    for (int g = 0; g < 8; ++g) {
        const NaturalPoint p = GaussPoint(g, 3, a);
        EXPECT_EQ(p.xi, expected3D[g].xi);
        EXPECT_EQ(p.eta, expected3D[g].eta);
        EXPECT_EQ(p.zeta, expected3D[g].zeta);
    }
}

TEST(Jacobian, DeterminantIsTheVolumeShare)
{
    // The natural square has area 4 and this rectangle 8, so the determinant is 2 at each point.
    // The unit cube against a natural volume of 8 gives 1/8.
    const Coordinates rectangle = {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {0, 4, 0}};
    for (int g = 0; g < 4; ++g)
        EXPECT_DOUBLE_EQ(Evaluate(rectangle, 2, 1, GaussPoint(g, 2, 0.5773502691896258), g).detJ, 2.0);
    for (int g = 0; g < 8; ++g)
        EXPECT_DOUBLE_EQ(Evaluate(kUnitCube, 3, 4, GaussPoint(g, 3, 0.5773502691896258), g).detJ, 0.125);
}

TEST(Jacobian, InvertedElementsEndTheRun)
{
    // Reversed orientation flips the sign: the determinant is -0.25 for the clockwise square and
    // -0.125 for the cube with its top face listed first.
    const Coordinates clockwise = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    Coordinates topFirst(kUnitCube.begin() + 4, kUnitCube.end());
    topFirst.insert(topFirst.end(), kUnitCube.begin(), kUnitCube.begin() + 4);
    for (const auto& [nodes, dimension] : {std::pair{clockwise, 2}, std::pair{topFirst, 3}}) {
        try {
            Evaluate(nodes, dimension, dimension == 3 ? 4 : 1, {0.1, 0.1, 0.1});
            ADD_FAILURE() << "no failure in " << dimension << "D";
        } catch (const FatalError& error) {
            EXPECT_STREQ(error.what(), "DetJ <= 0");
        }
    }
}

// On a distorted element, B applied to the nodal values of a linear field
// gives that field's constant strain; the Gauss-point coordinates interpolate.
TEST(StrainDisplacement, ReproducesTheStrainOfALinearField)
{
    // On distorted shapes the Jacobian varies from point to point, so a B that holds just for
    // rectangles would fail.
    const Coordinates quad = {{0, 0, 0}, {2.2, 0.3, 0}, {2.5, 1.9, 0}, {-0.2, 1.5, 0}};
    Coordinates brick = kUnitCube;
    brick[6] = {1.3, 1.2, 1.4};
    brick[1] = {1.1, -0.1, 0.2};
    // u = G x with the gradient G.
    const double G[3][3] = {{0.01, 0.02, -0.03}, {0.04, -0.05, 0.06}, {0.07, 0.08, 0.09}};
    for (const auto& [nodes, d] : {std::pair{quad, 2}, std::pair{brick, 3}}) {
        const NaturalPoint at{0.3, -0.4, 0.2};
        const PointKinematics k = Evaluate(nodes, d, d == 3 ? 4 : 2, at);
        const int n = static_cast<int>(nodes.size());
        // Displacements are interleaved by node, matching the columns of B: component i of node j
        // sits at j * d + i.
        std::vector<double> u(n * d);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < d; ++i)
                for (int r = 0; r < d; ++r)
                    u[j * d + i] += G[i][r] * nodes[j][r];
        std::vector<double> strain(d == 3 ? 6 : 3);
        for (std::size_t row = 0; row < strain.size(); ++row)
            for (int c = 0; c < n * d; ++c)
                strain[row] += k.B[row][c] * u[c];
        // The shear rows hold the full sum of both off-diagonal terms, not half of it: for xy that
        // is 0.02 + 0.04 = 0.06. In three dimensions the order is xx, yy, zz, xy, yz, zx.
        const std::vector<double> expected =
            d == 3 ? std::vector<double>{G[0][0], G[1][1], G[2][2], G[0][1] + G[1][0], G[1][2] + G[2][1],
                                         G[2][0] + G[0][2]}
                   : std::vector<double>{G[0][0], G[1][1], G[0][1] + G[1][0]};
        for (std::size_t row = 0; row < strain.size(); ++row)
            EXPECT_NEAR(strain[row], expected[row], 1e-14) << d << "D row " << row;

        // Evaluate ran with the default gaussIndex, so entry 0 holds the interpolated position.
        double x = 0.0;
        for (int j = 0; j < n; ++j)
            x += k.shape[j] * nodes[j][0];
        EXPECT_DOUBLE_EQ(k.points[0][0], x);
    }
}

TEST(StrainDisplacement, AxisymmetricHoopRowIsShapeOverRadius)
{
    // The radii start at 2, which keeps N / r finite; at xi = 0.2 the radius is 2.6.
    const Coordinates ring = {{2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {2, 1, 0}};
    const PointKinematics k = Evaluate(ring, 2, 3, {0.2, 0.6, 0});
    // A radial displacement u = c r gives the hoop strain c.
    double hoop = 0.0;
    // Radial displacements take the even columns. The sum is 0.01 times the interpolated radius
    // divided by r, so the position cancels.
    for (int j = 0; j < 4; ++j)
        hoop += k.B[3][2 * j] * 0.01 * ring[j][0];
    EXPECT_NEAR(hoop, 0.01, 1e-15);
    // The same geometry in plane strain has to leave the fourth row zero, or a false hoop strain
    // would appear.
    const PointKinematics plane = Evaluate(ring, 2, 2, {0.2, 0.6, 0});
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(plane.B[3][c], 0.0);
}

}  // namespace
}  // namespace tirn
