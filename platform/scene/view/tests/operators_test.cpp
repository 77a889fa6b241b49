// Camera operators, the manipulator and the clicking selection.
#include <cmath>

#include "platform/scene/view/camera_operators.h"
#include "view_fixture.h"

namespace plat::scene {
namespace {

using testing::ExpectNear;
using testing::Opened;
using testing::ViewTest;

class Operators : public ViewTest {
protected:
    Operators() { Look({0, 0, -10}, {0, 1, 0}, 4); }  // 25 pixels a unit

    // Press at `from`, drag in steps to `to`, release there, with `button`.
    void Drag(HMouseListener& op, Point from, Point to, unsigned int button = MVO_LBUTTON) {
        // The operator is called directly, not through the view's dispatch. The left-button
        // handlers are used for press and release whatever `button` says; the argument changes
        // only the flags.
        HEventInfo event(&view_);
        event.SetPoint(HE_LButtonDown, static_cast<int>(from.x), static_cast<int>(from.y), button);
        op.OnLButtonDown(event);
        for (int step = 1; step <= 4; ++step) {
            const Point at = from + (to - from) * (step / 4.0f);
            // The cast drops fractions, so steps can be uneven. From y 50 to 40 the points are
            // 47.5, 45, 42.5 and 40, which arrive as 47, 45, 42 and 40.
            event.SetPoint(HE_MouseMove, static_cast<int>(at.x), static_cast<int>(at.y), button);
            op.OnMouseMove(event);
        }
        event.SetPoint(HE_LButtonUp, static_cast<int>(to.x), static_cast<int>(to.y), 0);
        op.OnLButtonUp(event);
    }

    // A throwaway event does the conversion with the view's present camera. The same pixel can
    // therefore give another point after an operator has moved the camera.
    Point WorldAtPixel(int x, int y) {
        HEventInfo event(&view_);
        event.SetPoint(HE_MouseMove, x, y, 0);
        return event.GetMouseWorldPos();
    }

    HCamera Camera() {
        HCamera camera;
        view_.GetCamera(camera);
        return camera;
    }
};

TEST_F(Operators, PanningKeepsThePointUnderTheCursor) {
    int reports = 0;
    view_.SetCameraChangedCallback([&](HBaseView&) { ++reports; });
    HOpCameraPan pan(&view_);
    const Point grabbed = WorldAtPixel(100, 50);
    // The drag is 40 pixels right and 20 up, which is 1.6 by 0.8 units at this scale.
    Drag(pan, {100, 50, 0}, {140, 30, 0});
    ExpectNear(WorldAtPixel(140, 30), grabbed, 1e-3f);
    // The four moves on the way must not report, so a callback per move would make this 5.
    EXPECT_EQ(reports, 1);  // the release
    EXPECT_FALSE(pan.OperatorStarted());
    EXPECT_STREQ(pan.GetName(), "HOpCameraPan");
}

TEST_F(Operators, DraggingUpZoomsIn) {
    HOpCameraZoom zoom(&view_);
    // Up by 3, 2, 3 and 2 pixels; 50 pixels make one window unit.
    Drag(zoom, {100, 50, 0}, {100, 40, 0});
    // A move divides the field by 1 plus its length in window units: 3 pixels are 0.06 and 2 are
    // 0.04. The product is about 1.215, so a field of 4 shrinks to about 3.29. One jump of 10
    // pixels would divide by 1.2 instead, so the step sizes matter here.
    const float zoomedIn = 4 / (1.06f * 1.04f * 1.06f * 1.04f);
    EXPECT_NEAR(Camera().fieldHeight, zoomedIn, 1e-4f);
    Drag(zoom, {100, 40, 0}, {100, 60, 0});
    EXPECT_GT(Camera().fieldHeight, zoomedIn);
}

TEST_F(Operators, OrbitingTurnsTheNearSideWithTheCursor) {
    for (const int handedness : {HandednessLeft, HandednessRight}) {
        SCOPED_TRACE(handedness);
        view_.SetHandedness(handedness);
        // The camera is set again on each pass because the drags of the pass before have turned
        // it.
        Look({0, 0, -10}, {0, 1, 0}, 4);
        HOpCameraOrbit orbit(&view_);
        Drag(orbit, {100, 50, 0}, {130, 50, 0});
        const HCamera camera = Camera();
        const Vector along = camera.target - camera.position;
        // Orbiting keeps the distance between camera and target, which starts as 10, from z -10 to
        // z 0.
        EXPECT_NEAR(std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z), 10, 1e-3f);
        ExpectNear(camera.target, {0, 0, 0});
        // The point (0, 0, -1) lies between camera and target and starts in the middle of the
        // window. A drag to the right must carry it to positive x under either handedness.
        EXPECT_GT(Convert("world", {0, 0, -1}, "local window").x, 0.01f);  // in front of the target
        Drag(orbit, {100, 50, 0}, {100, 30, 0});
        EXPECT_GT(Convert("world", {0, 0, -1}, "local window").y, 0.01f);
    }
}

TEST_F(Operators, TheRelativeOrbitTurnsAboutThePickedPoint) {
    {
        Opened open(view_.GetOverwriteKey());
        Insert_Marker(1, 0.5, 0);
    }
    const Point before = Convert("world", {1, 0.5f, 0}, "local pixels");
    HOpCameraRelativeOrbit orbit(&view_);
    Drag(orbit, {before.x, before.y, 0}, {before.x + 30, before.y + 10, 0});
    // The marker is the pivot, so it keeps its pixel while the rest of the scene turns.
    ExpectNear(Convert("world", {1, 0.5f, 0}, "local pixels"), before, 1e-2f);
    // The camera turned about the marker and not about its target, so the target has to leave the
    // origin.
    EXPECT_NE(Camera().target, (Point{0, 0, 0}));
    {
        Opened open(view_.GetBBoxKey());
        EXPECT_EQ(Show_Existence("geometry"), 0);  // the box went with the release
    }
}

TEST_F(Operators, TheManipulatorSendsEachButtonToItsOperator) {
    auto* manipulator = new HOpCameraManipulate(&view_);
    // The view now drives the manipulator, and the events below go through HandleEvent, so the
    // choice of operator by button is tested along with the dispatch.
    view_.SetOperator(manipulator);
    EXPECT_STREQ(manipulator->GetOrbitOperator()->GetName(), "HOpCameraOrbit");
    EXPECT_STREQ(manipulator->GetRelativeOrbitOperator()->GetName(), "HOpCameraRelativeOrbit");

    // Middle button: pan.
    const Point grabbed = WorldAtPixel(100, 50);
    HEventInfo event(&view_);
    event.SetPoint(HE_MButtonDown, 100, 50, MVO_MBUTTON);
    view_.HandleEvent(event);
    event.SetPoint(HE_MouseMove, 120, 50, MVO_MBUTTON);
    view_.HandleEvent(event);
    event.SetPoint(HE_MButtonUp, 120, 50, 0);
    view_.HandleEvent(event);
    ExpectNear(WorldAtPixel(120, 50), grabbed, 1e-3f);

    // The wheel: 1.1 per notch, a forward turn out, in when inverted.
    event.SetMouseWheel(100, 50, 240, 0);
    view_.HandleEvent(event);
    EXPECT_NEAR(Camera().fieldHeight, 4 * 1.21f, 1e-3f);
    view_.SetInvertMouseWheelZoom(true);
    view_.HandleEvent(event);
    EXPECT_NEAR(Camera().fieldHeight, 4, 1e-3f);

    // Left button with Ctrl: zoom.
    event.SetPoint(HE_LButtonDown, 100, 50, MVO_LBUTTON | MVO_CONTROL);
    view_.HandleEvent(event);
    // Five pixels up are 0.1 window units, so this single move divides the field by 1.1, to about
    // 3.64.
    event.SetPoint(HE_MouseMove, 100, 45, MVO_LBUTTON | MVO_CONTROL);
    view_.HandleEvent(event);
    event.SetPoint(HE_LButtonUp, 100, 45, 0);
    view_.HandleEvent(event);
    EXPECT_NEAR(Camera().fieldHeight, 4 / 1.1f, 1e-3f);
}

class Aperture : public Operators {
protected:
    // The two markers sit 2 units, or 50 pixels, apart in segments of their own, so a click on one
    // does not reach the other and a click at 0 hits neither.
    Aperture() {
        Opened open(view_.GetOverwriteKey());
        left_ = Open_Segment("left");
        leftMarker_ = Insert_Marker(-1, 0, 0);
        Close_Segment();
        right_ = Open_Segment("right");
        Insert_Marker(1, 0, 0);
        Close_Segment();
    }

