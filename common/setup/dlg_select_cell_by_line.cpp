/*
 * Repaints element materials live from the sides of the selection lines the user has chosen.
 * RefreshData collects the named lines, the material ids and the elements' present materials, and
 * FillControls puts lines and ids into the controls. The handlers then change the chosen lines, a
 * direction or the material and end in ApplySelection, which gives the elements common to the
 * chosen lines the picked material and the others their saved one. The document's mark list
 * decides which line pointers are still usable, so handlers that touch lines call
 * PruneDeletedLines first. m_savedMaterials is the state Cancel goes back to, and OK renews it.
 */
#include "setup/dlg_select_cell_by_line.h"

#include <algorithm>
#include <cctype>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "markup/kq_mark_selection_line.h"
#include "markup/mark_collect.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/desktop.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "platform/ui/styles.h"
#include "setup/material.h"
#include "setup/material_table.h"

using namespace plat::ui;

namespace {

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app != nullptr ? app->getActiveDocument() : nullptr;
}

CFileObject* CurrentFile() {
    CTqDocument* document = ActiveDocument();
    return document != nullptr ? document->GetCurrentFile() : nullptr;
}

const char* DirectionText(bool up) { return up ? "向上" : "向下"; }

// The four-iterator std::equal also compares lengths, so "L1" and "l10" differ. The cast to
// unsigned char is needed because tolower is undefined for negative values, which bytes of
// non-ASCII names can be.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                  std::tolower(static_cast<unsigned char>(y)); });
}

// Identity goes by GUID, not by address or name.
bool SameLine(const CKqMarkSelectionLine* a, const CKqMarkSelectionLine* b) { return a->getGuid() == b->getGuid(); }

}  // namespace

CDlgSelectCellByLine::CDlgSelectCellByLine(Window* parent) : Dialog(IDD, parent) {
    Map().OnControl(CBN_SELCHANGE, kLineCombo, [this] { OnChooseLine(); });
    Map().OnControl(CBN_SELCHANGE, kMaterialCombo, [this] { OnMaterial(); });
    Map().OnCommand(kUpButton, [this] { OnDirection(true); });
    Map().OnCommand(kDownButton, [this] { OnDirection(false); });
    Map().OnNotify(NM_RCLICK, kLineList, [this](NotifyHeader&, LResult&) { OnListRightClick(); });
    Map().OnCommand(kDeleteCommand, [this] { OnDelete(); });
    Map().OnCommand(kClearCommand, [this] { OnClear(); });
    Map().OnCommand(kReverseCommand, [this] { OnReverse(); });
}

void CDlgSelectCellByLine::DoDataExchange(DataExchange& dx) {
    dx.Control(kLineCombo, m_lineCombo);
    dx.Control(kMaterialCombo, m_materialCombo);
    dx.Control(kLineList, m_lineList);
}

// RefreshData must come first, as FillControls only reads what it collected.
void CDlgSelectCellByLine::ShowDlg(int showCommand) {
    RefreshData();
    if (FillControls()) ShowWindow(showCommand);
}

void CDlgSelectCellByLine::RefreshData() {
    m_namedLines.clear();
    m_chosenLines.clear();
    m_selected.clear();
    m_materialIds.clear();
    m_savedMaterials.clear();
    m_material = 0;
    CTqDocument* document = ActiveDocument();
    if (document == nullptr || document->GetMarkCol() == nullptr) return;
    for (CKqMarkObject* mark : document->GetMarkCol()->GetMarkuObjList()) {
        auto* line = dynamic_cast<CKqMarkSelectionLine*>(mark);
        // Lines without a name are left out, since the combo box and the map find a line by its
        // name alone. If two lines share a name, the later one in the mark list takes the entry.
        if (mark->GetTypeId() == CKqMarkSelectionLine::kTypeId && line != nullptr && !line->GetDisplayName().empty()) {
            m_namedLines[line->GetDisplayName()] = line;
        }
    }
    // The lines are already collected here, so a data set without materials still lets the dialog
    // open; only the material list and the saved materials stay empty.
    const CFileObject* file = document->GetCurrentFile();
    if (file == nullptr || file->GetMaterialTable() == nullptr || file->GetMaterialTable()->GetMaterialList().empty()) {
        return;
    }
    for (const auto& [key, material] : file->GetMaterialTable()->GetMaterialList()) {
        m_materialIds.push_back(material->GetId());
    }
    if (file->GetElementTable() == nullptr) return;
    const auto elements = file->GetElementTable()->GetElements();
    for (std::size_t position = 0; position < elements.size(); ++position) {
        if (const CElement* element = elements[position]) {
            // The key is the position in the element table, the same index ApplySelection uses for
            // its lookup. Empty slots get no entry.
            m_savedMaterials[static_cast<int>(position)] = element->GetMaterialId();
        }
    }
}

