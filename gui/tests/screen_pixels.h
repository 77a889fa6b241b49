#pragma once
// What the screen tests count in the pictures they take of the view: the
// pixels a gesture changed, and the pixels of the marker colours.
#include <cstddef>

#include "platform/imaging/image.h"

namespace morvane_test {

// Pixels whose colour differs between two pictures of one size; -1 when
// the sizes differ.
inline int ChangedPixels(const plat::img::Image& a, const plat::img::Image& b) {
    if (a.rgba.size() != b.rgba.size()) return -1;
    int count = 0;
    for (std::size_t p = 0; p + 3 < a.rgba.size(); p += 4) {
        if (a.rgba[p] != b.rgba[p] || a.rgba[p + 1] != b.rgba[p + 1] || a.rgba[p + 2] != b.rgba[p + 2]) ++count;
    }
    return count;
}

// Pixels of the magenta the drawing tools and boundary signs use.
inline int MagentaPixels(const plat::img::Image& shot) {
    int count = 0;
    for (std::size_t at = 0; at + 3 < shot.rgba.size(); at += 4) {
        if (shot.rgba[at] > 200 && shot.rgba[at + 1] < 80 && shot.rgba[at + 2] > 200) ++count;
    }
    return count;
}

}  // namespace morvane_test
