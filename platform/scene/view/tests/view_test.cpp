// The view: segments, window, conversions, view modes, fitting, render
// modes, window colours, redraw and the axis triad.
#include <cmath>

#include "platform/render/projection.h"
#include "platform/scene/utility.h"
#include "platform/scene/view/display.h"
#include "platform/scene/window_mapping.h"
#include "view_fixture.h"

namespace plat::scene {
namespace {

using testing::ExpectNear;
using testing::Opened;
using testing::ViewTest;

// Drives a view through its public calls and checks the result from outside: in the segments'
// attributes, in converted points, in rendered pixels and in the number of handler calls. Most
// tests place a known camera first, change one thing on the view, then read the database or the
// camera back. The fixture's window of 200 x 100 pixels enters the expected numbers, so changing
// it there breaks them here. The last test needs no view and compares two window mappings
// directly.
TEST_F(ViewTest, SegmentsAreLaidOutUnderTheDriverSegment) {
    EXPECT_EQ(view_.GetDriverPath(), "/driver/opengl/window0");
    {
        // The paths below start with "." and so are resolved from the view segment, which has to
        // stay open for this block.
        Opened open(view_.GetViewKey());
        EXPECT_EQ(Find_Segment_Key("./scene"), view_.GetSceneKey());
        EXPECT_EQ(Find_Segment_Key("./scene/overwrite"), view_.GetOverwriteKey());
        EXPECT_EQ(Find_Segment_Key("./scene/overwrite/lights"), view_.GetLightsKey());
        EXPECT_EQ(Find_Segment_Key("./scene/overwrite/model"), view_.GetModelIncludeKey());
        EXPECT_EQ(Find_Segment_Key("./windowspace"), view_.GetWindowspaceKey());
        EXPECT_EQ(Find_Segment_Key("./axis"), view_.GetAxisTriadKey());
        // These two segments are checked by their owner alone, so their names are not fixed here.
        EXPECT_EQ(Show_Owner_By_Key(view_.GetConstructionKey()), view_.GetSceneKey());
        EXPECT_EQ(Show_Owner_By_Key(view_.GetBBoxKey()), view_.GetSceneKey());
        void* self = nullptr;
        ASSERT_TRUE(Show_One_User_Index(kViewUserIndex, self));
        EXPECT_EQ(self, &view_);
    }
    {
        Opened open(view_.GetModelIncludeKey());
        ASSERT_TRUE(Begin_Contents_Search(".", "includes"));
        std::string type;
        Key include = kNoKey;
        ASSERT_TRUE(Find_Contents(type, include));
        // The view refers to the model by an include, so the model's segment lies outside the
        // view's tree.
        EXPECT_EQ(Show_Include_Segment(include), model_.GetModelKey());
        End_Contents_Search();
    }
    EXPECT_EQ(Show_Segment(model_.GetModelKey()), "/Include Library/model_0");
    const Key inner = Create_Segment("/driver/opengl/window0/scene/overwrite/part");
    // The view is found from a segment created below its own. The model's segment is not below any
    // view, even though this view includes it, so the next lookup gives null.
    EXPECT_EQ(HBaseView::FindView(database_, inner), &view_);
    EXPECT_EQ(HBaseView::FindView(database_, model_.GetModelKey()), nullptr);

    Key secondKey = kNoKey;
    {
        // The fixture's view already holds window0, so this one gets window1. It is destroyed at
        // the end of the block, before the log and the key are checked.
        HBaseView second(&model_, nullptr, "opengl");
        EXPECT_EQ(second.GetDriverPath(), "/driver/opengl/window1");
        secondKey = second.GetViewKey();
    }
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(Show_Key_Type(secondKey), "");  // the view takes its segments with it
}

TEST_F(ViewTest, WorldPointsProjectToThePixelsTheRendererDraws) {
    // Field 4 x 4 in a 200 x 100 window: 25 pixels a unit.
    Look({0, 0, -10}, {0, 1, 0}, 4);
    // The window's centre lies between pixels: 200 / 2 - 0.5 = 99.5 and 100 / 2 - 0.5 = 49.5.
    ExpectNear(Convert("world", {0, 0, 0}, "local pixels"), {99.5f, 49.5f, 0});
    // Two units right and one up: 99.5 + 2 * 25 = 149.5 and 49.5 - 1 * 25 = 24.5. Pixel rows count
    // downwards, hence the minus.
    ExpectNear(Convert("world", {2, 1, 0}, "local pixels"), {149.5f, 24.5f, 0});
    ExpectNear(Convert("local pixels", {149.5f, 24.5f, 0}, "world"), {2, 1, 0});

    // The same mapping as the renderer's for left-handed cameras of each projection.
    struct Case {
        Point eye;
        Vector up;
        const char* projection;
    };
    for (const Case c : {Case{{3, 4, -8}, {0, 1, 0}, "perspective"}, Case{{1, 2, 3}, {0, 0, 1}, "orthographic"},
                         Case{{-5, 1, 2}, {0, 1, 0}, "stretched"}}) {
        SCOPED_TRACE(c.projection);
        Look(c.eye, c.up, 4, c.projection);
        HCamera camera;
        // The renderer's projection is built from the camera the view gives back, so both sides of
        // the comparison start from the same one.
        view_.GetCamera(camera);
        const render::Projection projection(camera, 200, 100);
        for (const Point& p : {Point{0, 0, 0}, Point{1, -1, 0.5f}, Point{-1.5f, 0.5f, -1}}) {
            const render::ScreenPoint screen = projection.Project(p.x, p.y, p.z);
            const Point pixel = Convert("world", p, "local pixels");
            // Depth is left out of the comparison; x and y must agree to a hundredth of a pixel.
            EXPECT_NEAR(pixel.x, screen.x, 1e-2f);
            EXPECT_NEAR(pixel.y, screen.y, 1e-2f);
        }
    }
}

TEST_F(ViewTest, ViewModesPlaceTheCameraOnTheirSide) {
    // The distance of 10 set here is what every mode below must keep. The camera is not reset
    // between cases, so an error in one mode carries on into the next.
    Look({0, 0, -10}, {0, 1, 0}, 4);
    struct Case {
        int mode;
        // A unit vector from the camera to its target, so a front view with the camera on the +z
        // side has (0, 0, -1). The 0.57735 of the isometric cases is 1 / sqrt(3).
        Vector lookingAlong;
        Vector up;
    };
    const Case cases[] = {
        {HViewFront, {0, 0, -1}, {0, 1, 0}}, {HViewBack, {0, 0, 1}, {0, 1, 0}},   {HViewRight, {-1, 0, 0}, {0, 1, 0}},
        {HViewLeft, {1, 0, 0}, {0, 1, 0}},   {HViewTop, {0, -1, 0}, {0, 0, -1}},  {HViewBottom, {0, 1, 0}, {0, 0, 1}},
        {HViewXY, {0, 0, -1}, {0, 1, 0}},    {HViewXZ, {0, 1, 0}, {0, 0, 1}},     {HViewYZ, {-1, 0, 0}, {0, 0, 1}},
        {HViewIso, {-0.57735f, -0.57735f, -0.57735f}, {0, 1, 0}},
        {HViewIsoZUp, {-0.57735f, 0.57735f, -0.57735f}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        view_.SetViewMode(c.mode);
        EXPECT_EQ(view_.GetViewMode(), c.mode);
        HCamera camera;
        view_.GetCamera(camera);
        const Vector along = camera.target - camera.position;
        // Scaled to length 1 before comparing, since the table holds directions only; the length
        // is checked separately below.
        ExpectNear(along * (1 / std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z)), c.lookingAlong);
        ExpectNear(camera.up, c.up);
        EXPECT_NEAR(std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z), 10, 1e-3f);
    }
    // In a right-handed world the front view shows x to the right and y up.
    view_.SetHandedness(HandednessRight);
    // The mode is set again after the change of handedness, so that the camera is placed for the
    // new world before the axes are measured.
    view_.SetViewMode(HViewFront);
    const Point right = Convert("world", {1, 0, 0}, "local window"), up = Convert("world", {0, 1, 0}, "local window");
    EXPECT_GT(right.x, 0);
    EXPECT_NEAR(right.y, 0, 1e-5f);
    EXPECT_GT(up.y, 0);
    // A free camera (26) stays where it is.
    HCamera before, after;
    view_.GetCamera(before);
    view_.SetViewMode(HViewUserDefined);
    view_.GetCamera(after);
    EXPECT_EQ(before, after);
}

TEST_F(ViewTest, FittingMakesTheBoxFillTheWindow) {
    const Box box{{1, 2, 3}, {5, 4, 4}};
    // The largest |x| and |y| in window coordinates of the box's corners.
    const auto WindowExtent = [&](ViewTest&, const Box&) {
        float x = 0, y = 0;
        // The three bits of the counter pick minimum or maximum for x, y and z. Corner 5 (binary
        // 101) takes max x, min y and max z: (5, 2, 4).
        for (int corner = 0; corner < 8; ++corner) {
            const Point p{(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                          (corner & 4) ? box.max.z : box.min.z};
            const Point w = Convert("world", p, "local window");
            // Window coordinates run from -1 to 1, so an extent of 1 means that the box touches an
            // edge and more than 1 that it is cut off.
            x = std::max(x, std::abs(w.x));
            y = std::max(y, std::abs(w.y));
        }
        return std::pair<float, float>(x, y);
    };
    Key part = kNoKey;
    {
        // The box goes below the overwrite segment so that it serves both fits: by its own key
        // here and as part of the world further down.
        Opened open(view_.GetOverwriteKey());
        part = Open_Segment("part");
        InsertBox(box.min, box.max);
        Close_Segment();
    }
    struct Case {
        const char* projection;
        int mode;
        // Only the stretched projection scales width and height apart, so both extents reach 1.
        // The others keep the proportions, and just the tighter direction fills the window.
        bool fillsBoth;
    };
    for (const Case c : {Case{"orthographic", HViewFront, false}, Case{"orthographic", HViewIso, false},
                         Case{"perspective", HViewIso, false}, Case{"stretched", HViewIso, true}}) {
        SCOPED_TRACE(std::string(c.projection) + " " + std::to_string(c.mode));
        // A field of 100 is far too wide for a box 4 units long, so the fit has to change the
        // camera to pass.
        Look({0, 0, -10}, {0, 1, 0}, 100, c.projection);
        view_.SetViewMode(c.mode);
        view_.FitSelection(part);
        const auto [x, y] = WindowExtent(*this, box);
        EXPECT_LE(x, 1.0001f);
        EXPECT_LE(y, 1.0001f);
        if (c.fillsBoth) {
            EXPECT_NEAR(x, 1, 1e-3f);
            EXPECT_NEAR(y, 1, 1e-3f);
        } else {
            // Perspective gets the looser bound, 0.02 against 0.001. The comparison goes through
            // std::string because two char pointers would compare addresses.
            EXPECT_NEAR(std::max(x, y), 1, c.projection == std::string("perspective") ? 2e-2f : 1e-3f);
        }
    }
    // The world: the same box in the overwrite segment; nothing for an empty segment.
    view_.FitWorld();
    EXPECT_NEAR(std::max(WindowExtent(*this, box).first, WindowExtent(*this, box).second), 1, 1e-3f);
    HCamera before, after;
    view_.GetCamera(before);
    // Nothing to fit must leave the camera exactly as it was, which the comparison of the whole
    // cameras shows.
    view_.FitSelection(view_.GetLightsKey());
    view_.GetCamera(after);
    EXPECT_EQ(before, after);
}

TEST_F(ViewTest, FittingIntoAnAreaKeepsTheBoxInsideItWithItsMargin) {
    const Box box{{1, 2, 3}, {5, 4, 4}};
    {
        Opened open(view_.GetOverwriteKey());
        Open_Segment("part");
        InsertBox(box.min, box.max);
        Close_Segment();
    }
    // The right half of the window, 10 % of it kept free on every side.
    view_.SetFitArea(0, -1, 1, 1, 0.1f);
    for (const char* handedness : {"left", "right"}) {
        for (const char* projection : {"orthographic", "perspective"}) {
            SCOPED_TRACE(std::string(handedness) + " " + projection);
            // The camera is placed afresh in each pass, so no fit starts from the result of the
            // one before; handedness and view mode follow, and the fit comes last.
            Look({0, 0, -10}, {0, 1, 0}, 100, projection);
            view_.SetHandedness(std::string(handedness) == "right" ? HandednessRight : HandednessLeft);
            view_.SetViewMode(HViewIso);
            view_.FitWorld();
            // The start values lie outside the window's -1 to 1, so the first corner in view
            // replaces them all.
            float left = 2, right = -2, bottom = 2, top = -2;
            for (int corner = 0; corner < 8; ++corner) {
                const Point p{(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                              (corner & 4) ? box.max.z : box.min.z};
                const Point w = Convert("world", p, "local window");
                left = std::min(left, w.x), right = std::max(right, w.x);
                bottom = std::min(bottom, w.y), top = std::max(top, w.y);
            }
            // The area spans 0 to 1 across and -1 to 1 up. A tenth of each side is 0.1 and 0.2,
            // which leaves 0.1 to 0.9 and -0.8 to 0.8; the 0.02 is tolerance.
            EXPECT_GE(left, 0.1f - 0.02f);
            EXPECT_LE(right, 0.9f + 0.02f);
            EXPECT_GE(bottom, -0.8f - 0.02f);
            EXPECT_LE(top, 0.8f + 0.02f);
            // It reaches the area's edge, less the margin, on one side at least.
            const float gap = std::min({left - 0.1f, 0.9f - right, bottom + 0.8f, 0.8f - top});
            // The gap is the smallest distance to the four reduced edges. Without this check a box
            // fitted far too small would pass the four bounds above.
            EXPECT_NEAR(gap, 0, 0.02f) << left << " " << right << " " << bottom << " " << top;
        }
    }
    // An empty area stands for the whole window again.
    view_.SetFitArea(0, 0, 0, 0, 0.1f);
    view_.FitWorld();
    const Point middle = Convert("world", (box.min + box.max) * 0.5f, "local window");
    // Fitted to the right half, the middle would lie near 0.5. The camera is still the perspective
    // one of the last pass, where the box's centre need not fall midway between its projected
    // edges, hence the wide tolerance.
    EXPECT_NEAR(middle.x, 0, 0.05f);
}

TEST_F(ViewTest, RenderModesSetTheSceneAttributes) {
    {
        Opened open(view_.GetSceneKey());
        // A colour of the scene's own, so that the table can tell the original faces from the
        // hidden-line grey.
        Set_Color("faces=green");
    }
    struct Case {
        int mode;
        const char* visibility;
        const char* lighting;
        const char* faces;
        // The lock keeps the faces' colour fixed against colours set further down; an empty text
        // means that no lock is set.
        const char* lock;
    };
    // Leaving a hidden-line mode gives the faces back their colour and unlocks it again.
    const Case cases[] = {
        {HRenderWireframe, "faces=off,edges=on", "on", "green", ""},
        {HRenderFlat, "faces=on,edges=off", "off", "green", ""},
        {HRenderHiddenLine, "faces=on,edges=on", "on", "(r=0.5 g=0.5 b=0.5)", "(color=(faces))"},
        {HRenderFakeHiddenLine, "faces=on,edges=on", "on", "(r=0.5 g=0.5 b=0.5)", "(color=(faces))"},
        {HRenderGouraudWithLines, "faces=on,edges=on", "on", "green", ""},
        {HRenderGouraud, "faces=on,edges=off", "on", "green", ""},
    };
    view_.SetFakeHLRColor({0.5f, 0.5f, 0.5f});
    // The order of the cases matters: the mode after the two hidden-line ones expects green and no
    // lock, which shows that their changes are undone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        view_.SetRenderMode(c.mode);
        EXPECT_EQ(view_.GetRenderMode(), c.mode);
        // Closed at the end of each pass, so the next mode is set with this segment no longer
        // open.
        Opened open(view_.GetSceneKey());
        EXPECT_EQ(Show_Visibility(), c.visibility);
        EXPECT_EQ(Show_One_Rendering_Option("lighting interpolation"), c.lighting);
        EXPECT_EQ(Show_One_Color("faces"), c.faces);
        EXPECT_EQ(Show_One_Rendering_Option("attribute lock"), c.lock);
    }
}

TEST_F(ViewTest, WindowColoursMakeAGradient) {
    view_.SetWindowColor({1, 0, 0}, {0, 0, 1});
    HPoint top, bottom;
    view_.GetWindowColor(top, bottom);
    EXPECT_EQ(top, (HPoint{1, 0, 0}));
    EXPECT_EQ(bottom, (HPoint{0, 0, 1}));
    const img::Image picture = RenderView(view_);
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 100);
    // Row 0 is the top of the picture and row 99 the bottom; channel 0 is red and channel 2 blue.
    // The bounds leave room for the end rows not holding the pure end colours.
    EXPECT_GT(picture.Pixel(100, 0)[0], 240);
    EXPECT_LT(picture.Pixel(100, 0)[2], 15);
    EXPECT_GT(picture.Pixel(100, 99)[2], 240);
    EXPECT_LT(picture.Pixel(100, 99)[0], 15);
    // A single colour has to replace the gradient pattern as well as its colours.
    view_.SetWindowColor({0, 1, 0});
    Opened open(view_.GetViewKey());
    EXPECT_EQ(Show_Window_Pattern(), "solid");
}

TEST_F(ViewTest, WithoutLightsFacesShowTheirOwnColour) {
    Look({0, 0, -10}, {0, 1, 0}, 4);
    {
        // Turned 60 degrees away from the camera: half the light falls on it.
        Opened open(view_.GetOverwriteKey());
        Set_Color("faces=red");
        // The edge going up the quad is (0, 0.5, 0.866), so its normal is (0, 0.866, -0.5) and the
        // cosine to the viewing axis is 0.5, that of 60 degrees.
        const Point quad[4] = {{-1, -0.5f, -0.866f}, {1, -0.5f, -0.866f}, {1, 0.5f, 0.866f}, {-1, 0.5f, 0.866f}};
        // The list starts with the number of corners, followed by their indices into the points,
        // which makes 5 entries for 4 corners.
        const int face[5] = {4, 0, 1, 2, 3};
        Insert_Shell(4, quad, 5, face);
    }
    // Taken before the lights go, as the reference for the unlit picture. Pixel (100, 50) is next
    // to the window's centre, where the quad lies.
    const int lit = RenderView(view_).Pixel(100, 50)[0];
    view_.SetLightCount(0);
    EXPECT_EQ(RenderView(view_).Pixel(100, 50)[0], 255);
    EXPECT_LT(lit, 200);
}

TEST_F(ViewTest, UpdatesReachTheRepaintHandlerUnlessSuppressed) {
    int repaints = 0;
    view_.SetRepaintHandler([&](HBaseView& view) {
        EXPECT_EQ(&view, &view_);
        ++repaints;
    });
    view_.Update();
    EXPECT_EQ(repaints, 1);
    view_.SetSuppressUpdate(true);
    // Two updates while suppressed are kept as one: lifting the suppression raises the count from
    // 1 to 2, not to 3.
    view_.Update();
    view_.Update();
    EXPECT_EQ(repaints, 1);
    view_.SetSuppressUpdate(false);  // the update that waited
    EXPECT_EQ(repaints, 2);
    // With no update asked for in between, lifting the suppression repaints nothing.
    view_.SetSuppressUpdate(true);
    view_.SetSuppressUpdate(false);
    EXPECT_EQ(repaints, 2);

    view_.ForceUpdate();
    EXPECT_EQ(repaints, 3);
    // Besides calling the handler, the forced update leaves a request for a full redraw on the
    // view's segment, which is read here.
    EXPECT_EQ(database_.TakeUpdateRequest(view_.GetViewKey()), "redraw everything=on");
    // The kit's display update of the view's segment reaches the same handler.
    EXPECT_TRUE(Update_One_Display(view_.GetDriverPath()));
    EXPECT_EQ(repaints, 4);
}

TEST_F(ViewTest, CameraChangesAreReported) {
    int reports = 0;
    view_.SetCameraChangedCallback([&](HBaseView&) { ++reports; });
    view_.SetViewMode(HViewTop);
    EXPECT_EQ(reports, 1);
    // With both flags false no report is made; the mode asked for is also the one already set.
    view_.SetViewMode(HViewTop, false, false);
    EXPECT_EQ(reports, 1);
    // Reports without a new camera being set, for a caller that has changed the camera by other
    // means.
    view_.CameraPositionChanged(true, false);
    EXPECT_EQ(reports, 2);
}

TEST_F(ViewTest, TheAxisTriadTurnsWithTheCamera) {
    view_.SetAxisMode(AxisOn);
    view_.SetViewMode(HViewIso);
    HCamera scene, axis;
    view_.GetCamera(scene);
    {
        Opened open(view_.GetAxisTriadKey());
        EXPECT_EQ(Show_Visibility(), "everything=on");
        ASSERT_TRUE(Show_Camera(axis));
    }
    // Only the directions are compared, because the triad has a camera of its own whose position
    // need not match the scene's.
    const Vector sceneAlong = scene.target - scene.position, axisAlong = axis.target - axis.position;
    EXPECT_NEAR(Compute_Vector_Angle(sceneAlong, axisAlong), 0, 1e-2);
    // The triad's origin sits 55 pixels from the lower left corner (pixel
    // centres are whole numbers, the window's edge is at -0.5).
    Point origin;
    ASSERT_TRUE(Compute_Coordinates(Show_Segment(view_.GetAxisTriadKey()), "world", {0, 0, 0}, "local pixels", origin));
    // From the left edge at -0.5, 55 pixels give 54.5. The lower edge is at 99.5 as rows count
    // downwards, so 99.5 - 55 = 44.5.
    EXPECT_NEAR(origin.x, 54.5f, 1e-2f);
    EXPECT_NEAR(origin.y, 44.5f, 1e-2f);
    view_.SetAxisMode(AxisOff);
    Opened open(view_.GetAxisTriadKey());
    EXPECT_EQ(Show_Visibility(), "everything=off");
}

TEST(WindowMappingAgreement, RightHandedMirrorsTheLeftHandedPicture) {
    Camera camera;
    camera.position = {2, 3, -6};
    camera.projection = "perspective";
    const MeasureWindow window{300, 200};
    // The two mappings differ in the handedness flag alone, so any difference between the results
    // comes from it.
    const WindowMapping left(camera, false, kIdentityMatrix, window), right(camera, true, kIdentityMatrix, window);
    for (const Point& p : {Point{0.5f, 0.25f, 1}, Point{-1, 2, 0}}) {
        // The result is dereferenced at once, so a point added to the list must be one that the
        // mapping can convert.
        const Point l = *left.Convert(CoordinateSystem::World, p, CoordinateSystem::Window);
        const Point r = *right.Convert(CoordinateSystem::World, p, CoordinateSystem::Window);
        // Handedness mirrors the picture left to right: x changes its sign and y stays.
        EXPECT_NEAR(l.x, -r.x, 1e-5f);
        EXPECT_NEAR(l.y, r.y, 1e-5f);
    }
}

}  // namespace
}  // namespace plat::scene
