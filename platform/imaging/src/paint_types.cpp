/*
 * Clips rectangles against each other and turns a dash style into lengths that scale with the line
 * width.
 */
#include <algorithm>

#include "platform/imaging/paint_types.h"

namespace plat::img {

Rect Rect::Intersect(const Rect& other) const
{
    Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
           std::min(bottom, other.bottom)};
    // Rectangles that do not meet would give crossed edges, such as left 20 and right 10; callers
    // get the default rectangle instead.
    return r.IsEmpty() ? Rect{} : r;
}

std::vector<double> DashPattern(DashStyle style, double width)
{
    // Widths below 1 count as 1. DashDot at width 2 gives 6, 2, 2, 2.
    const double w = std::max(width, 1.0);
    switch (style) {
    case DashStyle::Solid: return {};
    case DashStyle::Dash: return {3 * w, w};
    case DashStyle::Dot: return {w, w};
    case DashStyle::DashDot: return {3 * w, w, w, w};
    case DashStyle::DashDotDot: return {3 * w, w, w, w, w, w};
    }
    return {};
}

}  // namespace plat::img
