/*
 * Runs the life of a mark made from a dialog: making, filing, live editing, and letting go of it.
 * MakeMark opens the symbol segment, lets the derived dialog fill the mark, closes the segment and
 * hands over to FileMark, which files the mark and remembers its GUID. From then on the handlers
 * set up by OnTypedValue find the mark through GetCreatedMark. OnApply and CancelShape both end by
 * forgetting the GUID, which cuts the boxes off from the mark but leaves it in the document.
 */
#include "shapes/dlg_draw_mark.h"

#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "markup/kq_paper.h"
#include "markup/mark_collect.h"
#include "platform/scene/kit.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"

CDlgDrawMarkBase::CDlgDrawMarkBase(int templateId, CTqModelView* owner, plat::ui::Window* parent,
                                   std::vector<int> editIds, std::string operatorName, int operatorId,
                                   Buttons buttons)
    : CDlgShapeEntry(templateId, owner, parent, std::move(editIds), std::move(operatorName)),
      m_operatorId(operatorId),
      m_buttons(buttons) {
    Map().OnCommand(buttons.apply, [this] { OnApply(); });
    Map().OnCommand(buttons.cancel, [this] { CancelShape(); });
}

void CDlgDrawMarkBase::ShowAndClear(int showCommand) {
    ShowWindow(showCommand);
    ForgetMark();
    ClearEdits();
}

// Searches the active document only, so the result is also null while a different document is
// active. Callers should ask again each time rather than keep the pointer.
CKqMarkObject* CDlgDrawMarkBase::GetCreatedMark() const {
    if (m_markGuid.empty()) return nullptr;
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app != nullptr ? app->getActiveDocument() : nullptr;
    const CKqMarkCollect* marks = document != nullptr ? document->GetMarkCol() : nullptr;
    return marks != nullptr ? marks->FindByGuid(m_markGuid) : nullptr;
}

void CDlgDrawMarkBase::OnEditChange(int editId, std::function<void()> handler) {
    Map().OnControl(plat::ui::EN_CHANGE, editId, std::move(handler));
}

void CDlgDrawMarkBase::OnTypedValue(int editId, plat::ui::NumberRange range, std::function<bool(double)> apply) {
    // Kept so that DrawnMarkTookEveryText can check the same box against the same range on Apply.
    m_typedRanges[editId] = range;
    OnEditChange(editId, [this, editId, range, apply] {
        if (!HasWindow(editId)) return;
        const std::string text = GetEditText(editId);
        if (text.empty()) return;
        const std::optional<double> value = plat::ui::ParseNumberEntry(text, range);
        // Only a text that a mark really took is remembered; typing before there is a mark leaves
        // no trace here.
        if (value && apply(*value)) m_takenTexts[editId] = text;
    });
    Map().OnControl(plat::ui::EN_KILLFOCUS, editId, [this, editId, range] {
        const std::string text = GetEditText(editId);
        // Without a mark a bad text may stay, as CreateFromInput will judge it later.
        if (GetCreatedMark() == nullptr || text.empty() || plat::ui::ParseNumberEntry(text, range)) return;
        WriteText(editId, m_takenTexts[editId]);
        // The focus has gone elsewhere: taking it back would fight that move.
        plat::ui::ShowMessageBox(plat::ui::NumberEntryMessage(), {}, plat::ui::MB_ICONEXCLAMATION, this);
    });
}

void CDlgDrawMarkBase::SaveAndUpdate(CKqMarkObject& mark) {
    mark.Save();
    CComFunction::Update();
}

bool CDlgDrawMarkBase::MakeFromTypedInput() {
    // True also means there was nothing to do: a mark is already there, or no box is filled. False
    // comes only from an attempt that left no mark.
    if (GetCreatedMark() != nullptr || !HasInput()) return true;
    CreateFromInput();
    return GetCreatedMark() != nullptr;
}

bool CDlgDrawMarkBase::DrawnMarkTookEveryText() {
    if (GetCreatedMark() == nullptr) return true;
    for (const auto& [editId, range] : m_typedRanges) {
        const std::string text = GetEditText(editId);
        if (!HasWindow(editId) || text.empty() || plat::ui::ParseNumberEntry(text, range)) continue;
        plat::ui::RefuseField(*this, editId, plat::ui::NumberEntryMessage());
        return false;
    }
    return true;
}

void CDlgDrawMarkBase::OnApply() {
    // Return in a box leaves no field for its refusal: Apply speaks instead,
    // and the drawn mark stays to be mended.
    if (!DrawnMarkTookEveryText()) return;
    if (!MakeFromTypedInput()) return;
    ForgetMark();
    ClearInput();
    // The owner view may be gone by now; the dialog is then reset all the same, just without a new
    // tool.
    if (CTqModelView* view = LiveOwnerView()) view->localSetTqOperator(NewOperator(view, m_operatorId));
}

void CDlgDrawMarkBase::CancelShape() {
    Dialog::OnCancel();
    ForgetMark();
    ClearInput();
    UninstallOperator();
}

void CDlgDrawMarkBase::OnCancel() {
    // A dialog with its own cancel number, such as the selection line with 2400, is only hidden
    // here and keeps its mark, boxes and tool.
    if (m_buttons.cancel == plat::ui::IDCANCEL) {
        CancelShape();
    } else {
        Dialog::OnCancel();
    }
}

plat::scene::HBaseView* CDlgDrawMarkBase::BaseViewOf(CTqModelView& view) { return view.getTqBaseView(); }

// On false, MakeMark returns before the mark is filled or filed, and its unique_ptr deletes it.
bool CDlgDrawMarkBase::OpenSymbolSegment(CTqModelView& view) {
    const CKqPaper* paper = view.GetPaper();
    if (paper == nullptr || paper->Get3DSymbolKey() == plat::scene::kNoKey) return false;
    return plat::scene::Open_Segment_By_Key(paper->Get3DSymbolKey());
}

void CDlgDrawMarkBase::CloseSymbolSegment() { plat::scene::Close_Segment(); }

CKqMarkObject* CDlgDrawMarkBase::FileMark(std::unique_ptr<CKqMarkObject> mark, const std::string& baseName,
                                          const std::string& typeText) {
    std::string name = baseName;
    CComFunction::GetNewNodeName(baseName, mark->GetTypeId(), name);
    mark->setName(name);
    mark->SetType(typeText);
    mark->Save();
    // Done before filing, so that after a refusal the boxes do not go on editing the previous
    // mark.
    ForgetMark();
    if (CComFunction::AppendMarkUp(mark.get()) == 0) {
        // Refused: nothing of it may stay drawn, and nobody holds it.
        mark->ClearMySelf();
        CComFunction::Update();
        return nullptr;
    }
    m_markGuid = mark->getGuid();
    m_takenTexts.clear();
    // Starts each box off with the text the mark was made from. If the radius was made from 5 and
    // the first edit is refused, leaving the box brings 5 back.
    for (int id : EditIds()) m_takenTexts[id] = GetEditText(id);
    CComFunction::Update();
    // The document holds the mark now, so the unique_ptr must let go or it would delete it; the
    // dialog keeps only the GUID.
    return mark.release();
}
