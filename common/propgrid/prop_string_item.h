#pragma once
// A grid item for a text property: the text can be typed in the row, and
// its button opens the text-entry dialog for longer texts.
#include <string>

#include "platform/ui/property_grid.h"

class CPropStringType : public plat::ui::PropertyGridProperty {
public:
    CPropStringType(const std::string& name, const std::string& value, const std::string& description,
                    plat::ui::ItemData data);
    // The dialog's OK puts its text into the row and tells the grid.
    void OnClickButton(plat::ui::Point point) override;
};
