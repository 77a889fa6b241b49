/*
 * Answers, for a rectangle and a circle, which side a point lies on, where a segment meets the
 * outline, and which corners a path along it passes. Both Crossings methods gather hits in any
 * order and leave sorting and removal of repeats to Ordered. The rectangle turns points into
 * perimeter positions, side number plus fraction, and CornersAlongPerimeter walks those positions
 * both ways, mapping them back through a callback and testing them against the polygon. The
 * outlines do not change after construction, so calls may come in any order.
 */
#include "cutting/outline_shape.h"

#include <algorithm>
#include <cmath>

#include "cutting/outline_geometry.h"
#include "foundation/geometry.h"

namespace {

// Projects p onto the line a-b, unclamped: 0 at a, 1 at b. For a = (0,0), b = (4,0), p = (1,3) it
// is 4 / 16 = 0.25. The ends must differ in x or y, or the division is zero by zero.
double ParameterOn(const MPoint3& a, const MPoint3& b, const MPoint3& p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
}

double DistanceToSegment(const MPoint3& p, const MPoint3& a, const MPoint3& b) {
    const double t = std::clamp(ParameterOn(a, b, p), 0.0, 1.0);
    return std::hypot(a.x + t * (b.x - a.x) - p.x, a.y + t * (b.y - a.y) - p.y);
}

// Ordered from a, without repeats and without the ends.
std::vector<MPoint3> Ordered(const MPoint3& a, const MPoint3& b, std::vector<MPoint3> points) {
    // Sorting brings equal points together, so comparing with the last one kept is enough. A
    // rectangle corner on the edge can arrive from both sides that meet there and again from the
    // corner loop.
    std::sort(points.begin(), points.end(),
              [&](const MPoint3& p, const MPoint3& q) { return ParameterOn(a, b, p) < ParameterOn(a, b, q); });
    std::vector<MPoint3> kept;
    for (const MPoint3& p : points) {
        if (SamePoint2D(p, a) || SamePoint2D(p, b)) continue;
        if (!kept.empty() && SamePoint2D(kept.back(), p)) continue;
        kept.push_back(p);
    }
    return kept;
}

}  // namespace

bool OnPolygonBoundary(const std::vector<MPoint3>& polygon, const MPoint3& p) {
    // j trails i by one corner and starts at the last, which closes the ring. For an empty polygon
    // size() - 1 wraps, but the loop does not run and the answer is false.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        if (DistanceToSegment(p, polygon[i], polygon[j]) < kSamePointTolerance) return true;
    return false;
}

