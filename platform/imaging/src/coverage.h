#pragma once
// A coverage mask over a rectangle of the target image: shapes are rasterised
// into it (their union), then it is composited once, so that overlapping
// pieces of one stroke do not darken a translucent colour twice.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/imaging/image.h"
#include "platform/imaging/paint_types.h"

namespace plat::img::detail {

class CoverageMask {
public:
    // `area` is already clipped to the image; an empty area takes nothing.
    explicit CoverageMask(const Rect& area);

    const Rect& Area() const { return area_; }
    // Sampled at pixel centres when not antialiased, on a 4 x 4 grid inside
    // each pixel when antialiased.
    void FillPolygon(std::span<const std::vector<PointF>> contours, FillRule rule, bool antialias);
    // A 1-pixel line through pixel centres with both ends drawn; `dashes`
    // (pixels, on then off) continue from `phase`, which is advanced.
    void ThinLine(PointF from, PointF to, std::span<const double> dashes, double& phase);
    // Coverage 0 to 255 at a pixel of the image, kept where higher.
    void Add(int x, int y, std::uint8_t coverage);

    // Blends `colour` into the image by the mask.
    void Composite(Image& image, Colour colour) const;

private:
    Rect area_;
    std::vector<std::uint8_t> coverage_;
};

// Source-over blending of a straight-alpha colour with weight `alpha` (0..255).
void BlendPixel(std::uint8_t* pixel, Colour colour, int alpha);

}  // namespace plat::img::detail
