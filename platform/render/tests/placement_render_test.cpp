// Pictures agree with the scene's own mapping of world points to pixels
// (Compute_Coordinates, which picking uses too): for both handednesses, in
// every projection, and for segments that mask the camera.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/renderer.h"
#include "platform/scene/kit.h"
#include "render_test_support.h"

namespace plat::render {
namespace {

using namespace plat::scene;
using render_test::Pixel;
using render_test::PixelsOf;

// The unequal sides make an aspect ratio error show, and being even they put the middle of the
// window between pixels, at (59.5, 44.5).
constexpr int kWidth = 120, kHeight = 90;
constexpr Pixel kRed{255, 0, 0}, kBlue{0, 0, 255};

class Placement : public render_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The database's window has to match the size Draw passes to Render; otherwise converted
        // and drawn pixels would be on different scales.
        database.SetWindowSize(database.Tree().Root().GetKey(), {kWidth, kHeight});
        Set_Marker_Symbol("#");
        Set_Variable_Marker_Size("3 px");
    }

    // The centre of the pixels of a colour, or (-1, -1) when none has it.
    Point CentreOf(const img::Image& image, Pixel colour)
    {
        // Only exact matches of the colour count, so the mean is a marker's centre as long as a
        // single marker of that colour is in view.
        const auto pixels = PixelsOf(image, colour);
        if (pixels.empty()) return {-1, -1, 0};
        double x = 0, y = 0;
        for (const auto& [px, py] : pixels) x += px, y += py;
        const auto n = static_cast<double>(pixels.size());
        return {static_cast<float>(x / n), static_cast<float>(y / n), 0};
    }

    Point PixelOf(std::string_view segment, const Point& world)
    {
        // The start value lies outside the window, so it cannot pass for a pixel if the conversion
        // leaves it unset.
        Point out{-99, -99, -99};
        EXPECT_TRUE(Compute_Coordinates(segment, "world", world, "local pixels", out));
        return out;
    }

    img::Image Draw() { return Render(database.Tree(), database.Tree().Root(), kWidth, kHeight); }
};

// Rounding to the nearest pixel moves a marker by at most half a pixel; the other 0.01 allows for
// float error.
void ExpectSamePixel(const Point& drawn, const Point& expected)
{
    // A 3-pixel square marker is centred on the pixel nearest its point.
    EXPECT_NEAR(drawn.x, expected.x, 0.51f);
    EXPECT_NEAR(drawn.y, expected.y, 0.51f);
}

TEST_F(Placement, MarkersLandOnThePixelsConversionsGiveInBothHandednesses)
{
    struct Case {
        const char* handedness;
        const char* projection;
        Point eye;
        Vector up;
    };
    const Case cases[] = {
        {"left", "perspective", {3, 4, -8}, {0, 1, 0}},   {"right", "perspective", {3, 4, -8}, {0, 1, 0}},
        {"left", "orthographic", {1, 2, 3}, {0, 0, 1}},   {"right", "orthographic", {1, 2, 3}, {0, 0, 1}},
        {"left", "stretched", {-5, 1, 2}, {0, 1, 0}},     {"right", "stretched", {-5, 1, 2}, {0, 1, 0}},
    };
    Open_Segment("scene");
    Set_Color("markers=red");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handedness) + " " + c.projection);
        Camera camera;
        camera.position = c.eye;
        camera.up = c.up;
        camera.fieldWidth = camera.fieldHeight = 4;
        camera.projection = c.projection;
        Set_Camera(camera);
        Set_Handedness(c.handedness);
        for (const Point& p : {Point{0, 0, 0}, Point{1, -1, 0.5f}, Point{-1.5f, 0.5f, -1}}) {
            // Removes the marker of the previous point, which would otherwise pull the mean in
            // CentreOf away from the new one.
            Flush_Contents(".", "geometry");
            Insert_Marker(p.x, p.y, p.z);
            ExpectSamePixel(CentreOf(Draw(), kRed), PixelOf("/scene", p));
        }
    }
    Close_Segment();
}

TEST_F(Placement, SegmentsMaskingTheCameraStayPutWhenTheCameraOrbits)
{
    Open_Segment("scene");
    Set_Camera_Projection("perspective");
    Set_Camera_Position(3, 4, -8);
    Set_Camera_Field(6, 6);
    Open_Segment("model");
    Set_Color("markers=blue");
    Insert_Marker(1, 1, 0);
    Close_Segment();
    Open_Segment("sheet");
    // The mask keeps the scene's camera from reaching this segment, so its marker is placed in
    // window coordinates while the model's marker follows the camera.
    Set_Rendering_Options("depth range = (0,0),mask transform =(camera=(scale,rotation,translation))");
    Set_Color("markers=red");
    const Point corner{0.5f, -0.5f, 0};
    Insert_Marker(corner.x, corner.y, corner.z);
    Close_Segment();

    for (const char* handedness : {"left", "right"}) {
        SCOPED_TRACE(handedness);
        Set_Handedness(handedness);
        // The previous round left the camera at its second position, so each round has to start by
        // putting it back.
        Set_Camera_Position(3, 4, -8);
        const img::Image before = Draw();
        const Point sheet = CentreOf(before, kRed);
        // The unit camera: window x and y from -1 to 1, x divided by the aspect ratio.
        ExpectSamePixel(sheet, PixelOf("/scene/sheet", corner));
        const float mirror = std::string(handedness) == "right" ? -1.0f : 1.0f;
        // Worked out without the conversion code: half a unit is 0.5 * 90 / 2 = 22.5 pixels. The
        // corner lands at x = 59.5 + 22.5 = 82 for left and 59.5 - 22.5 = 37 for right, with y =
        // 44.5 + 22.5 = 67 for both. Handedness still mirrors a segment that masks the camera.
        ExpectSamePixel(sheet, {(kWidth - 1) / 2.0f + mirror * 0.5f * kHeight / 2, (kHeight - 1) / 2.0f + 0.5f * kHeight / 2, 0});

        Set_Camera_Position(-6, 2, -5);  // the camera orbits its target
        const img::Image after = Draw();
        ExpectSamePixel(CentreOf(after, kRed), sheet);
        const Point modelBefore = CentreOf(before, kBlue), modelAfter = CentreOf(after, kBlue);
        // The model has to move visibly, or a sheet that stays put would prove nothing about the
        // mask.
        EXPECT_GT(std::abs(modelAfter.x - modelBefore.x) + std::abs(modelAfter.y - modelBefore.y), 5);
        ExpectSamePixel(modelAfter, PixelOf("/scene/model", {1, 1, 0}));
    }
    Close_Segment();
}

}  // namespace
}  // namespace plat::render
