/*
 * Edits the document's blanking conditions, one constraint slot at a time. m_slot selects the
 * constraint: LoadConstraint copies it into the dialog members and controls, and the change
 * handlers write variable, kind and value back to it. Those three edits take effect only when
 * Apply or the spin reruns the blanking, while the visible, boundary and active boxes rerun it at
 * once. EnableControls keeps the controls in step with the visible state, the active state and the
 * dimension of the current data set.
 */
#include "display/dlg_blanking.h"

#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/contour_object.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "mesh/blank_object.h"
#include "mesh/constraint.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"

namespace ui = plat::ui;

namespace {

// By condition kind; the list shows them sorted, in either language.
constexpr const char* kKindTexts[] = {"greater than or equal to", "less than or equal to", "greater than",
                                      "less than", "equal to"};
constexpr int kSlotCount = static_cast<int>(std::size(CDlgBlanking::kSlotButtons));

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

CBlankObject* BlankObject() {
    CTqDocument* document = ActiveDocument();
    return document ? &document->GetBlankObj() : nullptr;
}

// Null when the document has no variables or none of this name; TakeVariableRange then leaves the
// range alone.
const CContourData* DocumentVariable(const std::string& name) {
    CTqDocument* document = ActiveDocument();
    const CContourDatas* variables = document ? document->GetTirnContour().GetContourDataCol() : nullptr;
    return variables ? variables->GetContourData(name) : nullptr;
}

}  // namespace

CDlgBlanking::CDlgBlanking(ui::Window* parent) : Dialog(kTemplate, parent) {
    // Runs before any control exists, so the members already hold the document's settings when the
    // controls are first filled.
    ReadBlankObject();
    Map().OnCommand(ui::IDOK, [this] { OnApply(); });
    Map().OnCommand(1044, [this] { OnVisible(); });
    Map().OnCommand(1147, [this] { OnBoundary(); });
    Map().OnCommand(1144, [this] { OnActive(); });
    Map().OnControl(ui::CBN_SELCHANGE, 1045, [this] { OnVariableChanged(); });
    Map().OnControl(ui::CBN_SELCHANGE, 1046, [this] { OnTypeChanged(); });
    // Typing and leaving the field share one handler, so the value is stored again when the focus
    // moves on.
    Map().OnControl(ui::EN_CHANGE, 1047, [this] { OnValueChanged(); });
    Map().OnControl(ui::EN_KILLFOCUS, 1047, [this] { OnValueChanged(); });
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // slot is captured by value, which gives each button its own index; a reference would
        // outlive the loop variable.
        Map().OnCommand(kSlotButtons[slot], [this, slot] { OnSlot(slot); });
    }
    Map().OnNotify(ui::UDN_DELTAPOS, 1131,
                   [this](ui::NotifyHeader& header, ui::LResult& result) { OnSpin(header, result); });
}

void CDlgBlanking::DoDataExchange(ui::DataExchange& dx) {
    dx.Check(1044, m_visible);
    dx.CBString(1045, m_variable);
    dx.CBString(1046, m_typeText);
    dx.Text(1047, m_value);
    dx.Text(1125, m_maximum);
    dx.Text(1127, m_minimum);
    dx.Check(1144, m_active);
    dx.Check(1147, m_boundary);
}

bool CDlgBlanking::OnInitDialog() {
    Dialog::OnInitDialog();
    auto* variables = static_cast<ui::ComboBox*>(GetDlgItem(1045));
    CTqDocument* document = ActiveDocument();
    if (const CContourDatas* all = document ? document->GetTirnContour().GetContourDataCol() : nullptr) {
        for (const auto& variable : all->GetContourDatas()) {
            // The node number is kept out of the choice, so no constraint can be set on it from
            // this list.
            if (!plat::sys::EqualsNoCase(variable->GetName(), "Node Num")) variables->AddString(variable->GetName());
        }
    }
    // The names are added first, so the list already holds the constraint's variable when
    // LoadConstraint writes the members to the controls.
    LoadConstraint();
    EnableControls(m_visible);
    if (!CSystemConfig::GetInstance()->IsCHSLang()) {
        SetWindowText("Blanking");
        const std::pair<int, const char*> captions[] = {
            {1044, "Visible"},       {1147, "Boundary"},         {2072, "Constraint:"}, {1144, "Active"},
            {2073, "Section Type:"}, {2074, "Constraint Type:"}, {2075, "Value:"},      {1180, "Max Value:"},
            {1179, "Min Value:"},    {1, "Apply"},               {2, "Cancel"},
            {kFlatNote, "Blanking acts on 3D data only; the current data set is 2D."}};
        for (const auto& [id, text] : captions) SetDlgItemText(id, text);
        UpdateData(true);
    }
    return true;
}

