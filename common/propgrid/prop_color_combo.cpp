/*
 * Paints the rows of the colour list by passing each one through the shared row background and
 * then the colour sample drawing. The owner and view pointers are only stored and handed out.
 */
#include "propgrid/prop_color_combo.h"

#include "propgrid/prop_samples.h"

namespace ui = plat::ui;

PLAT_UI_IMPLEMENT_DYNAMIC(CComboxCorlorType, plat::ui::ComboBox)

CComboxCorlorType::CComboxCorlorType(CPropColorType* owner, plat::scene::HBaseView* view)
    : m_pOwner(owner), m_pView(view) {}

void CComboxCorlorType::DrawItem(ui::Painter& painter, const ui::DrawItemInfo& info) {
    // Each row gets the same red sample and an empty label; the row index is passed on but does
    // not affect the drawing.
    if (BeginRow(painter, info)) DrawLineType(painter, info.itemID, info.rcItem, "", ui::Rgb(255, 0, 0));
}

void CComboxCorlorType::DrawLineType(ui::Painter& painter, int, const ui::Rect& rect, const std::string& label,
                                     ui::ColorRef color) const {
    DrawColorSample(painter, rect, label, color);
}
