// On-tests, crossings and polygon tests.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/geometry.h"

namespace {

TEST(OnTests, PointOnLineWithin1e5PerAxis) {
    const double a[3] = {0, 0, 0}, b[3] = {2, 1, 0};
    struct Case {
        double p[3];
        bool on;
    };
    const Case cases[] = {
        {{1, 0.5, 0}, true},
        {{10, 5, 0}, true},  // beyond the two points: the line is unbounded
        {{1, 0.5 + 5e-6, 0}, true},
        {{1, 0.5 + 2e-5, 0}, false},
        {{1, 0.5, 2e-5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPointOnLine(c.p, a, b), c.on) << c.p[0] << " " << c.p[1] << " " << c.p[2];
    }
    EXPECT_TRUE(IsPointOnLine(MPoint3(4, 2, 0), MPoint3(0, 0, 0), MPoint3(2, 1, 0)));
    // Coincident defining points make no line.
    EXPECT_FALSE(IsPointOnLine(a, a, a));
    EXPECT_FALSE(IsPointOnLine(b, a, a));
}

// Points on one line within a tolerance relative to their spread, whatever
// their order or scale; fewer than three are always on one.
TEST(OnTests, PointsOnOneLine) {
    struct Case {
        std::vector<MPoint3> points;
        bool on;
    };
    const Case cases[] = {
        {{}, true},
        {{MPoint3(1, 2, 3), MPoint3(7, -1, 0)}, true},
        {{MPoint3(0, 0, 0), MPoint3(1, 1, 1), MPoint3(3, 3, 3)}, true},
        {{MPoint3(0, 0, 0), MPoint3(1, 1, 1), MPoint3(3, 3, 3.001)}, false},
        {{MPoint3(5, 0, 0), MPoint3(0, 0, 0), MPoint3(10, 0, 0), MPoint3(2.5, 0, 0)}, true},
        {{MPoint3(5, 0, 0), MPoint3(0, 0, 0), MPoint3(10, 0, 0), MPoint3(2.5, 1e-3, 0)}, false},
        {{MPoint3(0, 0, 0), MPoint3(1, 0, 0), MPoint3(0, 1, 0)}, false},
        // Rounding of large coordinates is on the line; the same offset at
        // a small scale is not.
        {{MPoint3(1e6, 1e6, 0), MPoint3(2e6, 2e6, 0), MPoint3(3e6, 3e6 + 1e-6, 0)}, true},
        {{MPoint3(0, 0, 0), MPoint3(1e-3, 1e-3, 0), MPoint3(2e-3, 2e-3 + 1e-6, 0)}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArePointsOnOneLine(c.points), c.on) << c.points.size() << " points";
    }
}

TEST(OnTests, PointOnSegment) {
    const MPoint3 a(0, 0, 0), b(2, 2, 0);
    EXPECT_EQ(IsPointOnLineSegment(MPoint3(1, 1, 0), a, b), 1);
    EXPECT_EQ(IsPointOnLineSegment(MPoint3(2 + 5e-9, 2, 0), a, b), 1);  // at an end within 1e-8
    EXPECT_EQ(IsPointOnLineSegment(MPoint3(3, 3, 0), a, b), 0);
    EXPECT_EQ(IsPointOnLineSegment(MPoint3(1, 1.01, 0), a, b), 0);
}

TEST(OnTests, PointOnPlaneDoesNotDivideByTheNormalLength) {
    const MPoint3 n(0, 0, 10), q(0, 0, 0), p(3, 4, 0.05);  // |n·p - n·q| = 0.5
    EXPECT_TRUE(IsPointOnFace(p, n, q, 1.0));
    EXPECT_FALSE(IsPointOnFace(p, n, q, 0.4));
    const double pa[3] = {3, 4, 0.05}, na[3] = {0, 0, 10}, qa[3] = {0, 0, 0};
    EXPECT_TRUE(IsPointOnFace(pa, na, qa, 0.6));
}

TEST(Crossings, TwoLinesInThePlane) {
    struct Case {
        MPoint3 a1, a2, b1, b2;
        int crosses;
        double x, y;
    };
    const Case cases[] = {
        {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, 1, 1, 1},
        {{1, -5, 0}, {1, 5, 0}, {0, 0, 0}, {2, 2, 0}, 1, 1, 1},  // first vertical
        {{0, 0, 0}, {2, 2, 0}, {1, -5, 0}, {1, 5, 0}, 1, 1, 1},  // second vertical
        {{0, 0, 3}, {4, 2, 7}, {0, 3, 1}, {3, 0, 9}, 1, 2, 1},  // z plays no part
        {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 3, 0}, 0, 0, 0},  // parallel
    };
    for (const Case& c : cases) {
        MPoint3 x(9, 9, 9);
        ASSERT_EQ(ComputeTwoLineIntPt_2D(c.a1, c.a2, c.b1, c.b2, x), c.crosses);
        if (!c.crosses) continue;
        EXPECT_NEAR(x.x, c.x, 1e-12);
        EXPECT_NEAR(x.y, c.y, 1e-12);
        EXPECT_EQ(x.z, 0);
    }
}

TEST(Crossings, SegmentsMustBothContainTheCrossing) {
    MPoint3 x;
    EXPECT_EQ(ComputeTwoXDIntPt_2D(MPoint3(0, 0, 0), MPoint3(2, 2, 0), MPoint3(0, 2, 0), MPoint3(2, 0, 0), x), 1);
    // The lines cross at (3, 3), outside the second segment; x is still written.
    x.set(0, 0, 0);
    EXPECT_EQ(ComputeTwoXDIntPt_2D(MPoint3(0, 0, 0), MPoint3(4, 4, 0), MPoint3(0, 6, 0), MPoint3(1, 5, 0), x), 0);
    EXPECT_NEAR(x.x, 3, 1e-12);
    EXPECT_NEAR(x.y, 3, 1e-12);
}

TEST(Crossings, LineAndPlaneWithAFloatParameter) {
    MPoint3 x;
    EXPECT_EQ(ComputePoint_Plane(MPoint3(0, 0, 0), MPoint3(1, 1, 0), 0, 0, 1, -1, x), 0);  // parallel
    ASSERT_EQ(ComputePoint_Plane(MPoint3(0, 0, 0), MPoint3(0.1, 0.1, 3), 0, 0, 1, -1, x), 1);
    const double t = static_cast<float>(1.0 / 3.0);
    EXPECT_EQ(x.z, 3 * t);
    EXPECT_EQ(x.x, 0.1 * t);
}

TEST(Crossings, SegmentThroughAPlanePolygon) {
    const MPoint3 square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    struct Case {
        double p1[3], p2[3];
        int meets;
        double x[3];
    };
    const Case cases[] = {
        {{1, 1, -1}, {1, 1, 1}, 1, {1, 1, 0}},
        {{0.5, 1, -1}, {1.5, 1, 1}, 1, {1, 1, 0}},   // oblique
        {{1, 1, 0}, {1, 1, 3}, 1, {1, 1, 0}},        // starts on the plane
        {{1, 1, 3}, {1.5, 1.5, 0}, 1, {1.5, 1.5, 0}}, // ends on the plane
        {{5, 5, -1}, {5, 5, 1}, 0, {}},              // misses the polygon
        {{1, 1, 1}, {1, 1, 2}, 0, {}},               // does not reach the plane
        {{0, 0, 1}, {2, 2, 1}, 0, {}},               // parallel to it
        {{3, 1, 0}, {3, 1, 1}, 0, {}},               // on the plane outside the polygon
    };
    for (const Case& c : cases) {
        double x[3] = {-7, -7, -7};
        ASSERT_EQ(IsLineAndFaceInsertPtOnPolyGon(c.p1, c.p2, square, 4, x), c.meets)
            << c.p1[0] << " " << c.p1[1] << " " << c.p1[2];
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], c.meets ? c.x[i] : -7, 1e-9);
    }
    const double p1[3] = {1, 1, -1}, p2[3] = {1, 1, 1};
    double x[3];
    EXPECT_EQ(IsLineAndFaceInsertPtOnPolyGon(p1, p2, square, 2, x), 0);
    EXPECT_EQ(IsLineAndFaceInsertPtOnPolyGon(p1, p2, nullptr, 4, x), 0);
    const MPoint3 degenerate[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(IsLineAndFaceInsertPtOnPolyGon(p1, p2, degenerate, 3, x), 0);
}

