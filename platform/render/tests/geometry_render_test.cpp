// Lines, markers, round geometry and shading drawn from the scene.
#include <gtest/gtest.h>

#include <cmath>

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

constexpr Pixel kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0};

class GeometryRender : public render_test::SceneTest {
protected:
    img::Image Draw(int width, int height)
    {
        return Render(database.Tree(), database.Tree().Root(), width, height);
    }
};

// In a 21 x 21 window, world x = (pixel - 10) / 10.5 * 1: pixel 10 is 0.
float World(int pixel) { return static_cast<float>((pixel + 0.5) / 21 * 2 - 1); }

TEST_F(GeometryRender, LineWeightsPatternsAndArrowheads)
{
    Set_Color("lines=black");
    // A 1-pixel line along row 2, a 3-pixel line along row 10.
    Insert_Line(World(2), -World(2), 0, World(18), -World(2), 0);
    Open_Segment("wide");
    Set_Line_Weight(3);
    Insert_Line(World(2), 0, 0, World(18), 0, 0);
    Close_Segment();
    img::Image image = Draw(21, 21);
    EXPECT_EQ(PixelsOf(image, kBlack), [] {
        auto p = Block(2, 2, 19, 3);
        auto wide = Block(2, 9, 18, 12);
        p.insert(wide.begin(), wide.end());
        return p;
    }());

    Flush_Contents(".", "everything");
    Set_Color("lines=black");
    Set_Line_Pattern("- -");  // 9 on, 3 off
    Insert_Line(World(0), 0, 0, World(20), 0, 0);
    image = Draw(21, 21);
    for (int x : {0, 4, 8, 12, 16}) EXPECT_EQ(At(image, x, 10), kBlack) << x;
    for (int x : {10, 11}) EXPECT_EQ(At(image, x, 10), kWhite) << x;

    Flush_Contents(".", "everything");
    Set_Color("lines=black");
    Define_Line_Style("arrowed", "end arrow = 8 pixel Kqg_FilledArrow, dash");
    Set_Line_Pattern("arrowed");
    Insert_Line(World(2), 0, 0, World(18), 0, 0);
    image = Draw(21, 21);
    // The arrowhead widens the line near its end and not at its start.
    EXPECT_EQ(At(image, 14, 9), kBlack);
    EXPECT_EQ(At(image, 4, 9), kWhite);
}

TEST_F(GeometryRender, MarkersCirclesAndPolygons)
{
    Set_Color("markers=black, faces=red, edges=black");
    Set_Marker_Symbol("#");
    Set_Variable_Marker_Size("5 px");
    Insert_Marker(World(4), -World(4), 0);
    img::Image image = Draw(21, 21);
    EXPECT_EQ(PixelsOf(image, kBlack), Block(2, 2, 7, 7));

    Flush_Contents(".", "geometry");
    Set_Visibility("edges=off");
    Insert_Circle_By_Radius({0, 0, 0}, 0.5, {0, 0, 1});
    image = Draw(21, 21);
    const auto red = PixelsOf(image, kRed);
    EXPECT_NEAR(static_cast<double>(red.size()), 3.14159 * 5.25 * 5.25, 6);
    EXPECT_TRUE(red.count({10, 10}));
    EXPECT_FALSE(red.count({3, 3}));

    Flush_Contents(".", "geometry");
    // A concave polygon: an L shape leaves its inner corner empty.
    const Point shape[] = {{World(2), -World(2), 0}, {World(18), -World(2), 0}, {World(18), -World(8), 0},
                           {World(8), -World(8), 0},  {World(8), -World(18), 0}, {World(2), -World(18), 0}};
    Insert_Polygon(6, shape);
    image = Draw(21, 21);
    EXPECT_EQ(At(image, 4, 15), kRed);
    EXPECT_EQ(At(image, 15, 4), kRed);
    EXPECT_EQ(At(image, 15, 15), kWhite);
}

TEST_F(GeometryRender, CrossMarkersReachTheirSizeBothWays)
{
    Set_Color("markers=black");
    Set_Variable_Marker_Size("9 px");
    auto drawn = [this](const char* symbol) {
        Flush_Contents(".", "geometry");
        Set_Marker_Symbol(symbol);
        Insert_Marker(0, 0, 0);
        return PixelsOf(Draw(21, 21), kBlack);
    };
    auto cross = Block(6, 10, 15, 11);
    const auto upright = Block(10, 6, 11, 15);
    cross.insert(upright.begin(), upright.end());
    EXPECT_EQ(drawn("+"), cross);
    EXPECT_EQ(drawn("(+)"), cross);
    // The star is the upright cross and the diagonal one together.
    auto star = drawn("x");
    EXPECT_FALSE(star.count({6, 10}));
    star.insert(cross.begin(), cross.end());
    EXPECT_EQ(drawn("*"), star);
}

