#pragma once
// The listener of the settings window's two background colour buttons: a
// picked colour repaints the active view's background gradient at once and
// becomes the stored top (kind 1) or bottom (kind 2) background colour.
#include "propgrid/color_change_listener.h"

class CMyColorChangeListener : public CColorChangeListener {
public:
    static constexpr int kTopColor = 1;
    static constexpr int kBottomColor = 2;

    explicit CMyColorChangeListener(int kind) : m_nKind(kind) {}
    void OnColorChange(COLORREF color) override;

private:
    int m_nKind;
};
