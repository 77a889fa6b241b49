// Coordinate systems of a segment seen in a window, and the new display
// attributes (handedness, driver options, window pattern and frame).
#include <cmath>

#include "platform/scene/window_mapping.h"
#include "scene_fixture.h"

namespace plat::scene {
namespace {

using testing::Opened;
using testing::SceneTest;

// A window of 200 x 100 pixels showing "/driver/test/window"; its camera
// looks from (0, 0, -10) at the origin (x right, y up) through a field of
// 4 x 2, so 50 pixels make one world unit.
class Coordinates : public SceneTest {
protected:
    // The window is open only while the constructor runs, so a test starts with nothing open and
    // opens what it needs itself. Tests may change this camera freely, because the framework
    // builds a new fixture for each of them.
    Coordinates() {
        window_ = Create_Segment("/driver/test/window");
        database_.SetWindowSize(window_, {200, 100});
        Opened open(window_);
        Camera camera;
        // The distance of 10 to the origin is the eye distance on which the perspective cases
        // below depend.
        camera.position = {0, 0, -10};
        camera.fieldWidth = 4;
        camera.fieldHeight = 2;
        camera.projection = "orthographic";
        Set_Camera(camera);
    }

    // Opens the window first, so that "." means the window and a relative name such as "part" is
    // looked up below it. ASSERT_TRUE needs a void function, so a refused conversion is only
    // reported here and the test goes on with whatever the point holds; the start value -99 lies
    // far from the expected points.
    Point Convert(std::string_view from, Point p, std::string_view to, std::string_view segment = ".") {
        Opened open(window_);
        Point out{-99, -99, -99};
        EXPECT_TRUE(Compute_Coordinates(segment, from, p, to, out)) << from << " -> " << to;
        return out;
    }

