// The overloads on the kit's float points.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry_hpoint.h"

namespace {

// The expected values repeat the float arithmetic step by step, because the exact comparisons
// could miss by a last bit if the differences were taken in double. The two functions part at the
// root: DistanceOfPointToPoint takes it in float and then widens, while ComPuteTwoPointDistance
// widens the float sum first and takes the root in double.
TEST(HPointGeometry, DistancesInSingleAndDoublePrecision) {
    const HPoint a(0.1f, 0.2f, 0.3f), b(1.7f, -2.9f, 5.3f);
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    EXPECT_EQ(DistanceOfPointToPoint(a, b), static_cast<double>(std::sqrt(squared)));
    EXPECT_EQ(ComPuteTwoPointDistance(a, b), std::sqrt(static_cast<double>(squared)));

    HPoint foot;
    EXPECT_DOUBLE_EQ(DistanceOfPointToLine(HPoint(1, 3, 4), HPoint(0, 0, 0), HPoint(4, 0, 0), foot), 5);
    EXPECT_EQ(foot, HPoint(1, 0, 0));
    // The lines are not parallel, yet the result is simply the distance of (0, 3, 0) from the x
    // axis; (9, 9, 9) has no effect on it.
    EXPECT_DOUBLE_EQ(DistanceOfLines(HPoint(0, 3, 0), HPoint(9, 9, 9), HPoint(0, 0, 0), HPoint(1, 0, 0), foot), 3);

    // The normal has length 2 and must be divided out: the plane is z = 1, so the distance is 5 -
    // 1 = 4, not 8.
    EXPECT_DOUBLE_EQ(DistanceOfPointToFace(HPoint(0.1f, 0.1f, 5), HPoint(0, 0, 2), HPoint(0, 0, 1), foot), 4);
    EXPECT_EQ(foot, HPoint(0.1f, 0.1f, 1));
    EXPECT_DOUBLE_EQ(DistanceOfLineToFace(HPoint(2, 2, 3), HPoint(5, 5, 3), HPoint(0, 0, 1), HPoint(0, 0, 0), foot), 3);
    EXPECT_EQ(foot, HPoint(2, 2, 0));
    EXPECT_DOUBLE_EQ(DistanceOfFaces(HPoint(0, 0, -1), HPoint(0, 0, 1), HPoint(0, 0, -5), HPoint(0, 0, 4)), 3);
}

TEST(HPointGeometry, AnglesNarrowTheirPoints) {
    HPoint x;
    const double angle = AngleOfLines(HPoint(0, 0, 0), HPoint(1, 0, 0), HPoint(0.1f, -1, 0), HPoint(0.1f, 1, 0), x);
    EXPECT_NEAR(angle, 90, 1e-5);
    EXPECT_EQ(x, HPoint(0.1f, 0, 0));

    HPoint f1, f2;
    // Perpendicular to the plane z = 0.
    EXPECT_NEAR(AngleOfLineToFace(HPoint(1, 2, 3), HPoint(1, 2, 5), HPoint(0, 0, 1), HPoint(0, 0, 0), x, f1, f2), 90,
                1e-5);
    EXPECT_EQ(x, HPoint(1, 2, 0));
    EXPECT_EQ(f1, HPoint(1, 2, 0));
    // Both points project to (1, 2, 0), which gives no direction in the plane, so f2 comes from a
    // point moved sideways: 1 + 0.3 x 2 = 1.6.
    EXPECT_FLOAT_EQ(f2.x, 1.6f);
}

TEST(HPointGeometry, DirectionsWithTheKitsNormalisation) {
    struct Case {
        HPoint u, v;
        int same, parallel;
    };
    // The 1e-5f row separates the two tests: still the same direction, no longer parallel. The
    // zero vector does the reverse, being parallel to the x axis without sharing its direction.
    const Case cases[] = {
        {{0.0001f, 0, 0}, {1, 0, 0}, 1, 1},
        {{1, 0, 0}, {-2, 0, 0}, 0, 1},
        {{1, 0, 0}, {1, 0.001f, 0}, 0, 0},
        {{1, 0, 0}, {1, 5e-7f, 0}, 1, 1},  // within 1e-6, unlike the MPoint3 form
        {{1, 0, 0}, {1, 1e-5f, 0}, 1, 0},
        {{0, 0, 0}, {1, 0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSameDirect(c.u, c.v), c.same) << c.v.x << "," << c.v.y;
        EXPECT_EQ(IsParall(c.u, c.v), c.parallel) << c.v.x << "," << c.v.y;
    }
    EXPECT_EQ(IsParall(MPoint3(1, 0, 0), MPoint3(1, 5e-7, 0)), 0);
}

TEST(HPointGeometry, PointOnLine) {
    EXPECT_TRUE(IsPointOnLine(HPoint(4, 2, 0), HPoint(0, 0, 0), HPoint(2, 1, 0)));
    EXPECT_FALSE(IsPointOnLine(HPoint(4, 2.001f, 0), HPoint(0, 0, 0), HPoint(2, 1, 0)));
}

}  // namespace
