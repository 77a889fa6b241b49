#pragma once
// A grid item that shows a colour swatch as its value and is edited by
// picking from an owner-drawn list of swatches. The library offers it to
// its users; the markup pane shows colours with the grid's colour item.
#include <memory>
#include <string>

#include "propgrid/prop_combo_item.h"

namespace plat::scene {
class HBaseView;
}

class CComboxCorlorType;

class CPropColorType : public CPropComboItem {
public:
    CPropColorType(const std::string& name, const std::string& value, plat::scene::HBaseView* view,
                   const std::string& description, plat::ui::ItemData data);
    void SetIndex(int index) { m_nIndex = index; }
    int GetIndex() const { return m_nIndex; }
    // The list of the edit under way; null otherwise.
    CComboxCorlorType* GetCombox() const;

    // A red swatch whatever the index: the swatches name no colour yet.
    bool OnDrawValue(plat::ui::Painter& painter, const plat::ui::Rect& rect) override;
    void DrawValue(plat::ui::Painter& painter, const plat::ui::Rect& rect, int index, const std::string& label,
                   plat::ui::ColorRef color) const;
    std::unique_ptr<plat::ui::ComboBox> CreateCombo(plat::ui::Window* parent, plat::ui::Rect rect) override;

private:
    plat::scene::HBaseView* m_pView;  // the model view's, not owned
    int m_nIndex = 0;
};