    Key window_ = kNoKey;
};

void ExpectNear(const Point& actual, const Point& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Coordinates, WorldPointsLandOnTheExpectedPixelsAndBack) {
    // Pixel centres are whole numbers from the upper-left corner.
    ExpectNear(Convert("world", {0, 0, 0}, "local pixels"), {99.5f, 49.5f, 0});
    // Window coordinates run from -1 to 1 on both axes. Half the field is 2 x 1, so (1, 0.5)
    // becomes (1 / 2, 0.5 / 1).
    ExpectNear(Convert("world", {1, 0.5f, 0}, "local window"), {0.5f, 0.5f, 0});
    // x is (0.5 + 1) / 2 * 200 - 0.5 = 149.5; y counts downwards, so it is (1 - 0.5) / 2 * 100 -
    // 0.5 = 24.5.
    ExpectNear(Convert("world", {1, 0.5f, 0}, "local pixels"), {149.5f, 24.5f, 0});
    // The lower left corner of the field is half a pixel away from the centre of the corner pixel,
    // hence -0.5 and 99.5. Depth passes through the orthographic projection unchanged.
    ExpectNear(Convert("world", {-2, -1, 3}, "outer pixels"), {-0.5f, 99.5f, 3});
    ExpectNear(Convert("local pixels", {149.5f, 24.5f, 0}, "world"), {1, 0.5f, 0});
    // The names of coordinate systems are matched without regard to case.
    ExpectNear(Convert("Local Window", {0.5f, 0.5f, 0}, "World"), {1, 0.5f, 0});
    // Viewpoint: the camera's axes with the origin at the target.
    ExpectNear(Convert("world", {1, 2, 3}, "viewpoint"), {1, 2, 3});
}

TEST_F(Coordinates, ObjectCoordinatesFollowTheModellingMatrix) {
    Matrix shift;
    Compute_Translation_Matrix(1, 0, 0, shift);
    {
        // Opening a path that does not exist yet creates the segment. The block closes it again
        // before Convert opens the window.
        Opened open("/driver/test/window/part");
        Set_Modelling_Matrix(shift);
    }
    ExpectNear(Convert("object", {0, 0, 0}, "world", "part"), {1, 0, 0});
    // The object origin lies at world x = 1, which is half of the half width 2.
    ExpectNear(Convert("object", {0, 0, 0}, "local window", "part"), {0.5f, 0, 0});
    ExpectNear(Convert("local window", {0.5f, 0, 0}, "object", "part"), {0, 0, 0});
}

TEST_F(Coordinates, ProjectionsHandednessAndMaskedCamera) {
    // A row is a camera setup with two points that must map onto each other in both directions. An
    // empty handedness or mask stands for an unset attribute.
    struct Case {
        const char* what;
        std::string_view projection;
        std::string_view handedness;
        std::string_view mask;
        Point world;
        Point window;
    };
    // At depth 10 the eye is 20 units away instead of 10, so 0.5 shrinks to 0.25 and the window z
    // shrinks by the same factor, from 10 to 5. The last row shows that masking the camera does
    // not mask the handedness: x is still mirrored.
    const Case cases[] = {
        {"stretched fills the window", "stretched", "", "", {2, 1, 0}, {1, 1, 0}},
        {"orthographic keeps the shape", "orthographic", "", "", {2, 1, 0}, {1, 1, 0}},
        // The field is 4 x 2 in a 2 : 1 window; a square field shows it.
        {"perspective at the target plane", "perspective", "", "", {1, 0.5f, 0}, {0.5f, 0.5f, 0}},
        // 10 units behind the target plane the eye distance doubles.
        {"perspective farther away", "perspective", "", "", {1, 0.5f, 10}, {0.25f, 0.25f, 5}},
        {"right-handed mirrors x", "orthographic", "right", "", {1, 0.5f, 0}, {-0.5f, 0.5f, 0}},
        // The unit camera: world y is window y, x is divided by the aspect ratio 2.
        {"masked camera", "perspective", "", "camera=(scale,rotation,translation)", {1, 0.5f, 0}, {0.5f, 0.5f, 0}},
        {"masked camera, right-handed", "orthographic", "right", "camera", {1, 0.5f, 0}, {-0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Opened open(window_);
            Set_Camera_Projection(c.projection);
            // The rows share one window, so a value left by the row before must be unset or it
            // would alter this result.
            if (c.handedness.empty()) UnSet_Handedness();
            else Set_Handedness(c.handedness);
            if (c.mask.empty()) UnSet_Rendering_Options();
            else Set_Rendering_Options("mask transform = (" + std::string(c.mask) + ")");
        }
        ExpectNear(Convert("world", c.world, "local window"), c.window);
        // The way back starts from the expected window point rather than the computed one, so
        // errors in the two directions cannot cancel out.
        ExpectNear(Convert("local window", c.window, "world"), c.world, 1e-3f);
    }
}

TEST_F(Coordinates, TransformMatrixAgreesWithPointConversion) {
    {
        Opened open(window_);
        Set_Camera_Projection("perspective");
        // Moving the camera off the z axis makes the view oblique, so the matrix has to combine a
        // rotation with the perspective.
        Set_Camera_Position(3, 4, -8);
    }
    Opened open(window_);
    Matrix toPixels;
    ASSERT_TRUE(Compute_Transform(".", "world", "local pixels", toPixels));
    for (const Point& p : {Point{0, 0, 0}, Point{1, -2, 3}, Point{-4, 0.5f, 2}}) {
        Point direct;
        ASSERT_TRUE(Compute_Coordinates(".", "world", p, "local pixels", direct));
        // Under perspective the two agree only if the point is divided by its homogeneous
        // coordinate. The tolerance is wider because pixel values are much larger than window
        // coordinates and so carry larger rounding errors.
        ExpectNear(TransformPoint(p, toPixels), direct, 2e-3f);
    }
}

TEST_F(Coordinates, SegmentsOutsideAnyViewUseTheMeasureWindow) {
    database_.SetMeasureWindow({400, 400});
    Create_Segment("/elsewhere");
    Point out;
    // (1, 1) is the upper right corner: x is (1 + 1) / 2 * 400 - 0.5 = 399.5 and y is (1 - 1) / 2
    // * 400 - 0.5 = -0.5.
    ASSERT_TRUE(Compute_Coordinates("/elsewhere", "local window", {1, 1, 0}, "local pixels", out));
    ExpectNear(out, {399.5f, -0.5f, 0});
}

TEST_F(Coordinates, BadNamesAndSingularMatricesAreRefused) {
    Point out;
    EXPECT_FALSE(Compute_Coordinates("/driver/test/window", "screen", {0, 0, 0}, "world", out));
    EXPECT_FALSE(Compute_Coordinates("/driver/test/window", "world", {0, 0, 0}, "pixels please", out));
    EXPECT_FALSE(Compute_Coordinates("/no/such/segment", "world", {0, 0, 0}, "local window", out));
    Matrix flat;
    // Scaling y by 0 makes the determinant 0: points can still be flattened into the world, but
    // the way back to object coordinates has no inverse.
    Compute_Scale_Matrix(1, 0, 1, flat);
    {
        Opened open("/driver/test/window/flat");
        Set_Modelling_Matrix(flat);
    }
    EXPECT_TRUE(Compute_Coordinates("/driver/test/window/flat", "object", {0, 0, 0}, "world", out));
    EXPECT_FALSE(Compute_Coordinates("/driver/test/window/flat", "world", {0, 0, 0}, "object", out));
    // One entry for each of the four refusals; the successful conversion logs nothing.
    EXPECT_EQ(TakeLog().size(), 4u);
}

TEST(MaskTransform, MasksTheCameraOnlyForScaleRotationAndTranslation) {
    EXPECT_TRUE(MasksCamera("camera"));
    // The three parts count in any order, but they must all be there; a bare "camera" stands for
    // the three together.
    EXPECT_TRUE(MasksCamera("(camera=(scale,rotation,translation))"));
    EXPECT_TRUE(MasksCamera("(camera = (translation, rotation, scale))"));
    EXPECT_FALSE(MasksCamera("(camera=(scale))"));
    EXPECT_FALSE(MasksCamera("(modelling matrix=(scale))"));
}

TEST_F(SceneTest, DisplayAttributesAreKeptAndInherited) {
    {
        Opened open("/driver/image/one");
        EXPECT_TRUE(Set_Driver_Options("use window id = 0x2a, subscreen = (-1, 1, -1, 1),isolated"));
        EXPECT_TRUE(Set_Driver_Options("debug = 16448"));
        // The second call adds to the first. Blanks around separators are dropped, and a bare
        // option such as "isolated" is stored as "=on".
        EXPECT_EQ(Show_Driver_Options(), "use window id=0x2a,subscreen=(-1,1,-1,1),isolated=on,debug=16448");
        EXPECT_EQ(Show_One_Driver_Option("use window id"), "0x2a");
        EXPECT_TRUE(UnSet_One_Driver_Option("isolated"));
        EXPECT_TRUE(Set_Window_Pattern(" Down "));
        EXPECT_TRUE(Set_Window_Frame("off"));
        // A refused value leaves the earlier one in force, as the "off" read back below shows.
        EXPECT_FALSE(Set_Window_Frame("maybe"));
        EXPECT_TRUE(Set_Handedness("Right"));
        EXPECT_FALSE(Set_Handedness("both"));
        // The pattern is trimmed but keeps its capital letter, whereas the handedness is stored in
        // lower case.
        EXPECT_EQ(Show_Window_Pattern(), "Down");
        EXPECT_EQ(Show_Window_Frame(), "off");
        EXPECT_EQ(Show_Handedness(), "right");
    }
    Opened inner("/driver/image/one/scene");
    EXPECT_EQ(PShow_Net_Handedness(), "right");
    EXPECT_EQ(PShow_Net_Window_Pattern(), "Down");
    EXPECT_EQ(PShow_Net_Driver_Options(), "use window id=0x2a,subscreen=(-1,1,-1,1),debug=16448");
    // The options seen here come from the parent; existence counts only what the segment holds
    // itself.
    EXPECT_EQ(Show_Existence("driver options"), 0);
    EXPECT_EQ(TakeLog().size(), 2u);
}

}  // namespace
}  // namespace plat::scene
