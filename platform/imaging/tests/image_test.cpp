/*
 * Checks the layout of an Image's pixel buffer, when an image counts as empty, and which sizes are
 * accepted. Images come from Filled or are put together by hand, and pixels are reached both
 * through Pixel and through the raw rgba bytes, so the two views must agree.
 */
#include "platform/imaging/image.h"

#include <gtest/gtest.h>

namespace {

using plat::img::Image;

TEST(Image, FilledHasTheColourEverywhere)
{
    Image image = Image::Filled(3, 2, 10, 20, 30);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.rgba.size(), 3u * 2 * 4);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{10, 20, 30, 255}));
        }
    }
    image.Pixel(2, 1)[0] = 99;
    EXPECT_EQ(image.rgba[(1 * 3 + 2) * 4], 99) << "rows top to bottom, no padding";
}

TEST(Image, UnacceptableSizesGiveAnEmptyImage)
{
    // The last two sizes are positive but hold 2^29 and 2^30 pixels, more than the 2^28 that the
    // limit test below still accepts.
    const int sizes[][2] = {{0, 5}, {5, 0}, {-1, 5}, {1 << 15, 1 << 14}, {1 << 30, 1}};
    for (const auto& size : sizes) {
        EXPECT_TRUE(Image::Filled(size[0], size[1], 0, 0, 0).empty()) << size[0] << " x " << size[1];
    }
    EXPECT_TRUE(Image{}.empty());
    Image mismatched;
    mismatched.width = 2;
    mismatched.height = 2;
    mismatched.rgba.resize(4);
    EXPECT_TRUE(mismatched.empty());
}

TEST(Image, AcceptableSizeStopsAtTheLimit)
{
    EXPECT_TRUE(plat::img::IsAcceptableSize(1 << 14, 1 << 14));
    EXPECT_FALSE(plat::img::IsAcceptableSize((1 << 14) + 1, 1 << 14));
    EXPECT_TRUE(plat::img::IsAcceptableSize(plat::img::kMaxPixels, 1));
    // The product would be 2^64, which does not fit in 64 bits, so a check that simply multiplied
    // could not be relied on here.
    EXPECT_FALSE(plat::img::IsAcceptableSize(std::int64_t{1} << 32, std::int64_t{1} << 32));
    EXPECT_TRUE(plat::img::IsAcceptableReadSize(8192, 8192));
    EXPECT_FALSE(plat::img::IsAcceptableReadSize(8193, 1));
    EXPECT_FALSE(plat::img::IsAcceptableReadSize(1, 8193));
    EXPECT_FALSE(plat::img::IsAcceptableReadSize(0, 1));
}

}  // namespace
