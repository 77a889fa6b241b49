/*
 * Handles the columns, mouse clicks and context menu that the probe lists share. It keeps no state
 * for a row but asks the derived list through virtual methods, with HasDrawnProbe coming before
 * IsProbeShown or ToggleProbe, since those two rely on a record being there. Menu commands are
 * sent to the list itself, where the derived class has registered its handlers.
 */
#include "output/probe_list_ctrl.h"

#include <memory>

#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "frame/tq_resource_guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"

namespace ui = plat::ui;

namespace {
constexpr int kChineseMenu = 417;
constexpr int kEnglishMenu = 2036;
}  // namespace

CProbeListCtrl::CProbeListCtrl() {
    // A row without a drawn probe gives no value instead of false, which sets it apart from a
    // hidden one. The function calls pure virtual methods, so it must not run before the derived
    // object is complete.
    ShowStateBulbs([this](int row) { return HasDrawnProbe(row) ? std::optional(IsProbeShown(row)) : std::nullopt; });
}

void CProbeListCtrl::InitColumns() {
    ModifyStyle(ui::LVS_TYPEMASK, ui::LVS_REPORT);
    SetExtendedStyle(GetExtendedStyle() | ui::LVS_EX_FULLROWSELECT | ui::LVS_EX_CHECKBOXES);
    const bool chinese = CSystemConfig::GetInstance()->IsCHSLang();
    InsertColumn(0, chinese ? "状态" : "State", ui::LVCFMT_LEFT, 40);
    InsertColumn(1, chinese ? "名称" : "Name", ui::LVCFMT_LEFT, 120);
}

std::vector<int> CProbeListCtrl::SelectedRows() const {
    std::vector<int> rows;
    GetSelectedItems(rows);
    return rows;
}

void CProbeListCtrl::AppendRow(ui::ItemData record, const std::string& name) {
    const int row = InsertItem(GetItemCount(), "");
    SetItemText(row, 1, name);
    SetItemData(row, record);
}

void CProbeListCtrl::OnLButtonDown(unsigned flags, ui::Point point) {
    const int row = HitTest(point);
    // A click on a row without a drawn probe ends here and does not reach the base class.
    if (row == -1 || !HasDrawnProbe(row)) return;
    if (IsHitOnFirstColumn(point)) {
        ToggleProbe(row);
        CComFunction::Update();
        RedrawItems(row, row);
        return;
    }
    CListCtrlBase::OnLButtonDown(flags, point);
}

void CProbeListCtrl::OnRButtonDown(unsigned flags, ui::Point point) {
    // The base class goes first, so that the selection is read after it has dealt with the click.
    CListCtrlBase::OnRButtonDown(flags, point);
    if (SelectedRows().empty()) return;
    const CTqResourceGuard guard;
    const std::unique_ptr<ui::Menu> menu =
        ui::Menu::Load(CSystemConfig::GetInstance()->IsCHSLang() ? kChineseMenu : kEnglishMenu);
    // The popup is a plain pointer into the loaded menu, so menu has to live until tracking ends.
    ui::Menu* popup = menu ? menu->GetSubMenu(0) : nullptr;
    if (popup == nullptr) return;
    PrepareMenu(*popup);
    // The click arrives in client coordinates, but the popup is placed in screen coordinates.
    const ui::Point screen = ClientToScreen(point);
    popup->TrackPopupMenu(ui::TPM_LEFTALIGN | ui::TPM_RIGHTBUTTON, screen.x, screen.y, this);
}
