/*
 * Lets a button edit the item's text in a dialog; a result other than 1 leaves the value
 * untouched.
 */
#include "propgrid/prop_string_item.h"

#include "display/dlg_define_velk_text.h"

void CPropStringType::OnClickButton(plat::ui::Point) {
    // A value that is not a string opens the dialog with empty text.
    const auto* text = std::get_if<std::string>(&GetValue());
    std::string result;
    if (ShowDefineVelkTextDlg(text != nullptr ? *text : std::string(), result) != 1) return;
    SetValue(result);
    NotifyGridChanged();
}
