/*
 * Paints the cells of a report list by answering the list's own custom-draw notification, which is
 * reflected back to it. The constructor installs a handler that paints every cell in the list's
 * selection colours; ShowStateBulbs installs another for the same notification, which paints
 * column 0 alone. Both first ask to be called for each cell and do their drawing at that stage.
 * The selection and hit-test helpers only query the list.
 */
#include "output/list_ctrl_base.h"

#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "platform/ui/painter.h"
#include "platform/ui/styles.h"

namespace ui = plat::ui;

PLAT_UI_IMPLEMENT_DYNAMIC(CListCtrlBase, ui::ListCtrl)

namespace {
// The low byte is red: 0x33 red, 0x99 green, 0xFF blue.
constexpr ui::ColorRef kSelectedBack = 0xFF9933;  // light blue
constexpr ui::ColorRef kWhite = 0xFFFFFF;
constexpr ui::ColorRef kBlack = 0x000000;
constexpr int kShownBulb = 363;
constexpr int kHiddenBulb = 364;
constexpr int kBulbWidth = 16;
}  // namespace

// Rows follow the list's row height when a list is made owner-drawn.
CListCtrlBase::CListCtrlBase() : m_nItemHeight(GetRowHeight()) {
    Map().OnNotifyReflect(ui::NM_CUSTOMDRAW,
                          [this](ui::NotifyHeader& header, ui::LResult& result) { OnCustomDraw(header, result); });
}

// Each search starts after the row found last, and -1 both starts and ends it: with rows 1 and 4
// selected it goes -1, 1, 4, -1.
void CListCtrlBase::GetSelectedItems(std::vector<int>& rows) const {
    for (int row = GetNextItem(-1, ui::LVNI_SELECTED); row != -1; row = GetNextItem(row, ui::LVNI_SELECTED)) {
        rows.push_back(row);
    }
}

bool CListCtrlBase::IsHitOnFirstColumn(ui::Point point) const {
    ui::ListHitTestInfo info;
    info.pt = point;
    // The hit test fills in the row and column, so it has to run before they are compared.
    return SubItemHitTest(info) != -1 && info.iItem != -1 && info.iSubItem == 0;
}

void CListCtrlBase::OnLButtonDown(unsigned flags, ui::Point point) { ui::ListCtrl::OnLButtonDown(flags, point); }

void CListCtrlBase::OnCustomDraw(ui::NotifyHeader& header, ui::LResult& result) {
    auto& draw = static_cast<ui::CustomDrawNotify&>(header);
    result = ui::CDRF_DODEFAULT;
    // The answer to these two stages requests the next finer one; without it no call for a single
    // cell would arrive.
    if (draw.dwDrawStage == ui::CDDS_PREPAINT || draw.dwDrawStage == ui::CDDS_ITEMPREPAINT) {
        result = ui::CDRF_NOTIFYSUBITEMDRAW;
        return;
    }
    if (draw.dwDrawStage != (ui::CDDS_ITEMPREPAINT | ui::CDDS_SUBITEM)) return;
    const int row = static_cast<int>(draw.dwItemSpec);
    const bool selected = GetItemState(row, ui::LVIS_SELECTED) != 0;
    const ui::ColorRef back = selected ? kSelectedBack : kWhite;
    // The colours are stored before the painter is checked, so a pass without a painter still gets
    // them along with the default result.
    draw.clrText = selected ? kWhite : kBlack;
    draw.clrTextBk = back;
    if (draw.painter == nullptr) return;  // a pass that only asks for colours
    ui::Rect cell;
    GetSubItemRect(row, draw.iSubItem, ui::LVIR_BOUNDS, &cell);
    draw.painter->FillRect(cell, back);
    draw.painter->SetTextColor(draw.clrText);
    draw.painter->SetBkColor(back);
    // The indent comes after the fill, so the background still reaches the cell's left edge.
    cell.left += 5;
    draw.painter->DrawText(GetItemText(row, draw.iSubItem), cell, ui::DT_LEFT);
    result = ui::CDRF_SKIPDEFAULT;
}

void CListCtrlBase::ShowStateBulbs(BulbState state) {
    // The callback is moved into the handler, which asks it again at each painting, so a changed
    // state shows at the next redraw.
    Map().OnNotifyReflect(ui::NM_CUSTOMDRAW, [this, state = std::move(state)](ui::NotifyHeader& header,
                                                                              ui::LResult& result) {
        auto& draw = static_cast<ui::CustomDrawNotify&>(header);
        result = ui::CDRF_DODEFAULT;
        if (draw.dwDrawStage == ui::CDDS_PREPAINT || draw.dwDrawStage == ui::CDDS_ITEMPREPAINT) {
            result = ui::CDRF_NOTIFYSUBITEMDRAW;
            return;
        }
        if (draw.dwDrawStage != (ui::CDDS_ITEMPREPAINT | ui::CDDS_SUBITEM) || draw.iSubItem != 0) return;
        // Set before the remaining checks, so a row without a bulb keeps an empty first cell
        // instead of its default text.
        result = ui::CDRF_SKIPDEFAULT;
        if (draw.painter == nullptr) return;  // a pass that only asks for colours
        const int row = static_cast<int>(draw.dwItemSpec);
        const std::optional<bool> shown = state(row);
        if (!shown) return;
        ui::Rect cell;
        GetSubItemRect(row, 0, ui::LVIR_BOUNDS, &cell);
        draw.painter->DrawBitmap(*shown ? kShownBulb : kHiddenBulb,
                                 ui::Rect{cell.left, cell.top, cell.left + kBulbWidth, cell.bottom});
    });
}
