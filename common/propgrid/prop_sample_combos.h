#pragma once
// The drop-down lists of the line-type and arrow-type grid items: every
// row draws its sample and name, and a pick goes back to the item, which
// the grid then writes into the property.
#include <string>
#include <vector>

#include "propgrid/owner_drawn_combo.h"

class CPropLineType;
class CPropArrawType;
class CPropNamedSampleItem;

// What both lists share: the owning item and its names.
class CSampleComboBox : public COwnerDrawnCombo {
public:
    CSampleComboBox(CPropNamedSampleItem* owner, const std::vector<std::string>& names);

    // The pick: the item shows it and the grid hears of the change.
    void OnSelchange() override;

protected:
    CPropNamedSampleItem* m_pOwner;
    std::vector<std::string> m_names;
};

class CComboxLineType : public CSampleComboBox {
    PLAT_UI_DECLARE_DYNAMIC(CComboxLineType)

public:
    CComboxLineType(CPropLineType* owner, const std::vector<std::string>& names);
    void DrawItem(plat::ui::Painter& painter, const plat::ui::DrawItemInfo& info) override;
    // The sample of line type `type` (0 solid ... 4 dash-dot-dot; none for
    // other types) and the name at `type`.
    void DrawLineType(plat::ui::Painter& painter, int type, plat::ui::Rect rect) const;
};

class CComboxStartArrowType : public CSampleComboBox {
    PLAT_UI_DECLARE_DYNAMIC(CComboxStartArrowType)

public:
    CComboxStartArrowType(CPropArrawType* owner, const std::vector<std::string>& names);
    // The heads point as the owner's property says: a start arrow's at the
    // right end, an end arrow's at the left.
    void DrawItem(plat::ui::Painter& painter, const plat::ui::DrawItemInfo& info) override;
    void DrawFirstArrawType(plat::ui::Painter& painter, int type, plat::ui::Rect rect) const;
    void DrawSecondArrawType(plat::ui::Painter& painter, int type, plat::ui::Rect rect) const;
};
