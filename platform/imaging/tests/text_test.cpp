/*
 * Checks text from bytes to ink: decoding UTF-8, measuring and rendering glyphs, and aligning
 * lines in a box. Most of the drawing tests compare a measured size or a box with InkBox, the
 * bounds of what was really painted, because exact pixels depend on the installed font. TextTest
 * needs the shared FontEngine to have found a font and skips otherwise; decoding and the behaviour
 * without a font are plain tests that run anywhere.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/imaging/font.h"
#include "platform/imaging/painter.h"

namespace plat::img {
namespace {

// The box around the pixels that are no longer white; empty when none.
Rect InkBox(const Image& image)
{
    // Starts inside out, so that the first inked pixel sets all four sides. Right and bottom are
    // exclusive, hence the x + 1 and y + 1 below.
    Rect box{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        }
    }
    // Without ink the box is still inside out, (200, 80, 0, 0) for the fixture's image, and is
    // replaced by a default Rect.
    return box.IsEmpty() ? Rect{} : box;
}

// Cutting the inner box to the outer one changes nothing exactly when no part sticks out.
bool Inside(const Rect& inner, const Rect& outer) { return inner.Intersect(outer) == inner; }

TEST(Utf8, InvalidBytesBecomeReplacementCharacters)
{
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // Each undecodable byte gives its own replacement character, so the cut sequence yields two
    // and the surrogate three. The literal with \xFF is split because a following b would be read
    // as another hex digit.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xE4\xB8\xAD\xE6\x96\x87", U"\u4E2D\u6587"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF" "b", U"a\uFFFDb"},
        {"\xE4\xB8", U"\uFFFD\uFFFD"},            // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so a machine without a usable
        // font reports skipped tests, not failures.
        if (!FontEngine::Shared().Available()) GTEST_SKIP() << FontEngine::Shared().Error();
    }
    Image image = Image::Filled(200, 80, 255, 255, 255);
    Painter painter{image};
    Font font{"Arial", 16, FontUnit::Pixels};
};

TEST_F(TextTest, LatinAndChineseTextDrawInsideTheMeasuredBox)
{
    for (const char* text : {"Hello, world", "\xE4\xB8\xAD\xE6\x96\x87\xE6\xA0\x87\xE7\xAD\xBE 1.5e3"}) {
        image = Image::Filled(200, 80, 255, 255, 255);
        const TextSize size = painter.MeasureText(text, font);
        EXPECT_GT(size.width, 40) << text;
        EXPECT_GE(size.height, 16) << text;
        painter.DrawText(text, PointF{10, 20}, font, {0, 0, 0, 255});
        const Rect ink = InkBox(image);
        ASSERT_FALSE(ink.IsEmpty()) << text;
        EXPECT_TRUE(Inside(ink, Rect::FromSize(10, 20, size.width, size.height))) << text;
        // The check above would also pass for a far too generous measurement; this one demands
        // that the ink fill more than three quarters of the width.
        EXPECT_GT(ink.Width(), size.width * 3 / 4) << text;
    }
}

TEST_F(TextTest, ChineseGlyphsAreFullWidthAndDistinct)
{
    FontEngine& fonts = FontEngine::Shared();
    const GlyphStyle style{20};
    const auto zhong = fonts.GlyphOf(U'\u4E2D', style), wen = fonts.GlyphOf(U'\u6587', style);
    // A Chinese glyph advances by about the full font size, here 20, while the narrow Latin letter
    // must stay well below it.
    EXPECT_NEAR(zhong->advance, 20, 1.5);
    EXPECT_LT(fonts.GlyphOf(U'i', style)->advance, 15);
    EXPECT_NE(zhong->coverage, wen->coverage);
    EXPECT_EQ(fonts.GlyphOf(U'\u4E2D', style), zhong);  // kept, not rendered again
}

TEST_F(TextTest, LinesAlignInsideTheirBox)
{
    const Rect box{0, 0, 200, 80};
    const TextSize size = painter.MeasureText("ab\nabcdef", font);
    const TextSize oneLine = painter.MeasureText("abcdef", font);
    EXPECT_EQ(size.width, oneLine.width);
    // The 1 allows for rounding, as two lines measured together may come out a pixel shorter than
    // twice one rounded line.
    EXPECT_GE(size.height, 2 * oneLine.height - 1);

    painter.DrawText("abc", box, font, {0, 0, 0, 255}, {HorizontalAlign::Right, VerticalAlign::Bottom});
    Rect ink = InkBox(image);
    EXPECT_GE(ink.right, 195);
    // Looser than the check on the right edge, because "abc" has no descenders and its ink ends
    // above the bottom of the line.
    EXPECT_GE(ink.bottom, 70);

    image = Image::Filled(200, 80, 255, 255, 255);
    painter.DrawText("abc", box, font, {0, 0, 0, 255}, {HorizontalAlign::Centre, VerticalAlign::Centre});
    ink = InkBox(image);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 40, 5);

    image = Image::Filled(200, 80, 255, 255, 255);
    // Twelve letters at 16 pixels are much wider than the box of 30, so without clipping the ink
    // would run past it.
    painter.DrawText("abcdefghijkl", Rect{0, 0, 30, 80}, font, {0, 0, 0, 255}, {.clipToBox = true});
    EXPECT_LE(InkBox(image).right, 30);
}

TEST_F(TextTest, PointSizesFollowTheResolutionAndStylesChangeTheInk)
{
    const Font points{"Arial", 12, FontUnit::Points};
    // A point is 1/72 inch, so 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels, the
    // size of the fixture's font.
    EXPECT_DOUBLE_EQ(FontPixelSize(points, 96), 16);
    EXPECT_EQ(painter.MeasureText("Wide", points), painter.MeasureText("Wide", font));
    painter.SetDpi(192);
    // Doubling the resolution makes the point font 32 pixels while the pixel font stays at 16. The
    // width should about double; asking for more than one and a half times leaves room for
    // rounding.
    EXPECT_GT(painter.MeasureText("Wide", points).width, painter.MeasureText("Wide", font).width * 3 / 2);

    painter.SetDpi(96);
    Font bold = font;
    bold.bold = true;
    EXPECT_GT(painter.MeasureText("Wide", bold).width, painter.MeasureText("Wide", font).width);
    // An underline runs below the baseline, where "ab" has no ink of its own.
    Font underlined = font;
    underlined.underline = true;
    painter.DrawText("ab", PointF{0, 0}, font, {0, 0, 0, 255});
    const Rect plain = InkBox(image);
    // The plain ink box is taken first and the image wiped, or the two drawings would be measured
    // as one.
    image = Image::Filled(200, 80, 255, 255, 255);
    painter.DrawText("ab", PointF{0, 0}, underlined, {0, 0, 0, 255});
    EXPECT_GT(InkBox(image).bottom, plain.bottom);
}

TEST(FontEngine, WithoutAFontFileTextMeasuresByAFixedMetricAndDrawsNothing)
{
    FontEngine none({"/no/such/font.ttf"});
    EXPECT_FALSE(none.Available());
    EXPECT_NE(none.Error().find("fonts-wqy-microhei"), std::string::npos);
    // Without a font each Latin letter counts as half the size and the Chinese character as the
    // whole size, so layouts still get a usable width.
    const TextLayout layout = none.Layout("ab\xE4\xB8\xAD", {10});
    EXPECT_DOUBLE_EQ(layout.width, 5 + 5 + 10);

    Image image = Image::Filled(50, 20, 255, 255, 255);
    // Handing over the engine makes this painter use the one without a font, whatever fonts the
    // machine has.
    Painter painter(image, none);
    painter.DrawText("text", PointF{0, 0}, Font{}, {0, 0, 0, 255});
    EXPECT_TRUE(InkBox(image).IsEmpty());
}

}  // namespace
}  // namespace plat::img
