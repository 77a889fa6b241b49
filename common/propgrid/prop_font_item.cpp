/*
 * Passes the property to the font dialog from the row's button, then reads the name back from the
 * property rather than from the dialog; without a property the row keeps its text.
 */
#include "propgrid/prop_font_item.h"

#include "display/dlg_markup_text_setting.h"
#include "propgrid/prop_object.h"

CPropFontType::CPropFontType(const std::string& name, const std::string& fontName, const std::string& description,
                             plat::ui::ItemData data)
    : PropertyGridProperty(name, fontName, description, data) {
    SetFlags(GetFlags() | plat::ui::AFX_PROP_HAS_BUTTON);
}

void CPropFontType::OnClickButton(plat::ui::Point) {
    if (ShowTextSettingDlg(m_pFont, this, GetGrid()) && m_pFont != nullptr) SetValue(m_pFont->GetFontName());
}
