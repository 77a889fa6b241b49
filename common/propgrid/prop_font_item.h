#pragma once
// A grid item for a shape-font property: the font name, and a button that
// opens the markup font dialog, which writes the chosen font into the
// property itself.
#include <string>

#include "platform/ui/property_grid.h"

class CKqPropFont;

class CPropFontType : public plat::ui::PropertyGridProperty {
public:
    CPropFontType(const std::string& name, const std::string& fontName, const std::string& description,
                  plat::ui::ItemData data);
    void SetPropFont(CKqPropFont* font) { m_pFont = font; }
    // The dialog's OK shows the property's font name in the row.
    void OnClickButton(plat::ui::Point point) override;

private:
    CKqPropFont* m_pFont = nullptr;  // owned by the mark's property collection
};
