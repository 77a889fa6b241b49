/*
 * Zooms the camera through the kit's zoom operator while a drag is under way. A move lowers the
 * render mode, zooms and then refreshes the axes. The release restores the mode, reports the
 * camera change and ends the started state.
 */
#include "operators/view_zoom.h"

#include "frame/document.h"
#include "frame/tq_application.h"
#include "platform/scene/view/base_view.h"
#include "platform/ui/cursor.h"

HOpViewZoom::HOpViewZoom(HBaseView* view) : HOpCameraZoom(view, 0, 1) {}

int HOpViewZoom::OnLButtonDownAndMove(HEventInfo& event) {
    if (GetView()) m_renderMode.Lower(*GetView());
    SetLibraryCursor(kZoomCursorResource);
    // The zoom has to precede UpdateCoordinate, which follows the new camera.
    const int result = HOpCameraZoom::OnLButtonDownAndMove(event);
    // The axes' scales follow the drag, not only its end.
    if (CTqApplication* app = CTqApplication::getApp(); app && app->getActiveDocument()) {
        app->getActiveDocument()->UpdateCoordinate();
    }
    return result;
}

int HOpViewZoom::OnLButtonUp(HEventInfo& event) {
    if (!OperatorStarted() || !GetView()) return HBaseOperator::OnLButtonDownAndMove(event);
    m_renderMode.Restore(*GetView());
    GetView()->CameraPositionChanged(true, true);
    GetView()->Update();
    SetOperatorStarted(false);
    SetStandardCursor(plat::ui::IDC_ARROW);
    return 3;
}