void CDlgBlanking::ShowDlg(int nCmdShow) {
    ShowWindow(nCmdShow);
    // Hiding the dialog ends here; showing it reads the blank object again and returns to the
    // first slot.
    if (nCmdShow != ui::SW_SHOW) return;
    ReadBlankObject();
    EnableControls(m_visible);
}

void CDlgBlanking::ReadBlankObject() {
    const CBlankObject* blank = BlankObject();
    // Without a document the members, the slot included, keep what they held.
    if (blank == nullptr) return;
    m_visible = blank->IsShow();
    m_value = blank->GetValue();
    m_active = blank->IsActive();
    m_boundary = blank->IsBoundray();
    m_variable = blank->GetName();
    m_slot = 0;
}

// Looks the constraint up on each use instead of keeping a pointer, so a changed document or list
// is followed. Null when there is no document or the list is shorter than the slot; callers then
// leave the constraint alone.
CConstraint* CDlgBlanking::CurrentConstraint() const {
    CBlankObject* blank = BlankObject();
    if (blank == nullptr) return nullptr;
    const std::vector<CConstraint*>& slots = blank->GetConstraintList();
    return m_slot < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(m_slot)] : nullptr;
}

void CDlgBlanking::LoadConstraint() {
    const CConstraint* constraint = CurrentConstraint();
    if (constraint == nullptr) return;
    m_value = constraint->GetValue();
    m_variable = constraint->GetVariable();
    m_active = constraint->IsActive();
    const int kind = constraint->GetKind();
    // A kind outside 0 to 4 has no text here, and the text shown before stays.
    if (kind >= 0 && kind < static_cast<int>(std::size(kKindTexts))) m_typeText = kKindTexts[kind];
    // Must follow the assignment of m_variable, which names the variable whose range is taken;
    // UpdateData then shows value and range together.
    TakeVariableRange();
    UpdateData(false);
}

void CDlgBlanking::TakeVariableRange() {
    const CContourData* variable = DocumentVariable(m_variable);
    if (variable == nullptr) return;
    // A variable without values shows an empty range at 0 and the spin steps by nothing.
    m_maximum = variable->HasRange() ? static_cast<float>(variable->GetMaxValue()) : 0.0f;
    m_minimum = variable->HasRange() ? static_cast<float>(variable->GetMinValue()) : 0.0f;
}

// The order matters: everything is first set by state, then an inactive constraint disables its
// inputs again, and last ShowFlatNote may disable Apply. The closing UpdateData reads the controls
// back into the members, so new member values must be written out before this is called.
void CDlgBlanking::EnableControls(int state) {
    GetDlgItem(ui::IDOK)->EnableWindow(state != 0);
    for (int button : kSlotButtons) GetDlgItem(button)->EnableWindow(state != 0);
    for (int id : {1147, 1045, 1046, 1047, 1131}) GetDlgItem(id)->EnableWindow(state != 0);
    if (state != 0) {
        // Only the variable, the kind and the value follow the active state; the spin and the slot
        // buttons keep the state set above.
        if (const CConstraint* constraint = CurrentConstraint()) EnableInputs(constraint->IsActive() != 0);
    }
    ShowFlatNote();
    UpdateData(true);
}

