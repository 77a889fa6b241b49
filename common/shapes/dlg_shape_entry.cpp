/*
 * Ties a set of edits to their control ids so that a drawing tool and the user can fill the same
 * boxes. Ids and edits are parallel lists: the edit at an index belongs to the id at that index.
 * Access by id goes through HasWindow and EditOf, so a call made before the windows exist reads
 * empty text or writes nothing. The owner view is reached only through LiveOwnerView, which the
 * destructor also relies on to end the tool.
 */
#include "shapes/dlg_shape_entry.h"

#include <algorithm>

#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/number_entry.h"

// The edits are counted from m_editIds, since the parameter has been moved from by then; m_editIds
// must therefore stay declared before m_edits.
CDlgShapeEntry::CDlgShapeEntry(int templateId, CTqModelView* owner, plat::ui::Window* parent, std::vector<int> editIds,
                               std::string operatorName)
    : Dialog(templateId, parent),
      m_editIds(std::move(editIds)),
      m_edits(m_editIds.size()),
      m_pOwnerView(owner),
      m_operatorName(std::move(operatorName)) {}

CDlgShapeEntry::~CDlgShapeEntry() {
    // A tool that outlived its dialog would write into a freed window.
    EndOwnTool();
}

void CDlgShapeEntry::EndOwnTool() const {
    CTqModelView* view = LiveOwnerView();
    HTqBaseView* baseView = view != nullptr ? view->getTqBaseView() : nullptr;
    plat::scene::HBaseOperator* current = baseView != nullptr ? baseView->GetTqOperator() : nullptr;
    // The tool is recognised by its name, so a different one started in the meantime keeps
    // running.
    if (current != nullptr && m_operatorName == current->GetName()) view->localSetTqOperator(nullptr);
}

void CDlgShapeEntry::DoDataExchange(plat::ui::DataExchange& dx) {
    // The controls are bound by reference, so m_edits must not be resized afterwards.
    for (std::size_t i = 0; i < m_editIds.size(); ++i) dx.Control(m_editIds[i], m_edits[i]);
}

// An unknown id gives null. The const_cast lets the const readers and the writers share this
// lookup.
plat::ui::Edit* CDlgShapeEntry::EditOf(int editId) const {
    for (std::size_t i = 0; i < m_editIds.size(); ++i) {
        if (m_editIds[i] == editId) return const_cast<plat::ui::Edit*>(&m_edits[i]);
    }
    return nullptr;
}

bool CDlgShapeEntry::HasWindow(int editId) const {
    const plat::ui::Edit* edit = EditOf(editId);
    return edit != nullptr && edit->IsCreated();
}

std::string CDlgShapeEntry::GetEditText(int editId) const {
    return HasWindow(editId) ? EditOf(editId)->GetWindowText() : std::string();
}

double CDlgShapeEntry::GetEditValue(int editId) const { return plat::sys::AtoF(GetEditText(editId)); }

void CDlgShapeEntry::WriteValue(int editId, double value) {
    // "%f" keeps six decimals: 0.0000004 is written as 0.000000 and reads back as 0.
    if (HasWindow(editId)) EditOf(editId)->SetWindowText(plat::sys::Format("%f", value));
}

void CDlgShapeEntry::WriteText(int editId, const std::string& text) {
    if (HasWindow(editId)) EditOf(editId)->SetWindowText(text);
}

void CDlgShapeEntry::ClearEdits() {
    for (plat::ui::Edit& edit : m_edits) {
        if (edit.IsCreated()) edit.SetWindowText("");
    }
}

bool CDlgShapeEntry::HasInput() const {
    for (const plat::ui::Edit& edit : m_edits) {
        if (edit.IsCreated() && !edit.GetWindowText().empty()) return true;
    }
    return false;
}

// The checks run in list order and stop at the first failure, so one call shows at most one
// complaint. An id in `positive` counts only if it is also in `checks`.
bool CDlgShapeEntry::CheckEdits(const std::vector<std::pair<int, const char*>>& checks,
                                const std::vector<int>& positive) const {
    for (const auto& [id, message] : checks) {
        if (GetEditText(id).empty()) {
            plat::ui::MessageBox(message);
            return false;
        }
        const bool aboveZero = std::find(positive.begin(), positive.end(), id) != positive.end();
        if (!plat::ui::ParseNumberEntry(GetEditText(id), aboveZero ? plat::ui::NumberRange::Positive()
                                                                   : plat::ui::NumberRange{})) {
            // The refusal moves the focus: the dialog's state stays as it is.
            plat::ui::RefuseField(const_cast<CDlgShapeEntry&>(*this), id, plat::ui::NumberEntryMessage());
            return false;
        }
    }
    return true;
}

// The stored pointer is compared, never dereferenced, because the view may already be destroyed.
// Null also comes back while another document is active, even if the owner view still exists.
CTqModelView* CDlgShapeEntry::LiveOwnerView() const {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app != nullptr ? app->getActiveDocument() : nullptr;
    CTqModelView* view = document != nullptr ? document->getModelView() : nullptr;
    return view != nullptr && view == m_pOwnerView ? view : nullptr;
}

// Unlike EndOwnTool this does not look at the name: whichever tool the owner view has is ended.
void CDlgShapeEntry::UninstallOperator() const {
    if (CTqModelView* view = LiveOwnerView()) view->localSetTqOperator(nullptr);
}
