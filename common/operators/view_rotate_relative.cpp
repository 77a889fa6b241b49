/*
 * Orbits the view about a centre picked at the press. PickCentre finds that world point, the press
 * derives the first sphere point and pointer position with it, and a move feeds both to DragStep
 * and keeps the results for the next move. Positions are handled in the outer window system, and
 * no 3D mode is asked for.
 */
#include "operators/view_rotate_relative.h"

#include "operators/camera_drag.h"
#include "operators/orbit_step.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/scene/view/view_modes.h"
#include "platform/ui/cursor.h"

namespace scene = plat::scene;

namespace {

constexpr const char* kSystem = "outer window";

}  // namespace

HOpViewRotateRelative::HOpViewRotateRelative(HBaseView* view, int doRepeat, int doCapture)
    : HOpCameraRelativeOrbit(view, doRepeat, doCapture) {
    // The kit's box round the model while orbiting is not shown.
    showBoundingBox_ = false;
}

scene::Point HOpViewRotateRelative::PickCentre(const HEventInfo& event) {
    HBaseView& view = *GetView();
    scene::Camera camera;
    view.GetCamera(camera);
    // This stands as the result when the segment cannot be opened or the selection finds nothing.
    scene::Point centre = camera.target;
    const int level = view.GetViewSelectionLevel();
    // Segment level is wanted for this pick only; the view's own level was saved above and is put
    // back whether or not the segment opened.
    view.SetViewSelectionLevel(scene::HSelectionLevelSegment);
    if (scene::Open_Segment_By_Key(view.GetViewKey())) {
        const scene::Point& at = event.GetMouseWindowPos();
        if (scene::Compute_Selection(".", "./scene/overwrite", "v", at.x, at.y) > 0) {
            float windowX, windowY, windowZ;
            do {
                // Each hit overwrites centre, so with three related selections the third one's
                // world position is returned.
                scene::Show_Selection_Position(windowX, windowY, windowZ, centre.x, centre.y, centre.z);
            } while (scene::Find_Related_Selection());
        }
        scene::Close_Segment();
    }
    view.SetViewSelectionLevel(level);
    return centre;
}

int HOpViewRotateRelative::OnLButtonDown(HEventInfo& event) {
    if (!GetView()) return 0;
    if (!OperatorStarted()) SetOperatorStarted(true);
    m_ptCenter = PickCentre(event);
    scene::Point previous;
    SetFirstPoint(orbit_step::Press(*GetView(), event.GetMouseWindowPos(), m_ptCenter, kSystem, previous));
    previousX_ = previous.x, previousY_ = previous.y;
    GetView()->PrepareForCameraChange();
    return 0;
}

int HOpViewRotateRelative::OnLButtonDownAndMove(HEventInfo& event) {
    if (!GetView()) return 0;
    if (!OperatorStarted()) return HBaseOperator::OnLButtonDownAndMove(event);
    scene::Point sphere = GetFirstPoint(), previous{previousX_, previousY_, 0};
    // The factor is 90 here, where HOpViewRotate passes 7.2.
    const orbit_step::Angles angles =
        orbit_step::DragStep(*GetView(), event.GetMouseWindowPos(), m_ptCenter, kSystem, 90, sphere, previous);
    angleX_ = angles[0], angleY_ = angles[1], angleZ_ = angles[2];
    SetNewPoint(sphere);
    SetFirstPoint(sphere);
    previousX_ = previous.x, previousY_ = previous.y;
    SetLibraryCursor(kOrbitCursorResource);
    GetView()->Update();
    return 0;
}

int HOpViewRotateRelative::OnLButtonUp(HEventInfo&) {
    SetStandardCursor(plat::ui::IDC_ARROW);
    return 0;
}
