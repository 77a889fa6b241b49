/*
 * Turns the text typed in a dialog into one mark on the drawing sheet. The constructor shows the
 * dialog and keeps the key of the sheet's symbol segment; Create opens that segment, builds the
 * mark and hands it to the document. The created mark is remembered, so a later Create does
 * nothing.
 */
#include "operators/text2d_op.h"

#include <memory>
#include <string>

#include "display/dlg_text2d.h"
#include "foundation/com_function.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark_text2d.h"
#include "markup/kq_paper.h"
#include "operators/temp_drawing.h"
#include "platform/scene/kit.h"

namespace scene = plat::scene;

HIOpText2D::HIOpText2D(CTqModelView* modelView, int id) : CMyBaseOp(modelView, id) {
    CTqApplication* app = CTqApplication::getApp();
    CTqUIManager* ui = app ? app->getUIManager() : nullptr;
    if (ui != nullptr) m_pDialog = ui->ShowText2DDlg();
    CKqPaper* paper = modelView ? modelView->GetPaper() : nullptr;
    if (paper != nullptr) m_markKey = paper->GetSymbolKey();
}

HIOpText2D::~HIOpText2D() { ClearTempDrawing(m_pModelView); }

void HIOpText2D::Create() {
    if (m_pCreated != nullptr || m_pDialog == nullptr) return;
    // An empty text would be a mark without a segment, which could never be
    // deleted again.
    const std::string text = m_pDialog->GetText();
    if (text.empty() || !scene::Open_Segment_By_Key(m_markKey)) return;
    auto mark = std::make_unique<CKqmarkText2D>();
    mark->SetTextContent(text);
    const bool made = mark->Create();
    // Ownership passes to the document only when AppendMarkUp returns non-zero; otherwise the
    // unique_ptr still deletes the mark at the end of Create.
    if (made && CComFunction::AppendMarkUp(mark.get()) != 0) {
        m_pCreated = mark.release();
    } else if (made) {
        mark->DeleteSelf(0);
    }
    CComFunction::Update();
    scene::Close_Segment();
}
