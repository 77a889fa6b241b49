/*
 * Adds the button flag to whatever flags the base constructor has already set on the row.
 */
#include "propgrid/prop_button_item.h"

CPropButtonItem::CPropButtonItem(const std::string& name, const std::string& value, const std::string& description,
                                 plat::ui::ItemData data)
    : PropertyGridProperty(name, value, description, data) {
    SetFlags(GetFlags() | plat::ui::AFX_PROP_HAS_BUTTON);
}
