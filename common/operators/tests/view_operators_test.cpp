// The pan, zoom and orbit tools moving a real camera over a brick.
#include <cmath>

#include "frame/my_base_op.h"
#include "operator_fixture.h"
#include "operators/orbit_step.h"
#include "operators/view_pan.h"
#include "operators/view_rotate.h"
#include "operators/view_rotate_relative.h"
#include "operators/view_zoom.h"
#include "platform/scene/view/view_modes.h"

namespace operators_test {
namespace {

// The flag of a held left button, passed with presses and moves but not with releases.
constexpr unsigned kL = scene::MVO_LBUTTON;

// Tests the camera tools by comparing the camera, or a world point's window position, before and
// after a drag. Tools are created with new and handed to localSetTqOperator, and the events then
// reach them through the view.
class ViewOperators : public OperatorView {
protected:
    // The world point under a pixel on the plane of the camera target.
    scene::Point WorldAt(int x, int y) {
        scene::HEventInfo event(&view_);
        event.SetPoint(scene::HE_MouseMove, x, y, 0);
        return event.GetMouseWorldPos();
    }
};

TEST_F(ViewOperators, APanDragMovesTheTargetByTheDraggedDistanceOnItsPlane) {
    ShowBrick();
    const scene::Camera before = CurrentCamera();
    // Measured before the drag, because WorldAt depends on the camera that the pan is about to
    // move.
    const float dragged = Distance(WorldAt(300, 200), WorldAt(380, 170));
    auto* pan = new HOpViewPan(&view_);
    modelView_->localSetTqOperator(pan);
    Send(scene::HE_LButtonDown, 300, 200, kL);
    Send(scene::HE_MouseMove, 340, 185, kL);
    Send(scene::HE_MouseMove, 380, 170, kL);
    scene::HEventInfo release(&view_);
    release.SetPoint(scene::HE_LButtonUp, 380, 170, 0);
    // Called directly and not through Send, to see the return value: 3 when the release ends a
    // drag, 0 when there is none to end.
    EXPECT_EQ(pan->OnLButtonUp(release), 3);
    EXPECT_EQ(pan->OnLButtonUp(release), 0) << "no drag under way";
    const scene::Camera after = CurrentCamera();
    EXPECT_NEAR(Distance(before.target, after.target), dragged, 1e-3f * dragged);
    // Compares the vectors from target to position. If they are equal, the camera was shifted
    // without turning or coming nearer.
    EXPECT_NEAR(Distance(before.position - before.target, after.position - after.target), 0, 1e-4f)
        << "a pan keeps the direction and distance";
    EXPECT_FALSE(pan->OperatorStarted());
}

TEST_F(ViewOperators, ADragLowersTheHiddenLineModesUntilTheRelease) {
    ShowBrick();
    struct Case {
        int mode, during;
    };
    // Each hidden-line mode has a cheaper one for the time of the drag. Gouraud is the
    // counter-case and must stay as it is.
    for (const Case c : {Case{scene::HRenderShadedHiddenLine, scene::HRenderShadedHiddenLineFast},
                         Case{scene::HRenderHiddenLine, scene::HRenderFakeHiddenLine},
                         Case{scene::HRenderGouraud, scene::HRenderGouraud}}) {
        // The casts give the braced list one element type, without which the loop would not
        // compile.
        for (scene::HBaseOperator* tool :
             {static_cast<scene::HBaseOperator*>(new HOpViewPan(&view_)), static_cast<scene::HBaseOperator*>(new HOpViewZoom(&view_)),
              static_cast<scene::HBaseOperator*>(new HOpViewRotate(&view_))}) {
            SCOPED_TRACE(std::string(tool->GetName()) + " in mode " + std::to_string(c.mode));
            view_.SetRenderMode(c.mode);
            modelView_->localSetTqOperator(tool);
            Send(scene::HE_LButtonDown, 400, 200, kL);
            Send(scene::HE_MouseMove, 420, 190, kL);
            EXPECT_EQ(view_.GetRenderMode(), c.during);
            // A second move in the lowered mode. A tool that noted the mode to restore on every
            // move would now note the lowered one, and the check after the release would fail.
            Send(scene::HE_MouseMove, 430, 180, kL);
            EXPECT_EQ(view_.GetRenderMode(), c.during);
            Send(scene::HE_LButtonUp, 430, 180);
            EXPECT_EQ(view_.GetRenderMode(), c.mode);
        }
    }
}

TEST_F(ViewOperators, ZoomingUpNarrowsTheField) {
    ShowBrick();
    const scene::Camera before = CurrentCamera();
    modelView_->localSetTqOperator(new HOpViewZoom(&view_));
    // Upwards means towards smaller pixel y, from 300 to 100. The field must shrink by more than a
    // tenth, so that rounding cannot pass for a zoom.
    Drag(scene::HE_LButtonDown, kL, 400, 300, 400, 100);
    const scene::Camera after = CurrentCamera();
    EXPECT_LT(after.fieldWidth, before.fieldWidth * 0.9f);
    EXPECT_LT(after.fieldHeight, before.fieldHeight * 0.9f);
}

TEST_F(ViewOperators, TheOrbitKeepsTheDataSetsMiddleInPlace) {
    ShowBrick();
    const scene::Point centre{2, 2, 2};
    modelView_->localSetTqOperator(new HOpViewRotate(&view_));
    // One tool serves both passes, and the second starts from the camera the first one left. Each
    // pass therefore takes its own starting values.
    for (int handedness : {scene::HandednessLeft, scene::HandednessRight}) {
        SCOPED_TRACE(handedness);
        view_.SetHandedness(handedness);
        const scene::Point before = InWindow(centre);
        const scene::Camera start = CurrentCamera();
        Drag(scene::HE_LButtonDown, kL, 500, 150, 600, 250);
        const scene::Point after = InWindow(centre);
        EXPECT_NEAR(after.x, before.x, 1e-3f);
        EXPECT_NEAR(after.y, before.y, 1e-3f);
        EXPECT_GT(Distance(start.position, CurrentCamera().position), 0.1f) << "the camera turned";
        // Turning about the centre keeps the camera's distance from it. Together with the
        // unchanged window position this rules out a pan or a move towards the model.
        EXPECT_NEAR(Distance(start.position, centre), Distance(CurrentCamera().position, centre), 1e-3f);
        EXPECT_EQ(view_.GetViewMode(), scene::HViewUserDefined);
    }
}

TEST_F(ViewOperators, TheOrbitLeavesA2DDataSetAlone) {
    // Both corners have z = 0, so the data set is flat.
    AddBox({0, 0, 0}, {2, 2, 0}, false);
    modelView_->OnViewZoomwindow();
    const scene::Camera before = CurrentCamera();
    modelView_->localSetTqOperator(new HOpViewRotate(&view_));
    Drag(scene::HE_LButtonDown, kL, 300, 150, 500, 250);
    // Compared exactly, without a tolerance: the camera must not be touched at all.
    EXPECT_EQ(CurrentCamera(), before);
}

TEST_F(ViewOperators, AStepWithoutMovementChangesNothing) {
    ShowBrick();
    for (scene::HBaseOperator* tool : {static_cast<scene::HBaseOperator*>(new HOpViewRotate(&view_)),
                                       static_cast<scene::HBaseOperator*>(new HOpViewRotateRelative(&view_, 0, 1))}) {
        SCOPED_TRACE(tool->GetName());
        modelView_->localSetTqOperator(tool);
        const scene::Camera before = CurrentCamera();
        Send(scene::HE_LButtonDown, 420, 220, kL);
        // The move reports the pressed pixel again, so there is no direction to turn in. Even a
        // tiny change from rounding would fail the exact comparison.
        Send(scene::HE_MouseMove, 420, 220, kL);
        EXPECT_EQ(CurrentCamera(), before);
        Send(scene::HE_LButtonUp, 420, 220);
    }
}

TEST_F(ViewOperators, TheRelativeOrbitTurnsAboutThePickedPointOrTheTarget) {
    ShowBrick();
    // A pick on the brick: the picked surface point keeps its window position.
    HOpViewRotateRelative* relative = new HOpViewRotateRelative(&view_, 0, 1);
    modelView_->localSetTqOperator(relative);
    scene::Point hit;
    {
        // Finds the surface point under the pixel where the drag will start. It has to be done
        // first, since the drag changes what lies under that pixel.
        scene::HEventInfo event(&view_);
        event.SetPoint(scene::HE_MouseMove, 400, 200, 0);
        const scene::Point& at = event.GetMouseWindowPos();
        ASSERT_TRUE(scene::Open_Segment_By_Key(view_.GetViewKey()));
        ASSERT_GT(scene::Compute_Selection(".", "./scene/overwrite", "v", at.x, at.y), 0);
        float wx, wy, wz;
        // Each pass overwrites the position, so the last of the related selections is the one
        // kept. The first three values are discarded; hit gets the world position that InWindow
        // needs.
        do {
            scene::Show_Selection_Position(wx, wy, wz, hit.x, hit.y, hit.z);
        } while (scene::Find_Related_Selection());
        scene::Close_Segment();
    }
    const scene::Point hitBefore = InWindow(hit);
    const scene::Camera start = CurrentCamera();
    Drag(scene::HE_LButtonDown, kL, 400, 200, 440, 230);
    // Without this check a drag that did nothing would also keep the picked point in place.
    EXPECT_GT(Distance(start.position, CurrentCamera().position), 0.01f);
    EXPECT_NEAR(InWindow(hit).x, hitBefore.x, 1e-3f);
    EXPECT_NEAR(InWindow(hit).y, hitBefore.y, 1e-3f);

    // Off the model: about the camera target, which stays where it is.
    const scene::Camera second = CurrentCamera();
    // Pixel (5, 5) is in the corner of the window, away from the model, so nothing is picked
    // there.
    Drag(scene::HE_LButtonDown, kL, 5, 5, 45, 30);
    EXPECT_GT(Distance(second.position, CurrentCamera().position), 0.01f);
    EXPECT_NEAR(Distance(second.target, CurrentCamera().target), 0, 1e-3f);
}

TEST_F(ViewOperators, TheRelativeOrbitTurnsA2DDataSet) {
    AddBox({0, 0, 0}, {2, 2, 0}, false);
    modelView_->OnViewZoomwindow();
    const scene::Camera before = CurrentCamera();
    modelView_->localSetTqOperator(new HOpViewRotateRelative(&view_, 0, 1));
    Drag(scene::HE_LButtonDown, kL, 300, 150, 340, 170);
    // The same kind of flat box that HOpViewRotate leaves alone; the relative orbit has no such
    // exception.
    EXPECT_NE(CurrentCamera(), before);
}

// A program tool known only by its name.
class NamedTool : public CMyBaseOp {
public:
    // Keeps the pointer and not a copy, so the text must outlive the tool. The names used here are
    // string literals.
    NamedTool(CTqModelView* modelView, const char* name) : CMyBaseOp(modelView, 1), name_(name) {}
    const char* GetName() override { return name_; }

private:
    const char* name_;
};

TEST_F(ViewOperators, PanningIsNoActionWhileABoundaryNodePickerIsTheTool) {
    // Not installed itself: IsAction is asked about whichever tool the view has at the time.
    HOpViewPan pan(&view_);
    EXPECT_TRUE(pan.IsAction()) << "no tool";
    struct Case {
        const char* name;
        bool action;
    };
    // The three picker names block panning. The shorter name and the lower-case one do not, so
    // neither a common beginning nor a match that ignores case is enough.
    for (const Case c : {Case{"HIOpSelectCellNodeByBoudary", false}, Case{"HIOpSelectCellNodeByBoudaryFace", false},
                         Case{"HIOpSelectCellNodeByBoudary2DFace", false}, Case{"HIOpSelectCellNode", true},
                         Case{"hiopselectcellnodebyboudary", true}}) {
        modelView_->localSetTqOperator(new NamedTool(modelView_, c.name));
        EXPECT_EQ(pan.IsAction(), c.action) << c.name;
    }
}

TEST(VirtualSphere, LiftsPointsInsideAndScalesThoseOutside) {
    // s is x * x + y * y, and z is the square root of 4 - s up to s = 4, where it reaches 0. The
    // inside point has s = 2 and so z = sqrt(2). Beyond that the point is divided by sqrt(s): 3 /
    // 3 = 1.
    const scene::Point edge = orbit_step::OnVirtualSphere({2, 0, 0});  // s = 4
    EXPECT_FLOAT_EQ(edge.x, 2);
    EXPECT_FLOAT_EQ(edge.z, 0);
    const scene::Point outside = orbit_step::OnVirtualSphere({0, 3, 0});  // s = 9
    EXPECT_FLOAT_EQ(outside.y, 1);
    EXPECT_FLOAT_EQ(outside.x, 0);
    EXPECT_FLOAT_EQ(outside.z, 0);
    const scene::Point inside = orbit_step::OnVirtualSphere({1, 1, 0});
    EXPECT_FLOAT_EQ(inside.z, std::sqrt(2.0f));
}

TEST(OrbitAngles, AnAxisAlongACoordinateTurnsOnlyAboutIt) {
    // acos(0) * step * 3 about y, with the axis' sign.
    const orbit_step::Angles angles = orbit_step::AxisAngles({0, -1, 0}, 10);
    EXPECT_FLOAT_EQ(angles[0], 0);
    EXPECT_NEAR(angles[1], -std::acos(0.0) * 10 * 3, 1e-4);
    EXPECT_FLOAT_EQ(angles[2], 0);
}

}  // namespace
}  // namespace operators_test
