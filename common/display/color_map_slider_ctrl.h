#pragma once
// The slider of the colour-map editor page's red, green and blue values.
// It behaves as a standard slider and, once a mouse drag of its thumb has
// ended, tells its parent with kMsgColorMapSliderReleased (after it has
// taken its final position), so that the page recolours the model once per
// drag. Clicks without a move and keyboard changes tell nothing.
#include "platform/ui/slider_ctrl.h"

inline constexpr unsigned kMsgColorMapSliderReleased = 2137;

class CColorMapSliderCtrl : public plat::ui::SliderCtrl {
protected:
    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnMouseMove(unsigned flags, plat::ui::Point point) override;
    void OnLButtonUp(unsigned flags, plat::ui::Point point) override;

private:
    int m_nPressed = 0;  // the left button is down on the slider
    int m_nDragged = 0;  // the mouse moved while it was
};
