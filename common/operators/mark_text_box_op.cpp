/*
 * Draws a temporary rectangle while the user drags and makes a text box from the same kind of
 * corner points at release. The preview lives in its own segment under the sheet's drawing marks,
 * while the finished box goes into the sheet's symbol segment. A non-zero m_nDragged tells the
 * release that a preview was drawn.
 */
#include "operators/mark_text_box_op.h"

#include <cmath>
#include <memory>
#include <string>

#include "foundation/com_function.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "markup/kq_mark_text_box.h"
#include "markup/kq_paper.h"
#include "operators/no_carama_pt.h"
#include "operators/text_box_default_look.h"
#include "platform/scene/kit.h"
#include "platform/scene/utility.h"
#include "platform/scene/view/event_info.h"

namespace scene = plat::scene;

HIOpMarkTextBox::HIOpMarkTextBox(CTqModelView* modelView, int id) : CMyBaseOp(modelView, id) {
    m_notices[0] = "按下鼠标不放并拖拽到合适位置，完成文本框的创建！";
    CKqPaper* paper = modelView ? modelView->GetPaper() : nullptr;
    // Without a paper both keys stay kNoKey, and moves then draw nothing.
    if (paper == nullptr) return;
    m_markKey = paper->GetSymbolKey();
    if (!scene::Open_Segment_By_Key(paper->GetDrawingMarkKey())) return;
    m_previewKey = scene::Open_Segment("TempTextBox");
    // One close for each of the two opens, the inner TempTextBox first.
    scene::Close_Segment();
    scene::Close_Segment();
}

HIOpMarkTextBox::~HIOpMarkTextBox() {
    if (m_previewKey != scene::kNoKey) scene::Delete_By_Key(m_previewKey);
}

HPoint HIOpMarkTextBox::SheetPoint(scene::HEventInfo& event) const {
    const HPoint window = event.GetMouseWindowPos();
    // The z is dropped first because WindowPtToNoCamaraPt answers (0, 0, 0) for a z above 0.001.
    HPoint sheet = HNoCaramaPT::WindowPtToNoCamaraPt(m_pModelView, HPoint(window.x, window.y, 0));
    sheet.z = 0;
    return sheet;
}

// From (1, 2) to (5, 4) the corners are (1, 2), (1, 4), (5, 4), (5, 2) and (1, 2) again.
std::array<HPoint, 5> HIOpMarkTextBox::Outline(const HPoint& start, const HPoint& end) {
    return {HPoint(start.x, start.y, 0), HPoint(start.x, end.y, 0), HPoint(end.x, end.y, 0), HPoint(end.x, start.y, 0),
            HPoint(start.x, start.y, 0)};
}

int HIOpMarkTextBox::OnLButtonDown(scene::HEventInfo& event) {
    m_start = SheetPoint(event);
    return 0;
}

int HIOpMarkTextBox::OnLButtonDownAndMove(scene::HEventInfo& event) {
    if (m_previewKey == scene::kNoKey) return 0;
    const HPoint corner = SheetPoint(event);
    // A move still at the press point draws nothing, so a plain click leaves m_nDragged at 0.
    if (std::fabs(m_start.x - corner.x) < 1e-6 && std::fabs(m_start.y - corner.y) < 1e-6 &&
        std::fabs(m_start.z - corner.z) < 1e-6) {
        return 0;
    }
    if (scene::Open_Segment_By_Key(m_previewKey)) {
        // Removes the previous move's rectangle, as the outlines would otherwise pile up.
        scene::Flush_Contents(".", "everything");
        scene::InsertRectangle(".", m_start.x, m_start.y, corner.x, corner.y, 0, true);
        scene::Close_Segment();
    }
    SetDefualtProp(m_previewKey);
    m_nDragged = 1;
    CComFunction::Update();
    return 0;
}

int HIOpMarkTextBox::OnLButtonUp(scene::HEventInfo& event) {
    if (m_pModelView == nullptr || m_pModelView->GetPaper() == nullptr) return 0;
    if (!m_nDragged) return 3;
    m_end = SheetPoint(event);
    // Empties the preview but keeps its segment, which the destructor deletes.
    if (m_previewKey != scene::kNoKey && scene::Open_Segment_By_Key(m_previewKey)) {
        scene::Flush_Contents(".", "everything");
        scene::Close_Segment();
    }
    std::array<HPoint, 5> outline = Outline(m_start, m_end);
    auto box = std::make_unique<CKqMarkTextBox>(m_pModelView->getTqBaseView());
    if (scene::Open_Segment_By_Key(m_markKey)) {
        box->Create(5, outline.data());
        scene::Close_Segment();
    }
    std::string name;
    CComFunction::GetNewNodeName("2D_文本框", CKqMarkTextBox::kTypeId, name);
    box->setName(name);
    box->SetType("标记");
    // The document owns an accepted box; a refused one takes its segment with it.
    if (CComFunction::AppendMarkUp(box.get()) != 0) {
        box.release();
    } else {
        box->DeleteSelf(0);
    }
    m_nDragged = 0;
    // Ending deletes this tool: nothing of it may be touched afterwards.
    EscCurrentOp();
    // A static call, so it needs nothing of the deleted tool.
    CComFunction::Update();
    return 3;
}

int HIOpMarkTextBox::SetDefualtProp(scene::Key key) { return SetTextBoxDefaultLook(key); }
