/*
 * Edits the contour levels of one document variable. The page fills a name list from the document,
 * shows the levels and range of the variable named in m_strName, and changes the document's own
 * data when a level is added or deleted. Variables are looked up again by name at each step
 * instead of being held as pointers, so m_strName is the state the handlers share. After a change
 * the level list is refilled from the document, and recolouring comes after the data has changed.
 */
#include "display/dlg_modify_color_bar_value.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "display/adjust_contour_data.h"
#include "display/contour_data.h"
#include "display/recolour_model.h"
#include "frame/contour_object.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "platform/system/numbers.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"

namespace ui = plat::ui;

namespace {

constexpr int kValueEdit = 1191;
constexpr int kMaxLabel = 1180, kMinLabel = 1179;

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// Null when the application, the active document or its contour data is absent, so callers have
// one pointer to test.
CContourDatas* DocumentVariables() {
    CTqDocument* document = ActiveDocument();
    return document ? document->GetTirnContour().GetContourDataCol() : nullptr;
}

CContourData* DocumentVariable(const std::string& name) {
    CContourDatas* variables = DocumentVariables();
    return variables ? variables->GetContourData(name) : nullptr;
}

// The four-iterator form of std::equal makes texts of different length unequal instead of reading
// past the shorter one. The unsigned char parameters matter: std::tolower is undefined for a
// negative char, which a non-ASCII byte can be.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void RecolourModel() {
    if (CTqDocument* document = ActiveDocument()) RecolourShownFiles(*document);
}

}  // namespace

CDlgModifyColorBarValue::CDlgModifyColorBarValue(ui::Window* parent) : Dialog(IDD, parent) {
    Map().OnControl(ui::CBN_SELCHANGE, 1261, [this] { OnCbnSelchangeComboCname(); });
    Map().OnCommand(1169, [this] { OnBnClickedButtonAdditem(); });
    Map().OnCommand(1188, [this] { OnBnClickedButtonDeleteitem(); });
}

void CDlgModifyColorBarValue::DoDataExchange(ui::DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    dx.Control(1261, m_comboName);
    dx.Control(1187, m_listValues);
}

bool CDlgModifyColorBarValue::OnInitDialog() {
    Dialog::OnInitDialog();
    OnitialDlgParam();
    InitEngEdition();
    return true;
}

bool CDlgModifyColorBarValue::ShowWindow(int command) {
    if (command == ui::SW_SHOW) OnitialDlgParam();
    return Dialog::ShowWindow(command);
}

void CDlgModifyColorBarValue::OnitialDlgParam() {
    m_comboName.ResetContent();
    const CContourDatas* variables = DocumentVariables();
    if (!variables) return;
    const std::string current = variables->GetCurrentContourDataName();
    int selected = 0;
    const auto& all = variables->GetContourDatas();
    // Inserting at i keeps the combo index equal to the variable's place in the collection, so
    // selected can be passed on directly: with X, Y, Temp and the current name temp it becomes 2.
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        m_comboName.InsertString(i, all[i]->GetName());
        if (EqualNoCase(all[i]->GetName(), current)) selected = i;
    }
    m_comboName.SetCurSel(selected);
    m_strName = current;
    UpdateListTreeByName(current);
}

void CDlgModifyColorBarValue::UpdateListTreeByName(const std::string& name) {
    // Emptied before the lookup, so an unknown name leaves no levels of the previous variable
    // behind.
    m_listValues.ResetContent();
    const CContourData* variable = DocumentVariable(name);
    if (!variable) return;
    int index = 0;
    for (const std::string& level : variable->GetValueList()) m_listValues.InsertString(index++, level);
    // Six decimals are printed: a maximum of 12.5 reads Max:12.500000.
    SetDlgItemText(kMaxLabel, plat::sys::FormatC("Max:%lf", variable->GetMaxValue()));
    SetDlgItemText(kMinLabel, plat::sys::FormatC("Min:%lf", variable->GetMinValue()));
}

void CDlgModifyColorBarValue::OnCbnSelchangeComboCname() {
    const std::string name = m_comboName.GetLBText(m_comboName.GetCurSel());
    if (EqualNoCase(name, m_strName)) return;
    m_strName = name;
    CTqDocument* document = ActiveDocument();
    if (!document || !DocumentVariable(name)) return;
    CTIRN3DContourObject& contour = document->GetTirnContour();
    contour.SetCurrentConName(name);
    // The variable found above proves that the contour data exists, so the pointer needs no test.
    // Both names are set before the model is recoloured, which then works on the new variable.
    contour.GetContourDataCol()->SetContourDataName(name, contour.GetColorBar());
    UpdateListTreeByName(name);
    RecolourModel();
}

void CDlgModifyColorBarValue::OnBnClickedButtonAdditem() {
    const std::string typed = GetDlgItemText(kValueEdit);
    if (typed.empty()) return;
    CContourData* variable = DocumentVariable(m_strName);
    if (!variable) return;
    // A text that is no number is no level (it would count as 0).
    const std::optional<double> value = plat::sys::ParseDouble(typed);
    if (!value) return;
    // The adjusted text, not the typed one, is stored and later searched for, so both steps use
    // the same spelling of the number.
    const std::string level = CAdjustContourData::AdjustDoubleData(*value);
    variable->AppendValue(level);
    UpdateListTreeByName(m_strName);
    const int found = m_listValues.FindString(0, level);
    if (found >= 0) m_listValues.SetSel(found, true);
    SetDlgItemText(kValueEdit, "");
    RecolourModel();
}

void CDlgModifyColorBarValue::OnBnClickedButtonDeleteitem() {
    const std::vector<int> selected = m_listValues.GetSelItems();
    std::vector<std::string> texts;
    // The texts are copied out first because levels are deleted by text and the refill below gives
    // the remaining rows new indexes.
    for (int index : selected) texts.push_back(m_listValues.GetText(index));
    CContourData* variable = DocumentVariable(m_strName);
    if (!variable) return;
    for (const std::string& text : texts) variable->DeleteValue(text);
    UpdateListTreeByName(m_strName);
    if (m_listValues.GetCount() == 0) return;
    // After a single deletion the row before it is selected: row 3 gives 2, and row 0 gives
    // max(-1, 0) = 0. With several rows or none selected it is the last remaining row.
    const int chosen = selected.size() == 1 ? std::max(selected.front() - 1, 0) : m_listValues.GetCount() - 1;
    RecolourModel();
    m_listValues.SetSel(chosen, true);
}

void CDlgModifyColorBarValue::InitEngEdition() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    SetDlgItemText(2140, "Variable");
    SetDlgItemText(2141, "Color bar");
    SetDlgItemText(1169, "<< Add");
    SetDlgItemText(1188, "Delete");
    SetDlgItemText(2084, "Color map variable");
}
