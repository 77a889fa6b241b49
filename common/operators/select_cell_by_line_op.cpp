/*
 * Sets the prompt for a line's first point, has the UI manager, if there is one, show the
 * selection dialog, and clears the temporary drawing on destruction.
 */
#include "operators/select_cell_by_line_op.h"

#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "operators/temp_drawing.h"

HIOpSelectCellByLine::HIOpSelectCellByLine(CTqModelView* modelView, int number) : CMyBaseOp(modelView, number) {
    m_notices[0] = "请使用鼠标左键，确定直线的第一点！";
    if (CTqApplication* app = CTqApplication::getApp(); app != nullptr && app->getUIManager() != nullptr) {
        app->getUIManager()->ShowSelectCellByLineDlg();
    }
}

HIOpSelectCellByLine::~HIOpSelectCellByLine() { ClearTempDrawing(m_pModelView); }

int HIOpSelectCellByLine::OnLButtonUp(plat::scene::HEventInfo&) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    // The result depends only on the model view, document and current file being present, not on
    // the click position.
    return m_pModelView && document && document->GetCurrentFile() ? 3 : 0;
}
