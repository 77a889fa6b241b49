#pragma once
// A grid item for the path of a picture: its button opens a file dialog
// that offers the picture kinds the graphics kit can read.
#include <string>

#include "propgrid/prop_button_item.h"

class CPropImageStringType : public CPropButtonItem {
public:
    using CPropButtonItem::CPropButtonItem;
    // The dialog's OK puts the chosen path into the row and tells the grid.
    void OnClickButton(plat::ui::Point point) override;
};

// The dialog's filter: JPEG, BMP, GIF and PNG, each only when a reader of
// its extension is registered.
std::string ReadableImageFilter();
