/*
 * Checks the vector, matrix and point routines against small results that can be worked out by
 * hand. Angles are in degrees, and a matrix product applies its first factor first. Matrix
 * routines fill an output argument, while normalising and inverting also report failure through
 * their result.
 */
#include "platform/scene/maths.h"

#include <gtest/gtest.h>

namespace plat::scene {
namespace {

void ExpectNear(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

TEST(Maths, Vectors) {
    Vector out;
    EXPECT_TRUE(Compute_Normalized_Vector({3, 0, 4}, out));
    ExpectNear(out, {0.6f, 0, 0.8f});
    // A zero vector has no direction, so the call reports false and must still overwrite out,
    // which holds (0.6, 0, 0.8) from the call above.
    EXPECT_FALSE(Compute_Normalized_Vector({0, 0, 0}, out));
    EXPECT_EQ(out, Vector(0, 0, 0));
    Compute_Cross_Product({1, 0, 0}, {0, 1, 0}, out);
    EXPECT_EQ(out, Vector(0, 0, 1));
    EXPECT_DOUBLE_EQ(Compute_Dot_Product({1, 2, 3}, {4, 5, 6}), 32);
    EXPECT_DOUBLE_EQ(Compute_Vector_Length({3, 4, 0}), 5);
    EXPECT_NEAR(Compute_Vector_Angle({1, 0, 0}, {1, 1, 0}), 45, 1e-5);
    EXPECT_NEAR(Compute_Vector_Angle({1, 0, 0}, {-1, 0, 0}), 180, 1e-5);
    EXPECT_EQ(Compute_Vector_Angle({0, 0, 0}, {1, 0, 0}), 0);
}

TEST(Maths, RotationsAreRightHandedAndApplyXThenYThenZ) {
    struct Case {
        float x, y, z;
        Point in, out;
    };
    const Case cases[] = {
        {0, 0, 90, {1, 0, 0}, {0, 1, 0}},
        {90, 0, 0, {0, 1, 0}, {0, 0, 1}},
        {0, 90, 0, {0, 0, 1}, {1, 0, 0}},
        {90, 0, 90, {0, 1, 0}, {0, 0, 1}},   // x turns y to z, then z stays
        {90, 90, 0, {0, 1, 0}, {1, 0, 0}},   // y -> z -> x
    };
    for (const Case& c : cases) {
        Matrix m;
        Compute_Rotation_Matrix(c.x, c.y, c.z, m);
        ExpectNear(TransformPoint(c.in, m), c.out);
    }
}

TEST(Maths, OffcentreRotationKeepsTheCentre) {
    Matrix m;
    Compute_Offcenter_Rotation(0, 0, 90, 1, 1, 0, m);
    ExpectNear(TransformPoint({1, 1, 0}, m), {1, 1, 0});
    // The point lies one unit along x from the centre (1, 1, 0); the quarter turn makes that one
    // unit along y, giving (1, 2, 0).
    ExpectNear(TransformPoint({2, 1, 0}, m), {1, 2, 0});
}

TEST(Maths, ProductsInversesAndTransformedPoints) {
    Matrix scale, move, both, inverse, identity;
    Compute_Scale_Matrix(2, 2, 2, scale);
    Compute_Translation_Matrix(1, 0, 0, move);
    Compute_Matrix_Product(scale, move, both);  // scale first
    // Doubling gives (2, 2, 2) and the move then gives (3, 2, 2); the other order would give (4,
    // 2, 2).
    ExpectNear(TransformPoint({1, 1, 1}, both), {3, 2, 2});
    ASSERT_TRUE(Compute_Matrix_Inverse(both, inverse));
    Compute_Matrix_Product(both, inverse, identity);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(identity[i], kIdentityMatrix[i], 1e-6) << i;
    Matrix singular{};
    EXPECT_FALSE(Compute_Matrix_Inverse(singular, inverse));

    Point points[2] = {{0, 0, 0}, {1, 1, 1}};
    // Source and destination are the same array, so a point's old coordinates must be read before
    // they are overwritten.
    Compute_Transformed_Points(points, both, points);
    ExpectNear(points[0], {1, 0, 0});
    ExpectNear(points[1], {3, 2, 2});
    Matrix m;
    Compute_Identity_Matrix(m);
    EXPECT_EQ(m, kIdentityMatrix);
}

}  // namespace
}  // namespace plat::scene