TEST_F(GeometryRender, ASlantedPolygonCrossingAFaceShowsOnlyOnItsNearSide)
{
    Set_Visibility("edges=off");
    Set_Color("faces=red");
    InsertSquare(-1, -1, 1, 1, 0);
    Open_Segment("slanted");
    Set_Color("faces=blue");
    // A shallow slant, crossing the face away from its own middle: a slightly
    // wrong depth plane moves the crossing.
    auto z = [](float x, float y) { return 0.05f * (x + y - 0.75f); };
    const Point shape[] = {{-0.8f, -0.8f, z(-0.8f, -0.8f)}, {0.8f, -0.8f, z(0.8f, -0.8f)}, {0.8f, 0.8f, z(0.8f, 0.8f)},
                           {-0.8f, 0.8f, z(-0.8f, 0.8f)}};
    Insert_Polygon(4, shape);
    Close_Segment();
    const img::Image image = Draw(20, 20);
    const std::pair<int, const char*> rows[] = {
        {3, "rrbbbbbbbbbrrrrrrrrr"}, {6, "rrbbbbbbbbbbbbrrrrrr"}, {9, "rrbbbbbbbbbbbbbbbrrr"}, {16, "rrbbbbbbbbbbbbbbbbrr"}};
    for (const auto& [y, expected] : rows) {
        std::string row;
        for (int x = 0; x < 20; ++x) row += At(image, x, y) == Pixel{0, 0, 255} ? 'b' : At(image, x, y) == kRed ? 'r' : '?';
        EXPECT_EQ(row, expected) << y;
    }
}

TEST_F(GeometryRender, HeadlightShadesFacesByTheirTurnFromTheEye)
{
    Set_Visibility("edges=off");
    Set_Color("faces=white, windows=black");
    Set_Rendering_Options("no lighting interpolation");
    // One face towards the eye, one turned 60 degrees away.
    InsertSquare(-1, -1, 0, 1, 0);
    const Point turned[] = {{0, -1, 0}, {1, -1, 1.732f}, {1, 1, 1.732f}, {0, 1, 0}};
    const int face[] = {4, 0, 1, 2, 3};
    Insert_Shell(4, turned, 5, face);
    Set_Camera_Field(4, 2);
    const img::Image image = Draw(40, 20);
    EXPECT_EQ(At(image, 12, 10), (Pixel{255, 255, 255}));
    const int dimmed = At(image, 22, 10)[0];
    EXPECT_NEAR(dimmed, 255 * (0.25 + 0.75 * 0.5), 2);  // ambient + diffuse at cos 60
    EXPECT_EQ(At(image, 21, 3), At(image, 23, 16));      // flat: one shade per face
}

TEST_F(GeometryRender, HeadlightShadesFacesTurnedByTheirModellingMatrix)
{
    Set_Visibility("edges=off");
    Set_Color("faces=white, windows=black");
    Set_Rendering_Options("no lighting interpolation");
    Set_Camera_Field(4, 4);
    // A square facing the eye, turned 60 degrees away about each axis in its plane.
    for (const Vector turn : {Vector{60, 0, 0}, Vector{0, 60, 0}}) {
        SCOPED_TRACE(testing::Message() << turn.x << " " << turn.y);
        Flush_Contents(".", "geometry");
        Matrix rotation;
        Compute_Rotation_Matrix(turn.x, turn.y, turn.z, rotation);
        Set_Modelling_Matrix(rotation);
        InsertSquare(-1, -1, 1, 1, 0);
        const img::Image image = Draw(20, 20);
        EXPECT_NEAR(At(image, 10, 10)[0], 255 * (0.25 + 0.75 * 0.5), 2);
    }
}