class Polygons : public ::testing::Test {
protected:
    const MPoint3 square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};  // counter-clockwise
    const MPoint3 clockwise[4] = {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}};
};

TEST_F(Polygons, CornerLookUpNeedsEveryAxisWithin1e7) {
    int index = -1;
    const double atCorner[3] = {2, 2 + 5e-8, 0};
    EXPECT_EQ(IsVectorPoint(square, 4, atCorner, index), 1);
    EXPECT_EQ(index, 2);
    const double offInZ[3] = {2, 2, 2e-7};
    EXPECT_EQ(IsVectorPoint(square, 4, offInZ, index), 0);
    EXPECT_EQ(IsVectorPoint(nullptr, 4, atCorner, index), 0);
}

TEST_F(Polygons, InsideTestInThePlane) {
    struct Case {
        double q[3];
        int inside;
        bool setsOnEdge;
    };
    const Case cases[] = {
        {{1, 1, 0}, 1, false},
        {{1, 1, 5}, 1, false},      // only x and y decide the side
        {{2, 2, 0}, 1, true},       // a corner
        {{1, 0, 0}, 1, true},       // on an edge
        {{2, 1 + 1e-9, 0}, 1, true},
        {{3, 1, 0}, 0, false},
        {{3, 0, 0}, 0, false},      // in line with an edge, beyond it
        {{-1e-6, 1, 0}, 0, false},
    };
    for (const MPoint3* polygon : {square, clockwise}) {
        for (const Case& c : cases) {
            bool onEdge = false;
            EXPECT_EQ(IsInsidePolygon_2D(polygon, 4, c.q, onEdge), c.inside) << c.q[0] << " " << c.q[1];
            EXPECT_EQ(onEdge, c.setsOnEdge) << c.q[0] << " " << c.q[1];
        }
    }
    // The flag is never cleared.
    bool onEdge = true;
    const double centre[3] = {1, 1, 0};
    EXPECT_EQ(IsInsidePolygon_2D(square, 4, centre, onEdge), 1);
    EXPECT_TRUE(onEdge);
    EXPECT_EQ(IsInsidePolygon_2D(square, 2, centre, onEdge), 0);
    EXPECT_EQ(IsInsidePolygon_2D(nullptr, 4, centre, onEdge), 0);
}

