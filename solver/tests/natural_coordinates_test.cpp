// Global-to-natural mapping in the brick, face-normal orientation and the
// point location and interpolation inside elements.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kernel/element_location.h"
#include "kernel/face_orientation.h"
#include "kernel/fatal_error.h"
#include "kernel/natural_coordinates.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

using testing::BuildStructuredMesh;

// A distorted brick: the unit cube with its corners moved.
BrickCorners DistortedBrick(double scale, double shift)
{
    // Corners 0 to 3 go round the bottom and 4 to 7 stand above them in the same order. Corner 0
    // stays put and no coordinate moves by more than 0.3, so the faces are warped but the brick
    // doesn't fold over.
    const double corners[8][3] = {{0, 0, 0},       {1.2, 0.1, -0.1}, {1.3, 1.1, 0.2}, {-0.1, 0.9, 0.1},
                                  {0.1, -0.2, 1.0}, {1.1, 0.0, 1.3},  {1.0, 1.2, 0.9}, {0.2, 1.0, 1.1}};
    BrickCorners c{};
    // The table lists corner by corner while BrickCorners is indexed by direction first, hence the
    // swapped indices. Scaling comes before the shift, so the shift is in final units: with scale
    // 50 and shift -3e6, corner 1 gets x = 1.2 * 50 - 3e6 = -2999940.
    for (int k = 0; k < 8; ++k)
        for (int d = 0; d < 3; ++d)
            c[d][k] = corners[k][d] * scale + shift;
    return c;
}

// Both types are indexed by direction, then node. The value initialisation leaves zero in any
// entry the loops don't write.
NodeRows Rows(const BrickCorners& c)
{
    NodeRows rows{};
    for (int d = 0; d < 3; ++d)
        for (int k = 0; k < 8; ++k)
            rows[d][k] = c[d][k];
    return rows;
}

// Points given by natural coordinates are found again, inside, on faces, on
// edges and at nodes, for any size of the brick and any distance from the origin.
TEST(CoordGlobToLocaTran, FindsPointsOfDistortedBricks)
{
    // In order: the centre, two interior points, one on the face xi = 1, one on eta = -1, one on
    // the edge xi = 1, eta = -1, node 7, and an interior point very close to node 6.
    const NaturalPoint points[] = {{0, 0, 0},     {0.3, -0.7, 0.5}, {-0.95, 0.9, -0.99}, {1, 0.2, -0.4},
                                   {0.1, -1, 0.6}, {1, -1, 0.3},     {-1, 1, 1},          {0.999, 0.999, 0.999}};
    struct Placement {
        double scale, shift;
    } const placements[] = {{1.0, 0.0}, {1000.0, 0.0}, {0.001, 0.0}, {1.0, 1e5}, {50.0, -3e6}};
    for (const auto& place : placements) {
        const BrickCorners corners = DistortedBrick(place.scale, place.shift);
        for (const NaturalPoint& p : points) {
            const Point3 x = NaturalToGlobalPoint(Rows(corners), p, 3);
            // The start value lies outside the natural range -1 to 1, so a search that reported
            // Found without writing its result would fail the comparisons below.
            NaturalPoint found{9, 9, 9};
            ASSERT_EQ(CoordGlobToLocaTran(corners, x[0], x[1], x[2], found), NaturalSearch::Found)
                << "scale " << place.scale << ", shift " << place.shift << ", point " << p.xi << " " << p.eta
                << " " << p.zeta;
            // Far from the origin the global coordinates lose digits in proportion to shift over
            // size, and the natural ones can't be recovered any better. Without a shift the bound
            // is 1e-9; with scale 50 and shift -3e6 the ratio is 60000 and the bound about 6e-5.
            const double tolerance = 1e-9 * (1.0 + std::fabs(place.shift) / place.scale);
            EXPECT_NEAR(found.xi, p.xi, tolerance);
            EXPECT_NEAR(found.eta, p.eta, tolerance);
            EXPECT_NEAR(found.zeta, p.zeta, tolerance);
        }
    }
}

