#include "propgrid/prop_combo_item.h"

#include "platform/ui/combo_box.h"

namespace ui = plat::ui;

namespace {

// Child, vertical scroll bar, drop-down list, no integral height,
// owner-drawn rows of one height.
constexpr ui::Style kComboStyle = 0x40200413;
// How far the list reaches below the box.
constexpr int kDropHeight = 400;

}  // namespace

CPropComboItem::CPropComboItem(const std::string& name, const std::string& value, const std::string& description,
                               ui::ItemData data)
    : PropertyGridProperty(name, value, description, data) {
    AllowEdit(false);
}

bool CPropComboItem::OnEdit() {
    const ui::PropertyGridCtrl* grid = GetGrid();
    if (grid == nullptr || !PropertyGridProperty::OnEdit()) return false;
    ui::Rect rect = ComboAnchor();
    rect.left = grid->GetListRect().left + grid->GetPropertyColumnWidth();
    rect.top -= 8;
    return OpenComboBox(rect) != nullptr;
}

std::unique_ptr<ui::ComboBox> CPropComboItem::Created(std::unique_ptr<ui::ComboBox> combo, ui::Window* parent,
                                                      ui::Rect rect, int id) {
    rect.bottom = rect.top + kDropHeight;
    if (!combo->Create(parent, id, rect, kComboStyle)) return nullptr;
    return combo;
}
