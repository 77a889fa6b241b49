/*
 * Packs a COLORREF and the transparency setting into the scene's RGBA bytes.
 */
#include "frame/selection_colour.h"

#include <algorithm>

plat::scene::HPixelRGBA SelectionColour(COLORREF colour) {
    // A setting of 40 gives 102.4, cut to 102; 100 gives 256, held at 255.
    const int alpha = std::min(255, static_cast<int>(CHoopsSettings::SelectionColorTransparency * 2.56));
    return plat::scene::HPixelRGBA(static_cast<unsigned char>(colour & 0xFF),
                                   static_cast<unsigned char>((colour >> 8) & 0xFF),
                                   static_cast<unsigned char>((colour >> 16) & 0xFF),
                                   static_cast<unsigned char>(std::max(0, alpha)));
}