TEST(CoordGlobToLocaTran, NodeShortcutAndPointsOutside)
{
    const BrickCorners corners = DistortedBrick(1.0, 0.0);
    NaturalPoint p;
    // The corner's own stored coordinates are passed in, so the match is exact. The return value
    // is the node position, and p receives that node's natural coordinates, which are whole
    // numbers and can be compared without a tolerance.
    EXPECT_EQ(Judge_PointOnElemNode(corners, corners[0][6], corners[1][6], corners[2][6], p), 6);
    EXPECT_EQ(p.xi, 1.0);
    EXPECT_EQ(p.eta, 1.0);
    EXPECT_EQ(p.zeta, 1.0);
    EXPECT_EQ(Judge_PointOnElemNode(corners, 0.5, 0.5, 0.5, p), -1);
    // The caller learns that a point outside cannot be placed.
    for (const Point3& outside : {Point3{5.0, 0.5, 0.5}, Point3{0.5, 0.5, -0.4}, Point3{-3, -3, 9}})
        EXPECT_EQ(CoordGlobToLocaTran(corners, outside[0], outside[1], outside[2], p), NaturalSearch::NotConverged);
}

TEST(LocatePointOnBrickBoundary, FacesAndEdges)
{
    BrickCorners cube{};
    const double unit[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int k = 0; k < 8; ++k)
        for (int d = 0; d < 3; ++d)
            cube[d][k] = unit[k][d];
    // The expected state is -1 inside, 1 on a face and 2 on an edge; face and edge are -1 where
    // they don't apply. In the last case the point lies on z = 1 and y = 0, and the top face 1 is
    // reported, not the side face.
    struct Case {
        Point3 point;
        int state, face, edge;
    } const cases[] = {
        {{0.5, 0.5, 0.5}, -1, -1, -1}, {{0.5, 0.5, 0.0}, 1, 0, -1}, {{1.0, 0.3, 0.6}, 1, 3, -1},
        // On the edge of positions 1 and 5, shared by faces 2 and 3: the last side face wins.
        {{1.0, 0.0, 0.4}, 2, 3, 3},
        {{0.5, 0.0, 1.0}, 2, 1, 0},
    };
    for (const auto& c : cases) {
        const BoundaryLocation location = LocatePointOnBrickBoundary(cube, c.point[0], c.point[1], c.point[2]);
        EXPECT_EQ(location.state, c.state) << c.point[0] << " " << c.point[1] << " " << c.point[2];
        EXPECT_EQ(location.face, c.face) << c.point[0] << " " << c.point[1] << " " << c.point[2];
        EXPECT_EQ(location.edge, c.edge) << c.point[0] << " " << c.point[1] << " " << c.point[2];
    }
}

TEST(Solve3x3, SolvesAndReportsSingularSystems)
{
    // The zero at J[0][0] makes elimination without row exchange divide by zero, although the
    // determinant is 25 and the system is well posed.
    const std::array<std::array<double, 3>, 3> J = {{{0.0, 2.0, 1.0}, {1.0, 0.0, 3.0}, {4.0, 1.0, 0.0}}};
    const std::array<double, 3> x = {1.0, -2.0, 0.5};
    std::array<double, 3> r{};
    // The right-hand side is built from the known solution: r = (-3.5, 2.5, 2).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i] += J[i][j] * x[j];
    std::array<double, 3> delta{};
    ASSERT_TRUE(Solve3x3(J, r, delta));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(delta[i], x[i], 1e-14);

    // The second row is twice the first, so the determinant is exactly zero.
    const std::array<std::array<double, 3>, 3> singular = {{{1, 2, 3}, {2, 4, 6}, {0, 1, 1}}};
    // The sevens show whether a failed solve leaves the caller's delta alone.
    delta = {7, 7, 7};
    EXPECT_FALSE(Solve3x3(singular, r, delta));
    EXPECT_EQ(delta[0], 7.0);
}

