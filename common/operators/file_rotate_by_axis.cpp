/*
 * Turns a left drag into small camera turns about m_axis, one for each move. The press fixes the
 * centre and the first pointer position, a move turns by the travel since the previous one, and
 * the release puts the render mode back and clears the undo flag.
 */
#include "operators/file_rotate_by_axis.h"

#include <cmath>

#include "operators/orbit_step.h"
#include "platform/scene/view/base_view.h"
#include "platform/scene/view/view_modes.h"
#include "platform/ui/cursor.h"

namespace scene = plat::scene;

HOpFileRotateByAixs::HOpFileRotateByAixs(HBaseView* view, const scene::Vector& axis) : HOpFileOrbit(view), m_axis(axis) {}

scene::Point HOpFileRotateByAixs::Pointer(const HEventInfo& event) {
    return orbit_step::FromCentre(*GetView(), event.GetMouseWindowPos(), m_ptCenter, "local window", false);
}

int HOpFileRotateByAixs::OnLButtonDown(HEventInfo& event) {
    if (!GetView()) return 0;
    SetOperatorStarted(true);
    // Must come before Pointer, which measures from m_ptCenter. When no middle is found the centre
    // keeps its earlier value.
    GetFileMiddlePoint(m_ptCenter);
    const scene::Point pointer = Pointer(event);
    previousX_ = pointer.x, previousY_ = pointer.y;
    GetView()->PrepareForCameraChange();
    return 0;
}

int HOpFileRotateByAixs::OnLButtonDownAndMove(HEventInfo& event) {
    if (!GetView()) return 0;
    HBaseView& view = *GetView();
    m_renderMode.Lower(view);
    RecordUndoCameraItem();
    if (!OperatorStarted()) return HBaseOperator::OnLButtonDownAndMove(event);
    view.SetViewMode(scene::HViewUserDefined, false, true);
    const scene::Point pointer = Pointer(event);
    const float dx = pointer.x - previousX_, dy = pointer.y - previousY_;
    // The turn follows the drag, so the user can take a turn back.
    const float along = std::fabs(dx) >= std::fabs(dy) ? dx : dy;
    // For dx = 0.03 and dy = -0.04 the travel is 0.05 and y gives the sign, so the step is -4.5.
    const double step = std::hypot(dx, dy) * 90 * (along < 0 ? -1 : 1);
    const orbit_step::Angles angles = orbit_step::AxisAngles(m_axis, step);
    // The members keep the y and z angles with the opposite sign to the turn.
    angleX_ = angles[0], angleY_ = -angles[1], angleZ_ = -angles[2];
    orbit_step::TurnCamera(view, angles, m_ptCenter);
    view.CameraPositionChanged(false, false);
    // Without this the next move would turn by travel already used.
    previousX_ = pointer.x, previousY_ = pointer.y;
    SetLibraryCursor(kOrbitCursorResource);
    view.Update();
    return 0;
}

int HOpFileRotateByAixs::OnLButtonUp(HEventInfo& event) {
    // Cleared before the early return, so that the next drag can mark a change of its own.
    SetRecordUndoFlag(0);
    if (!OperatorStarted() || !GetView()) return HBaseOperator::OnLButtonDownAndMove(event);
    m_renderMode.Restore(*GetView());
    GetView()->CameraPositionChanged(true, true);
    SetOperatorStarted(false);
    GetView()->Update();
    SetStandardCursor(plat::ui::IDC_ARROW);
    return 0;
}
