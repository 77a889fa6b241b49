/*
 * Passes a typed text to the 2D text tool: OnOK keeps it in m_text first, so GetText already
 * returns it when the tool's Create runs.
 */
#include "display/dlg_text2d.h"

#include <cstring>

#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "operators/text2d_op.h"

CDlgText2D::CDlgText2D(CTqModelView*, plat::ui::Window* parent) : Dialog(kTemplate, parent) {}

void CDlgText2D::OnOK() {
    m_text = GetDlgItemText(kTextEdit);
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    HTqBaseView* view = modelView ? modelView->getTqBaseView() : nullptr;
    if (view == nullptr) return;
    plat::scene::HBaseOperator* tool = view->GetTqOperator();
    // The name test must come before the cast, since static_cast does not check the operator's
    // real type.
    if (tool != nullptr && std::strcmp(tool->GetName(), "HIOpText2D") == 0) static_cast<HIOpText2D*>(tool)->Create();
    Dialog::OnOK();
}
