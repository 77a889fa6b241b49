/*
 * Fills in a batch of faces and draws lines, filled outlines, coverage masks and images into one
 * band of rows. Each drawing function first narrows its work to the band's rows and the frame's
 * width, because Band::Plot indexes the buffers without a bounds check. Depths pass through the
 * primitive's DepthMap, then Plot does the depth test and blending. Masks and images are tested
 * against depth but never write it.
 */
#include <algorithm>
#include <cmath>

#include "raster_target.h"

namespace plat::render {

// Leftover entries would change the next drawing: DrawFace takes light from faceLight and
// vertexLight whenever they are not empty.
void FaceBatch::Reset()
{
    points.clear();
    list = nullptr;
    ownList.clear();
    faceOffsets.clear();
    base = Base::Constant;
    constant = {};
    faceColours.clear();
    vertexColours.clear();
    interpolateColours = true;
    parameters.clear();
    colourMap.clear();
    interpolateParameters = true;
    faceLight.clear();
    vertexLight.clear();
    alpha = 1;
    depth = {};
    scratch.clear();
}

void FaceBatch::AddFace(std::initializer_list<std::int32_t> corners)
{
    // Taken before the corners are appended, so the offset points at the face's corner count.
    // Adding {0, 1, 2} and then {2, 1, 3, 4} gives ownList 3 0 1 2 4 2 1 3 4 and offsets 0 and 4.
    faceOffsets.push_back(static_cast<std::uint32_t>(ownList.size()));
    ownList.push_back(static_cast<std::int32_t>(corners.size()));
    ownList.insert(ownList.end(), corners.begin(), corners.end());
}

namespace detail {

void DrawLine(const Band& band, ScreenPoint from, ScreenPoint to, const Rgba& colour, const DepthMap& depth,
              bool writeDepth)
{
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return;
    // Liang-Barsky: keep the part inside the band, one pixel to spare.
    double t0 = 0, t1 = 1;
    const double dx = to.x - from.x, dy = to.y - from.y;
    // Keeps the t with p * t <= q: a negative p raises the start, a positive p lowers the end, and
    // a zero p means the line runs parallel to that border. With width 100 and x from -51 to 149,
    // the left border gives t0 = 0.25 and the right one t1 = 0.755.
    auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        return t0 <= t1;
    };
    if (!clip(-dx, from.x + 1) || !clip(dx, band.width - from.x) || !clip(-dy, from.y - (band.top - 1)) ||
        !clip(dy, band.bottom - from.y))
        return;
    const double za = depth.Apply(from.z), zb = depth.Apply(to.z);
    // The walk starts from the rounded end points of the whole line, so that
    // every band sets the same pixels as a single walk would.
    long long x = std::llround(from.x), y = std::llround(from.y);
    const long long xEnd = std::llround(to.x), yEnd = std::llround(to.y);
    const long long adx = std::llabs(xEnd - x), ady = std::llabs(yEnd - y);
    const long long steps = std::max(adx, ady);
    const int sx = x < xEnd ? 1 : -1, sy = y < yEnd ? 1 : -1;
    // Bresenham's error term: each step moves along the longer axis, and along the other when the
    // error calls for it. From (0, 0) to (5, 2) the walk sets (0,0), (1,0), (2,1), (3,1), (4,2),
    // (5,2).
    long long error = adx - ady;
    // Skip ahead to the clipped start along the major axis.
    const long long first = std::max(0LL, static_cast<long long>(std::floor(t0 * static_cast<double>(steps))) - 1);
    const long long last = std::min(steps, static_cast<long long>(std::ceil(t1 * static_cast<double>(steps))) + 1);
    // These steps are walked without plotting, since x, y and error at a step depend on the steps
    // before it.
    for (long long i = 0; i < first; ++i) {
        const long long twice = 2 * error;
        if (twice > -ady) error -= ady, x += sx;
        if (twice < adx) error += adx, y += sy;
    }
    for (long long i = first; i <= last; ++i) {
        if (x >= 0 && x < band.width && y >= band.top && y < band.bottom) {
            // Measured over the whole line, not the clipped part, so depths agree between bands. A
            // line of a single pixel takes the depth of its start.
            const double t = steps > 0 ? static_cast<double>(i) / static_cast<double>(steps) : 0.0;
            band.Plot(static_cast<int>(x), static_cast<int>(y), static_cast<float>(za + (zb - za) * t), colour, writeDepth);
        }
        if (i == steps) break;
        const long long twice = 2 * error;
        if (twice > -ady) error -= ady, x += sx;
        if (twice < adx) error += adx, y += sy;
    }
}

// Scanline fill by the nonzero winding rule; each contour is closed from its last point to its
// first.
void DrawArea(const Band& band, const AreaPrimitive& area, bool writeDepth)
{
    struct Crossing {
        float x;
        int winding;
    };
    std::vector<Crossing> crossings;
    for (int y = band.top; y < band.bottom; ++y) {
        const float sy = static_cast<float>(y);
        crossings.clear();
        for (const auto& contour : area.contours) {
            const std::size_t n = contour.size();
            for (std::size_t i = 0; i < n; ++i) {
                const auto& a = contour[i];
                const auto& b = contour[(i + 1) % n];
                if (a[1] == b[1]) continue;
                const bool down = a[1] < b[1];
                const auto& lo = down ? a : b;
                const auto& hi = down ? b : a;
                // The lower end counts and the upper does not, so a corner where one edge hands
                // over to the next is crossed once.
                if (sy < lo[1] || sy >= hi[1]) continue;
                const float x = lo[0] + (sy - lo[1]) * (hi[0] - lo[0]) / (hi[1] - lo[1]);
                if (std::isfinite(x)) crossings.push_back({x, down ? 1 : -1});
            }
        }
        if (crossings.size() < 2) continue;
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        // Nested contours running the same way give sums 1, 2, 1 and fill throughout; with the
        // inner one reversed they give 1, 0, 1 and leave a hole.
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].winding;
            if (winding == 0) continue;
            // Clamped while still a float, as converting a value out of int's range is undefined.
            const float from = std::clamp(crossings[i].x, -1.0f, static_cast<float>(band.width));
            const float to = std::clamp(crossings[i + 1].x, -1.0f, static_cast<float>(band.width));
            // Rounding both ends up makes the span half-open: 2.3 to 5 fills pixels 3 and 4, and a
            // span starting at 5 takes pixel 5, so translucent colour is not blended twice.
            const int x0 = std::max(0, static_cast<int>(std::ceil(from)));
            const int x1 = std::min(band.width, static_cast<int>(std::ceil(to)));
            for (int x = x0; x < x1; ++x) {
                const float z = area.depth.Apply(area.z0 + area.dzdx * static_cast<float>(x) + area.dzdy * sy);
                band.Plot(x, y, z, area.colour, writeDepth);
            }
        }
    }
}

