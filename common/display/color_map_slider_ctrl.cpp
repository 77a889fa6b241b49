/*
 * Two flags follow the mouse from press through move to release, and the parent is told only after
 * the base class has handled the release.
 */
#include "display/color_map_slider_ctrl.h"

void CColorMapSliderCtrl::OnLButtonDown(unsigned flags, plat::ui::Point point) {
    m_nPressed = 1;
    SliderCtrl::OnLButtonDown(flags, point);
}

void CColorMapSliderCtrl::OnMouseMove(unsigned flags, plat::ui::Point point) {
    // Moves without a press stop here and do not reach the base class.
    if (!m_nPressed) return;
    m_nDragged = 1;
    SliderCtrl::OnMouseMove(flags, point);
}

void CColorMapSliderCtrl::OnLButtonUp(unsigned flags, plat::ui::Point point) {
    m_nPressed = 0;
    SliderCtrl::OnLButtonUp(flags, point);
    if (!m_nDragged) return;
    m_nDragged = 0;
    if (Window* parent = GetParent()) parent->SendMessage(kMsgColorMapSliderReleased, 0, 0);
}
