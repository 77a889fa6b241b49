/*
 * Turns polygons and one-pixel lines into coverage values and blends a single colour into an image
 * by them. Shapes are added to a mask through FillPolygon and ThinLine, and Composite then applies
 * the result. Both shape methods write through Add, which clips to the area and keeps the higher
 * value, so the order of shapes does not matter. Cells are stored row by row from the area's top
 * left corner, while coordinates passed in are those of the image. Pixel centres lie on whole
 * numbers, so pixel 5 spans 4.5 to 5.5.
 */
#include "coverage.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace plat::img::detail {
namespace {

// Where a sample row meets an edge: winding is 1 if the edge runs towards larger y, otherwise -1.
struct Crossing {
    double x;
    int winding;
};

// Whether a point `position` pixels along a dashed path lies in a dash.
bool InDash(std::span<const double> dashes, double position)
{
    if (dashes.empty()) return true;
    const double total = std::accumulate(dashes.begin(), dashes.end(), 0.0);
    if (total <= 0) return true;
    // The pattern repeats, and even entries are dashes. With {4, 2}, position 9 becomes 3 and is
    // drawn; position 11 becomes 5, which is 1 into the gap.
    double at = std::fmod(position, total);
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        if (at < dashes[i]) return i % 2 == 0;
        at -= dashes[i];
    }
    return false;
}

}  // namespace

CoverageMask::CoverageMask(const Rect& area) : area_(area.IsEmpty() ? Rect{} : area)
{
    coverage_.assign(static_cast<std::size_t>(area_.Width()) * static_cast<std::size_t>(area_.Height()), 0);
}

void CoverageMask::Add(int x, int y, std::uint8_t coverage)
{
    // Callers may pass pixels outside the area; ThinLine relies on this.
    if (!area_.Contains(x, y)) return;
    std::uint8_t& cell = coverage_[static_cast<std::size_t>(y - area_.top) * static_cast<std::size_t>(area_.Width()) +
                                   static_cast<std::size_t>(x - area_.left)];
    cell = std::max(cell, coverage);
}

