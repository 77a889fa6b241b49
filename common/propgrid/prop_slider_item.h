#pragma once
// A grid item for a real-valued property with a slider over its value
// column. The slider runs from 0 to 100 whatever the property's bounds:
// dragging it sets whole numbers; a value typed into the item is kept as
// typed. The slider is a child window of the grid, which does not move it
// with the rows, so the grid places, hides and shows it.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/driver.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/slider_ctrl.h"

class CKqWndMarkPropList;
class CPropWihtSlider;
namespace plat::scene {
class HBaseView;
}

// The slider of one item. It looks transparent: its channel stands on the
// grid's own pixels under it, read once and kept. While the thumb is
// dragged a yellow tip with the position stands on the grid above the
// row; letting the thumb go writes the position into the item. Without a
// view with a model it shows no thumb.
class CMarkSliderControl : public plat::ui::SliderCtrl {
public:
    explicit CMarkSliderControl(CPropWihtSlider* owner);

    // The tip for the current position, drawn in the grid's pixels.
    void DrawValueTip(plat::ui::Painter& painter);
    // Forgets the kept background, so that the next drawing reads it again;
    // with `repaint` the control is drawn anew at once.
    void DrawTransparent(bool repaint);
    bool HasBackground() const { return m_background.has_value(); }
    // Whether the point is on the thumb, its edges included.
    bool IsTumbArea(plat::ui::Point point) const;

protected:
    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnMouseMove(unsigned flags, plat::ui::Point point) override;
    void OnLButtonUp(unsigned flags, plat::ui::Point point) override;

private:
    void OnCustomDraw(plat::ui::NotifyHeader& header, plat::ui::LResult& result);
    void DrawChannel(plat::ui::Painter& painter, plat::ui::Rect channel);
    plat::ui::LResult DrawThumb() const;
    // Paints the last tip over in white, then the tip for the position.
    void ShowValueTip();

    CPropWihtSlider* m_pOwner;
    plat::scene::HBaseView* m_pView = nullptr;
    bool m_bDragging = false;
    plat::ui::Rect m_lastTip;
    std::optional<plat::ui::Pixels> m_background;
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
    // The slider stands over the value: no text is drawn under it. The
    // position follows the property's value, truncated.
    bool OnDrawValue(plat::ui::Painter& painter, const plat::ui::Rect& rect) override;
    // (Re)creates the slider window over `rect` of `parent`, at the
    // property's value truncated to a whole number.
    plat::ui::SliderCtrl* CreateSliderCtrl(plat::ui::Window* parent, plat::ui::Rect rect);

private:
    CKqWndMarkPropList* m_pGrid = nullptr;
    std::unique_ptr<CMarkSliderControl> m_pSlider;
    plat::ui::Rect m_propRect;
    plat::ui::Rect m_sliderRect;
    int m_nPos = 0;
};
