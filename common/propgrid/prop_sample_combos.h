#pragma once
// The drop-down lists of the line-type and arrow-type grid items: every
// row draws its sample and name, and a pick goes back to the item, which
// the grid then writes into the property.
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"

class CPropLineType;
class CPropArrawType;
class CPropNamedSampleItem;

// What both lists share: the owning item, its names, the pick.
class CSampleComboBox : public plat::ui::ComboBox {
public:
    CSampleComboBox(CPropNamedSampleItem* owner, const std::vector<std::string>& names);

    // Every row is 18 pixels high.
    void MeasureItem(plat::ui::MeasureItemInfo& info) override;
    // Adds `text` with `data` as its item data; the new index or CB_ERR.
    int AddItem(int data, const std::string& text);
    // The pick: the item shows it and the grid hears of the change.
    void OnSelchange();
    int GetSelection() const { return m_nSelection; }

protected:
    // Row background: highlighted when selected; nothing for an empty box.
    bool BeginRow(plat::ui::Painter& painter, const plat::ui::DrawItemInfo& info) const;

    CPropNamedSampleItem* m_pOwner;
    std::vector<std::string> m_names;

private:
    int m_nSelection = 0;
};

class CComboxLineType : public CSampleComboBox {
public:
    CComboxLineType(CPropLineType* owner, const std::vector<std::string>& names);
    void DrawItem(plat::ui::Painter& painter, const plat::ui::DrawItemInfo& info) override;
    // The sample of line type `type` (0 solid ... 4 dash-dot-dot; none for
    // other types) and the name at `type`.
    void DrawLineType(plat::ui::Painter& painter, int type, plat::ui::Rect rect) const;
};

class CComboxStartArrowType : public CSampleComboBox {
public:
    CComboxStartArrowType(CPropArrawType* owner, const std::vector<std::string>& names);
    // The heads point as the owner's property says: a start arrow's at the
    // right end, an end arrow's at the left.
    void DrawItem(plat::ui::Painter& painter, const plat::ui::DrawItemInfo& info) override;
    void DrawFirstArrawType(plat::ui::Painter& painter, int type, plat::ui::Rect rect) const;
    void DrawSecondArrawType(plat::ui::Painter& painter, int type, plat::ui::Rect rect) const;
};
