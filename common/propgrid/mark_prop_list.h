#pragma once
// The property grid of the markup pane: one row per visible property of a
// mark, chosen by the property's kind, and the road of an edit back into
// the property, the mark's segment and the view.
#include <list>

#include "platform/ui/property_grid.h"

class CKqMarkObject;
class CKqPropObject;
class CPropWihtSlider;
namespace plat::scene {
class HBaseView;
}

class CKqWndMarkPropList : public plat::ui::PropertyGridCtrl {
public:
    explicit CKqWndMarkPropList(plat::scene::HBaseView* view) : m_pView(view) {}

    // The edit road: the item's property gets the new value, its mark is
    // saved (and so redrawn), then the view is redrawn.
    void OnPropertyChanged(plat::ui::PropertyGridProperty* item) const override;
    // Writes the item's value into the property; nothing when any is null.
    void OnPropertyChanged_Mark(CKqMarkObject* mark, CKqPropObject* prop, plat::ui::PropertyGridProperty* item) const;
    // A typed number refused: the number-entry message over the grid.
    void RefuseNumber() const;

    // Slider items now in the grid; the grid owns them.
    void AddProp(CPropWihtSlider* item);
    void ClearPropSlider() { m_sliders.clear(); }
    const std::list<CPropWihtSlider*>& GetPropSliderList() const { return m_sliders; }
    // Puts each slider window over its row's value column, hidden while its
    // row is not shown (a collapsed group).
    void PlaceSliders();

    plat::scene::HBaseView* GetView() const { return m_pView; }
    void SetView(plat::scene::HBaseView* view) { m_pView = view; }

protected:
    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;

private:
    std::list<CPropWihtSlider*> m_sliders;
    plat::scene::HBaseView* m_pView;
};
