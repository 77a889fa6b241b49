#pragma once
// What the model-from-scratch journey looks for in its pictures: the mesh's
// blue (material 1), a region mark's magenta outline and where the fitted
// square model stands in the view.
#include <algorithm>
#include <cstddef>

#include "platform/imaging/image.h"

namespace journey {

inline bool MeshBlueAt(const plat::img::Image& picture, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x)) * 4;
    return i + 2 < picture.rgba.size() && picture.rgba[i] < 60 && picture.rgba[i + 1] < 60 && picture.rgba[i + 2] > 180;
}

// Magenta within 3 pixels of the point.
inline bool MagentaNear(const plat::img::Image& picture, int x, int y) {
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const std::size_t i = (static_cast<std::size_t>(y + dy) * picture.width + static_cast<std::size_t>(x + dx)) * 4;
            if (i + 2 < picture.rgba.size() && picture.rgba[i] > 200 && picture.rgba[i + 1] < 60 && picture.rgba[i + 2] > 200) {
                return true;
            }
        }
    }
    return false;
}

// The view's area in the main window's pixels.
struct ViewArea {
    int left, top, right, bottom;
};

// Where the fitted square model of side `side` stands in the view: the box
// of its blue pixels in the picture of the new mesh.
struct ModelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    double side = 1;

    static ModelBox Of(const plat::img::Image& meshed, const ViewArea& view, double side) {
        ModelBox box{view.right, view.bottom, view.left, view.top, side};
        for (int y = view.top; y < view.bottom && y < meshed.height; ++y) {
            for (int x = view.left; x < view.right && x < meshed.width; ++x) {
                if (!MeshBlueAt(meshed, x, y)) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }
    int Height() const { return bottom - top; }
    // The pixel of a model coordinate.
    int X(double x) const { return left + static_cast<int>((right - left) * x / side); }
    int Y(double y) const { return bottom - static_cast<int>((bottom - top) * y / side); }
};

}  // namespace journey