    // The position is rounded to the nearest pixel, and press and release share it, so this is a
    // click and not a drag. The release keeps the modifier flags but drops the button.
    void Click(float worldX, unsigned int flags = 0) {
        const Point at = Convert("world", {worldX, 0, 0}, "local pixels");
        HEventInfo event(&view_);
        event.SetPoint(HE_LButtonDown, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), MVO_LBUTTON | flags);
        aperture_.OnLButtonDown(event);
        event.SetPoint(HE_LButtonUp, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), flags);
        aperture_.OnLButtonUp(event);
    }

    HOpSelectAperture aperture_{&view_};
    Key left_ = kNoKey, right_ = kNoKey, leftMarker_ = kNoKey;
};

TEST_F(Aperture, ClicksSelectAndShiftOrCtrlToggle) {
    HSelectionSet& selection = *view_.GetSelection();
    Click(-1);
    ASSERT_EQ(selection.GetSize(), 1);
    EXPECT_EQ(selection.GetAt(0), left_);
    // Without a modifier the new hit replaces the old selection, so the size stays 1.
    Click(1);
    EXPECT_EQ(selection.GetSize(), 1);
    EXPECT_EQ(selection.GetAt(0), right_);
    Click(-1, MVO_SHIFT);
    EXPECT_EQ(selection.GetSize(), 2);
    // The right segment is already selected, so the toggle takes it out and leaves the left one.
    Click(1, MVO_CONTROL);
    EXPECT_EQ(selection.GetSize(), 1);
    EXPECT_TRUE(selection.IsSelected(left_));
    Click(0, MVO_CONTROL);  // nothing there: the selection stays
    EXPECT_EQ(selection.GetSize(), 1);
    Click(0);
    EXPECT_EQ(selection.GetSize(), 0);

    // At the entity level the same click must yield the marker's key instead of the key of the
    // segment around it. The selection is empty at this point, so the size of 1 comes from this
    // click alone.
    view_.SetViewSelectionLevel(HSelectionLevelEntity);
    Click(-1);
    ASSERT_EQ(selection.GetSize(), 1);
    EXPECT_EQ(selection.GetAt(0), leftMarker_);
}

}  // namespace
}  // namespace plat::scene