bool StrictlyInsidePolygon(const std::vector<MPoint3>& polygon, const MPoint3& p) {
    const std::size_t n = polygon.size();
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const MPoint3& a = polygon[i];
        const MPoint3& b = polygon[j];
        if (DistanceToSegment(p, a, b) < kSamePointTolerance) return false;
        // Casts a ray towards larger x. An edge counts only when its ends lie on different sides
        // of p.y, with one of them open, so a vertex shared by two edges is not counted twice and
        // a horizontal edge never reaches the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

RectangleOutline::RectangleOutline(const MPoint3& c1, const MPoint3& c2)
    : m_corners{MPoint3(c1.x, c1.y, 0), MPoint3(c2.x, c1.y, 0), MPoint3(c2.x, c2.y, 0), MPoint3(c1.x, c2.y, 0)} {}

int RectangleOutline::Side(const MPoint3& p) const {
    // c1 and c2 may be any two opposite corners, so the limits are sorted here. The zero band
    // reaches 1e-7 to both sides of the outline: with x1 = 2, a point at x = 2.00000005 gives 0.
    const double x0 = std::min(m_corners[0].x, m_corners[2].x), x1 = std::max(m_corners[0].x, m_corners[2].x);
    const double y0 = std::min(m_corners[0].y, m_corners[2].y), y1 = std::max(m_corners[0].y, m_corners[2].y);
    const double t = kSamePointTolerance;
    if (p.x <= x0 - t || p.x >= x1 + t || p.y <= y0 - t || p.y >= y1 + t) return 1;
    if (p.x >= x0 + t && p.x <= x1 - t && p.y >= y0 + t && p.y <= y1 - t) return -1;
    return 0;
}

std::vector<MPoint3> RectangleOutline::Crossings(const MPoint3& a, const MPoint3& b) const {
    std::vector<MPoint3> found;
    for (int s = 0; s < 4; ++s) {
        MPoint3 hit;
        if (SegmentsIntersect2D(a, b, m_corners[static_cast<std::size_t>(s)], m_corners[static_cast<std::size_t>((s + 1) % 4)], hit))
            found.push_back(hit);
    }
    // A side along the edge crosses nothing, but its corners divide the edge.
    for (const MPoint3& corner : m_corners) {
        const double t = ParameterOn(a, b, corner);
        if (t > 0 && t < 1 && DistanceToSegment(corner, a, b) < kSamePointTolerance) found.push_back(corner);
    }
    return Ordered(a, b, found);
}

// The nearest side gives the whole part, the projection on it the fraction. For the rectangle
// (0,0)-(4,2), the point (4,1) is halfway along side 1 and gives 1.5. On a tie the lower side
// wins, so P1 is side 0 with t = 1, again 1.0.
double RectangleOutline::PerimeterOf(const MPoint3& p) const {
    int best = 0;
    double bestDistance = 0;
    for (int s = 0; s < 4; ++s) {
        const double d = DistanceToSegment(p, m_corners[static_cast<std::size_t>(s)], m_corners[static_cast<std::size_t>((s + 1) % 4)]);
        if (s == 0 || d < bestDistance) best = s, bestDistance = d;
    }
    const double t = std::clamp(ParameterOn(m_corners[static_cast<std::size_t>(best)], m_corners[static_cast<std::size_t>((best + 1) % 4)], p), 0.0, 1.0);
    return best + t;
}

MPoint3 RectangleOutline::AtPerimeter(double s) const {
    // Walking backwards gives negative positions: 0.5 - 1 = -0.5 becomes 3.5, the middle of the
    // last side.
    s = std::fmod(s + 4.0, 4.0);
    const int side = std::min(3, static_cast<int>(s));
    const MPoint3& a = m_corners[static_cast<std::size_t>(side)];
    const MPoint3& b = m_corners[static_cast<std::size_t>((side + 1) % 4)];
    const double t = s - side;
    return MPoint3(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0);
}

std::vector<MPoint3> RectangleOutline::CornersBetween(const MPoint3& a, const MPoint3& b,
                                                      const std::vector<MPoint3>& polygon) const {
    return CornersAlongPerimeter(PerimeterOf(a), PerimeterOf(b), 4, [this](double s) { return AtPerimeter(s); },
                                 polygon);
}

std::vector<MPoint3> CornersAlongPerimeter(double sa, double sb, int pieces,
                                           const std::function<MPoint3(double)>& at,
                                           const std::vector<MPoint3>& polygon) {
    const double whole = pieces;
    // Both ways round; a way is taken when every corner it passes and the
    // middle of every stretch lie inside the polygon; the shorter first.
    std::vector<std::vector<MPoint3>> ways;
    for (int direction : {1, -1}) {
        double length = direction > 0 ? sb - sa : sa - sb;
        // From 3.5 to 0.5 the forward way is -3 + 4 = 1 long, the backward way 3.
        if (length < 0) length += whole;
        std::vector<double> stops;
        for (int k = 0; k < pieces; ++k) {
            double along = direction > 0 ? k - sa : sa - k;
            // Distance from sa to corner k in the walking direction. Forward from 3.5, corner 0 is
            // at -3.5 + 8 = 4.5, wrapped to 0.5. The open interval below leaves out a corner that
            // is itself an end of the path.
            along = std::fmod(along + 2 * whole, whole);
            if (along > 1e-12 && along < length - 1e-12) stops.push_back(along);
        }
        std::sort(stops.begin(), stops.end());
        std::vector<double> all = {0.0};
        all.insert(all.end(), stops.begin(), stops.end());
        all.push_back(length);
        bool valid = true;
        std::vector<MPoint3> corners;
        for (std::size_t i = 0; i + 1 < all.size() && valid; ++i) {
            const MPoint3 mid = at(sa + direction * (all[i] + all[i + 1]) / 2);
            // A stretch may run along the polygon's boundary, but a corner passed must be strictly
            // inside.
            valid = StrictlyInsidePolygon(polygon, mid) || OnPolygonBoundary(polygon, mid);
        }
        for (double along : stops) {
            const MPoint3 corner = at(sa + direction * along);
            if (!StrictlyInsidePolygon(polygon, corner)) valid = false;
            corners.push_back(corner);
        }
        if (valid) ways.push_back(corners);
    }
    if (ways.empty()) return {};
    // Fewer corners decide here, not less length; on a tie the forward way is taken. An empty
    // result can also mean that neither way was valid.
    if (ways.size() == 2 && ways[1].size() < ways[0].size()) return ways[1];
    return ways[0];
}

int CircleOutline::Side(const MPoint3& p) const {
    const double d = DistanceOfPointToPoint(m_centre, Flat(p));
    if (std::fabs(d - m_radius) < kSamePointTolerance) return 0;
    return d < m_radius ? -1 : 1;
}

std::vector<MPoint3> CircleOutline::Crossings(const MPoint3& a, const MPoint3& b) const {
    // As in the cut's walk: an edge from a node on the circle is a chord or
    // leaves it, and is not cut again.
    if (Side(a) == 0 || Side(b) == 0) return {};
    // Distances are those of the walk: from the centre as given, z included.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double fx = a.x - m_centre.x, fy = a.y - m_centre.y;
    const double qa = dx * dx + dy * dy;
    const double qb = 2 * (fx * dx + fy * dy);
    // A raised centre shrinks the circle in the plane: z = 3 and radius 5 leave 9 - 25 = -16, a
    // radius of 4.
    const double qc = fx * fx + fy * fy + m_centre.z * m_centre.z - m_radius * m_radius;
    std::vector<MPoint3> found;
    const double tFoot = -qb / (2 * qa);
    const MPoint3 foot(a.x + tFoot * dx, a.y + tFoot * dy, 0);
    const double f = DistanceOfPointToPoint(m_centre, foot);
    // A line that touches within the tolerance gives its foot point once; rounding could otherwise
    // turn it into two close roots or none.
    if (std::fabs(f - m_radius) < kSamePointTolerance) {
        if (tFoot > 0 && tFoot < 1) found.push_back(foot);
    } else {
        const double disc = qb * qb - 4 * qa * qc;
        if (disc > 0) {
            // For a = (-2,0), b = (2,0) and a unit circle at the origin, qa = 16, qb = -16, qc =
            // 3, so root = 8 and t is 0.25 and 0.75, the points x = -1 and x = 1.
            const double root = std::sqrt(disc);
            for (double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)})
                if (t > 0 && t < 1) found.push_back(MPoint3(a.x + t * dx, a.y + t * dy, 0));
        }
    }
    return Ordered(a, b, found);
}
