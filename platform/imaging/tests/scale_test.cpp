/*
 * Checks how Scale resamples: shrinking averages the area that each target pixel covers, enlarging
 * keeps the corners and blends between them, and colour is weighted by alpha. Each test builds a
 * small source, with Filled and Set, whose result can be worked out by hand, then reads the scaled
 * copy through At. Sources and sizes that cannot be scaled must give an empty image.
 */
#include "platform/imaging/scale.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using plat::img::Image;
using plat::img::Scale;

using Rgba = std::array<int, 4>;

Rgba At(const Image& image, int x, int y)
{
    const std::uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Values must lie in 0 to 255, since the cast keeps only the low eight bits.
void Set(Image& image, int x, int y, Rgba value)
{
    for (int c = 0; c < 4; ++c) image.Pixel(x, y)[c] = static_cast<std::uint8_t>(value[c]);
}

TEST(Scale, ShrinkingACheckerToOnePixelGivesTheMean)
{
    Image checker = Image::Filled(2, 2, 0, 0, 0);
    Set(checker, 1, 0, {255, 255, 255, 255});
    Set(checker, 0, 1, {255, 255, 255, 255});
    const Image one = Scale(checker, 1, 1);
    ASSERT_EQ(one.width, 1);
    ASSERT_EQ(one.height, 1);
    // The mean of two 0s and two 255s is 127.5, so the tolerance accepts either rounding, 127 or
    // 128.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(At(one, 0, 0)[c], 127.5, 0.5);
    EXPECT_EQ(At(one, 0, 0)[3], 255);
}

TEST(Scale, ShrinkingAveragesTheAreaEachPixelCovers)
{
    // Three columns 0, 90, 180 into two: each target covers one and a half.
    Image strip = Image::Filled(3, 1, 0, 0, 0);
    Set(strip, 1, 0, {90, 90, 90, 255});
    Set(strip, 2, 0, {180, 180, 180, 255});
    const Image two = Scale(strip, 2, 1);
    EXPECT_EQ(At(two, 0, 0)[0], 30);   // (0 + 90 / 2) / 1.5
    EXPECT_EQ(At(two, 1, 0)[0], 150);  // (90 / 2 + 180) / 1.5
}

TEST(Scale, EnlargingKeepsTheCornersAndBlendsBetween)
{
    Image image = Image::Filled(2, 2, 0, 0, 0);
    Set(image, 0, 0, {255, 0, 0, 255});
    Set(image, 1, 0, {0, 255, 0, 255});
    Set(image, 0, 1, {0, 0, 255, 255});
    Set(image, 1, 1, {255, 255, 255, 255});
    const Image big = Scale(image, 7, 5);
    ASSERT_EQ(big.width, 7);
    ASSERT_EQ(big.height, 5);
    EXPECT_EQ(At(big, 0, 0), At(image, 0, 0));
    EXPECT_EQ(At(big, 6, 0), At(image, 1, 0));
    EXPECT_EQ(At(big, 0, 4), At(image, 0, 1));
    EXPECT_EQ(At(big, 6, 4), At(image, 1, 1));
    // With odd target sizes, pixel (3, 2) is the exact centre and takes a quarter of each corner.
    // Each channel is 255 in two of the four corners, hence 127.5.
    const Rgba middle = At(big, 3, 2);
    EXPECT_NEAR(middle[0], 127.5, 1);
    EXPECT_NEAR(middle[1], 127.5, 1);
    EXPECT_NEAR(middle[2], 127.5, 1);
}

TEST(Scale, UniformImageStaysUniformAtAnySize)
{
    // An alpha of 200 makes this stricter than an opaque image: weighting colours by alpha and
    // dividing again must still return exactly 10, 20 and 30.
    const Image image = Image::Filled(7, 5, 10, 20, 30, 200);
    const int sizes[][2] = {{7, 5}, {3, 2}, {11, 13}, {2, 9}, {20, 1}, {1, 1}};
    for (const auto& size : sizes) {
        const Image scaled = Scale(image, size[0], size[1]);
        ASSERT_EQ(scaled.width, size[0]);
        ASSERT_EQ(scaled.height, size[1]);
        for (int y = 0; y < scaled.height; ++y) {
            for (int x = 0; x < scaled.width; ++x) {
                ASSERT_EQ(At(scaled, x, y), (Rgba{10, 20, 30, 200})) << size[0] << "x" << size[1] << " at " << x << "," << y;
            }
        }
    }
}

TEST(Scale, SameSizeGivesTheSameImage)
{
    Image image = Image::Filled(4, 3, 0, 0, 0);
    // With i at most 11 every value fits a byte, red reaching 220 and alpha falling to 156, and
    // all twelve pixels differ, so a shifted or swapped pixel would show.
    for (int i = 0; i < 12; ++i) Set(image, i % 4, i / 4, {i * 20, 255 - i * 20, i * 7, 255 - i * 9});
    EXPECT_EQ(Scale(image, 4, 3).rgba, image.rgba);
}

TEST(Scale, TransparentPixelsDoNotBleedColour)
{
    Image image = Image::Filled(2, 1, 255, 0, 0);
    Set(image, 1, 0, {0, 255, 0, 0});
    // Weighted by alpha, red is (255 * 255 + 0 * 0) / (255 + 0) = 255 and green is 0. A plain mean
    // would give about 127 of each and leave a green fringe.
    const Rgba one = At(Scale(image, 1, 1), 0, 0);
    EXPECT_EQ(one[0], 255);
    EXPECT_EQ(one[1], 0);
    EXPECT_NEAR(one[3], 127.5, 0.5);
}

TEST(Scale, EmptyResultForEmptySourceOrNonPositiveSize)
{
    const Image image = Image::Filled(2, 2, 1, 2, 3);
    EXPECT_TRUE(Scale(Image{}, 3, 3).empty());
    EXPECT_TRUE(Scale(image, 0, 3).empty());
    EXPECT_TRUE(Scale(image, 3, -1).empty());
}

}  // namespace