// The unit brick and the same brick a thousand times larger: the normal of
// face 0 points into the element either way.
TEST(FaceOrientation, NormalsPointIntoTheElement)
{
    for (double spacing : {1.0, 1000.0}) {
        CCAKernal k;
        BuildStructuredMesh(k, 1, 1, 1, {.problemType = 4}, spacing);
        const Point3 centre{0.5 * spacing, 0.5 * spacing, 0.0};
        // Exact comparison works because turning a normal only changes signs, and a negative zero
        // compares equal to zero.
        Point3 outward{0.0, 0.0, -1.0};
        OrientQuadFaceNormal(k.m_nodes, k.m_elements, 0, outward, centre);
        EXPECT_EQ(outward, (Point3{0.0, 0.0, 1.0})) << "spacing " << spacing;
        // A length other than 1 shows that the normal is neither turned nor normalised when it
        // already points inwards.
        Point3 inward{0.0, 0.0, 3.0};
        OrientQuadFaceNormal(k.m_nodes, k.m_elements, 0, inward, centre);
        EXPECT_EQ(inward, (Point3{0.0, 0.0, 3.0})) << "spacing " << spacing;
        // Side face x = 1.
        Point3 side{2.0, 0.0, 0.0};
        OrientQuadFaceNormal(k.m_nodes, k.m_elements, 0, side, {spacing, 0.5 * spacing, 0.5 * spacing});
        EXPECT_EQ(side, (Point3{-2.0, 0.0, 0.0})) << "spacing " << spacing;

        // A point lying on a face counts as inside; one percent of the edge length beyond it, as
        // in the last check, doesn't.
        EXPECT_TRUE(PointInBrick(k.m_nodes, k.m_elements, 0, {0.5 * spacing, 0.5 * spacing, 0.0}));
        EXPECT_TRUE(PointInBrick(k.m_nodes, k.m_elements, 0, {0.2 * spacing, 0.7 * spacing, 0.9 * spacing}));
        EXPECT_FALSE(PointInBrick(k.m_nodes, k.m_elements, 0, {0.5 * spacing, 0.5 * spacing, -0.01 * spacing}));
    }
}

// On a brick whose faces are warped, every triangle of the faces' tiling
// counts: a point well inside is in, a point beyond any face is out.
TEST(FaceOrientation, PointsInAndOutOfAWarpedBrick)
{
    const BrickCorners corners = DistortedBrick(1.0, 0.0);
    CCAKernal k;
    BuildStructuredMesh(k, 1, 1, 1, {.problemType = 4});
    for (int c = 0; c < 8; ++c)
        for (int d = 0; d < 3; ++d)
            k.m_nodes[k.m_elements[0].m_nodeIds[c]].m_coord[d] = corners[d][c];
    // Within a third of the way to the faces: the flat triangles stray from
    // the curved faces of a brick this warped.
    const NaturalPoint inside[] = {{0, 0, 0},       {0.3, 0.3, 0.3},   {-0.3, 0.3, -0.3}, {0.3, -0.3, 0.3},
                                   {-0.3, -0.3, -0.3}, {0.3, -0.3, -0.3}, {-0.3, 0.3, 0.3}, {0.3, 0.3, -0.3}};
    for (const NaturalPoint& p : inside)
        EXPECT_TRUE(PointInBrick(k.m_nodes, k.m_elements, 0, NaturalToGlobalPoint(Rows(corners), p, 3)))
            << p.xi << " " << p.eta << " " << p.zeta;
    const NaturalPoint outside[] = {{1.3, 0, 0}, {-1.3, 0, 0}, {0, 1.3, 0}, {0, -1.3, 0}, {0, 0, 1.3}, {0, 0, -1.3}};
    for (const NaturalPoint& p : outside)
        EXPECT_FALSE(PointInBrick(k.m_nodes, k.m_elements, 0, NaturalToGlobalPoint(Rows(corners), p, 3)))
            << p.xi << " " << p.eta << " " << p.zeta;
    // So the normal of its bottom face is turned into it, and only when it points out.
    const Point3 bottom = NaturalToGlobalPoint(Rows(corners), {0, 0, -1}, 3);
    // The bottom point is the mean of the four lower corners, (0.6, 0.525, 0.05). The vertical
    // vectors aren't exact normals of this warped face; only the side they point to matters.
    Point3 inward{0.0, 0.0, 1.0};
    OrientQuadFaceNormal(k.m_nodes, k.m_elements, 0, inward, bottom);
    EXPECT_EQ(inward, (Point3{0.0, 0.0, 1.0}));
    Point3 outward{0.0, 0.0, -1.0};
    OrientQuadFaceNormal(k.m_nodes, k.m_elements, 0, outward, bottom);
    EXPECT_EQ(outward, (Point3{0.0, 0.0, 1.0}));
}

