#pragma once
// A grid item for a text property: the text can be typed in the row, and
// its button opens the text-entry dialog for longer texts.
#include <string>

#include "propgrid/prop_button_item.h"

class CPropStringType : public CPropButtonItem {
public:
    using CPropButtonItem::CPropButtonItem;
    // The dialog's OK puts its text into the row and tells the grid.
    void OnClickButton(plat::ui::Point point) override;
};
