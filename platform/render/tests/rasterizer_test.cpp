/*
 * Checks the rasteriser alone: each test builds a small DrawList by hand, draws it with Rasterize
 * and compares exact pixels. Coordinates are in pixels, with pixel centres at whole numbers and y
 * growing downwards, and a smaller depth is nearer. The tests cover which face owns a pixel on a
 * side, colour map lookup, depth, blending and lines, and check that the number of threads does
 * not change the picture. Primitives are held by shared pointer, so a test can change a batch
 * after adding it and draw the same list again.
 */
#include "platform/render/rasterizer.h"

#include <gtest/gtest.h>

#include <random>

#include "render_test_support.h"

namespace plat::render {
namespace {

using render_test::At;
using render_test::Block;
using render_test::PixelsOf;

// The corners run (x0, y0), (x1, y0), (x1, y1), (x0, y1); values given per point, such as
// parameters, must follow that order. The batch is returned open to change, so tests can add
// points and faces that reuse these corners.
std::shared_ptr<FaceBatch> Quad(float x0, float y0, float x1, float y1, float z, Rgb colour)
{
    auto batch = std::make_shared<FaceBatch>();
    batch->points = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    batch->AddFace({0, 1, 2, 3});
    batch->constant = colour;
    return batch;
}

TEST(Rasterizer, FacesCoverPixelCentresInsideWithTheFarEdgesLeftOut)
{
    DrawList list;
    list.primitives.push_back(Quad(1.5f, 2.5f, 6.5f, 5.5f, 0.5f, {1, 0, 0}));
    const img::Image image = Rasterize(list, 10, 10, 1);
    // The sides lie halfway between centres, so columns 2 to 6 and rows 3 to 5 are inside. Block
    // leaves out its right and bottom limits, hence 7 and 6.
    EXPECT_EQ(PixelsOf(image, {255, 0, 0}), Block(2, 3, 7, 6));
    EXPECT_EQ(At(image, 0, 0), (render_test::Pixel{255, 255, 255}));
}

TEST(Rasterizer, TrianglesSharingAnEdgeDrawEachPixelOnce)
{
    // Translucent fans: a pixel drawn twice would come out darker.
    DrawList list;
    auto batch = std::make_shared<FaceBatch>();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-0.4f, 0.4f);
    // Points on the outline keep their place across it, since x % 4 and y % 4 are 0 at both ends.
    // The grid therefore still fills the rectangle from (0, 0) to (29.2, 24.4), and only the sides
    // between faces become uneven.
    for (int y = 0; y <= 4; ++y)
        for (int x = 0; x <= 4; ++x)
            batch->points.push_back({x * 7.3f + (x % 4 ? jitter(random) : 0), y * 6.1f + (y % 4 ? jitter(random) : 0), 0.5f});
    for (std::int32_t y = 0; y < 4; ++y) {
        for (std::int32_t x = 0; x < 4; ++x) {
            // With five points to a row, a + 1 is the next point, a + 5 the one below and a + 6
            // the one diagonally across. Both triangles use the side from a to a + 6.
            const std::int32_t a = y * 5 + x;
            batch->AddFace({a, a + 1, a + 6});
            batch->AddFace({a, a + 6, a + 5});
        }
    }
    batch->constant = {0, 0, 0};
    batch->alpha = 0.5f;
    list.primitives.push_back(batch);
    const img::Image image = Rasterize(list, 30, 25, 1);
    // Half black over white gives 127.5, rounded to 128. A gap would stay at 255 and a pixel drawn
    // twice would be near 64. Column 0 and row 0 lie on the outline itself, so they also check
    // that near sides are kept.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 29; ++x) EXPECT_EQ(At(image, x, y), (render_test::Pixel{128, 128, 128})) << x << "," << y;
}

TEST(Rasterizer, ACornerThatSnapsOntoAPixelCentreKeepsItsPixel)
{
    // The shared side lies 0.0002 right of column 11 and snaps onto it: the
    // narrow right face, which owns its left side, must draw that column
    // although its corners do not reach a pixel centre.
    DrawList list;
    auto batch = Quad(7.5f, 2.5f, 11.0002f, 5.5f, 0.5f, {1, 0, 0});
    batch->points.push_back({11.9f, 2.5f, 0.5f});
    batch->points.push_back({11.9f, 5.5f, 0.5f});
    // Points 1 and 2 are the first quad's right corners, so the two faces share exactly the same
    // side.
    batch->AddFace({1, 4, 5, 2});
    list.primitives.push_back(batch);
    // Columns 8 to 10 come from the wide face and column 11 from the narrow one, without a gap
    // between them.
    EXPECT_EQ(PixelsOf(Rasterize(list, 16, 8, 1), {255, 0, 0}), Block(8, 3, 12, 6));
}

TEST(Rasterizer, TheSmallestFaceStillDrawsThePixelCentreAtItsCorner)
{
    // Its sides are one 256th of a pixel: the least area a face can have.
    DrawList list;
    auto batch = std::make_shared<FaceBatch>();
    batch->points = {{3, 3, 0.5f}, {3 + 1 / 256.0f, 3, 0.5f}, {3, 3 + 1 / 256.0f, 0.5f}};
    batch->AddFace({0, 1, 2});
    batch->constant = {1, 0, 0};
    list.primitives.push_back(batch);
    EXPECT_EQ(PixelsOf(Rasterize(list, 6, 6, 1), {255, 0, 0}), Block(3, 3, 4, 4));
}

TEST(Rasterizer, ColourMapParametersPickEntriesAcrossTheFace)
{
    auto batch = Quad(-0.5f, -0.5f, 19.5f, 1.5f, 0.5f, {});
    batch->base = FaceBatch::Base::ColourMap;
    batch->colourMap = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    // The parameter runs from 0 at x = -0.5 to 1 at x = 19.5, so pixel x gets (x + 0.5) / 20.
    // Times four entries, pixel 4 gives 0.9, entry 0, and pixel 5 gives 1.1, entry 1: bands five
    // pixels wide.
    batch->parameters = {0, 1, 1, 0};
    DrawList list;
    // On a black background the white fourth entry cannot be mistaken for pixels the face missed.
    list.backgroundTop = list.backgroundBottom = {0, 0, 0, 1};
    list.primitives.push_back(batch);
    const img::Image image = Rasterize(list, 20, 2, 1);
    const render_test::Pixel expected[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int x = 0; x < 20; ++x) EXPECT_EQ(At(image, x, 1), expected[x / 5]) << x;

    // Without parameter interpolation the face takes its corners' mean: 0.5.
    batch->interpolateParameters = false;
    // The list shares the batch, so the change above applies without rebuilding it. A parameter of
    // 0.5 times four entries picks entry 2.
    const img::Image flat = Rasterize(list, 20, 2, 1);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(At(flat, x, 1), expected[2]) << x;
}

TEST(Rasterizer, NearerFacesHideFartherOnesWhateverTheOrder)
{
    for (bool nearFirst : {true, false}) {
        DrawList list;
        auto nearQuad = Quad(0, 0, 5, 5, 0.2f, {0, 0, 1});
        auto farQuad = Quad(2, 2, 9, 9, 0.8f, {1, 0, 0});
        list.primitives.push_back(nearFirst ? nearQuad : farQuad);
        list.primitives.push_back(nearFirst ? farQuad : nearQuad);
        const img::Image image = Rasterize(list, 10, 10, 1);
        // Pixel (4, 4) is inside both quads and (6, 6) only inside the far one.
        EXPECT_EQ(At(image, 4, 4), (render_test::Pixel{0, 0, 255}));
        EXPECT_EQ(At(image, 6, 6), (render_test::Pixel{255, 0, 0}));
    }
}

TEST(Rasterizer, OneOrManyThreadsGiveTheSamePicture)
{
    DrawList list;
    std::mt19937 random(3);
    // Coordinates reach 20 pixels or more past the window, so faces cut off by its borders are
    // compared too.
    std::uniform_real_distribution<float> coordinate(-20, 220), depth(0, 1), colour(0, 1);
    auto batch = std::make_shared<FaceBatch>();
    batch->base = FaceBatch::Base::PerFace;
    for (std::int32_t f = 0; f < 400; ++f) {
        for (int k = 0; k < 3; ++k) batch->points.push_back({coordinate(random), coordinate(random), depth(random)});
        batch->AddFace({3 * f, 3 * f + 1, 3 * f + 2});
        batch->faceColours.push_back({colour(random), colour(random), colour(random)});
    }
    // With translucent faces the result depends on the order of blending, so threads that blended
    // in another order would change the picture.
    batch->alpha = 0.7f;
    list.primitives.push_back(batch);
    list.primitives.push_back(LinePrimitive{{0, 0, 0}, {199, 150, 0}, {0, 0, 0, 1}, {}});
    const img::Image one = Rasterize(list, 200, 180, 1);
    EXPECT_EQ(one.rgba, Rasterize(list, 200, 180, 7).rgba);
    // A rasteriser reused for the next frame starts from a clear window.
    Rasterizer reused;
    reused.Draw(list, 200, 180, 3);
    EXPECT_EQ(one.rgba, reused.Draw(list, 200, 180, 3).rgba);
}

TEST(Rasterizer, LinesSitInFrontOfTheFacesTheyLieOnAndRespectDepth)
{
    DrawList list;
    list.primitives.push_back(Quad(-0.5f, -0.5f, 9.5f, 9.5f, 0.5f, {1, 0, 0}));
    list.primitives.push_back(LinePrimitive{{0, 3, 0.5f}, {9, 3, 0.5f}, {0, 0, 0, 1}, {1, 0, 0, 1, 1e-4f}});
    list.primitives.push_back(LinePrimitive{{0, 6, 0.9f}, {9, 6, 0.9f}, {0, 0, 0, 1}, {}});  // behind the face
    const img::Image image = Rasterize(list, 10, 10, 1);
    // The first line has the face's own depth and must show along the whole of row 3, both end
    // pixels included. Any black in row 6 would mean that the hidden line came through.
    EXPECT_EQ(PixelsOf(image, {0, 0, 0}), Block(0, 3, 10, 4));
}

TEST(Rasterizer, RefusesSizesItCannotHold)
{
    // A refused size gives an empty image, which callers can test for.
    EXPECT_TRUE(Rasterize({}, 0, 10).empty());
    EXPECT_TRUE(Rasterize({}, 100000, 1).empty());
}

}  // namespace
}  // namespace plat::render
