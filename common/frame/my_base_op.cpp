/*
 * Gives mouse tools their shared start, end and notice text. The constructors differ in where the
 * view and model view come from, and all fill the notice list with the same welcome text, which a
 * derived tool can replace. Ending a tool goes through the model view by clearing its current
 * operator.
 */
#include "frame/my_base_op.h"

#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"

namespace scene = plat::scene;

namespace {

constexpr int kNoticeCount = 20;
constexpr const char* kWelcome = "欢迎您使用TIRN3D软件！";

CTqModelView* ActiveModelView() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    return document ? document->getModelView() : nullptr;
}

}  // namespace

CMyBaseOp::CMyBaseOp(CTqModelView* modelView, int number)
    : HBaseOperator(modelView ? modelView->getTqBaseView() : nullptr, 0, 1),
      m_nID(number),
      m_notices(kNoticeCount, kWelcome),
      m_pModelView(modelView) {}

CMyBaseOp::CMyBaseOp(scene::HBaseView* view, CTqModelView* modelView, int number, int doRepeat, int doCapture)
    : HBaseOperator(view, doRepeat, doCapture), m_nID(number), m_notices(kNoticeCount, kWelcome), m_pModelView(modelView) {}

CMyBaseOp::CMyBaseOp(scene::HBaseView* view, int doRepeat, int doCapture)
    : HBaseOperator(view, doRepeat, doCapture), m_nID(0), m_notices(kNoticeCount, kWelcome), m_pModelView(ActiveModelView()) {}

int CMyBaseOp::EscCurrentOp() {
    // Clearing the operator may delete this object, so only a constant is returned afterwards.
    if (m_pModelView) m_pModelView->localSetTqOperator(nullptr);
    return 0;
}

std::string CMyBaseOp::GetNotice() const {
    // With the 20 initial notices, index 19 is the last valid one and 20 or -1 falls back to it.
    // The list must never be emptied, as back() needs an element.
    if (m_nNoticeIndex < 0 || m_nNoticeIndex >= static_cast<int>(m_notices.size())) return m_notices.back();
    return m_notices[static_cast<std::size_t>(m_nNoticeIndex)];
}

int CMyBaseOp::OnRButtonDown(scene::HEventInfo& event) {
    m_ptRButtonDown = event.GetMousePixelPos();
    return 0;
}
