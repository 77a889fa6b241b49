/*
 * Turns pen geometry into the shapes that get filled. One function cuts a path into dashes, one
 * widens a polyline into separate polygons, and one approximates an ellipse. They share no state,
 * but the widening borrows the ellipse for its round joins. Its pieces overlap around inner
 * points, so together they cover the stroke rather than trace one outline.
 */
#include "stroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace plat::img::detail {

std::vector<std::vector<PointF>> SplitIntoDashes(std::span<const PointF> path, bool closed, std::span<const double> dashes)
{
    std::vector<PointF> points(path.begin(), path.end());
    if (closed && points.size() > 1) points.push_back(points.front());
    const double total = std::accumulate(dashes.begin(), dashes.end(), 0.0);
    const bool valid = !dashes.empty() && total > 0 &&
                       std::all_of(dashes.begin(), dashes.end(), [](double d) { return d >= 0 && std::isfinite(d); });
    // A positive total also makes the cutting loop end, because each pass through the pattern uses
    // up some length.
    if (!valid) return {points};
    std::vector<std::vector<PointF>> pieces;
    std::size_t index = 0;
    double left = dashes[0];  // what is left of the current dash or gap
    bool on = true;
    std::vector<PointF> current;
    if (!points.empty()) current.push_back(points[0]);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        PointF a = points[i];
        const PointF b = points[i + 1];
        double length = std::hypot(b.x - a.x, b.y - a.y);
        // A very long segment with tiny dashes would make millions of pieces.
        if (length / total > 100000) return {points};
        // Dashes {3, 2} on a segment of length 10 are cut at 3, 5 and 8, giving the pieces 0-3 and
        // 5-8.
        while (length > left) {
            const double t = left / length;
            const PointF cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            if (on) {
                current.push_back(cut);
                pieces.push_back(std::move(current));
            }
            current.clear();
            if (!on) current.push_back(cut);
            length -= left;
            a = cut;
            index = (index + 1) % dashes.size();
            left = dashes[index];
            on = index % 2 == 0;
        }
        // The remainder carries over to the next segment, so a dash can bend around a corner.
        left -= length;
        if (on) current.push_back(b);
    }
    if (on && current.size() > 1) pieces.push_back(std::move(current));
    return pieces;
}

std::vector<PointF> EllipsePolygon(PointF centre, double radiusX, double radiusY)
{
    const double larger = std::max(std::abs(radiusX), std::abs(radiusY));
    // Radius 5 gives the minimum of 16 corners, 50 gives 100, and 1000 is held at 720.
    const int corners = static_cast<int>(std::clamp(larger * 2, 16.0, 720.0));
    std::vector<PointF> polygon(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * std::numbers::pi * i / corners;
        polygon[static_cast<std::size_t>(i)] = {centre.x + radiusX * std::cos(angle), centre.y + radiusY * std::sin(angle)};
    }
    return polygon;
}

std::vector<std::vector<PointF>> StrokePieces(std::span<const PointF> polyline, double width)
{
    std::vector<std::vector<PointF>> pieces;
    const double half = width / 2;
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const PointF a = polyline[i], b = polyline[i + 1];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // A repeated point has no direction, and dividing by its length would give NaN.
        if (length == 0) continue;
        // The unit normal times half the width: from (0,0) to (10,0) at width 4 it is (0,2).
        const double nx = -(b.y - a.y) / length * half, ny = (b.x - a.x) / length * half;
        pieces.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    for (std::size_t i = 1; i + 1 < polyline.size(); ++i) pieces.push_back(EllipsePolygon(polyline[i], half, half));
    return pieces;
}

}  // namespace plat::img::detail
