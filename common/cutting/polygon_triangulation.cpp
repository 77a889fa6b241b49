#include "cutting/polygon_triangulation.h"

#include <algorithm>
#include <cmath>

namespace {

double Cross(const MPoint3& a, const MPoint3& b, const MPoint3& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Turning the polygon's way by more than rounding: the triangle has an area.
bool Turns(const MPoint3& a, const MPoint3& b, const MPoint3& c, double sense) {
    const double scale = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - a.x, c.y - a.y);
    return Cross(a, b, c) * sense > 1e-12 * scale;
}

double SegmentDistance(const MPoint3& p, const MPoint3& a, const MPoint3& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// p inside the triangle a b c of the given sense, on its boundary, or
// within 1e-7 outside it: a point computed onto an edge blocks the ear.
// The margin is kept along each edge's line, or, with `nearEdges`, only
// near the edges themselves: the lines of a nearly flat triangle meet at
// such small angles that their margins reach far beyond it, and in a
// sliver narrower than the margin every ear is blocked by its neighbours.
bool InTriangle(const MPoint3& p, const MPoint3& a, const MPoint3& b, const MPoint3& c, double sense, bool nearEdges) {
    constexpr double kMargin = 1e-7;
    const double slack = nearEdges ? 0.0 : kMargin;
    const auto notOutside = [&](const MPoint3& u, const MPoint3& v) {
        return Cross(u, v, p) * sense >= -slack * std::hypot(v.x - u.x, v.y - u.y);
    };
    if (notOutside(a, b) && notOutside(b, c) && notOutside(c, a)) return true;
    return nearEdges && (SegmentDistance(p, a, b) < kMargin || SegmentDistance(p, b, c) < kMargin ||
                         SegmentDistance(p, c, a) < kMargin);
}

}  // namespace

double SignedArea2(const std::vector<PolygonCorner>& polygon) {
    // From the first corner: far from the origin the products keep their digits.
    double area = 0;
    if (polygon.empty()) return area;
    const MPoint3& o = polygon.front().point;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const MPoint3& a = polygon[j].point;
        const MPoint3& b = polygon[i].point;
        area += (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
    }
    return area;
}

std::vector<std::array<int, 3>> TriangulatePolygon(const std::vector<PolygonCorner>& polygon, double sense,
                                                   const DiagonalTest& allowed, bool hasArea) {
    std::vector<std::array<int, 3>> triangles;
    if (polygon.size() < 3) return triangles;
    std::vector<int> left;
    for (std::size_t i = 0; i < polygon.size(); ++i) left.push_back(static_cast<int>(i));
    const auto at = [&](int index) -> const MPoint3& { return polygon[static_cast<std::size_t>(index)].point; };
    // An ear whose diagonal the test refuses is cut only when no other is left.
    bool withTest = static_cast<bool>(allowed);
    // A polygon known to have an area where no ear is free with the margin
    // along the edges' lines: the margin near the edges alone.
    bool nearEdges = false;
    while (left.size() >= 3) {
        const std::size_t n = left.size();
        bool cut = false;
        for (std::size_t k = 0; k < n && !cut; ++k) {
            const int a = left[(k + n - 1) % n], b = left[k], c = left[(k + 1) % n];
            if (!Turns(at(a), at(b), at(c), sense)) continue;
            if (withTest && n > 3 && !allowed(at(a), at(c))) continue;
            bool blocked = false;
            for (int other : left) {
                if (other == a || other == b || other == c) continue;
                if (InTriangle(at(other), at(a), at(b), at(c), sense, nearEdges)) blocked = true;
            }
            if (blocked) continue;
            triangles.push_back({a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            cut = true;
        }
        if (!cut && withTest) {
            withTest = false;
            continue;
        }
        if (!cut && hasArea && !nearEdges) {
            nearEdges = true;
            withTest = static_cast<bool>(allowed);
            continue;
        }
        // Nothing but points on one line is left: it has no area.
        if (!cut) break;
        withTest = static_cast<bool>(allowed);
        nearEdges = false;
    }
    return triangles;
}