void CDlgBlanking::ShowFlatNote() {
    CTqDocument* document = ActiveDocument();
    const CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    // Without a current data set this is false, so the note is hidden and Apply keeps its state.
    const bool flat = file != nullptr && file->Is3DMode() == 0;
    GetDlgItem(kFlatNote)->ShowWindow(flat ? ui::SW_SHOW : ui::SW_HIDE);
    if (flat) GetDlgItem(ui::IDOK)->EnableWindow(false);
}

void CDlgBlanking::EnableInputs(bool enable) {
    for (int id : {1045, 1046, 1047}) GetDlgItem(id)->EnableWindow(enable);
}

void CDlgBlanking::Reblank() {
    if (CBlankObject* blank = BlankObject()) blank->UpdateBlank();
}

// Stores nothing in the constraint itself: variable, kind and value reach it through their own
// change handlers.
void CDlgBlanking::OnApply() {
    UpdateData(true);
    Reblank();
}

void CDlgBlanking::OnVisible() {
    UpdateData(true);
    CBlankObject* blank = BlankObject();
    if (blank == nullptr) return;
    // The new state is set before UpdateBlank runs, so the update works with it.
    blank->Show(m_visible);
    EnableControls(m_visible);
    blank->UpdateBlank();
}

void CDlgBlanking::OnBoundary() {
    UpdateData(true);
    CBlankObject* blank = BlankObject();
    if (blank == nullptr) return;
    blank->Boundray(m_boundary);
    blank->UpdateBlank();
}

void CDlgBlanking::OnActive() {
    UpdateData(true);
    CConstraint* constraint = CurrentConstraint();
    if (constraint == nullptr) return;
    // The constraint is switched before the blanking is rerun; the inputs then follow the box.
    constraint->SetActive(m_active);
    Reblank();
    EnableInputs(m_active != 0);
}

void CDlgBlanking::OnVariableChanged() {
    UpdateData(true);
    CConstraint* constraint = CurrentConstraint();
    if (constraint == nullptr) return;
    // The constraint's value is kept although the new variable may have quite another range; only
    // the limits shown are refreshed.
    constraint->SetVariable(m_variable);
    TakeVariableRange();
    UpdateData(false);
}

void CDlgBlanking::OnTypeChanged() {
    UpdateData(true);
    CConstraint* constraint = CurrentConstraint();
    if (constraint == nullptr) return;
    for (int kind = 0; kind < static_cast<int>(std::size(kKindTexts)); ++kind) {
        // The kind is found by its text because the list position says nothing about it: sorted,
        // "equal to" comes first, yet its kind is 4.
        if (plat::sys::EqualsNoCase(m_typeText, kKindTexts[kind])) constraint->SetKind(kind);
    }
}

void CDlgBlanking::OnValueChanged() {
    // Text that is no number has been refused with the number-entry message.
    if (!UpdateData(true)) return;
    if (CConstraint* constraint = CurrentConstraint()) constraint->SetValue(m_value);
}

// Loading comes before enabling, since EnableControls reads the controls back and would otherwise
// take over the previous slot's entries.
void CDlgBlanking::OnSlot(int slot) {
    m_slot = slot;
    LoadConstraint();
    EnableControls(1);
    // Sets all the slot buttons on each call, so exactly the chosen one appears pressed.
    for (int other = 0; other < kSlotCount; ++other) {
        auto* button = static_cast<ui::Button*>(GetDlgItem(kSlotButtons[other]));
        button->SetCheck(other == slot ? 1 : 0);
        button->SetState(other == slot);
    }
}

void CDlgBlanking::OnSpin(const ui::NotifyHeader& header, ui::LResult& result) {
    result = 0;
    UpdateData(true);
    // One step is a twentieth of the variable's range: limits 0 and 100 give 5, so an iDelta of -1
    // raises the value from 40 to 45.
    const float step = std::fabs(m_maximum - m_minimum) / 20.0f;
    m_value -= static_cast<float>(static_cast<const ui::UpDownNotify&>(header).iDelta) * step;
    // The new number is put into the edit first, because OnApply starts by reading the controls
    // and would otherwise bring back the old value.
    SetDlgItemText(1047, plat::sys::Format("%f", static_cast<double>(m_value)));
    OnApply();
}
