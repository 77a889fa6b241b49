/*
 * Builds a formula from typed text and picked entries, adds it as a contour variable and lists the
 * formula variables of the active document. The data exchange keeps m_formula and the edit field
 * in step. Adding, showing and deleting go through CContourEquation, and the list is rebuilt from
 * the document after an accepted formula or a deletion. The rows hold plain pointers to the
 * document's variables, so they must be rebuilt whenever those variables are replaced or removed.
 */
#include "display/dlg_contour_equation.h"

#include "display/contour_data.h"
#include "display/contour_equation.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/desktop.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"

namespace ui = plat::ui;

namespace {

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

const CContourDatas* DocumentVariables() {
    CTqDocument* document = ActiveDocument();
    return document ? document->GetTirnContour().GetContourDataCol() : nullptr;
}

}  // namespace

CDlgContourEquation::CDlgContourEquation(ui::Window* parent) : Dialog(kTemplate, parent) {
    // Each edit is taken at once, so m_formula follows the field without waiting for a button.
    Map().OnControl(ui::EN_CHANGE, 2052, [this] { UpdateData(true); });
    Map().OnControl(ui::CBN_SELCHANGE, 2049, [this] { AppendChoice(2049); });
    Map().OnControl(ui::CBN_SELCHANGE, 3018, [this] { AppendChoice(3018); });
    Map().OnCommand(3, [this] { OnBnClickedApply(); });
    Map().OnNotify(ui::NM_DBLCLK, 2051, [this](ui::NotifyHeader&, ui::LResult&) { OnNMDblclkListEquation(); });
    Map().OnNotify(ui::NM_RCLICK, 2051, [this](ui::NotifyHeader&, ui::LResult&) { OnNMRClickListEquation(); });
    Map().OnCommand(kDeleteCommand, [this] { OnMenuDeleteEquation(); });
}

void CDlgContourEquation::DoDataExchange(ui::DataExchange& dx) { dx.Text(2052, m_formula); }

bool CDlgContourEquation::OnInitDialog() {
    Dialog::OnInitDialog();
    InitCtrl();
    InitContourCombox();
    RebuildItem();
    InitEngEdition();
    return true;
}

void CDlgContourEquation::ShowDlg() {
    // The variables may have changed while the dialog was hidden, and old rows could point to ones
    // that are gone.
    RebuildItem();
    ShowWindow(ui::SW_SHOW);
}

void CDlgContourEquation::InitCtrl() {
    auto* list = static_cast<ui::ListCtrl*>(GetDlgItem(2051));
    // Columns and full-row selection belong to the report view, so the style is set before the
    // column is added. The other extended styles are kept by the OR.
    list->ModifyStyle(0, ui::LVS_REPORT);
    list->SetExtendedStyle(list->GetExtendedStyle() | ui::LVS_EX_FULLROWSELECT);
    list->InsertColumn(0, "Formula", ui::LVCFMT_LEFT, 250);
}

void CDlgContourEquation::InitContourCombox() {
    auto* variables = static_cast<ui::ComboBox*>(GetDlgItem(2049));
    if (const CContourDatas* list = DocumentVariables()) {
        for (const auto& variable : list->GetContourDatas()) variables->AddString(variable->GetName());
    }
    variables->SetCurSel(0);
    static_cast<ui::ComboBox*>(GetDlgItem(3018))->SetCurSel(0);
}

void CDlgContourEquation::RebuildItem() {
    auto* list = static_cast<ui::ListCtrl*>(GetDlgItem(2051));
    if (list == nullptr) return;
    // The rows are cleared before the document is looked up, so without a document the list ends
    // up empty rather than keeping old pointers.
    list->DeleteAllItems();
    const CContourDatas* variables = DocumentVariables();
    if (variables == nullptr) return;
    for (const auto& variable : variables->GetContourDatas()) {
        if (!variable->IsEquation()) continue;
        // The returned position is used for the data, so that name and pointer land on the same
        // row wherever the list puts it.
        const int item = list->InsertItem(list->GetItemCount(), variable->GetName());
        // The row only borrows the pointer; the collection's smart pointer remains the owner.
        list->SetItemData(item, reinterpret_cast<ui::ItemData>(variable.get()));
    }
}

void CDlgContourEquation::InitEngEdition() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    SetWindowText("Color Map Formula");
    const std::pair<int, const char*> captions[] = {{2084, "Formula"},         {2085, "Input"},
                                                    {3, "Add"},                {2086, "Select Variable"},
                                                    {2087, "Select Symbol"},   {1, "OK"},
                                                    {2, "Cancel"}};
    for (const auto& [id, text] : captions) SetDlgItemText(id, text);
}

void CDlgContourEquation::GetSelectItem(std::vector<int>& items) {
    const auto* list = static_cast<ui::ListCtrl*>(GetDlgItem(2051));
    // The search starts before the first row and continues from each hit until a negative answer
    // ends it: with rows 1 and 3 selected, items receives 1 and 3.
    for (int item = list->GetNextItem(-1, ui::LVNI_SELECTED); item >= 0;
         item = list->GetNextItem(item, ui::LVNI_SELECTED)) {
        items.push_back(item);
    }
}

void CDlgContourEquation::AppendChoice(int box) {
    const auto* choices = static_cast<ui::ComboBox*>(GetDlgItem(box));
    // The field is read first so the entry joins what is already typed, then the result is written
    // back. With "a+" in the field and "b" picked, it becomes "a+b"; the entry goes to the end,
    // wherever the caret stands.
    UpdateData(true);
    m_formula += choices->GetLBText(choices->GetCurSel());
    UpdateData(false);
}

void CDlgContourEquation::OnBnClickedApply() {
    UpdateData(true);
    // A refused formula leaves the list as it was.
    if (CContourEquation::Apply(m_formula)) RebuildItem();
}

void CDlgContourEquation::OnNMDblclkListEquation() {
    std::vector<int> items;
    GetSelectItem(items);
    // A double click with no row selected does nothing; with several selected, the first one
    // counts.
    if (items.empty()) return;
    const auto* list = static_cast<ui::ListCtrl*>(GetDlgItem(2051));
    if (const auto* variable = reinterpret_cast<const CContourData*>(list->GetItemData(items.front()))) {
        CContourEquation::UpdateCurrentContour(variable->GetName());
    }
}

void CDlgContourEquation::OnNMRClickListEquation() {
    const std::unique_ptr<ui::Menu> menu = ui::Menu::Load(kMenu);
    const ui::Menu* popup = menu ? menu->GetSubMenu(0) : nullptr;
    if (popup == nullptr) return;
    const ui::Point at = ui::Desktop::Get().GetCursorPos();
    // The popup belongs to the loaded menu, which must stay alive until this call ends. The cursor
    // position is already in screen coordinates, as the call expects, and the chosen command comes
    // back through the message map.
    popup->TrackPopupMenu(ui::TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CDlgContourEquation::OnMenuDeleteEquation() {
    std::vector<int> items;
    GetSelectItem(items);
    const auto* list = static_cast<ui::ListCtrl*>(GetDlgItem(2051));
    std::vector<std::string> names;
    for (int item : items) {
        if (const auto* variable = reinterpret_cast<const CContourData*>(list->GetItemData(item))) {
            // The names are copied before anything is deleted, because the deletion can free the
            // variables that the rows point to. The rebuild then drops those rows.
            names.push_back(variable->GetName());
        }
    }
    CContourEquation::DeleteEquations(names);
    RebuildItem();
}
