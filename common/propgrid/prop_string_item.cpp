#include "propgrid/prop_string_item.h"

#include "display/dlg_define_velk_text.h"

CPropStringType::CPropStringType(const std::string& name, const std::string& value, const std::string& description,
                                 plat::ui::ItemData data)
    : PropertyGridProperty(name, value, description, data) {
    SetFlags(GetFlags() | plat::ui::AFX_PROP_HAS_BUTTON);
}

void CPropStringType::OnClickButton(plat::ui::Point) {
    const auto* text = std::get_if<std::string>(&GetValue());
    std::string result;
    if (ShowDefineVelkTextDlg(text != nullptr ? *text : std::string(), result) != 1) return;
    SetValue(result);
    NotifyGridChanged();
}
