/*
 * Lists each material number of the shown data sets once, lets a right-click menu mark the
 * selected rows shown or hidden, and redraws on OK. A refill takes the flags from the materials,
 * and a mark writes them back to every shown data set that has the number. Marking changes only
 * flags and row texts; the picture follows when OnApply filters the elements and rebuilds the
 * graphics.
 */
#include "setup/dlg_material_filter.h"

#include <set>
#include <string>
#include <vector>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "platform/ui/cursor.h"
#include "platform/ui/desktop.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "setup/active_data_set.h"
#include "setup/english_captions.h"
#include "setup/material.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "setup/material_table.h"

using namespace plat::ui;

namespace {

constexpr int kChineseMenu = 2031;
constexpr int kEnglishMenu = 2042;
constexpr int kShownColumn = 1;

// Empty when no document is active, so the loops over it do nothing and OnApply returns early.
std::vector<CFileObject*> ShownDataSets() {
    std::vector<CFileObject*> shown;
    if (const CTqDocument* document = ActiveDocument()) document->GetActiveFiles(shown);
    return shown;
}

}  // namespace

CDlgMaterialFilter::CDlgMaterialFilter(Window* parent) : Dialog(IDD, parent) {
    Map().OnCommand(kShowCommand, [this] { SetSelectedVisible(true); });
    Map().OnCommand(kHideCommand, [this] { SetSelectedVisible(false); });
    Map().OnNotify(NM_RCLICK, kListId, [this](NotifyHeader&, LResult& result) {
        OnRclickMaterialList();
        result = 0;
    });
}

void CDlgMaterialFilter::DoDataExchange(DataExchange& dx) { dx.Control(kListId, m_list); }

bool CDlgMaterialFilter::OnInitDialog() {
    Dialog::OnInitDialog();
    // The view type bits are cleared before report view is set, since the columns show only in
    // that view.
    m_list.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const bool chinese = CSystemConfig::GetInstance()->IsCHSLang();
    m_list.InsertColumn(0, chinese ? "材料号" : "Material Number", LVCFMT_LEFT, 100);
    m_list.InsertColumn(1, chinese ? "显示/隐藏" : "Show/Hide", LVCFMT_LEFT, 100);
    SetEnglishCaptions(*this, {{0, "Material Filter"}, {IDOK, "OK"}, {IDCANCEL, "Cancel"}});
    return true;
}

void CDlgMaterialFilter::ShowAndRefresh() {
    FillMaterialList();
    ShowWindow(SW_SHOW);
}

void CDlgMaterialFilter::FillMaterialList() {
    m_list.DeleteAllItems();
    std::set<int> listed;
    int row = 0;
    for (const CFileObject* file : ShownDataSets()) {
        for (const auto& [id, material] : file->GetMaterialTable()->GetMaterialList()) {
            // A null material is skipped before its number is recorded, so a later data set can
            // still supply the row. With number 3 in two data sets, the first one's material gives
            // the row and its mark.
            if (material == nullptr || !listed.insert(id).second) continue;
            m_list.InsertItem(row, "");
            // The row keeps a plain pointer owned by the material table, so the list must be
            // refilled after materials are deleted.
            m_list.SetItemData(row, reinterpret_cast<ItemData>(material.get()));
            m_list.SetItemText(row, 0, std::to_string(id));
            m_list.SetItemText(row, kShownColumn, material->GetVisible() ? "Yes" : "No");
            ++row;
        }
    }
}

void CDlgMaterialFilter::SetSelectedVisible(bool visible) {
    std::vector<int> numbers;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        auto* material = reinterpret_cast<CMaterial*>(m_list.GetItemData(row));
        if (material == nullptr) continue;
        material->SetVisible(visible);
        m_list.SetItemText(row, kShownColumn, visible ? "是" : "否");
        numbers.push_back(material->GetId());
    }
    // A row points to one data set's material only. The numbers gathered above carry the mark to
    // materials with the same number in the other shown data sets.
    for (CFileObject* file : ShownDataSets()) {
        for (int number : numbers) {
            if (CMaterial* material = file->GetMaterialTable()->FindMaterialById(number)) material->SetVisible(visible);
        }
    }
}

void CDlgMaterialFilter::OnApply() {
    const std::vector<CFileObject*> shown = ShownDataSets();
    if (shown.empty()) return;
    const WaitCursor wait;
    for (CFileObject* file : shown) {
        // The filter must run before BuildHoops, which then builds from the filtered elements; one
        // Update after the loop serves all data sets.
        file->GetMaterialTable()->FilterMaterial(*file->GetElementTable());
        file->BuildHoops();
    }
    CComFunction::Update();
}

void CDlgMaterialFilter::OnRclickMaterialList() {
    Menu menu;
    if (!menu.LoadMenu(CSystemConfig::GetInstance()->IsCHSLang() ? kChineseMenu : kEnglishMenu)) return;
    Menu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    // The popup opens at screen coordinates and belongs to the local menu, which must live until
    // tracking ends. Its commands go to this dialog, where the constructor mapped them.
    const Point at = Desktop::Get().GetCursorPos();
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}
