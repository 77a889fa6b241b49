/*
 * Checks the stiffness and mass matrices of single elements against properties that hold whatever
 * the integration details: symmetry, no force under rigid translation, scaling with thickness or
 * circumference, and total mass. Each test builds a one-element mesh and integrates its element 0.
 * The matrix order, problem type and Gauss rule all come from the kernel, so the mesh or the model
 * dimensions must be set before a matrix is built. The last test relies on this and switches the
 * Gauss order of one kernel between two integrations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/element_matrices.h"
#include "kernel/model_input.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

using testing::BuildStructuredMesh;
using testing::MeshMaterial;

SquareMatrix Stiffness(const CCAKernal& kernel, int element = 0)
{
    SquareMatrix K(kernel.m_elementDofCount);
    BuildElementStiffness(kernel, element, kernel.m_problemType, K);
    return K;
}

// The row sum is K times a vector of ones, which is a translation by the same amount in each
// direction. Such a motion strains nothing, so each row must give zero force. The tolerance is
// absolute and has to suit the size of E.
void ExpectSymmetricWithZeroRowSums(const SquareMatrix& K, double tolerance)
{
    for (int i = 0; i < K.Order(); ++i) {
        double rowSum = 0.0;
        for (int j = 0; j < K.Order(); ++j) {
            EXPECT_NEAR(K[i][j], K[j][i], tolerance);
            rowSum += K[i][j];
        }
        EXPECT_NEAR(rowSum, 0.0, tolerance) << "row " << i;
    }
}

TEST(ElementStiffness, SquarePlaneStressQuadrilateral)
{
    CCAKernal kernel;
    // The edge is 2 and not 1, to show that the size drops out. With E = t = 1 and nu = 0 the
    // diagonal is 1/3 + 1/6 = 0.5.
    BuildStructuredMesh(kernel, 1, 1, 0, {.problemType = 1, .E = 1.0, .nu = 0.0, .thickness = 1.0}, 2.0);
    const SquareMatrix K = Stiffness(kernel);
    ExpectSymmetricWithZeroRowSums(K, 1e-15);
    // E t (1/3 + (1 - nu)/6) / (1 - nu^2), whatever the size of the square.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(K[i][i], 0.5, 1e-15);
}

// Stiffness carries the thickness like every other integral; 0 means none.
TEST(ElementStiffness, ScalesWithThicknessAndZeroMeansNone)
{
    CCAKernal unit;
    BuildStructuredMesh(unit, 1, 1, 0, {.problemType = 1, .thickness = 1.0});
    const SquareMatrix reference = Stiffness(unit);
    for (const double thickness : {0.0, 0.5, 2.0}) {
        CCAKernal kernel;
        BuildStructuredMesh(kernel, 1, 1, 0, {.problemType = 1, .thickness = thickness});
        const SquareMatrix K = Stiffness(kernel);
        // Thickness 0 is compared with the reference itself, so a stiffness multiplied by 0 would
        // fail here.
        const double factor = thickness == 0.0 ? 1.0 : thickness;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                EXPECT_NEAR(K[i][j], factor * reference[i][j], 1e-12) << "thickness " << thickness;
    }
}

TEST(ElementStiffness, BricksAndDegenerateShapesAreSymmetricWithoutRigidTranslationForces)
{
    CCAKernal kernel;
    BuildStructuredMesh(kernel, 1, 1, 1, {.problemType = 4});
    ExpectSymmetricWithZeroRowSums(Stiffness(kernel), 1e-10);

    // A tetrahedron written as a brick: nodes 2 = 3 and 4 = 5 = 6 = 7.
    auto& ids = kernel.m_elements[0].m_nodeIds;
    // Repeating a node collapses an edge or a face but keeps the matrix at 24 unknowns, as rows
    // belong to positions and not to nodes. The Jacobian vanishes on the collapsed parts, while
    // the Gauss points lie inside the element, where it does not.
    ids = {0, 1, 3, 3, 4, 4, 4, 4};
    ExpectSymmetricWithZeroRowSums(Stiffness(kernel), 1e-10);

    // A triangle written as a quadrilateral.
    CCAKernal plane;
    BuildStructuredMesh(plane, 1, 1, 0, {.problemType = 2});
    // Positions 2 and 3 share node 2, so the edge between them has no length and the four-node
    // integration covers the triangle 0, 1, 2.
    plane.m_elements[0].m_nodeIds = {0, 1, 2, 2};
    ExpectSymmetricWithZeroRowSums(Stiffness(plane), 1e-10);
}

// Far from the axis the axisymmetric stiffness is the plane-strain one times 2 pi r.
TEST(ElementStiffness, AxisymmetricCarriesTwoPiR)
{
    CCAKernal plane;
    CCAKernal ring;
    BuildStructuredMesh(plane, 1, 1, 0, {.problemType = 2});
    BuildStructuredMesh(ring, 1, 1, 0, {.problemType = 3});
    for (CCAKernal* kernel : {&plane, &ring})
        for (Node& node : kernel->m_nodes)
            node.m_coord[0] += 1000.0;
    const SquareMatrix K2 = Stiffness(plane);
    const SquareMatrix K3 = Stiffness(ring);
    // 1000.5 is the radius at the centre of an element reaching from 1000 to 1001. The radius
    // varies by about 0.05 percent to either side, and the hoop strain u / r is small this far
    // out, so a relative tolerance of 1e-3 is enough.
    const double factor = 2.0 * ring.m_pi * 1000.5;
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(K3[i][i], factor * K2[i][i], 1e-3 * factor * K2[i][i]);
}

TEST(ElementMass, TotalMassInEachDirection)
{
    CCAKernal brick;
    BuildStructuredMesh(brick, 1, 1, 1, {.problemType = 4, .density = 2.5});
    CCAKernal quad;
    // Thickness 0 means none for the mass too, not a massless plate.
    BuildStructuredMesh(quad, 1, 1, 0, {.problemType = 1, .thickness = 0.0, .density = 2.5}, 2.0);
    // Density times volume: 2.5 x 1 for the unit brick, and 2.5 x 2 x 2 with a thickness counted
    // as 1 for the square of edge 2.
    for (const auto& [kernel, expected] : {std::pair{&brick, 2.5}, std::pair{&quad, 10.0}}) {
        const int U = kernel->m_dofPerNode;
        SquareMatrix M(kernel->m_elementDofCount);
        BuildElementMass(*kernel, 0, kernel->m_problemType, M);
        for (int direction = 0; direction < U; ++direction) {
            double sum = 0.0;
            // The shape functions sum to 1 at each point, so adding the entries of all node pairs
            // in one direction leaves the integral of the density.
            for (int a = 0; a < kernel->m_nodesPerElement; ++a)
                for (int b = 0; b < kernel->m_nodesPerElement; ++b)
                    sum += M[a * U + direction][b * U + direction];
            EXPECT_NEAR(sum, expected, 1e-12);
        }
        EXPECT_EQ(M[0][1], 0.0);  // no coupling between directions
    }
}

// The one-point rule (Gauss order 1: the centre, weight 2 per direction)
// integrates the nodal forces of a constant strain and the total mass exactly
// on an irregular quadrilateral and on a sheared brick, as the two-point rule
// does; its stiffness is a different one (it has hourglass modes).
TEST(ElementMatrices, OnePointRuleAgreesWithTheTwoPointRuleOnConstantStrain)
{
    for (int problemType : {1, 2, 4}) {
        SCOPED_TRACE("problem type " + std::to_string(problemType));
        CCAKernal kernel;
        BuildStructuredMesh(kernel, 1, 1, 1, {.problemType = problemType, .thickness = 0.5, .density = 3.0});
        for (Node& node : kernel.m_nodes) {
            auto& x = node.m_coord;
            if (problemType == 4) {
                // A linear map, so the brick stays a parallelepiped with a constant Jacobian. The
                // right side is complete before x is assigned, so the three terms use the old
                // coordinates.
                x = {1.2 * x[0] + 0.3 * x[1] + 0.2 * x[2], 0.9 * x[1] + 0.25 * x[2], 1.1 * x[2] + 0.1 * x[0]};
            } else {
                x[0] += 0.3 * x[0] * x[1] + 0.1 * x[1];
                // This uses the x[0] just changed above. The corner (1, 1) moves to x = 1 + 0.3 +
                // 0.1 = 1.4 and then y = 1 + 0.28 - 0.35 = 0.93.
                x[1] += 0.2 * x[0] - 0.25 * x[0] * x[1];
            }
        }
        const int U = kernel.m_dofPerNode;
        const int n = kernel.m_elementDofCount;
        // A linear displacement field: constant strain.
        std::vector<double> u(n);
        for (int j = 0; j < kernel.m_nodesPerElement; ++j) {
            const auto& x = kernel.m_nodes[kernel.m_elements[0].m_nodeIds[j]].m_coord;
            for (int c = 0; c < U; ++c)
                u[j * U + c] = 1e-3 * (c + 1) * x[0] - 2e-3 * x[1] + 0.5e-3 * c * x[2];
        }
        struct Integrals {
            std::vector<double> force;
            double mass = 0.0;
            SquareMatrix K;
        };
        auto integrate = [&](int order) {
            // The rule has to be set before Stiffness runs in the next statement, as the element
            // integrals take their Gauss points from the kernel.
            SetModelDimensions(kernel, problemType, order);
            Integrals result{std::vector<double>(n), 0.0, Stiffness(kernel)};
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    result.force[i] += result.K[i][j] * u[j];
            SquareMatrix M(n);
            BuildElementMass(kernel, 0, problemType, M);
            // Steps of U pick the first direction alone, which is enough for the total mass.
            for (int i = 0; i < n; i += U)
                for (int j = 0; j < n; j += U)
                    result.mass += M[i][j];
            return result;
        };
        const Integrals two = integrate(2);
        const Integrals one = integrate(1);
        // The order 1 run comes last, so the kernel still holds its rule here. Without this check,
        // two runs with the same rule would agree trivially.
        ASSERT_EQ(kernel.m_gaussPointCount, 1);
        EXPECT_NEAR(one.mass, two.mass, 1e-12 * two.mass);
        double largest = 0.0, difference = 0.0;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(one.force[i], two.force[i], 1e-9 * std::fabs(two.K[i][i])) << "unknown " << i;
            for (int j = 0; j < n; ++j) {
                largest = std::max(largest, std::fabs(two.K[i][j]));
                difference = std::max(difference, std::fabs(one.K[i][j] - two.K[i][j]));
            }
        }
        // The matrices must differ although their forces agree, which shows that the agreement
        // comes from the constant strain and not from equal integration.
        EXPECT_GT(difference, 1e-3 * largest);
    }
}

}  // namespace
}  // namespace tirn