TEST_F(Polygons, EdgeFinding) {
    int i = -1, j = -1;
    const double onSecond[3] = {2, 1, 0};
    EXPECT_EQ(IsOnPolygonEdges_2D(square, 4, onSecond, i, j), 1);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 2);
    const double onClosing[3] = {0, 1, 0};
    EXPECT_EQ(IsOnPolygonEdges_2D(square, 4, onClosing, i, j), 1);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(j, 0);
    const double inside[3] = {1, 1, 0};
    i = j = -1;
    EXPECT_EQ(IsOnPolygonEdges_2D(square, 4, inside, i, j), 0);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(j, 0);
    const double slightlyOff[3] = {2 + 1e-9, 1, 0};  // beyond the 1e-10 tolerance of this test
    EXPECT_EQ(IsOnPolygonEdges_2D(square, 4, slightlyOff, i, j), 0);
}

TEST_F(Polygons, InsideTestInSpaceProjectsByTheNormal) {
    struct Case {
        MPoint3 polygon[4];
        double n[3];
        double q[3];
        int inside;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 0, -3}, {1, 1, 0}, 1},
        {{{0, 5, 0}, {2, 5, 0}, {2, 5, 2}, {0, 5, 2}}, {0, 1, 0}, {1, 5, 1}, 1},
        {{{0, 5, 0}, {2, 5, 0}, {2, 5, 2}, {0, 5, 2}}, {0, 1, 0}, {1, 5, 3}, 0},
        {{{4, 0, 0}, {4, 2, 0}, {4, 2, 2}, {4, 0, 2}}, {-1, 0, 0}, {4, 1, 1}, 1},
        {{{4, 0, 0}, {4, 2, 0}, {4, 2, 2}, {4, 0, 2}}, {-1, 0, 0}, {4, 0, 1}, 1},  // on an edge
        {{{4, 0, 0}, {4, 2, 0}, {4, 2, 2}, {4, 0, 2}}, {-1, 0, 0}, {4, 3, 1}, 0},
        // Tilted plane x + z = 2: judged by its shadow on the x-y plane.
        {{{0, 0, 2}, {2, 0, 0}, {2, 2, 0}, {0, 2, 2}}, {1, 0, 1}, {1, 1, 1}, 1},
        {{{0, 0, 2}, {2, 0, 0}, {2, 2, 0}, {0, 2, 2}}, {1, 0, 1}, {1, 3, 1}, 0},
        // A wall of normal (1, 1, 0): judged on x-z, not on its x-y shadow,
        // a line that every point above or below it would fall on.
        {{{0, 0, 0}, {1, -1, 0}, {1, -1, 1}, {0, 0, 1}}, {1, 1, 0}, {0.5, -0.5, 0.5}, 1},
        {{{0, 0, 0}, {1, -1, 0}, {1, -1, 1}, {0, 0, 1}}, {1, 1, 0}, {0.5, -0.5, 3}, 0},
        {{{0, 0, 0}, {1, -1, 0}, {1, -1, 1}, {0, 0, 1}}, {1, 1, 0}, {0.5, -0.5, -2}, 0},
        // Mostly along y: judged on x-z.
        {{{0, 0, 0}, {2, 0.2, 0}, {2, 0.2, 2}, {0, 0, 2}}, {-0.1, 1, 0}, {1, 0.1, 3}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInsidePolygon(c.polygon, 4, c.n, c.q), c.inside) << c.q[0] << " " << c.q[1] << " " << c.q[2];
    }
    const double n[3] = {0, 0, 1}, q[3] = {1, 1, 0};
    EXPECT_EQ(IsInsidePolygon(nullptr, 4, n, q), 0);
    EXPECT_EQ(IsInsidePolygon(square, 2, n, q), 0);
}

}  // namespace
