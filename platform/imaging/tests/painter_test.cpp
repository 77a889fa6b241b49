/*
 * Draws shapes with a Painter on a small white image and compares the pixels that changed with the
 * exact set expected, or samples single pixels where blending or rounding matters. The fixture
 * supplies a 20 by 20 image and a painter bound to it; Painted collects what is no longer white
 * and Block builds the expected rectangles. Tests that draw several pictures refill the image in
 * between, because Painted sees everything drawn since the last fill.
 */
#include "platform/imaging/painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace plat::img {
namespace {

constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kRed{255, 0, 0, 255};
constexpr Colour kBlue{0, 0, 255, 255};

Colour At(const Image& image, int x, int y)
{
    const std::uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The pixels that are no longer white.
std::set<std::pair<int, int>> Painted(const Image& image)
{
    std::set<std::pair<int, int>> painted;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (At(image, x, y) != kWhite) painted.insert({x, y});
    return painted;
}

// The right and bottom bounds are exclusive, as in the painter's rectangles: Block(0, 0, 10, 1) is
// the ten pixels 0 to 9 of row 0.
std::set<std::pair<int, int>> Block(int left, int top, int right, int bottom)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) pixels.insert({x, y});
    return pixels;
}

class PainterTest : public ::testing::Test {
protected:
    // Must stay declared before the painter, which is constructed from it; members are initialised
    // in the order of declaration.
    Image image = Image::Filled(20, 20, 255, 255, 255);
    Painter painter{image};
};

TEST_F(PainterTest, ThinLinesSetExactlyTheirPixelsBothEndsIncluded)
{
    struct Case {
        PointF from, to;
        std::set<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {{0, 0}, {9, 0}, Block(0, 0, 10, 1)},
        {{3, 9}, {3, 2}, Block(3, 2, 4, 10)},
        {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {{5, 5}, {5, 5}, {{5, 5}}},
    };
    for (const Case& c : cases) {
        // Assigning to the same Image object wipes the previous case while the painter goes on
        // drawing into it, so no new painter is needed.
        image = Image::Filled(20, 20, 255, 255, 255);
        painter.DrawLine(c.from, c.to, {kRed});
        EXPECT_EQ(Painted(image), c.expected) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
    EXPECT_EQ(At(image, 5, 5), kRed);
}

TEST_F(PainterTest, DashedThinLineFollowsItsPatternAcrossCorners)
{
    const PointF path[] = {{0, 0}, {5, 0}, {5, 5}};
    // The corner counts once, as position 5, and is a gap. Position 6 is then (5, 1), and 6 and 7
    // are on, 8 is off, 9 and 10 are on. A pattern restarted at the corner would paint (5, 0).
    painter.DrawPolyline(path, {kRed, 1, {2, 1}});
    // Positions along the path: 0 1 on, 2 off, 3 4 on, 5 off, ... continuing
    // down the second segment at the same phase.
    const std::set<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {3, 0}, {4, 0},
                                                    {5, 1}, {5, 2}, {5, 4}, {5, 5}};
    EXPECT_EQ(Painted(image), expected);
}

TEST_F(PainterTest, PolygonFillCoversPixelCentresInsideWithoutTheFarEdges)
{
    const PointF square[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    painter.FillPolygon(square, kRed);
    EXPECT_EQ(Painted(image), Block(2, 2, 12, 12));

    image = Image::Filled(20, 20, 255, 255, 255);
    // Both squares run in the same direction, so the point (5, 5) is enclosed twice: an even count
    // leaves it open under the first rule, a winding of 2 fills it under the second.
    const std::vector<std::vector<PointF>> ring = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {7, 3}, {7, 7}, {3, 7}}};
    painter.FillPolygons(ring, kRed, FillRule::EvenOdd);
    EXPECT_EQ(At(image, 1, 1), kRed);
    EXPECT_EQ(At(image, 5, 5), kWhite);
    painter.FillPolygons(ring, kBlue, FillRule::NonZero);  // same winding: no hole
    EXPECT_EQ(At(image, 5, 5), kBlue);
}