bool CDlgSelectCellByLine::FillControls() {
    m_lineCombo.ResetContent();
    m_materialCombo.ResetContent();
    if (m_namedLines.empty()) {
        MessageBox("还未绘制选择线");
        return false;
    }
    for (const auto& [name, line] : m_namedLines) m_lineCombo.AddString(name);
    for (int id : m_materialIds) m_materialCombo.AddString(plat::sys::Format("%d", id));
    // Takes over the first id at once, so that a line chosen before any pick in the material box
    // applies this material and not the 0 left by RefreshData.
    if (!m_materialIds.empty()) m_material = m_materialIds.front();
    m_lineList.DeleteAllItems();
    m_lineList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    const bool chinese = CSystemConfig::GetInstance()->IsCHSLang();
    while (m_lineList.GetColumnCount() > 0) m_lineList.DeleteColumn(0);
    m_lineList.InsertColumn(0, chinese ? "选择线" : "Selection Line", LVCFMT_LEFT, 100);
    m_lineList.InsertColumn(1, chinese ? "方向" : "Direction", LVCFMT_LEFT, 100);
    ShowCount(0);
    m_materialCombo.SetCurSel(0);
    CComFunction::Update();
    return true;
}

void CDlgSelectCellByLine::PruneDeletedLines() {
    CTqDocument* document = ActiveDocument();
    const CKqMarkCollect* marks = document != nullptr ? document->GetMarkCol() : nullptr;
    // Compares addresses only and never looks into the line, because a deleted line's pointer must
    // not be followed. Without a mark list every line counts as gone.
    const auto gone = [marks](CKqMarkSelectionLine* line) {
        if (marks == nullptr) return true;
        const auto& held = marks->GetMarkuObjList();
        return std::find(held.begin(), held.end(), line) == held.end();
    };
    std::erase_if(m_chosenLines, gone);
    std::erase_if(m_namedLines, [&gone](const auto& entry) { return gone(entry.second); });
    // Runs from the last row up, so deleting a row does not shift the ones still to be checked.
    for (int row = m_lineList.GetItemCount() - 1; row >= 0; --row) {
        if (gone(LineOfRow(row))) m_lineList.DeleteItem(row);
    }
}

// Intersects the element lists of the chosen lines. With lists {2, 5, 7, 9} and {5, 6, 9} the
// first is copied whole, then 2 and 7 drop out and {5, 9} remains. No chosen line gives an empty
// selection.
void CDlgSelectCellByLine::ComputeSelectedCells() {
    m_selected.clear();
    for (std::size_t i = 0; i < m_chosenLines.size(); ++i) {
        const std::vector<int> cells = m_chosenLines[i]->GetCells();
        if (i == 0) {
            m_selected = cells;
            continue;
        }
        // A side lists its elements in the table's order, ascending.
        std::erase_if(m_selected, [&cells](int id) { return !std::binary_search(cells.begin(), cells.end(), id); });
    }
}