TEST_F(GeometryRender, PatternsRepeatTheirDashesAlongTheLine)
{
    struct Case {
        const char* pattern;
        const char* row;  // '#' drawn, '.' left open, from the line's start
    };
    // A dash reaches the pixel centres at both its ends, so it is one pixel longer than its length.
    const Case cases[] = {
        {"center", "#####################...#######...#####################...######"},
        {"phantom", "#####################...#######...#######...####################"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        Flush_Contents(".", "everything");
        Set_Color("lines=black");
        Set_Line_Pattern(c.pattern);
        const int length = static_cast<int>(std::string(c.row).size());
        Insert_Line(-1 + 1.0f / length, 0, 0, 1 - 1.0f / length, 0, 0);
        const img::Image image = Draw(length, length);
        std::string row;
        for (int x = 0; x < length; ++x) row += At(image, x, length / 2) == kBlack ? '#' : '.';
        EXPECT_EQ(row, c.row);
    }
}

TEST_F(GeometryRender, VertexColoursInterpolateUnlessSwitchedOff)
{
    Set_Visibility("edges=off");
    const Key shell = InsertSquare(-1, -1, 1, 1, 0);
    const scene::Rgb colours[] = {{1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}};
    MSet_Vertex_Colors_By_Value(shell, "faces", 0, 4, colours);
    img::Image image = Draw(20, 4);
    EXPECT_GT(At(image, 1, 2)[0], 200);
    EXPECT_GT(At(image, 18, 2)[2], 200);
    EXPECT_NEAR(At(image, 10, 2)[0], 128, 16);

    Set_Rendering_Options("no color interpolation");
    image = Draw(20, 4);
    EXPECT_EQ(At(image, 1, 2), At(image, 18, 2));
}

}  // namespace
}  // namespace plat::render

namespace plat::render {
namespace {

TEST_F(GeometryRender, UnusableCoordinatesDrawNothingAndHugeOnesOnlyTheirVisiblePart)
{
    const float nan = std::nanf("");
    Set_Color("faces=red, edges=black, lines=black, markers=black, text=black");
    const Point bad[] = {{nan, 0, 0}, {0.5f, 0, 0}, {0.5f, 0.5f, 0}, {0, nan, 0}};
    const int faces[] = {3, 0, 1, 2, 3, 1, 2, 3};
    Insert_Shell(4, bad, 8, faces);
    Insert_Polygon(4, bad);
    Insert_Marker(nan, 0, 0);
    Insert_Text(0, nan, 0, "x");
    Insert_Circle_By_Radius({nan, 0, 0}, 1, {0, 0, 1});
    // Nothing is filled; only the polygon's one finite edge shows.
    const img::Image broken = Draw(21, 21);
    EXPECT_TRUE(PixelsOf(broken, kRed).empty());
    EXPECT_EQ(PixelsOf(broken, kBlack), Block(15, 5, 16, 11));

    Flush_Contents(".", "geometry");
    Set_Visibility("edges=off");
    InsertSquare(-1e30f, -1e30f, 1e30f, 0, 0);  // the lower half of the window
    Set_Line_Weight(5);
    Insert_Line(-1e30, 0.5, 0, 1e30, 0.5, 0);
    const img::Image image = Draw(21, 21);
    EXPECT_EQ(At(image, 10, 16), kRed);
    EXPECT_EQ(At(image, 10, 5), kBlack);
    EXPECT_EQ(At(image, 10, 1), kWhite);
}

}  // namespace
}  // namespace plat::render

namespace plat::render {
namespace {

TEST_F(GeometryRender, FacesReachingBehindThePerspectiveEyeAreCutThere)
{
    // A floor under the eye stretching far behind it and far ahead: the
    // lower half of the window shows it, the upper half the sky.
    Set_Visibility("edges=off");
    Set_Color("faces=red, windows=white");
    Set_Rendering_Options("no lighting interpolation");
    Camera camera;
    camera.position = {0, 0, 0};
    camera.target = {0, 0, 1};
    camera.projection = "perspective";
    Set_Camera(camera);
    const Point floor[] = {{-1000, -1, -1000}, {1000, -1, -1000}, {1000, -1, 1000}, {-1000, -1, 1000}};
    const int face[] = {4, 0, 1, 2, 3};
    Insert_Shell(4, floor, 5, face);
    const img::Image image = Draw(21, 21);
    EXPECT_EQ(At(image, 10, 1), kWhite);
    // Edge-on to the headlight, the floor has only the ambient light.
    const Pixel ambientRed{64, 0, 0};
    EXPECT_EQ(At(image, 10, 20), ambientRed);
    EXPECT_EQ(At(image, 0, 12), ambientRed);
    EXPECT_EQ(At(image, 20, 12), ambientRed);
}

}  // namespace
}  // namespace plat::render
