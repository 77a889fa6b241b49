#pragma once
// A grid item for a real-valued property with a slider over its value
// column. The slider runs from 0 to 100 whatever the property's bounds:
// dragging it sets whole numbers; a value typed into the item is kept as
// typed. The slider is a child window of the grid, which does not move it
// with the rows, so the grid places, hides and shows it.
#include <memory>
#include <string>

#include "platform/ui/property_grid.h"
#include "platform/ui/slider_ctrl.h"

class CKqWndMarkPropList;
class CPropWihtSlider;

// The slider of one item. While the thumb is dragged a yellow tip with the
// position stands on the grid above the row; letting the thumb go writes
// the position into the item.
class CMarkSliderControl : public plat::ui::SliderCtrl {
public:
    explicit CMarkSliderControl(CPropWihtSlider* owner) : m_pOwner(owner) {}

    // The tip for the current position, drawn in the grid's pixels.
    void DrawValueTip(plat::ui::Painter& painter);

protected:
    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnMouseMove(unsigned flags, plat::ui::Point point) override;
    void OnLButtonUp(unsigned flags, plat::ui::Point point) override;

private:
    // Paints the last tip over in white, then the tip for the position.
    void ShowValueTip();

    CPropWihtSlider* m_pOwner;
    bool m_bDragging = false;
    plat::ui::Rect m_lastTip;
};

class CPropWihtSlider : public plat::ui::PropertyGridProperty {
public:
    CPropWihtSlider(const std::string& name, const std::string& value, const std::string& description,
                    plat::ui::ItemData data);
    ~CPropWihtSlider() override;

    void SetPropList(CKqWndMarkPropList* grid) { m_pGrid = grid; }
    CKqWndMarkPropList* GetPropList() const { return m_pGrid; }
    CMarkSliderControl* GetSlideCtrl() const { return m_pSlider.get(); }
    void SetSliderRect(plat::ui::Rect rect) { m_sliderRect = rect; }
    plat::ui::Rect GetSliderRect() const { return m_sliderRect; }
    void SetPropRect(plat::ui::Rect rect) { m_propRect = rect; }
    int GetPos() const { return m_nPos; }
    // The slider's position becomes the value (shown "%.6f") and the grid
    // hears of the change.
    void SetPos(int pos);
    // (Re)creates the slider window over `rect` of `parent`, at the
    // property's value clamped to 0..100.
    plat::ui::SliderCtrl* CreateSliderCtrl(plat::ui::Window* parent, plat::ui::Rect rect);

private:
    CKqWndMarkPropList* m_pGrid = nullptr;
    std::unique_ptr<CMarkSliderControl> m_pSlider;
    plat::ui::Rect m_propRect;
    plat::ui::Rect m_sliderRect;
    int m_nPos = 0;
};