TEST_F(PainterTest, RectanglesFillAndOutlineTheirOwnPixelsInsideTheClip)
{
    painter.DrawRectangle({2, 3, 8, 7}, {kRed});
    auto expected = Block(2, 3, 8, 7);
    // Removing the 4 by 2 interior from the 6 by 4 block leaves a border of 16 pixels, one pixel
    // thick and wholly inside the rectangle's bounds.
    for (auto inner : Block(3, 4, 7, 6)) expected.erase(inner);
    EXPECT_EQ(Painted(image), expected);

    image = Image::Filled(20, 20, 255, 255, 255);
    // The clip reaches beyond the image on the right on purpose. What remains of the 10 by 10 fill
    // is columns 5 to 9 and rows 5 to 7.
    painter.SetClip({5, 5, 100, 8});
    painter.FillRect({0, 0, 10, 10}, kRed);
    EXPECT_EQ(Painted(image), Block(5, 5, 10, 8));
    painter.ResetClip();
    EXPECT_EQ(painter.Clip(), (Rect{0, 0, 20, 20}));
}

TEST_F(PainterTest, EllipseIsRoundAndInsideItsBounds)
{
    painter.FillEllipse({0, 0, 20, 10}, kRed);
    const auto painted = Painted(image);
    for (auto [x, y] : painted) EXPECT_LT(y, 10);
    EXPECT_EQ(At(image, 10, 5), kRed);
    EXPECT_EQ(At(image, 0, 0), kWhite);
    EXPECT_EQ(At(image, 19, 9), kWhite);
    // The area of an ellipse with half axes 10 and 5 is about 157 pixels; the tolerance of 8
    // allows for the stepped rim.
    EXPECT_NEAR(static_cast<double>(painted.size()), 3.14159 * 10 * 5, 8);
    // Mirroring maps column x to 19 - x and row y to 9 - y, so a shape shifted by even one pixel
    // fails although its area is right.
    for (auto [x, y] : painted) EXPECT_TRUE(painted.count({19 - x, y}) && painted.count({x, 9 - y}));

    image = Image::Filled(20, 20, 255, 255, 255);
    painter.DrawEllipse({0, 0, 11, 11}, {kRed});
    EXPECT_EQ(At(image, 5, 0), kRed);
    EXPECT_EQ(At(image, 10, 5), kRed);
    EXPECT_EQ(At(image, 5, 5), kWhite);
}

TEST_F(PainterTest, TranslucentStrokeBlendsOnceEvenWhereItsPiecesOverlap)
{
    const PointF path[] = {{2, 10}, {10, 10}, {10, 2}};
    painter.DrawPolyline(path, {{255, 0, 0, 128}, 4});
    // The corner, covered by both segments and the round join, is as light
    // as the middle of a segment.
    EXPECT_EQ(At(image, 10, 10), At(image, 5, 10));
    // One blend of alpha 128 over white leaves 255 * 127 / 255 = 127 in green and blue. A second
    // blend at the overlap would bring them down to about 63.
    EXPECT_EQ(At(image, 5, 10), (Colour{255, 127, 127, 255}));

    Image clear = Image::Filled(4, 4, 0, 0, 0, 0);
    Painter onClear(clear);
    onClear.FillRect({0, 0, 4, 4}, {0, 255, 0, 100});
    // Over a fully transparent pixel the colour must arrive unchanged; mixing in the black stored
    // beneath it would darken the green.
    EXPECT_EQ(At(clear, 1, 1), (Colour{0, 255, 0, 100}));
}

