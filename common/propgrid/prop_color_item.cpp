/*
 * Draws the value cell of a grid item as a colour swatch and builds the drop-down list that edits
 * it. OnDrawValue feeds fixed arguments to DrawValue, which leaves the drawing to the shared
 * sample routine. CreateCombo gives the new list this item and the view received at construction.
 */
#include "propgrid/prop_color_item.h"

#include "propgrid/prop_color_combo.h"
#include "propgrid/prop_samples.h"

namespace ui = plat::ui;

namespace {

constexpr int kColorComboId = 105;

}  // namespace

CPropColorType::CPropColorType(const std::string& name, const std::string& value, plat::scene::HBaseView* view,
                               const std::string& description, ui::ItemData data)
    : CPropComboItem(name, value, description, data), m_pView(view) {}

// The cast also gives null for a box of another class, so test the result.
CComboxCorlorType* CPropColorType::GetCombox() const { return dynamic_cast<CComboxCorlorType*>(GetComboBox()); }

bool CPropColorType::OnDrawValue(ui::Painter& painter, const ui::Rect& rect) {
    DrawValue(painter, rect, -1, "", ui::Rgb(255, 0, 0));
    return true;
}

void CPropColorType::DrawValue(ui::Painter& painter, const ui::Rect& rect, int, const std::string& label,
                               ui::ColorRef color) const {
    DrawColorSample(painter, rect, label, color);
}

std::unique_ptr<ui::ComboBox> CPropColorType::CreateCombo(ui::Window* parent, ui::Rect rect) {
    return Created(std::make_unique<CComboxCorlorType>(this, m_pView), parent, rect, kColorComboId);
}