// Recomputes every element from scratch instead of tracking differences, so the result depends
// only on the chosen lines, their directions and the material, not on the order of clicks.
void CDlgSelectCellByLine::ApplySelection() {
    ComputeSelectedCells();
    CFileObject* file = CurrentFile();
    if (file != nullptr && file->GetElementTable() != nullptr) {
        const auto elements = file->GetElementTable()->GetElements();
        // A flag per element: a model of a million elements is looked up in
        // one pass, not once per element in the whole selection.
        std::vector<bool> isSelected(elements.size(), false);
        // Sides made before the mesh last changed may name elements it no
        // longer has (a negative id turns into a huge index).
        for (int id : m_selected) {
            if (static_cast<std::size_t>(id) < elements.size()) isSelected[static_cast<std::size_t>(id)] = true;
        }
        bool changed = false;
        for (std::size_t position = 0; position < elements.size(); ++position) {
            CElement* element = elements[position];
            if (element == nullptr) continue;
            const bool selected = isSelected[position];
            const auto saved = m_savedMaterials.find(static_cast<int>(position));
            // With saved material 1 and picked material 3, an element gets 3 while selected and 1
            // again once a further line or a reversed direction drops it. An element without a
            // saved entry keeps what it has.
            const int wanted = selected ? m_material : (saved != m_savedMaterials.end() ? saved->second : element->GetMaterialId());
            if (element->GetMaterialId() != wanted) {
                element->SetMaterialId(wanted);
                changed = true;
            }
        }
        // The data set is updated and redrawn only if some material really changed.
        if (changed) {
            file->UpdateFile();
            CComFunction::Update();
        }
    }
    ShowCount(static_cast<int>(m_selected.size()));
}

void CDlgSelectCellByLine::ShowCount(int count) {
    const bool chinese = CSystemConfig::GetInstance()->IsCHSLang();
    SetDlgItemText(kCountLabel, plat::sys::Format("%s%d", chinese ? "已选择单元总数:" : "Selected Elements: ", count));
}

std::string CDlgSelectCellByLine::ShownLineName() const {
    const int selected = m_lineCombo.GetCurSel();
    // With no entry selected, the text standing in the box serves as the name.
    return selected >= 0 ? m_lineCombo.GetLBText(selected) : m_lineCombo.GetWindowText();
}

// Reads back the pointer AddRow stored in the row. It may point to a deleted line until
// PruneDeletedLines has run.
CKqMarkSelectionLine* CDlgSelectCellByLine::LineOfRow(int row) const {
    return reinterpret_cast<CKqMarkSelectionLine*>(m_lineList.GetItemData(row));
}

void CDlgSelectCellByLine::AddRow(CKqMarkSelectionLine* line, const std::string& name) {
    const int row = m_lineList.InsertItem(m_lineList.GetItemCount(), name);
    m_lineList.SetItemData(row, reinterpret_cast<ItemData>(line));
    m_lineList.SetItemText(row, 1, DirectionText(line->GetDirection()));
}

void CDlgSelectCellByLine::OnChooseLine() {
    PruneDeletedLines();
    const std::string name = ShownLineName();
    const auto found = m_namedLines.find(name);
    if (found == m_namedLines.end()) return;
    CKqMarkSelectionLine* line = found->second;
    // A line already chosen is not added again; a second row would show the same line twice
    // without narrowing the intersection.
    if (std::any_of(m_chosenLines.begin(), m_chosenLines.end(),
                    [line](const CKqMarkSelectionLine* chosen) { return SameLine(chosen, line); })) {
        return;
    }
    line->SetHightLight();
    line->ShowArrow();
    m_chosenLines.push_back(line);
    AddRow(line, name);
    ApplySelection();
}

// Turns the line shown in the combo box, not the row selected in the list; OnReverse works on the
// selected rows.
void CDlgSelectCellByLine::OnDirection(bool up) {
    PruneDeletedLines();
    const std::string name = ShownLineName();
    bool listed = false;
    for (int row = 0; row < m_lineList.GetItemCount(); ++row) {
        if (EqualNoCase(m_lineList.GetItemText(row, 0), name)) {
            m_lineList.SetItemText(row, 1, DirectionText(up));
            listed = true;
        }
    }
    const auto found = m_namedLines.find(name);
    // A line that is shown but not in the list keeps its direction, as it takes no part in the
    // selection.
    if (listed && found != m_namedLines.end()) {
        found->second->SetDirection(up);
        found->second->ShowArrow();
    }
    ApplySelection();
}