TEST_F(PainterTest, AntialiasingGivesPartialCoverageOnSlantedEdges)
{
    painter.SetAntialias(true);
    const PointF triangle[] = {{0, 0}, {19, 0}, {0, 19}};
    painter.FillPolygon(triangle, {0, 0, 0, 255});
    int partial = 0;
    // Walks the pixels with x + y = 19, the same sum that describes the slanted edge, so many of
    // them should be neither black nor white.
    for (int i = 0; i < 20; ++i) {
        const int v = At(image, i, 19 - i).r;
        if (v > 0 && v < 255) ++partial;
    }
    EXPECT_GT(partial, 10);
    EXPECT_EQ(At(image, 2, 2).r, 0);
    EXPECT_EQ(At(image, 18, 18).r, 255);
}

TEST_F(PainterTest, WideDashedLineLeavesGaps)
{
    painter.DrawLine({0, 10}, {19, 10}, {kRed, 3, DashPattern(DashStyle::Dash, 3)});
    // Dashes of 9 pixels, gaps of 3: x 0..8 painted, 9..11 clear, 12.. again.
    EXPECT_EQ(At(image, 4, 10), kRed);
    // One row above the centre line, so this checks the stroke's width as well as its dash.
    EXPECT_EQ(At(image, 4, 9), kRed);
    EXPECT_EQ(At(image, 10, 10), kWhite);
    EXPECT_EQ(At(image, 14, 10), kRed);
}

TEST_F(PainterTest, GradientRunsFromFirstToLastPixel)
{
    // The box is 11 pixels wide, so the end colour falls on column 10 and column 5 is exactly half
    // way: 100 and 50.
    painter.FillGradient({0, 0, 11, 2}, {0, 0, 0, 255}, {200, 100, 0, 255}, GradientDirection::Horizontal);
    EXPECT_EQ(At(image, 0, 0), (Colour{0, 0, 0, 255}));
    EXPECT_EQ(At(image, 5, 1), (Colour{100, 50, 0, 255}));
    EXPECT_EQ(At(image, 10, 0), (Colour{200, 100, 0, 255}));
    EXPECT_EQ(At(image, 11, 0), kWhite);
}

TEST_F(PainterTest, ImagesBlendByAlphaAndScaleIntoTheirBox)
{
    Image picture = Image::Filled(2, 2, 0, 0, 255);
    picture.Pixel(1, 1)[3] = 0;
    painter.DrawImage(picture, 18, 18);  // partly outside: clipped
    EXPECT_EQ(At(image, 18, 18), kBlue);
    EXPECT_EQ(At(image, 19, 19), kWhite);

    painter.DrawImage(Image::Filled(1, 1, 0, 0, 255), Rect{2, 2, 6, 5});
    auto expected = Block(2, 2, 6, 5);
    // The three opaque pixels of the first picture are still there; the fourth, at (19, 19), had
    // alpha 0 and stayed white.
    expected.insert({{18, 18}, {19, 18}, {18, 19}});
    EXPECT_EQ(Painted(image), expected);
}

TEST_F(PainterTest, NonFiniteAndHugeCoordinatesDrawNothingOrOnlyTheVisiblePart)
{
    painter.DrawLine({0, 0}, PointF{std::nan(""), 3}, {kRed});
    EXPECT_TRUE(Painted(image).empty());
    // Only 20 of some 2e12 pixels are visible, so the line has to be cut to the image before it is
    // stepped through.
    painter.DrawLine({-1e12, 5}, {1e12, 5}, {kRed});
    EXPECT_EQ(Painted(image), Block(0, 5, 20, 6));
    // Coordinates of 1e30 do not fit any integer type, so they must be limited before conversion.
    // The visible part is every row from 10 down, added to the line already drawn on row 5.
    const PointF huge[] = {{-1e30, 10}, {1e30, 10}, {1e30, 1e30}, {-1e30, 1e30}};
    painter.FillPolygon(huge, kRed);
    auto expected = Block(0, 5, 20, 6);
    for (auto pixel : Block(0, 10, 20, 20)) expected.insert(pixel);
    EXPECT_EQ(Painted(image), expected);
}

}  // namespace
}  // namespace plat::img