// Scanline fill: each pixel row is cut into 1 or 4 sample rows, the edge crossings of each are
// sorted by x, and the samples between crossings that count as inside are tallied per pixel. The
// tally becomes the coverage.
void CoverageMask::FillPolygon(std::span<const std::vector<PointF>> contours, FillRule rule, bool antialias)
{
    if (area_.IsEmpty()) return;
    const int samples = antialias ? 4 : 1;
    double minY = INFINITY, maxY = -INFINITY;
    for (const auto& contour : contours) {
        for (const PointF& p : contour) {
            // One point that is not finite drops the whole shape.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // Still true of the starting infinities when there are no points.
    if (minY > maxY) return;
    const int top = static_cast<int>(std::clamp(std::floor(minY), static_cast<double>(area_.top), static_cast<double>(area_.bottom)));
    // Clamped while still a double, since a far-out value would not fit an int. Surplus rows find
    // no crossings and cost little.
    const int bottom = static_cast<int>(std::clamp(std::ceil(maxY) + 1, static_cast<double>(area_.top), static_cast<double>(area_.bottom)));
    const int width = area_.Width();
    std::vector<int> counts(static_cast<std::size_t>(width));
    std::vector<Crossing> crossings;
    const long long firstSample = static_cast<long long>(area_.left) * samples;
    const long long endSample = static_cast<long long>(area_.right) * samples;
    for (int py = top; py < bottom; ++py) {
        std::fill(counts.begin(), counts.end(), 0);
        bool any = false;
        for (int sub = 0; sub < samples; ++sub) {
            // With 4 samples the rows lie at py - 0.375, - 0.125, + 0.125 and + 0.375; with one,
            // at py itself.
            const double sy = py + (sub + 0.5) / samples - 0.5;
            crossings.clear();
            for (const auto& contour : contours) {
                const std::size_t n = contour.size();
                for (std::size_t i = 0; i < n; ++i) {
                    const PointF& a = contour[i];
                    // The last point joins back to the first, so contours need not repeat it.
                    const PointF& b = contour[(i + 1) % n];
                    // A horizontal edge crosses no sample row, and would divide by zero below.
                    if (a.y == b.y) continue;
                    const bool down = a.y < b.y;
                    const PointF& lo = down ? a : b;
                    const PointF& hi = down ? b : a;
                    // The lower end counts and the upper does not, so a vertex shared by two edges
                    // running the same way is crossed once, not twice.
                    if (sy < lo.y || sy >= hi.y) continue;
                    const double x = lo.x + (sy - lo.y) * (hi.x - lo.x) / (hi.y - lo.y);
                    crossings.push_back({x, down ? 1 : -1});
                }
            }
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (!inside) continue;
                // Sample i of a row lies at (i + 0.5) / samples - 0.5.
                auto firstIn = [&](double x) {
                    // Far-out crossings are pulled in first: they fit no integer.
                    x = std::clamp(x, area_.left - 2.0, area_.right + 2.0);
                    // The first sample at or right of x. With 4 samples, x = 2 gives ceil(9.5) =
                    // 10, which lies at 2.125. Spans exclude their end, so shapes sharing an edge
                    // do not both claim a sample.
                    return static_cast<long long>(std::ceil(samples * (x + 0.5) - 0.5));
                };
                const long long s0 = std::max(firstIn(crossings[i].x), firstSample);
                const long long s1 = std::min(firstIn(crossings[i + 1].x), endSample);
                for (long long s = s0; s < s1; ++s) ++counts[static_cast<std::size_t>(s / samples - area_.left)];
                any = any || s0 < s1;
            }
        }
        if (!any) continue;
        const int full = samples * samples;
        for (int x = 0; x < width; ++x) {
            if (counts[static_cast<std::size_t>(x)] == 0) continue;
            // Rounds to nearest: 6 of 16 samples give (1530 + 8) / 16 = 96.
            Add(area_.left + x, py, static_cast<std::uint8_t>((counts[static_cast<std::size_t>(x)] * 255 + full / 2) / full));
        }
    }
}

void CoverageMask::ThinLine(PointF from, PointF to, std::span<const double> dashes, double& phase)
{
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return;
    // Far-away ends are first cut to a box around the mask, so that a huge
    // coordinate does not walk millions of pixels outside the picture.
    const double margin = 2.0 + std::hypot(area_.Width(), area_.Height());
    const double cx = (area_.left + area_.right) * 0.5, cy = (area_.top + area_.bottom) * 0.5;
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    double t0 = 0, t1 = 1;
    if (length > 0) {
        // Parameter range of the part of the line within `margin` of the centre.
        const double dx = (to.x - from.x) / length, dy = (to.y - from.y) / length;
        // `along` is the distance from the start to the point on the line nearest the centre,
        // `across` the distance from there to the centre.
        const double along = (cx - from.x) * dx + (cy - from.y) * dy;
        const double across = std::abs((cx - from.x) * dy - (cy - from.y) * dx);
        if (across > margin) {
            // The undrawn segment still uses up its length, so dashes on the next one start where
            // they should.
            phase += length;
            return;
        }
        const double half = std::sqrt(margin * margin - across * across);
        // A segment that stops short of the circle has both ends clamped to the same value; the
        // one pixel left lies outside the mask and Add drops it.
        t0 = std::clamp((along - half) / length, 0.0, 1.0);
        t1 = std::clamp((along + half) / length, 0.0, 1.0);
    }
    const PointF a{from.x + (to.x - from.x) * t0, from.y + (to.y - from.y) * t0};
    const PointF b{from.x + (to.x - from.x) * t1, from.y + (to.y - from.y) * t1};
    const double startPhase = phase + t0 * length;
    long long x = std::llround(a.x), y = std::llround(a.y);
    const long long x1 = std::llround(b.x), y1 = std::llround(b.y);
    const long long dx = std::llabs(x1 - x), dy = -std::llabs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    const long long steps = std::max(dx, -dy);
    // Path length per pixel step, so dashes keep their length at any slope: a diagonal of 10 steps
    // advances about 1.414 each.
    const double stepLength = steps > 0 ? (t1 - t0) * length / static_cast<double>(steps) : 0;
    // Bresenham's integer line walk: the error term decides whether x, y or both move next.
    long long error = dx + dy;
    for (long long i = 0;; ++i) {
        if (InDash(dashes, startPhase + static_cast<double>(i) * stepLength))
            Add(static_cast<int>(x), static_cast<int>(y), 255);
        // Tested after drawing, so the end pixel is included and a line of no length still marks
        // one pixel.
        if (x == x1 && y == y1) break;
        const long long twice = 2 * error;
        if (twice >= dy) error += dy, x += sx;
        if (twice <= dx) error += dx, y += sy;
    }
    phase += length;
}

void BlendPixel(std::uint8_t* pixel, Colour colour, int alpha)
{
    if (alpha <= 0) return;
    if (alpha >= 255) {
        pixel[0] = colour.r, pixel[1] = colour.g, pixel[2] = colour.b, pixel[3] = 255;
        return;
    }
    const int destAlpha = pixel[3];
    // Straight alpha: the destination's colour counts by its own alpha.
    const int keep = destAlpha * (255 - alpha);  // scaled by 255
    // Alpha 128 over a destination alpha of 128: keep is 16256, the sum 48896, and the stored
    // alpha 192.
    const int outAlpha255 = alpha * 255 + keep;  // out alpha scaled by 255
    if (outAlpha255 == 0) return;
    const std::uint8_t source[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c)
        pixel[c] = static_cast<std::uint8_t>((source[c] * alpha * 255 + pixel[c] * keep + outAlpha255 / 2) / outAlpha255);
    pixel[3] = static_cast<std::uint8_t>((outAlpha255 + 127) / 255);
}

void CoverageMask::Composite(Image& image, Colour colour) const
{
    if (area_.IsEmpty() || colour.a == 0) return;
    // Limits the loop to pixels that exist in both the mask and this image.
    const Rect inside = area_.Intersect({0, 0, image.width, image.height});
    for (int y = inside.top; y < inside.bottom; ++y) {
        const std::uint8_t* row = coverage_.data() + static_cast<std::size_t>(y - area_.top) * static_cast<std::size_t>(area_.Width());
        for (int x = inside.left; x < inside.right; ++x) {
            const int c = row[x - area_.left];
            // Coverage scales the colour's own alpha: 96 with alpha 128 gives a weight of 48.
            if (c != 0) BlendPixel(image.Pixel(x, y), colour, (c * colour.a + 127) / 255);
        }
    }
}

}  // namespace plat::img::detail
