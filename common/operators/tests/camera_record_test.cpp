// The program's manipulator on the view: how the view stack installs it, the
// camera it keeps and brings back, the fit of a new model and the wheel.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "operator_fixture.h"
#include "operators/camera_manipulate.h"
#include "operators/mouse_styles.h"
#include "platform/scene/view/view_modes.h"

namespace operators_test {
namespace {

// Checks the manipulator's camera memory by comparing whole camera snapshots. A test takes
// CurrentCamera(), disturbs the view with MoveCamera() or a changed view mode, calls the
// manipulator or the document, and compares again. Manipulator() looks the object up from the view
// on each call, and Wheel() hands its event directly to the view.
class CameraRecord : public OperatorView {
protected:
    HIOpCameraManipulate& Manipulator() {
        HIOpCameraManipulate* manipulator = HIOpCameraManipulate::FromView(&view_);
        EXPECT_NE(manipulator, nullptr);
        return *manipulator;
    }
    // Somewhere else: a middle-button pan of the program's style.
    void MoveCamera() { Drag(scene::HE_MButtonDown, scene::MVO_MBUTTON, 400, 200, 300, 150); }
    int Wheel(int delta) {
        scene::HEventInfo event(&view_);
        event.SetMouseWheel(400, 200, delta, 0);
        return view_.HandleEvent(event);
    }
};

TEST_F(CameraRecord, TheViewGetsTheProgramsStyleAndASecondManipulatorForTheAxisTriad) {
    EXPECT_NE(dynamic_cast<CKqPevrelMouseOperator*>(view_.GetOperator()), nullptr);
    HIOpCameraManipulate& manipulator = Manipulator();
    EXPECT_STREQ(manipulator.GetOrbitOperator()->GetName(), "HOpViewRotate");
    EXPECT_STREQ(manipulator.GetPanOperator()->GetName(), "HOpViewPan");
    EXPECT_STREQ(manipulator.GetZoomOperator()->GetName(), "HOpViewZoom");
    EXPECT_STREQ(manipulator.GetRelativeOrbitOperator()->GetName(), "HOpViewRotateRelative");
    auto* axis = dynamic_cast<CKqPevrelMouseOperator*>(view_.GetAxisManipulateOperator());
    ASSERT_NE(axis, nullptr);
    // The triad's manipulator must be a second object, with its own pan tool, so that turning the
    // triad and turning the model keep separate state.
    EXPECT_NE(axis, view_.GetOperator());
    EXPECT_NE(axis->GetPanOperator(), manipulator.GetPanOperator()) << "each has tools of its own";
}

TEST_F(CameraRecord, ResetBringsBackTheRecordedCamera) {
    ShowBrick();
    Manipulator().RecordCarema();
    const scene::Camera recorded = CurrentCamera();
    MoveCamera();
    // Without this check a drag that moved nothing would let the comparison below pass even if the
    // reset did nothing.
    ASSERT_NE(CurrentCamera(), recorded);
    Manipulator().ResetCamera();
    EXPECT_EQ(CurrentCamera(), recorded);
}

TEST_F(CameraRecord, WithoutARecordTheResetFitsTheModelAndShowsA2DOneFromTheFront) {
    AddBox({0, 0, 0}, {4, 2, 0}, false);
    // Starting from the iso view means that the XY mode found below can come only from the call
    // under test.
    view_.SetViewMode(scene::HViewIso, false, false);
    Manipulator().SetCaremaToOnitialPostion();
    const scene::Camera initial = CurrentCamera();
    EXPECT_EQ(view_.GetViewMode(), scene::HViewXY);
    // InWindow() runs from -1 to 1 with 0 in the middle, so the sheet's centre (2, 1, 0) has to
    // land at 0, 0.
    const scene::Point middle = InWindow({2, 1, 0}), corner = InWindow({4, 2, 0});
    EXPECT_NEAR(middle.x, 0, 1e-3f);
    EXPECT_NEAR(middle.y, 0, 1e-3f);
    // The sheet spans 0.71 of the window's width; a margin of a few percent stays free.
    EXPECT_LT(std::max(std::fabs(corner.x), std::fabs(corner.y)), 0.97f) << "a margin around the model";
    EXPECT_TRUE(std::fabs(corner.x) > 0.6f || std::fabs(corner.y) > 0.85f) << "the model fills the sheet one way";

    MoveCamera();
    // Both the camera and the view mode are disturbed, so the reset has to bring back each of
    // them. RecordCarema() is not called in this test.
    view_.SetViewMode(scene::HViewIso, false, false);
    Manipulator().ResetCamera();
    EXPECT_EQ(view_.GetViewMode(), scene::HViewXY);
    EXPECT_EQ(CurrentCamera(), initial);
}

TEST_F(CameraRecord, AddingADataSetRecordsTheCameraReplacingDoesNot) {
    ShowBrick();
    // Taken before AdjustBeforeOpenFile(2), the call that records the camera.
    const scene::Camera beforeAppend = CurrentCamera();
    document_.AdjustBeforeOpenFile(2);
    MoveCamera();
    document_.AdjustBeforeOpenFile(1);  // replacing keeps the earlier record
    Manipulator().ResetCamera();
    EXPECT_EQ(CurrentCamera(), beforeAppend);
}

TEST_F(CameraRecord, WithoutADataSetTheInitialPositionChangesNothing) {
    MoveCamera();
    const scene::Camera moved = CurrentCamera();
    Manipulator().SetCaremaToOnitialPostion();
    Manipulator().ResetCamera();
    EXPECT_EQ(CurrentCamera(), moved);
}

TEST_F(CameraRecord, TheWheelZoomsTheWayTheViewSays) {
    ShowBrick();
    const float field = CurrentCamera().fieldWidth;
    // Forward, as the kit turns it: out.
    Wheel(120);
    EXPECT_NEAR(CurrentCamera().fieldWidth, field * 1.1f, 1e-3f * field);
    view_.SetInvertMouseWheelZoom(true);
    Wheel(120);
    // The inverted notch undoes the first exactly: a width of 10 goes to 11 and back to 10.
    // Shrinking by a tenth would give 9.9, outside the tolerance of 0.01.
    EXPECT_NEAR(CurrentCamera().fieldWidth, field, 1e-3f * field);
}

}  // namespace
}  // namespace operators_test
