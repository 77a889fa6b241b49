#pragma once
// A grid item with a button at the end of its row, and the markup grid it
// reports to.
#include <string>

#include "platform/ui/property_grid.h"

class CKqWndMarkPropList;

class CPropButtonItem : public plat::ui::PropertyGridProperty {
public:
    CPropButtonItem(const std::string& name, const std::string& value, const std::string& description,
                    plat::ui::ItemData data);
    void SetPropList(CKqWndMarkPropList* grid) { m_pGrid = grid; }
    CKqWndMarkPropList* GetPropList() const { return m_pGrid; }

private:
    CKqWndMarkPropList* m_pGrid = nullptr;  // not owned; null until set
};

// Buttons offered to the library's users that do nothing when clicked.
class CPropAllMarkType : public CPropButtonItem {
public:
    using CPropButtonItem::CPropButtonItem;
    void OnClickButton(plat::ui::Point) override {}
};

class CKqEventGridPropoperty : public CPropButtonItem {
public:
    using CPropButtonItem::CPropButtonItem;
    void OnClickButton(plat::ui::Point) override {}
};