void CDlgSelectCellByLine::OnMaterial() {
    PruneDeletedLines();
    const int selected = m_materialCombo.GetCurSel();
    m_material = plat::sys::AtoI(selected >= 0 ? m_materialCombo.GetLBText(selected) : std::string());
    ApplySelection();
}

void CDlgSelectCellByLine::OnListRightClick() {
    Menu menu;
    if (!menu.LoadMenu(kMenu)) return;
    Menu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    const Point at = Desktop::Get().GetCursorPos();
    // The dialog is passed as the owner, so the menu's commands arrive in its own message map and
    // reach OnDelete, OnClear and OnReverse.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CDlgSelectCellByLine::OnDelete() {
    PruneDeletedLines();
    // The pointers are gathered before anything is removed, because they live in the rows' item
    // data and the list is emptied and rebuilt below.
    std::vector<CKqMarkSelectionLine*> removed;
    for (int row = m_lineList.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_lineList.GetNextItem(row, LVNI_SELECTED)) {
        removed.push_back(LineOfRow(row));
    }
    if (removed.empty()) return;
    for (CKqMarkSelectionLine* line : removed) {
        std::erase_if(m_chosenLines, [line](const CKqMarkSelectionLine* chosen) { return SameLine(chosen, line); });
        // A line leaving the list goes back to the up direction, without highlight or arrow.
        line->SetDirection(true);
        line->UnSetHightLight();
        line->HideArrow();
    }
    m_lineList.DeleteAllItems();
    for (CKqMarkSelectionLine* line : m_chosenLines) AddRow(line, line->GetDisplayName());
    ApplySelection();
}

void CDlgSelectCellByLine::OnClear() {
    PruneDeletedLines();
    if (m_lineList.GetItemCount() == 0) return;
    m_lineList.DeleteAllItems();
    for (CKqMarkSelectionLine* line : m_chosenLines) {
        line->UnSetHightLight();
        line->HideArrow();
    }
    m_chosenLines.clear();
    // With no line chosen the selection is empty, so the elements fall back to their saved
    // materials.
    ApplySelection();
}

void CDlgSelectCellByLine::OnReverse() {
    PruneDeletedLines();
    for (int row = m_lineList.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_lineList.GetNextItem(row, LVNI_SELECTED)) {
        CKqMarkSelectionLine* line = LineOfRow(row);
        line->Reverse();
        // The text is read back from the line after Reverse, so the row shows the line's own
        // state.
        m_lineList.SetItemText(row, 1, DirectionText(line->GetDirection()));
    }
    ApplySelection();
}

// Undoes the marks on the chosen lines and empties their list, but leaves the element materials
// alone; the callers decide about those.
void CDlgSelectCellByLine::ReleaseLines() {
    PruneDeletedLines();
    for (CKqMarkSelectionLine* line : m_chosenLines) {
        line->SetDirection(true);
        line->UnSetHightLight();
        line->HideArrow();
    }
    m_chosenLines.clear();
    while (m_lineList.GetColumnCount() > 0) m_lineList.DeleteColumn(0);
}

// ReleaseLines has to run before RefreshData, which empties m_chosenLines and would leave
// highlights and arrows with no list to clear them from. RefreshData then saves the present
// materials, so a later Cancel goes back to these.
void CDlgSelectCellByLine::OnOK() {
    ReleaseLines();
    RefreshData();
    Dialog::OnOK();
}

// Once ReleaseLines has emptied the chosen lines, ApplySelection finds nothing selected and
// restores the saved materials: an element saved with 2 and now at 5 gets 2 again.
void CDlgSelectCellByLine::OnCancel() {
    Dialog::OnCancel();
    ReleaseLines();
    m_selected.clear();
    ApplySelection();
}

void CDlgSelectCellByLine::OnClose() {
    ReleaseLines();
    m_selected.clear();
    CComFunction::Update();
    Dialog::OnClose();
}