TEST(FaceOrientation, TetrahedronFace)
{
    CCAKernal k;
    BuildStructuredMesh(k, 1, 1, 1, {.problemType = 4});
    // Corners 0, 1, 2 and 4 of the cube; positions 3 = 2 and 5, 6, 7 = 4.
    auto& ids = k.m_elements[0].m_nodeIds;
    // Repeating node ids collapses the brick to a tetrahedron with four distinct nodes while the
    // element keeps its eight positions.
    ids[3] = ids[2];
    ids[5] = ids[6] = ids[7] = ids[4];
    // Centroid of the face with corners (0,0,0), (1,0,0) and (1,1,0).
    const Point3 centre{2.0 / 3.0, 1.0 / 3.0, 0.0};
    Point3 away{0.0, 0.0, -1.0};
    OrientTriangleFaceNormal(k.m_nodes, k.m_elements, 0, away, centre);
    EXPECT_EQ(away, (Point3{0.0, 0.0, 1.0}));
    Point3 towards{0.0, 0.0, 1.0};
    OrientTriangleFaceNormal(k.m_nodes, k.m_elements, 0, towards, centre);
    EXPECT_EQ(towards, (Point3{0.0, 0.0, 1.0}));
}

TEST(QuadraticRootInRange, Roots)
{
    EXPECT_DOUBLE_EQ(QuadraticRootInRange(1, -2, 1), 1.0);       // double root
    EXPECT_DOUBLE_EQ(QuadraticRootInRange(1, 0, -0.25), 0.5);    // first root in range
    // The roots are 2 and 0.5; the first is rejected and the second taken.
    EXPECT_DOUBLE_EQ(QuadraticRootInRange(1, -2.5, 1), 0.5);     // second root in range
    // Roots of 3 and -3 give 0 as a fallback, not an exception; only a negative discriminant, as
    // in the last check, throws.
    EXPECT_DOUBLE_EQ(QuadraticRootInRange(1, 0, -9), 0.0);       // both out of range
    // The exact root is about 1.25e-10 below 0.5, more than this comparison allows, so the tiny
    // quadratic term has to be dropped.
    EXPECT_DOUBLE_EQ(QuadraticRootInRange(1e-9, 2, -1), 0.5);    // linear
    EXPECT_THROW(QuadraticRootInRange(1, 0, 1), FatalError);     // no real root
}

struct QuadCase {
    const char* name;
    double corners[4][2];
    Point3 point;
};

