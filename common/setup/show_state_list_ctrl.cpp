/*
 * Gives the rows of a list a show state that the mouse and a context menu can change. The
 * constructor binds the bulb painter and the menu commands. The handlers take a row's object
 * through HeldItem or SelectedHeldRows, so item data is checked with IsHeld before it is used, and
 * item data 0 stands for no object. Changes go through the derived list's SetShown, followed by a
 * repaint or refill and then CComFunction::Update.
 */
#include "setup/show_state_list_ctrl.h"

#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "frame/tq_resource_guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"

namespace ui = plat::ui;

namespace {
enum Command { kShow = 32776, kHide = 32777, kHideGroup = 32778, kShowGroupOnly = 32779, kShowAll = 32780 };
}  // namespace

CShowStateListCtrl::CShowStateListCtrl(int chineseMenu, int englishMenu)
    : m_chineseMenu(chineseMenu), m_englishMenu(englishMenu) {
    // An empty optional means the row has no held object, so IsShown is not called with item data
    // whose object is gone.
    ShowStateBulbs([this](int row) {
        const ui::ItemData item = HeldItem(row);
        return item != 0 ? std::optional(IsShown(item)) : std::nullopt;
    });
    Map().OnCommand(kShow, [this] { ShowSelected(true); });
    Map().OnCommand(kHide, [this] { ShowSelected(false); });
    for (int command : {kHideGroup, kShowGroupOnly, kShowAll}) {
        Map().OnCommand(command, [this, command] { ShowByGroup(command); });
    }
}

void CShowStateListCtrl::InitColumns() {
    ModifyStyle(ui::LVS_TYPEMASK, ui::LVS_REPORT);
    SetExtendedStyle(GetExtendedStyle() | ui::LVS_EX_FULLROWSELECT | ui::LVS_EX_CHECKBOXES);
    const bool chinese = CSystemConfig::GetInstance()->GetLanguage() == "CHS";
    InsertColumn(0, chinese ? "状态" : "State", ui::LVCFMT_LEFT, 40);
    InsertColumn(1, chinese ? "组名" : "Group Name", ui::LVCFMT_LEFT, 80);
    InsertColumn(2, chinese ? "名称" : "Name", ui::LVCFMT_LEFT, 120);
}

void CShowStateListCtrl::AddRow(ui::ItemData item, int group, const std::string& name) {
    const int row = InsertItem(GetItemCount(), "");
    SetItemData(row, item);
    SetItemText(row, 1, std::to_string(group));
    SetItemText(row, 2, name);
}

ui::ItemData CShowStateListCtrl::HeldItem(int row) const {
    const ui::ItemData item = GetItemData(row);
    // Zero is ruled out first, so IsHeld is not asked about a row without an object.
    return item != 0 && IsHeld(item) ? item : 0;
}

std::vector<int> CShowStateListCtrl::SelectedHeldRows() {
    std::vector<int> rows;
    GetSelectedItems(rows);
    for (int row : rows) {
        // One stale row is enough to empty the list. The empty result makes the callers return
        // before they read any item data.
        if (HeldItem(row) == 0) {
            DeleteAllItems();
            return {};
        }
    }
    return rows;
}

void CShowStateListCtrl::OnLButtonDown(unsigned flags, ui::Point point) {
    const int row = HitTest(point);
    if (row == -1) return;
    // Only non-zero item data that is no longer held empties the list. A row with item data 0
    // passes this test and is ignored below.
    if (GetItemData(row) != 0 && HeldItem(row) == 0) {
        DeleteAllItems();
        return;
    }
    const ui::ItemData item = HeldItem(row);
    if (item == 0) return;
    // Returning before the base handler is what leaves the selection as it was when a bulb is
    // clicked.
    if (IsHitOnFirstColumn(point)) {
        SetShown(item, !IsShown(item));
        RedrawItems(row, row);
        CComFunction::Update();
        return;
    }
    CListCtrlBase::OnLButtonDown(flags, point);
}

void CShowStateListCtrl::OnRButtonDown(unsigned flags, ui::Point point) {
    const CTqResourceGuard guard;
    // The base handler runs first, so the selection checked next is the one it leaves behind.
    CListCtrlBase::OnRButtonDown(flags, point);
    if (SelectedHeldRows().empty()) return;
    const std::unique_ptr<ui::Menu> menu =
        ui::Menu::Load(CSystemConfig::GetInstance()->IsCHSLang() ? m_chineseMenu : m_englishMenu);
    // The submenu belongs to the loaded menu, which must therefore stay alive until tracking ends.
    ui::Menu* popup = menu ? menu->GetSubMenu(0) : nullptr;
    if (popup == nullptr) return;
    const ui::Point screen = ClientToScreen(point);
    popup->TrackPopupMenu(ui::TPM_LEFTALIGN | ui::TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CShowStateListCtrl::ShowSelected(bool shown) {
    const std::vector<int> rows = SelectedHeldRows();
    if (rows.empty()) return;
    for (int row : rows) SetShown(GetItemData(row), shown);
    Invalidate();
    CComFunction::Update();
}

void CShowStateListCtrl::ShowByGroup(int command) {
    const std::vector<int> rows = SelectedHeldRows();
    if (rows.empty()) return;
    // The first selected row alone decides the group. With rows of groups 2 and 1 selected, in
    // that order, the command acts on group 2.
    const int group = GroupOf(GetItemData(rows.front()));
    for (ui::ItemData item : AllItems()) {
        const bool inGroup = GroupOf(item) == group;
        // Hiding a group leaves the others as they are, while 32779 writes both states: for group
        // 2, items of group 2 are shown and the rest hidden. 32780 shows every item.
        if (command == kHideGroup) {
            if (inGroup) SetShown(item, false);
        } else {
            SetShown(item, command == kShowAll || inGroup);
        }
    }
    // The loop also changes objects that are not listed, so redrawing the present rows would not
    // be enough.
    RefillAll();
    CComFunction::Update();
}
