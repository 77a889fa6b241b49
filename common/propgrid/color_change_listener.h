#pragma once

#include "hueband/color_stops.h"

// Told by a colour button after its colour popup closes with a new colour.
// The button keeps a non-owning pointer; the owner of the listener outlives it.
class CColorChangeListener {
public:
    virtual ~CColorChangeListener() = default;
    virtual void OnColorChange(COLORREF color) = 0;
};
