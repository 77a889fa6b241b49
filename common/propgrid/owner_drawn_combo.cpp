/*
 * Gives the grid's drop-down lists a fixed row height, a background by selection state and a
 * remembered pick. The constructor hooks the list's own selection-change notice to OnSelchange(),
 * which a derived class may override.
 */
#include "propgrid/owner_drawn_combo.h"

#include "platform/ui/painter.h"

namespace ui = plat::ui;

namespace {

constexpr int kRowHeight = 18;
constexpr ui::ColorRef kHighlight = ui::Rgb(0, 120, 215);
constexpr ui::ColorRef kWindow = ui::Rgb(255, 255, 255);

}  // namespace

COwnerDrawnCombo::COwnerDrawnCombo() { Map().OnControlReflect(ui::CBN_SELCHANGE, [this] { OnSelchange(); }); }

void COwnerDrawnCombo::MeasureItem(ui::MeasureItemInfo& info) { info.itemHeight = kRowHeight; }

int COwnerDrawnCombo::AddItem(int data, const std::string& text) {
    const int index = AddString(text);
    // A failed add gives a negative index, which must not be used to set item data.
    if (index >= 0) SetItemData(index, static_cast<ui::ItemData>(data));
    return index;
}

void COwnerDrawnCombo::OnSelchange() { m_nSelection = GetCurSel(); }

bool COwnerDrawnCombo::BeginRow(ui::Painter& painter, const ui::DrawItemInfo& info) const {
    // A negative item means there is no row to paint, so callers draw only on true.
    if (info.itemID < 0) return false;
    painter.SetBkColor((info.itemState & ui::ODS_SELECTED) != 0 ? kHighlight : kWindow);
    return true;
}