void DrawMask(const Band& band, const MaskPrimitive& mask)
{
    const float z = mask.depth.Apply(mask.z);
    const int top = std::max(band.top, mask.top), bottom = std::min(band.bottom, mask.top + mask.height);
    const int left = std::max(0, mask.left), right = std::min(band.width, mask.left + mask.width);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const int c = mask.coverage[static_cast<std::size_t>(y - mask.top) * static_cast<std::size_t>(mask.width) +
                                        static_cast<std::size_t>(x - mask.left)];
            if (c == 0) continue;
            Rgba colour = mask.colour;
            // Coverage scales the alpha: 51 of 255 turns an alpha of 0.5 into 0.1.
            colour.a *= static_cast<float>(c) / 255.0f;
            band.Plot(x, y, z, colour, false);
        }
    }
}

// Image pixels map one to one onto frame pixels, without scaling; the image pointer must be set.
void DrawImage(const Band& band, const ImagePrimitive& primitive)
{
    const img::Image& image = *primitive.image;
    const float z = primitive.depth.Apply(primitive.z);
    const int top = std::max(band.top, primitive.top), bottom = std::min(band.bottom, primitive.top + image.height);
    const int left = std::max(0, primitive.left), right = std::min(band.width, primitive.left + image.width);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint8_t* s = image.Pixel(x - primitive.left, y - primitive.top);
            const Rgba& t = primitive.tint;
            band.Plot(x, y, z, {s[0] / 255.0f * t.r, s[1] / 255.0f * t.g, s[2] / 255.0f * t.b, s[3] / 255.0f * t.a}, false);
        }
    }
}

}  // namespace detail
}  // namespace plat::render
