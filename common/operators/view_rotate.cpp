/*
 * Orbits the camera in steps of a left-button drag, and does nothing unless the current file is in
 * 3D mode. The press stores the file's middle, the first sphere point and the pointer position. A
 * move turns these into three angles and stores the new sphere point and position for the next
 * move. The release restores the render mode and reports the camera change.
 */
#include "operators/view_rotate.h"

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "operators/orbit_step.h"
#include "platform/scene/view/base_view.h"
#include "platform/ui/cursor.h"

namespace scene = plat::scene;

namespace {

constexpr const char* kSystem = "local window";

bool CurrentFileIs3D() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    const CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    return file && file->Is3DMode();
}

}  // namespace

HOpViewRotate::HOpViewRotate(HBaseView* view) : HOpFileOrbit(view) {}

int HOpViewRotate::OnLButtonDown(HEventInfo& event) {
    if (!CurrentFileIs3D() || !GetView()) return 0;
    if (!OperatorStarted()) SetOperatorStarted(true);
    GetFileMiddlePoint(m_ptCenter);
    scene::Point previous;
    // Press also fills previous, the position from which the first move is measured.
    SetFirstPoint(orbit_step::Press(*GetView(), event.GetMouseWindowPos(), m_ptCenter, kSystem, previous));
    previousX_ = previous.x, previousY_ = previous.y;
    GetView()->PrepareForCameraChange();
    return 0;
}

int HOpViewRotate::OnLButtonDownAndMove(HEventInfo& event) {
    if (!CurrentFileIs3D() || !GetView()) return 0;
    m_renderMode.Lower(*GetView());
    RecordUndoCameraItem();
    if (!OperatorStarted()) return HBaseOperator::OnLButtonDownAndMove(event);
    scene::Point sphere = GetFirstPoint(), previous{previousX_, previousY_, 0};
    // DragStep takes the last sphere point and position and hands back the new ones through the
    // same variables. The factor comes to 7.2.
    const orbit_step::Angles angles =
        orbit_step::DragStep(*GetView(), event.GetMouseWindowPos(), m_ptCenter, kSystem, 90 * 0.08, sphere, previous);
    angleX_ = angles[0], angleY_ = angles[1], angleZ_ = angles[2];
    SetNewPoint(sphere);
    SetFirstPoint(sphere);
    previousX_ = previous.x, previousY_ = previous.y;
    SetLibraryCursor(kOrbitCursorResource);
    GetView()->Update();
    return 0;
}

int HOpViewRotate::OnLButtonUp(HEventInfo& event) {
    if (!CurrentFileIs3D() || !GetView()) return 0;
    // Cleared before the started test, so a release without a drag clears it too.
    SetRecordUndoFlag(0);
    if (!OperatorStarted()) return HBaseOperator::OnLButtonDownAndMove(event);
    m_renderMode.Restore(*GetView());
    GetView()->CameraPositionChanged(true, true);
    SetOperatorStarted(false);
    SetStandardCursor(plat::ui::IDC_ARROW);
    GetView()->Update();
    return 0;
}
