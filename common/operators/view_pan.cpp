/*
 * Wraps the kit's camera pan with the program's own drag handling. A press marks the operator
 * started; a move lowers the render mode, pans and refreshes the axes; the release restores the
 * mode, reports the camera change and clears the started state. A release without a started drag
 * or a view skips that ending.
 */
#include "operators/view_pan.h"

#include <array>
#include <cstring>

#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "platform/ui/cursor.h"

HOpViewPan::HOpViewPan(HBaseView* view) : HOpCameraPan(view, 0, 1) {}

int HOpViewPan::OnLButtonDown(HEventInfo& event) {
    m_ptPress = event.GetMousePixelPos();
    if (!OperatorStarted()) SetOperatorStarted(true);
    return HOpCameraPan::OnLButtonDown(event);
}

int HOpViewPan::OnLButtonDownAndMove(HEventInfo& event) {
    if (GetView()) m_renderMode.Lower(*GetView());
    SetStandardCursor(plat::ui::IDC_HAND);
    // The kit's pan comes first, so that UpdateCoordinate below works from the moved camera.
    const int result = HOpCameraPan::OnLButtonDownAndMove(event);
    // The axes' scales follow the drag, not only its end.
    if (CTqApplication* app = CTqApplication::getApp(); app && app->getActiveDocument()) {
        app->getActiveDocument()->UpdateCoordinate();
    }
    return result;
}

int HOpViewPan::OnLButtonUp(HEventInfo& event) {
    if (!OperatorStarted() || !GetView()) return HBaseOperator::OnLButtonDownAndMove(event);
    m_renderMode.Restore(*GetView());
    GetView()->CameraPositionChanged(true, true);
    SetOperatorStarted(false);
    SetStandardCursor(plat::ui::IDC_ARROW);
    return 3;
}

// A picker is recognised by comparing GetName with the fixed list, so a renamed tool must be
// renamed here too. With no application, document, view or tool the answer is true.
bool HOpViewPan::IsAction() {
    static constexpr std::array<const char*, 3> kNodePickers = {
        "HIOpSelectCellNodeByBoudary", "HIOpSelectCellNodeByBoudaryFace", "HIOpSelectCellNodeByBoudary2DFace"};
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    HTqBaseView* view = modelView ? modelView->getTqBaseView() : nullptr;
    plat::scene::HBaseOperator* tool = view ? view->GetTqOperator() : nullptr;
    if (!tool) return true;
    for (const char* name : kNodePickers) {
        if (std::strcmp(tool->GetName(), name) == 0) return false;
    }
    return true;
}