TEST(LocatePointsInElement, QuadrilateralsMapBack)
{
    // The rectangle and the rotated one have parallel sides, so their mapping has no xi * eta
    // term; the other two do. In the rotated one the first edge runs along y, so x doesn't depend
    // on xi at all.
    const QuadCase cases[] = {
        {"rectangle", {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {1.5, 0.25, 0}},
        {"general", {{0, 0}, {2, 0}, {3, 2}, {0, 1}}, {1, 0.5, 0}},
        {"rotated", {{0, 0}, {0, 2}, {-1, 2}, {-1, 0}}, {-0.25, 1.5, 0}},
        {"skewed", {{0, 0}, {2, 0.5}, {2.5, 2}, {-0.3, 1.6}}, {1.1, 1.0, 0}},
    };
    for (const auto& c : cases) {
        CCAKernal k;
        BuildStructuredMesh(k, 1, 1, 0, {.problemType = 2});
        for (int j = 0; j < 4; ++j)
            k.m_nodes[k.m_elements[0].m_nodeIds[j]].m_coord = {c.corners[j][0], c.corners[j][1], 0.0};
        NaturalPoint a, b;
        // One call locates two points; here both are the same, and only the first result is mapped
        // back.
        ASSERT_TRUE(LocatePointsInElement(k.m_nodes, k.m_elements, a, b, 0, 2, c.point, c.point)) << c.name;
        NodeRows x{};
        GatherElementNodeCoords(x, 0, k.m_nodes, k.m_elements, 4);
        const Point3 back = NaturalToGlobalPoint(x, a, 2);
        EXPECT_NEAR(back[0], c.point[0], 1e-12) << c.name;
        EXPECT_NEAR(back[1], c.point[1], 1e-12) << c.name;
        // The name is a character pointer, so it is turned into a string to compare text and not
        // addresses. For this case xi = 2 * 1.5 / 2 - 1 = 0.5 and eta = 2 * 0.25 / 1 - 1 = -0.5.
        if (std::string(c.name) == "rectangle") {
            EXPECT_DOUBLE_EQ(a.xi, 0.5);
            EXPECT_DOUBLE_EQ(a.eta, -0.5);
        }
        // A point outside cannot be placed.
        EXPECT_FALSE(LocatePointsInElement(k.m_nodes, k.m_elements, a, b, 0, 2, c.point, {1.5, -0.7, 0.0}))
            << c.name;
    }
}

TEST(InterpolateAtElementPoint, ShapeValuesAtTheTwoPoints)
{
    CCAKernal k;
    BuildStructuredMesh(k, 1, 1, 0, {.problemType = 2});
    PointInterpolationMatrix N{};
    // Both points at node position 2 (1, 1).
    ASSERT_TRUE(InterpolateAtElementPoint(k.m_nodes, k.m_elements, 0, N, 2, {1, 1, 0}, {1, 1, 0}));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < kMaxElementDof; ++c) {
            // In the plane, rows 0 and 1 belong to the first point and rows 2 and 3 to the second;
            // rows 4 and 5 stay zero. Node 2 owns columns 4 and 5, so row 3 has its one in column
            // 4 + 3 % 2 = 5.
            const bool one = r < 4 && c == 4 + r % 2;
            EXPECT_EQ(N[r][c], one ? 1.0 : 0.0) << r << ", " << c;
        }

    CCAKernal brick;
    BuildStructuredMesh(brick, 1, 1, 1, {.problemType = 4}, 2.0);
    // With edges of length 2, the first point is the centre, where the eight shape functions are
    // 1/8, and the second is node 5.
    ASSERT_TRUE(InterpolateAtElementPoint(brick.m_nodes, brick.m_elements, 0, N, 3, {1, 1, 1}, {2, 0, 2}));
    for (int k8 = 0; k8 < 8; ++k8) {
        EXPECT_DOUBLE_EQ(N[0][3 * k8], 0.125);
        // Row 5 is the z row of the second point, so its single one stands in column 3 * 5 + 2 =
        // 17.
        EXPECT_DOUBLE_EQ(N[5][3 * k8 + 2], k8 == 5 ? 1.0 : 0.0);
    }
    EXPECT_FALSE(InterpolateAtElementPoint(brick.m_nodes, brick.m_elements, 0, N, 3, {1, 1, 1}, {7, 0, 0}));
    // This entry was 0.125 after the previous call, so the zero shows that a failure clears the
    // matrix even though the first point lies inside.
    EXPECT_EQ(N[0][0], 0.0);
}

TEST(NaturalToGlobalPoint, RoundingResidueBecomesZero)
{
    NodeRows x{};
    // The values 0.1, 0.3 and 0.7 have no exact binary form, so their weighted sum at the centre
    // can leave a tiny remainder where symmetry demands zero. The exact comparison below relies on
    // that remainder being removed.
    const double corner[8][3] = {{-0.1, -0.3, -0.7}, {0.1, -0.3, -0.7}, {0.1, 0.3, -0.7}, {-0.1, 0.3, -0.7},
                                 {-0.1, -0.3, 0.7},  {0.1, -0.3, 0.7},  {0.1, 0.3, 0.7},  {-0.1, 0.3, 0.7}};
    for (int k = 0; k < 8; ++k)
        for (int d = 0; d < 3; ++d)
            x[d][k] = corner[k][d];
    const Point3 centre = NaturalToGlobalPoint(x, {0, 0, 0}, 3);
    EXPECT_EQ(centre, (Point3{0.0, 0.0, 0.0}));
    const Point3 corner6 = NaturalToGlobalPoint(x, {1, 1, 1}, 3);
    EXPECT_DOUBLE_EQ(corner6[2], 0.7);
}

}  // namespace
}  // namespace tirn
