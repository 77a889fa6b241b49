// Distances, angles and directions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/geometry.h"

namespace {

// Passed for arguments that must not be read: had one entered the arithmetic, the result would be
// NaN and the comparison would fail.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Degrees as the system converts them, with pi taken as 3.1415926.
double Degrees(double radians) { return radians * 180.0 / 3.1415926; }

// Rounds to float and widens again, so Float(0.1) differs from 0.1. It gives the expected value
// for results that went through single precision.
double Float(double v) { return static_cast<float>(v); }

TEST(Distances, PointsLinesAndLineToLine) {
    const double a[3] = {0, 0, 0}, b[3] = {1, 2, 2};
    EXPECT_DOUBLE_EQ(DistanceOfPointToPoint(a, b), 3);
    EXPECT_DOUBLE_EQ(DistanceOfPointToPoint(MPoint3(0, 0, 0), MPoint3(1, 2, 2)), 3);
    EXPECT_DOUBLE_EQ(ComPuteTwoPointDistance(MPoint3(1, 1, 1), MPoint3(1, 4, 5)), 5);

    // The foot is on the unbounded line, not clamped to the segment.
    const double p[3] = {5, 1, 0}, l1[3] = {0, 0, 0}, l2[3] = {2, 0, 0};
    double foot[3];
    EXPECT_DOUBLE_EQ(DistanceOfPointToLine(p, l1, l2, foot), 1);
    EXPECT_DOUBLE_EQ(foot[0], 5);
    EXPECT_DOUBLE_EQ(foot[1], 0);
    MPoint3 mfoot;
    EXPECT_DOUBLE_EQ(DistanceOfPointToLine(MPoint3(1, 3, 4), MPoint3(0, 0, 0), MPoint3(4, 0, 0), mfoot), 5);
    EXPECT_DOUBLE_EQ(mfoot.x, 1);

    // Skew lines: the x axis and a line along y at height 2.
    const double q1[3] = {7, 0, 2}, q2[3] = {7, 1, 2};
    EXPECT_DOUBLE_EQ(MinDistanceOfLineToLine(l1, l2, q1, q2), 2);

    // Parallel lines: only p1 of the first line counts.
    const double far[3] = {100, 100, 100}, r1[3] = {0, 3, 0}, r2[3] = {1, 3, 0};
    // The point far would tilt the first line away from the second, yet the distance stays 3,
    // measured from l1, and the foot lies on the second line at y = 3.
    EXPECT_DOUBLE_EQ(DistanceOfLines(l1, far, r1, r2, foot), 3);
    EXPECT_DOUBLE_EQ(foot[1], 3);
}

TEST(Distances, PointToPlaneAndTheFloatFootOfTheMPoint3Form) {
    const double p[3] = {0.1, 0.1, 5}, n[3] = {0, 0, 2}, q[3] = {0, 0, 1};
    double foot[3];
    EXPECT_DOUBLE_EQ(DistanceOfPointToFace(p, n, q, foot), 4);  // n need not be a unit vector
    // Compared exactly on purpose: the double[3] form must hand back 0.1 without a detour through
    // float, unlike the MPoint3 form below.
    EXPECT_EQ(foot[0], 0.1);
    EXPECT_DOUBLE_EQ(foot[2], 1);

    MPoint3 mfoot;
    EXPECT_DOUBLE_EQ(DistanceOfPointToFace(MPoint3(0.1, 0.1, 5), MPoint3(0, 0, 1), MPoint3(0, 0, 0), mfoot), 5);
    EXPECT_EQ(mfoot.x, Float(0.1));
    // Guards the check above it: should the foot ever be kept in double, this line fails as well
    // and shows that the rounding has gone.
    EXPECT_NE(mfoot.x, 0.1);
    EXPECT_EQ(mfoot.z, 0);

    const double far[3] = {9, 9, 9};
    // The point far is 8 above the plane and p is 4 above it. The answer 4 shows that p alone
    // decides, even for a line that is not parallel to the plane.
    EXPECT_DOUBLE_EQ(DistanceOfLineToFace(p, far, n, q), 4);
}

TEST(Distances, ParallelPlanesWhicheverWayTheNormalsPoint) {
    struct Case {
        // Each plane is a normal n of any length and a point q on it.
        double n1[3], q1[3], n2[3], q2[3];
        double distance;
    };
    // Opposite normals turn the sign of one offset. In the second row the planes lie at 1 and -4
    // along their own normals, so subtracting the offsets would give 5 although the gap is 3.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 4}, 3},
        {{0, 0, 1}, {0, 0, 1}, {0, 0, -1}, {0, 0, 4}, 3},
        {{0, 0, -1}, {0, 0, 1}, {0, 0, -5}, {0, 0, 4}, 3},
        // A tiny and a long normal pointing the same way (below -1e-8 the
        // sign used to come out as 0 and the planes counted as opposite).
        {{0, 0, -1e-9}, {0, 0, 1}, {0, 0, -5}, {0, 0, 4}, 3},
        {{3, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {-2, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DistanceOfFaces(c.n1, c.q1, c.n2, c.q2), c.distance, 1e-12)
            << c.n1[0] << " " << c.n1[2] << " / " << c.n2[0] << " " << c.n2[2];
    }
}

TEST(Distances, SignIsMinusOneForEveryNegative) {
    EXPECT_EQ(sign(2), 1);
    // There is no tolerance around zero, so even the smallest positive value counts as positive.
    EXPECT_EQ(sign(1e-300), 1);
    EXPECT_EQ(sign(0), 0);
    EXPECT_EQ(sign(-0.0), 0);
    EXPECT_EQ(sign(-1e-9), -1);
    EXPECT_EQ(sign(-5), -1);
    // NaN is neither above nor below zero, so it ends up as 0 and cannot be told from a real zero
    // by the result.
    EXPECT_EQ(sign(kNaN), 0);
}

TEST(Angles, DegreesUseTheSystemsPi) {
    const double a[3] = {1, 0, 0}, o[3] = {0, 0, 0}, c[3] = {0, 1, 0};
    const double right = AngleOfPoints(a, o, c);
    EXPECT_DOUBLE_EQ(right, Degrees(std::acos(0.0)));
    // With the shortened pi a right angle comes out near 90.0000015, so code that compares these
    // degrees with exactly 90 needs a tolerance above 1.5e-6.
    EXPECT_GT(right, 90.000001);
    EXPECT_LT(right, 90.000002);
    EXPECT_DOUBLE_EQ(AngleOfPointToLine(c, o, a), right);

    // The normals alone decide the angle, which the NaN points prove. Here the cosine is 1 / (1 x
    // sqrt 2), about 45 degrees.
    const double n1[3] = {0, 0, 1}, n2[3] = {0, 1, 1}, unused[3] = {kNaN, kNaN, kNaN};
    EXPECT_DOUBLE_EQ(AngleOfFaces(n1, unused, n2, unused), Degrees(std::acos(1 / std::sqrt(2.0))));
}

TEST(Angles, OnlyAngleOfPointsClampsTheCosine) {
    // For this vector u·u / (|u| |u|) rounds to just above 1.
    const double u[3] = {0.1, 0.1, 0.3}, o[3] = {0, 0, 0};
    EXPECT_EQ(AngleOfPoints(u, o, u), 0);
    // acos of a value above 1 is NaN, so a caller of this function can get NaN for a point that
    // lies in the direction of the line.
    EXPECT_TRUE(std::isnan(AngleOfPointToLine(u, o, u)));
}

TEST(Angles, CrossingOfTwoLinesInEachCoordinatePlane) {
    struct Case {
        double p1[3], p2[3], q1[3], q2[3];
        double x[3];
    };
    // The plane to solve in depends on the lines. In the x-z row the second line is a single point
    // when seen along z, so x and y cannot give the crossing. In the skew row x-y gives x = 3, and
    // z = 5 is taken from the first line, not from the second at z = 0.
    const Case cases[] = {
        {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, {1, 0, 0}},        // x-y
        {{0, 0, 0}, {2, 0, 0}, {1, 0, -1}, {1, 0, 1}, {1, 0, 0}},        // x-z
        {{0, 0, 0}, {0, 2, 0}, {0, 1, -1}, {0, 1, 1}, {0, 1, 0}},        // y-z
        {{0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {1, 2, 1}, {0, 0, 0}},         // parallel: p1
        {{0, 0, 5}, {4, 0, 5}, {3, -1, 0}, {3, 1, 0}, {3, 0, 5}},        // skew: solved in x-y
    };
    for (const Case& c : cases) {
        double x[3];
        AngleOfLines(c.p1, c.p2, c.q1, c.q2, x);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], c.x[i], 1e-12) << "axis " << i;
    }
    const double p1[3] = {0, 0, 0}, p2[3] = {2, 0, 0}, q1[3] = {1, -1, 0}, q2[3] = {1, 1, 0};
    double x[3];
    EXPECT_DOUBLE_EQ(AngleOfLines(p1, p2, q1, q2, x), Degrees(std::acos(0.0)));
}

TEST(Angles, MPoint3CrossingIsRoundedToFloat) {
    MPoint3 x;
    AngleOfLines(MPoint3(0, 0, 0), MPoint3(1, 0, 0), MPoint3(0.1, -1, 0), MPoint3(0.1, 1, 0), x);
    EXPECT_EQ(x.x, Float(0.1));

    const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, q1[3] = {0.1, -1, 0}, q2[3] = {0.1, 1, 0};
    double exact[3];
    AngleOfLines(p1, p2, q1, q2, exact);
    // The double[3] form gives 0.1 exactly for the same lines, so the rounding above belongs to
    // the MPoint3 form and not to the solution.
    EXPECT_EQ(exact[0], 0.1);
}

TEST(Angles, LineToPlane) {
    const double n[3] = {0, 0, 1}, q[3] = {0, 0, 0};
    {
        // The line climbs one unit in z for each unit in x, which makes 45 degrees. Going back one
        // step from p1 reaches the plane at (-1, 0, 0), outside the stretch from p1 to p2.
        const double p1[3] = {0, 0, 1}, p2[3] = {1, 0, 2};
        double x[3], f1[3], f2[3];
        EXPECT_NEAR(AngleOfLineToFace(p1, p2, n, q, x, f1, f2), Degrees(std::atan(1.0)), 1e-12);
        EXPECT_NEAR(x[0], -1, 1e-12);  // where the line meets the plane
        EXPECT_NEAR(x[2], 0, 1e-12);
        EXPECT_DOUBLE_EQ(f2[0], 1);
    }
    {
        // Perpendicular: the feet coincide, so a point beside p2 is projected.
        const double p1[3] = {1, 2, 3}, p2[3] = {1, 2, 5};
        double x[3], f1[3], f2[3];
        EXPECT_NEAR(AngleOfLineToFace(p1, p2, n, q, x, f1, f2), Degrees(std::acos(0.0)), 1e-9);
        EXPECT_NEAR(x[0], 1, 1e-12);
        EXPECT_NEAR(x[1], 2, 1e-12);
        EXPECT_NEAR(x[2], 0, 1e-12);
        // The distance from p1 to p2 is 2, so f2 is at 1 + 0.3 x 2 = 1.6. In this case f2 is
        // therefore not the foot of p2, which would be (1, 2, 0).
        EXPECT_NEAR(f2[0], 1.6, 1e-12);  // beside by 0.3 x |p1 - p2|
    }
    {
        MPoint3 x, f1, f2;
        const double angle = AngleOfLineToFace(MPoint3(0.1, 0, 1), MPoint3(1.1, 0, 2), MPoint3(0, 0, 1),
                                               MPoint3(0, 0, 0), x, f1, f2);
        EXPECT_NEAR(angle, Degrees(std::atan(1.0)), 1e-5);
        EXPECT_EQ(f1.x, Float(0.1));
        // Holds only if the value survives a round trip through float, so it proves the rounding
        // without naming the exact float expected.
        EXPECT_EQ(x.x, Float(x.x));
        EXPECT_NEAR(x.x, -0.9, 1e-6);
    }
}

TEST(Angles, VectorAnglesInRadiansWithTheirOwnZeroGuards) {
    EXPECT_DOUBLE_EQ(AngleOfVectors(MPoint3(1, 0, 0), MPoint3(0, 2, 0)), std::acos(0.0));
    EXPECT_EQ(AngleOfVectors(MPoint3(0, 0, 0), MPoint3(0, 2, 0)), 0);
    EXPECT_DOUBLE_EQ(Compute_Vector_Angle(MPoint3(1, 0, 0), MPoint3(-1, 0, 0)), std::acos(-1.0));
    const MPoint3 tiny(5e-8, 0, 0), other(0, 1, 0);
    // A result of 0 has two meanings: the vectors point the same way, or one is too short to
    // judge. The two functions draw that limit differently, as the same tiny vector gives a right
    // angle in AngleOfVectors below.
    EXPECT_EQ(Compute_Vector_Angle(tiny, other), 0);
    EXPECT_DOUBLE_EQ(AngleOfVectors(tiny, other), std::acos(0.0));
}

TEST(Directions, SameDirection) {
    struct Case {
        MPoint3 u, v;
        int same;
    };
    // The rows bracket the tolerance: a sideways part of 5e-5 still passes and 0.001 does not. A
    // zero vector fails even against another zero vector, the opposite of what IsParall answers.
    const Case cases[] = {
        {{0.0001, 0, 0}, {1, 0, 0}, 1},   // the short vector is lengthened first
        {{1, 0, 0}, {1, 0.001, 0}, 0},    // unit vectors differ by about 0.001
        {{1, 1, 0}, {2, 2, 0}, 1},
        {{1, 0, 0}, {-1, 0, 0}, 0},
        {{0, 0, 0}, {1, 0, 0}, 0},        // no direction
        {{0, 0, 0}, {0, 0, 0}, 0},
        {{1, 0, 0}, {1, 5e-5, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSameDirect(c.u, c.v), c.same) << c.u.x << "," << c.u.y << " / " << c.v.x << "," << c.v.y;
    }
}

TEST(Directions, Parallel) {
    struct Case {
        MPoint3 u, v;
        int parallel;
    };
    // The limit lies between 1e-9 and 1e-7 here, far tighter than for IsSameDirect, so two vectors
    // can share a direction and still not count as parallel.
    const Case cases[] = {
        {{0, 0, 0}, {3, 1, 2}, 1},  // a zero vector is parallel to everything
        {{1, 0, 0}, {-2, 0, 0}, 1},
        {{1, 2, 3}, {2, 4, 6}, 1},
        {{1, 0, 0}, {1, 1e-9, 0}, 1},
        {{1, 0, 0}, {1, 1e-7, 0}, 0},
        {{1, 0, 0}, {0, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsParall(c.u, c.v), c.parallel);
        // The same numbers go through the double[3] form too, which keeps both overloads to one
        // set of answers.
        const double u[3] = {c.u.x, c.u.y, c.u.z}, v[3] = {c.v.x, c.v.y, c.v.z};
        EXPECT_EQ(IsParall(u, v), c.parallel);
    }
}

TEST(Directions, JudgeVerticalNormalisesItsArguments) {
    double u[3] = {1, 0, 0}, v[3] = {0, 2, 0};
    EXPECT_EQ(JudgeVertical(u, v), 1);
    // The arguments are overwritten with their unit vectors, (0, 2, 0) becoming (0, 1, 0). A
    // caller that still needs the lengths must copy the arrays first.
    EXPECT_EQ(v[1], 1);
    double w[3] = {1, 1, 0};
    EXPECT_EQ(JudgeVertical(u, w), 0);
    // The dot product with u is about 5e-5, not zero, so vertical is judged with a tolerance.
    double nearlyVertical[3] = {5e-5, 1, 0};
    EXPECT_EQ(JudgeVertical(u, nearlyVertical), 1);
    double tiny[3] = {1e-7, 0, 0};  // below 1e-6: left as it is
    JudgeVertical(tiny, v);
    EXPECT_EQ(tiny[0], 1e-7);
}

TEST(VectorOperations, CrossDotDifferenceAndNormalisation) {
    const double u[3] = {1, 0, 0}, v[3] = {0, 1, 0};
    double out[3];
    ComputeCrossNormalVector(u, v, out);
    EXPECT_EQ(out[2], 1);
    MPoint3 cross;
    ComputeCrossNormalVector(MPoint3(0, 2, 0), MPoint3(3, 0, 0), cross);
    // The cross product is not normalised: z is 0 x 0 - 2 x 3 = -6. Swapping the arguments would
    // turn the sign.
    EXPECT_EQ(cross.z, -6);
    Compute_Cross_Product(MPoint3(1, 0, 0), MPoint3(0, 1, 0), cross);
    EXPECT_EQ(cross.z, 1);
    // This is the dot product: 4 + 10 + 18 = 32.
    EXPECT_EQ(ComputeMulCrossNormalVector(MPoint3(1, 2, 3), MPoint3(4, 5, 6)), 32);
    EXPECT_EQ(ComputeMulCrossNormalVector(u, v), 0);
    // The result is the first point minus the second, 5 - 1 = 4 along x, so it points from the
    // second to the first.
    ComputeTwoPointVector(MPoint3(5, 5, 5), MPoint3(1, 2, 3), out);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[2], 2);
    EXPECT_EQ(Compute_Vector_Length(MPoint3(0, 3, 4)), 5);

    // The same length of 5e-7 is left alone by one overload and scaled to 1 by the other, so
    // switching a caller between the forms changes results for very short vectors.
    double small[3] = {5e-7, 0, 0};  // below the double[3] guard of 1e-6
    Compute_Normalized_Vector(small);
    EXPECT_EQ(small[0], 5e-7);
    MPoint3 smallPoint(5e-7, 0, 0);  // above the MPoint3 guard of 1e-13
    Compute_Normalized_Vector(smallPoint);
    EXPECT_DOUBLE_EQ(smallPoint.x, 1);
    // A zero vector stays zero instead of becoming NaN through a division by its length.
    MPoint3 zero(0, 0, 0);
    Compute_Normalized_Vector(zero);
    EXPECT_EQ(zero.x, 0);
}

}  // namespace
