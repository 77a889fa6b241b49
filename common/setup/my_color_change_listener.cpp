/*
 * Applies a picked background colour to the active view and stores it for the gradient's top or
 * bottom; without a view the pick is dropped.
 */
#include "setup/my_color_change_listener.h"

#include "foundation/com_function.h"
#include "frame/hoops_settings.h"
#include "platform/scene/view/base_view.h"

namespace {

// COLORREF holds red in its lowest byte: 0x00FF8000 gives 0, about 0.502 and 1.
CHoopsSettings::HPoint Fractions(COLORREF color) {
    return {static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>((color >> 8) & 0xFF) / 255.0f,
            static_cast<float>((color >> 16) & 0xFF) / 255.0f};
}

}  // namespace

void CMyColorChangeListener::OnColorChange(COLORREF color) {
    plat::scene::HBaseView* view = CComFunction::GetBaseView();
    if (view == nullptr) return;
    COLORREF& stored = m_nKind == kTopColor ? CHoopsSettings::WindowBackgroundTopColor
                                            : CHoopsSettings::WindowBackgroundBottomColor;
    // Must precede SetWindowColor, which is given both stored colours.
    stored = color;
    view->SetWindowColor(Fractions(CHoopsSettings::WindowBackgroundTopColor),
                         Fractions(CHoopsSettings::WindowBackgroundBottomColor), false);
    CComFunction::Update();
}
