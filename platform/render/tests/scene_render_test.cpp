/*
 * Draws whole scenes through Render and checks the pixels that come out. Each test fills its own
 * database through the kit calls, working in the segment that is open at the time, then has the
 * fixture's Draw render the tree from its root. Expected pixels are worked out from the window
 * size and the camera, and mostly compared exactly. Beyond plain shapes, the tests cover edges on
 * slanted faces, blending, text, images, the stacking of sheet segments, included segments, thread
 * counts, capture into a database image and saving to files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "platform/imaging/font.h"
#include "platform/imaging/image_file.h"
#include "platform/render/renderer.h"
#include "platform/scene/kit.h"
#include "render_test_support.h"

namespace plat::render {
namespace {

using namespace plat::scene;
using render_test::At;
using render_test::Block;
using render_test::InsertSquare;
using render_test::Pixel;
using render_test::PixelsOf;

constexpr Pixel kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

class SceneRender : public render_test::SceneTest {
protected:
    // Renders whatever the tree holds at the time of the call, so a test can change the scene
    // between two draws and compare the pictures.
    img::Image Draw(int width, int height, RenderOptions options = {})
    {
        return Render(database.Tree(), database.Tree().Root(), width, height, options);
    }
};

// The default camera shows x and y from -1 to 1 across the window: in a
// 20 x 20 window the square from -0.5 to 0.5 covers pixel centres 5 to 14.
TEST_F(SceneRender, RedSquareShellCoversItsPixels)
{
    Open_Segment("model");
    Set_Color("faces=red");
    // Edges would be drawn over the border pixels in their own colour and spoil the count of face
    // pixels.
    Set_Visibility("edges=off");
    InsertSquare(-0.5f, -0.5f, 0.5f, 0.5f, 0);
    Close_Segment();
    const img::Image image = Draw(20, 20);
    EXPECT_EQ(PixelsOf(image, kRed), Block(5, 5, 15, 15));
    // The other 300 pixels must be pure white, so a side blended into its surroundings would fail.
    EXPECT_EQ(PixelsOf(image, kWhite).size(), 400u - 100u);
}

// A grid of faces seen at a slant, as a 3D model's side is: every pixel of
// its edges drawn alone is an edge pixel over the faces too, none lost to
// the faces they lie on.
TEST_F(SceneRender, EdgesStayInFrontOfTheirFacesSeenAtASlant)
{
    constexpr int kCells = 12;
    std::vector<Point> points;
    // The 13 x 13 points lie in one sloping plane, rising 3 for every 10 along x or y, so the
    // depth changes across each face and along each edge.
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) points.push_back({i * 10.0f, j * 10.0f, (i + j) * 3.0f});
    std::vector<int> faces;
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            // A row holds kCells + 1 = 13 points. For j = 1 and i = 0 this gives a = 13 and the
            // corners 13, 14, 27, 26, going round the cell.
            const int a = j * (kCells + 1) + i;
            faces.insert(faces.end(), {4, a, a + 1, a + kCells + 2, a + kCells + 1});
        }
    Open_Segment("model");
    Set_Color("faces=red, edges=black");
    Set_Rendering_Options("no lighting interpolation");
    Insert_Shell(static_cast<int>(points.size()), points.data(), static_cast<int>(faces.size()), faces.data());
    Close_Segment();
    for (const char* projection : {"orthographic", "perspective"}) {
        SCOPED_TRACE(projection);
        Camera camera;
        camera.position = {-150, -260, 420};
        camera.target = {60, 60, 36};
        camera.up = {0, 0, 1};
        camera.fieldWidth = camera.fieldHeight = 260;
        camera.projection = projection;
        Set_Camera(camera);
        // The edges drawn without faces give the reference set; nothing can hide them in this
        // picture. The model inherits the setting from the root segment, which is open again here.
        Set_Visibility("faces=off, edges=on");
        const std::set<std::pair<int, int>> alone = PixelsOf(Draw(400, 400), kBlack);
        // Guards against an empty or tiny reference set, with which the count of lost pixels would
        // be 0 for no good reason.
        ASSERT_GT(alone.size(), 2000u);
        Set_Visibility("faces=on, edges=on");
        const img::Image both = Draw(400, 400);
        std::size_t lost = 0;
        // Each comparison adds 1 when an edge pixel is no longer black, so the failure message can
        // tell how many were lost.
        for (const auto& [x, y] : alone) lost += At(both, x, y) != kBlack;
        EXPECT_EQ(lost, 0u) << "of " << alone.size();
    }
}

TEST_F(SceneRender, NearerShellHidesTheFartherOne)
{
    Set_Visibility("edges=off");
    Open_Segment("far");
    Set_Color("faces=red");
    InsertSquare(-0.8f, -0.8f, 0.4f, 0.4f, 1);
    Close_Segment();
    Open_Segment("near");
    Set_Color("faces=blue");
    // The default camera looks towards growing z, so the square at z = -1 is nearer than the one
    // at z = 1.
    InsertSquare(-0.4f, -0.4f, 0.8f, 0.8f, -1);
    Close_Segment();
    const img::Image image = Draw(20, 20);
    // Pixel (10, 10) has its centre at (0.05, -0.05), inside both squares; (4, 15) is at (-0.55,
    // -0.55), inside the red one only.
    EXPECT_EQ(At(image, 10, 10), kBlue);  // overlap
    EXPECT_EQ(At(image, 4, 15), kRed);
    Bring_To_Front("/near");  // drawing order does not matter
    Bring_To_Front("/far");
    EXPECT_EQ(Draw(20, 20).rgba, image.rgba);
}

TEST_F(SceneRender, ColourMapParametersGiveBandsAcrossTheQuad)
{
    Open_Segment("maps");
    // The image only serves as a source of colours here; left visible, it would be drawn into the
    // picture as well.
    Set_Visibility("images=off");
    const std::uint8_t colours[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    Insert_Image(0, 0, 0, "RGB, name = colormap", 4, 1, colours);
    Close_Segment();
    Open_Segment("model");
    // Names the image inserted above, whose four pixels become the entries of the map.
    Set_Color("faces=colormap");
    Set_Rendering_Options("no color interpolation, no color index interpolation, texture interpolation");
    Set_Rendering_Options("no lighting interpolation");
    Set_Visibility("edges=off");
    const Key shell = InsertSquare(-1, -1, 1, 1, 0);
    // Two values for each of the four corners. The first runs from 0 on the left to 1 on the right
    // and picks the entry; the second is 0 throughout.
    const float parameters[] = {0, 0, 1, 0, 1, 0, 0, 0};
    MSet_Vertex_Parameters(shell, 0, 4, 2, parameters);
    Close_Segment();
    const img::Image image = Draw(20, 4);
    const Pixel expected[] = {kRed, {0, 255, 0}, kBlue, kWhite};
    // Pixel x has the parameter (x + 0.5) / 20, so each of the four entries covers five columns.
    for (int x = 0; x < 20; ++x) EXPECT_EQ(At(image, x, 2), expected[x / 5]) << x;
}

TEST_F(SceneRender, EdgesAreDrawnOverTheirFaces)
{
    Set_Color("faces=red, edges=black");
    InsertSquare(-0.5f, -0.5f, 0.5f, 0.5f, 0);
    const img::Image image = Draw(20, 20);
    // The outline runs along the square's border pixels, all of them black.
    for (int i = 6; i < 14; ++i) {
        // Only the left column and the top row are checked, leaving out the corners.
        EXPECT_EQ(At(image, 5, i), kBlack) << i;
        EXPECT_EQ(At(image, i, 5), kBlack) << i;
    }
    EXPECT_EQ(At(image, 10, 10), kRed);
}

TEST_F(SceneRender, TranslucentFaceBlendsWithWhatIsBehind)
{
    Set_Visibility("edges=off");
    Open_Segment("glass");
    Set_Color("faces=(diffuse=blue, transmission=(r=0.5 g=0.5 b=0.5))");
    // The glass is nearer but comes first in the scene, so the right blend needs the red face
    // drawn before it, against the order of insertion.
    InsertSquare(-1, -1, 0, 1, -1);
    Close_Segment();
    Open_Segment("back");
    Set_Color("faces=red");
    InsertSquare(-1, -1, 1, 0, 0);
    Close_Segment();
    const img::Image image = Draw(20, 20);
    // Half of blue plus half of red gives (127.5, 0, 127.5), rounded to 128. Over white, the red
    // and green channels keep half of 255 and blue stays full.
    EXPECT_EQ(At(image, 2, 15), (Pixel{128, 0, 128}));    // over red
    EXPECT_EQ(At(image, 2, 2), (Pixel{128, 128, 255}));   // over the white window
    EXPECT_EQ(At(image, 15, 15), kRed);
}

TEST_F(SceneRender, TextDrawsInsideItsComputedExtent)
{
    if (!img::FontEngine::Shared().Available()) GTEST_SKIP() << img::FontEngine::Shared().Error();
    database.SetFontMetrics(MakeFontMetrics());
    // The measured extent is a fraction of this window, so it must have the size drawn below for
    // the two to be comparable.
    database.SetMeasureWindow({200, 100});
    Set_Color("text=black");
    Set_Text_Font("size=20 px");
    Set_Text_Alignment("<^");
    const Key text = Insert_Text(-0.5, 0.5, 0, "Hello \xE4\xB8\xAD\xE6\x96\x87");
    float width = 0, height = 0;
    ASSERT_TRUE(Compute_Text_Extent_By_Key(text, width, height));
    const img::Image image = Draw(200, 100);
    // This set holds the untouched white pixels. The loop below takes every pixel not in it as
    // part of the text, smoothed borders included.
    const auto ink = PixelsOf(image, kWhite);
    // The box starts inside out, so the first text pixel found sets all four sides. If nothing is
    // drawn, right - left stays at -200 and the last check fails.
    int left = 200, top = 100, right = 0, bottom = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (!ink.count({x, y})) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    // The text's top-left corner is at pixel (49.5, 24.5).
    EXPECT_GE(left, 49);
    EXPECT_GE(top, 24);
    // The extent times the window size gives pixels; the extra pixel leaves room for smoothing at
    // the border.
    EXPECT_LE(right, 50 + width * 200 + 1);
    EXPECT_LE(bottom, 25 + height * 100 + 1);
    // The text must also fill at least four fifths of its measured width, so missing characters or
    // a font that is too small do not pass.
    EXPECT_GT(right - left, width * 200 * 0.8);
}

TEST_F(SceneRender, ImageAppearsCentredAtItsScale)
{
    Open_Segment("picture");
    Set_Rendering_Options("image scale = (2, 3)");
    const std::uint8_t blue[4 * 2 * 3] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255};
    Insert_Image(0, 0, 0, "rgb", 4, 2, blue);
    Close_Segment();
    // An odd window size gives the picture a true centre pixel, so the rounding of an even-sized
    // image can be seen.
    const img::Image image = Draw(21, 21);
    // 8 x 6 pixels around the centre pixel (10, 10), the odd half pixel
    // to the right and below.
    EXPECT_EQ(PixelsOf(image, kBlue), Block(7, 8, 15, 14));
}

TEST_F(SceneRender, WindowSegmentsKeepTheirPlaceAndDepthRangeDrawsOnTop)
{
    Set_Visibility("edges=off");
    Open_Segment("model");
    Set_Camera_Position(0, 0, -5);
    Set_Camera_Field(4, 4);  // the model at half size
    Set_Color("faces=red");
    InsertSquare(-2, -2, 2, 2, -3);  // fills the window, close to the eye
    Close_Segment();
    Open_Segment("legend");
    // The legend has its own camera, so the model's camera does not affect where it is placed.
    Set_Camera(Camera{});  // window coordinates
    // Squeezes all depths of the legend to the very front, which lets it win over the model
    // although its z is larger.
    Set_Rendering_Options("depth range = (0, 0)");
    Set_Color("faces=blue");
    InsertSquare(0.5f, 0.5f, 1, 1, 5);  // behind everything, yet on top
    Close_Segment();
    const img::Image image = Draw(20, 20);
    // From 0.5 to 1 is the last quarter of the window on both axes: columns 15 to 19 and rows 0 to
    // 4, since y points up.
    EXPECT_EQ(PixelsOf(image, kBlue), Block(15, 0, 20, 5));
    EXPECT_EQ(At(image, 10, 10), kRed);
}

TEST_F(SceneRender, ASheetOverTheViewCoversTheSceneWhateverItsDepthRange)
{
    Set_Visibility("edges=off");
    Open_Segment("model");
    Set_Camera_Position(0, 0, -5);
    Set_Camera_Field(4, 4);
    Set_Color("faces=red");
    InsertSquare(-2, -2, 2, 2, -4.5f);  // fills the window, right at the eye
    InsertSquare(-2, -2, -1.9f, -1.9f, 5);  // far away: the near square is at the front of the depths
    // The sheet is opened inside the model, so without the mask it would inherit the camera set
    // above and shrink to half size.
    Open_Segment("sheet");
    Set_Rendering_Options("depth range = (0,0), mask transform = (camera = (scale, rotation, translation))");
    Open_Segment("chart");
    // This replaces the range inherited from the sheet. Compared by depth alone, the chart could
    // fall behind the near red square, so being part of a sheet has to decide.
    Set_Rendering_Options("depth range = (0,0.5)");  // a mark's own range, deeper than the model
    Set_Color("faces=blue");
    InsertSquare(0, 0, 1, 1, 0);
    Close_Segment();
    Close_Segment();
    Close_Segment();
    const img::Image image = Draw(20, 20);
    // The unit square fills the upper right quarter in window coordinates; under the model's
    // camera it would cover only 5 x 5 pixels.
    EXPECT_EQ(PixelsOf(image, kBlue), Block(10, 0, 20, 10));
    EXPECT_EQ(At(image, 5, 15), kRed);
}

// Two marks on a sheet: a text box (its text over its own frame, which has a
// deeper range) and a chart (its curve over its own canvas, deeper still,
// though the curve's segment came first). Whichever was placed later lies
// on top where they overlap, text included.
TEST_F(SceneRender, SheetMarksStackInTheOrderTheyWerePlaced)
{
    Set_Visibility("edges=off");
    Open_Segment("sheet");
    Set_Rendering_Options("depth range = (0,0), mask transform = (camera = (scale, rotation, translation))");
    Open_Segment("box");
    Open_Segment("text");
    Set_Text_Font("size=8 px");
    // The text starts inside the area where frame and canvas overlap, so the pictures can tell
    // whether it is hidden together with its frame.
    Insert_Text(-0.1, 0.1, 0, "WWW");
    Close_Segment();
    Open_Segment("frame");
    Set_Rendering_Options("depth range = (0,0.1)");
    Set_Color("faces=red");
    // The frame comes after the text but has the deeper range, so inside one mark the depth range
    // decides, not the order of insertion.
    InsertSquare(-0.8f, -0.8f, 0.3f, 0.3f, 0);
    Close_Segment();
    Close_Segment();
    Open_Segment("chart");
    Open_Segment("curve");
    Set_Color("faces=green");
    InsertSquare(0.5f, 0.5f, 0.7f, 0.7f, 0);
    Close_Segment();
    Open_Segment("canvas");
    Set_Rendering_Options("depth range = (0,0.5)");
    Set_Color("faces=blue");
    InsertSquare(-0.3f, -0.3f, 0.8f, 0.8f, 0);
    Close_Segment();
    Close_Segment();
    Close_Segment();
    const Pixel green{0, 255, 0};
    // Dark pixels of the text (smoothed at its edges) where the marks overlap.
    auto blackIn = [&](const img::Image& image) {
        std::size_t count = 0;
        // At 20 pixels a unit, the overlap from -0.3 to 0.3 covers pixels 14 to 25 on both axes.
        for (const auto& [x, y] : Block(14, 14, 26, 26)) {
            const Pixel p = At(image, x, y);
            count += p[0] < 100 && p[1] < 100 && p[2] < 100;
        }
        return count;
    };

    img::Image image = Draw(40, 40);  // the chart placed after the box
    EXPECT_EQ(At(image, 25, 25), kBlue);
    // The later canvas must hide the box's text as well as its frame; text drawn in a pass of its
    // own on top of everything would fail here.
    EXPECT_EQ(blackIn(image), 0u);
    // The curve stays over its canvas, although the canvas was inserted later.
    EXPECT_EQ(At(image, 32, 8), green);
    EXPECT_EQ(At(image, 10, 30), kRed);

    // Changes only the order of the marks within the sheet; the geometry and the depth ranges stay
    // as they were.
    Bring_To_Front("/sheet/box");  // the box placed last
    image = Draw(40, 40);
    EXPECT_EQ(At(image, 25, 25), kRed);
    EXPECT_GT(blackIn(image), 0u);
    EXPECT_EQ(At(image, 32, 8), green);
    // This pixel is on the canvas but outside frame and curve: the chart is still drawn, only
    // lower in the stack.
    EXPECT_EQ(At(image, 30, 10), kBlue);
}

// A sheet segment's subsegments lie over its own geometry, wherever that
// was inserted; and the pull that keeps lines on their faces stays within a
// segment's layer even among hundreds of layers.
TEST_F(SceneRender, SheetLayersKeepTheirOrderInsideASegmentAndAmongMany)
{
    Set_Visibility("edges=off");
    Open_Segment("sheet");
    Set_Rendering_Options("depth range = (0,0), mask transform = (camera = (scale, rotation, translation))");
    Open_Segment("mark");
    Open_Segment("child");
    Set_Color("faces=blue");
    InsertSquare(-0.8f, -0.8f, 0.0f, 0.0f, 0);
    Close_Segment();
    Set_Color("faces=red");
    // Covers exactly the child's square at the same z, so only the rule for layers can decide
    // which of the two is seen.
    InsertSquare(-0.8f, -0.8f, 0.0f, 0.0f, 0);  // the mark's own, inserted last
    Close_Segment();
    // These short lines lie in the lower right corner, away from the pixels checked. They are
    // there to add 500 layers, which leaves little depth between one layer and the next.
    for (int i = 0; i < 500; ++i) {
        Open_Segment("");
        Insert_Line(0.9, -0.9, 0, 0.95, -0.9, 0);
        Close_Segment();
    }
    Open_Segment("under");
    Set_Color("lines=black");
    // The line runs across the area that the next segment covers. If its pull towards the viewer
    // reached past its own layer, black pixels would show through the red square.
    Insert_Line(0.1, 0.5, 0, 0.9, 0.5, 0);
    Close_Segment();
    Open_Segment("over");
    Set_Color("faces=red");
    InsertSquare(0.1f, 0.1f, 0.9f, 0.9f, 0);
    Close_Segment();
    Close_Segment();
    const img::Image image = Draw(40, 40);
    EXPECT_EQ(At(image, 12, 28), kBlue);
    // The square from 0.1 to 0.9 covers columns 22 to 37 and rows 2 to 17, and each of these
    // pixels must be red.
    for (const auto& [x, y] : Block(22, 2, 38, 18)) EXPECT_EQ(At(image, x, y), kRed) << x << ", " << y;
}

TEST_F(SceneRender, VisibilityIncludesConditionsAndMatricesApply)
{
    Set_Visibility("edges=off");
    Open_Segment("?library/square");
    Set_Color("faces=red");
    InsertSquare(-0.25f, -0.25f, 0.25f, 0.25f, 0);
    Close_Segment();
    Open_Segment("shown");
    Matrix move;
    // The matrix belongs to the including segment, so it moves only this use of the square and
    // leaves the shared one in place.
    Compute_Translation_Matrix(0.5f, 0, 0, move);
    Set_Modelling_Matrix(move);
    Include_Segment("/library/square");
    Close_Segment();
    Open_Segment("hidden");
    // The included square inherits this setting, so the same geometry is shown in one place and
    // hidden in the other.
    Set_Visibility("faces=off");
    Include_Segment("/library/square");
    Close_Segment();
    Open_Segment("library");
    // Hides the square where it is stored. The include in "shown" still draws, since there the
    // square inherits from the including segment instead.
    Set_Visibility("everything=off");
    Close_Segment();
    const img::Image image = Draw(20, 20);
    // Moved by 0.5, the square spans 12.5 to 17.5 in x and 7.5 to 12.5 in y, so its sides run
    // through pixel centres. The near sides keep their pixels and the far ones do not: columns 12
    // to 16, rows 7 to 11.
    EXPECT_EQ(PixelsOf(image, kRed), Block(12, 7, 17, 12));
}

TEST_F(SceneRender, SameSceneSamePixelsOnOneOrManyThreads)
{
    Set_Color("faces=red, edges=black, lines=blue");
    Insert_Sphere({0, 0, 0}, 0.6, {0, 1, 0}, {1, 0, 0});
    // The line passes through the middle of the sphere, so part of it is hidden and the depth test
    // between lines and faces is compared as well.
    const Point line[] = {{-1, -1, 0}, {1, 0.8f, 0}};
    Set_Line_Weight(3);
    Insert_Polyline(2, line);
    Set_Camera_Projection("perspective");
    Set_Camera_Position(1, 2, -4);
    RenderOptions one;
    one.threads = 1;
    RenderOptions many;
    many.threads = 6;
    // Compares every byte, so even a rounding difference between threads would show.
    EXPECT_EQ(Draw(90, 70, one).rgba, Draw(90, 70, many).rgba);
}

TEST_F(SceneRender, OffScreenCaptureFillsAnImageOfTheDatabase)
{
    Open_Segment("scene");
    Set_Visibility("edges=off");
    Set_Color("faces=red");
    InsertSquare(-1, -1, 0, 1, 0);  // the left half
    Close_Segment();
    Open_Segment("capture");
    Set_Visibility("images=off");
    // No pixels are given; the image only fixes the size, 8 x 4, and the order of channels that
    // the capture has to fill in.
    const Key rgba = Insert_Image(0, 0, 0, "rgba", 8, 4, nullptr);
    const Key bgra = Insert_Image(0, 0, 0, "bgra", 8, 4, nullptr);
    const Key text = Insert_Text(0, 0, 0, "not an image");
    Close_Segment();
    // The capture starts from this segment rather than the root, so the segment holding the images
    // is not part of the picture.
    const Segment& scene = *database.Tree().FindSegment(Find_Segment_Key("/scene"));
    ASSERT_TRUE(RenderIntoImage(database.Tree(), scene, rgba));
    ASSERT_TRUE(RenderIntoImage(database.Tree(), scene, bgra));
    // The key exists but names a text, so the call must report failure instead of writing pixels.
    EXPECT_FALSE(RenderIntoImage(database.Tree(), scene, text));
    const auto& pixels = std::get<scene::Image>(database.Tree().FindGeometry(rgba)->Data()).Pixels();
    const std::vector<std::uint8_t> left = {255, 0, 0, 255}, right = {255, 255, 255, 255};
    // Rows are 8 pixels of 4 bytes each, so row 1 starts at byte 32. Pixel 15 is the last of that
    // row, in the white right half.
    EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin() + 4 * 8, pixels.begin() + 4 * 8 + 4), left);  // row 1, column 0
    EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin() + 4 * 15, pixels.begin() + 4 * 16), right);  // row 1, column 7
    const auto& swapped = std::get<scene::Image>(database.Tree().FindGeometry(bgra)->Data()).Pixels();
    // Red in the order blue, green, red, alpha: the capture follows the channel order of the
    // target image.
    EXPECT_EQ(std::vector<std::uint8_t>(swapped.begin(), swapped.begin() + 4), (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

TEST_F(SceneRender, PicturesRoundTripThroughEveryFormat)
{
    // The window colour gives a background that is neither black nor white, so swapped channels
    // would be noticed there as well as on the face.
    Set_Color("faces=red, windows=(r=0 g=0.5 b=0)");
    InsertSquare(-0.5f, -0.5f, 0.5f, 0.5f, 0);
    const img::Image image = Draw(40, 30);
    // The process id keeps test programs running at the same time from writing into each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("render_round_trip_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"p.png", "p.bmp", "p.tif", "p.jpg"}) {
        std::string error;
        ASSERT_TRUE(img::Save(image, folder / name, &error)) << error;
        const img::LoadResult loaded = img::Load(folder / name);
        // Has to stop the test on failure, because the lines below read the loaded image.
        ASSERT_TRUE(loaded.image) << loaded.error;
        ASSERT_EQ(loaded.image->width, 40);
        ASSERT_EQ(loaded.image->height, 30);
        double total = 0;
        for (std::size_t i = 0; i < image.rgba.size(); ++i) total += std::abs(int(image.rgba[i]) - int(loaded.image->rgba[i]));
        const bool lossy = std::string(name) == "p.jpg";
        // JPEG does not keep exact values, so it is allowed a mean difference below 6 out of 255
        // over all channels. The other three formats must give back every byte, alpha included.
        if (lossy) EXPECT_LT(total / static_cast<double>(image.rgba.size()), 6) << name;
        else EXPECT_EQ(loaded.image->rgba, image.rgba) << name;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace plat::render
