#pragma once
// What the grid items edited through an owner-drawn drop-down list share:
// a click on the value opens the list over the value column, reaching up
// over the row, and the value is only picked, never typed.
#include <memory>
#include <string>

#include "platform/ui/property_grid.h"

class CPropComboItem : public plat::ui::PropertyGridProperty {
public:
    CPropComboItem(const std::string& name, const std::string& value, const std::string& description,
                   plat::ui::ItemData data);

    // Opens the item's drop-down list over the value column.
    bool OnEdit() override;

protected:
    // Where the list's box stands before its top is raised; the item's row.
    virtual plat::ui::Rect ComboAnchor() const { return GetRect(); }
    // Creates `combo` in `parent` over `rect`, reaching down by the list's
    // height; null when the window cannot be made.
    static std::unique_ptr<plat::ui::ComboBox> Created(std::unique_ptr<plat::ui::ComboBox> combo,
                                                       plat::ui::Window* parent, plat::ui::Rect rect, int id);
};
