#pragma once
// Grid items that show a line type or an arrow type as a small drawing
// beside the name, and are edited by picking from a drop-down list whose
// rows draw the same samples.
#include <memory>
#include <string>
#include <vector>

#include "propgrid/prop_combo_item.h"

class CKqWndMarkPropList;

// Shared by both: the names, the grid and the position of the current name.
class CPropNamedSampleItem : public CPropComboItem {
public:
    CPropNamedSampleItem(const std::string& name, const std::string& value, std::vector<std::string> names,
                         const std::string& description, plat::ui::ItemData data);
    // The position of the shown name in the list; 0 when it is not there.
    int GetIndex() const;
    // A pick in the list: the row shows the name at `index`.
    void SetIndex(int index);
    void SetPropList(CKqWndMarkPropList* grid) { m_pGrid = grid; }
    CKqWndMarkPropList* GetPropList() const { return m_pGrid; }
    const std::vector<std::string>& GetNames() const { return m_names; }

protected:
    // The label of a sample: the name at `index`, empty outside the list.
    std::string NameAt(int index) const;

    CKqWndMarkPropList* m_pGrid = nullptr;
    std::vector<std::string> m_names;
};

// A line type: 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot.
class CPropLineType : public CPropNamedSampleItem {
public:
    using CPropNamedSampleItem::CPropNamedSampleItem;
    // The sample of the property's line type (its index minus one).
    bool OnDrawValue(plat::ui::Painter& painter, const plat::ui::Rect& rect) override;
    // A 46-pixel sample of pen style `type`, then its name.
    void DrawValue(plat::ui::Painter& painter, plat::ui::Rect rect, int type) const;
    std::unique_ptr<plat::ui::ComboBox> CreateCombo(plat::ui::Window* parent, plat::ui::Rect rect) override;
    // The value rectangle of the last drawing.
    plat::ui::Rect GetComboBoxSize() const { return m_valueRect; }

protected:
    plat::ui::Rect ComboAnchor() const override;

private:
    plat::ui::Rect m_valueRect;
};

// An arrow head: 0 none, 1 plain, 2 square, 3 round, 4 triangle, 5 diamond,
// 6 open; at the sample's right end for a start arrow, else at its left.
class CPropArrawType : public CPropNamedSampleItem {
public:
    using CPropNamedSampleItem::CPropNamedSampleItem;
    bool OnDrawValue(plat::ui::Painter& painter, const plat::ui::Rect& rect) override;
    void DrawValue(plat::ui::Painter& painter, plat::ui::Rect rect, int type, bool startArrow) const;
    std::unique_ptr<plat::ui::ComboBox> CreateCombo(plat::ui::Window* parent, plat::ui::Rect rect) override;
};
