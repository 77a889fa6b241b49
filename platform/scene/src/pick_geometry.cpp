/*
 * Tests discs, segments and polygons in pixel coordinates against a selection region that is a
 * point, an area or a polyline. The constructor converts the region to pixels once, and the Touch
 * methods then work on those points and their bounding box. MayTouch is a cheap test on bounds to
 * run ahead of the exact ones. A hit reports its distance, a position and the parameter along the
 * segment, while a miss gives nullopt. TouchPolygon builds on TouchSegment for the polygon's
 * edges.
 */
#include "pick_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat::scene::detail {
namespace {

// The sign tells on which side of the line from o to a the point b lies; zero means that all three
// are in line.
double Cross(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Checks just the bounding box of the segment, so it is right only for a point already known to
// lie on the line through a and b.
bool OnSegment(P2 p, P2 a, P2 b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

Rect BoundsOf(const std::vector<P2>& points) {
    // Starts inside out so that the first point replaces all four limits. The list must not be
    // empty, which the PixelRegion constructor sees to.
    Rect r{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
           std::numeric_limits<double>::lowest()};
    for (const P2& p : points) {
        r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
        r.top = std::min(r.top, p.y), r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// The four sides of a rectangle, as segments.
std::vector<std::pair<P2, P2>> Sides(const Rect& r) {
    const P2 a{r.left, r.top}, b{r.right, r.top}, c{r.right, r.bottom}, d{r.left, r.bottom};
    return {{a, b}, {b, c}, {c, d}, {d, a}};
}

template <class Each>
void ForEachEdge(const Loops& loops, Each each) {
    for (const auto& loop : loops) {
        // The modulo joins the last point to the first, so a loop need not repeat its starting
        // point.
        for (std::size_t i = 0; i < loop.size(); ++i) each(loop[i], loop[(i + 1) % loop.size()]);
    }
}

}  // namespace

// Projects p onto the line and clamps to the ends. For p (3,4) and a segment from (0,0) to (10,0),
// t is 0.3 and the distance 4. A segment of zero length gives t 0 and the distance to a, which
// avoids a division by zero.
double DistanceToSegment(P2 p, P2 a, P2 b, double& t) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The first test finds true crossings, where each segment has its ends on opposite sides of the
// other. The second catches an end lying on the other segment, including overlaps in one line.
bool SegmentsCross(P2 a, P2 b, P2 c, P2 d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && OnSegment(a, c, d)) || (d2 == 0 && OnSegment(b, c, d)) || (d3 == 0 && OnSegment(c, a, b)) ||
           (d4 == 0 && OnSegment(d, a, b));
}

// Counts the edges to the right of p, and an odd count means inside. All loops share the one flag,
// so a loop within another cuts a hole.
bool InsideLoops(P2 p, const Loops& loops) {
    bool inside = false;
    ForEachEdge(loops, [&](P2 a, P2 b) {
        // Comparing with ">" at both ends counts a corner shared by two edges correctly and skips
        // horizontal edges, so b.y - a.y is not zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    });
    return inside;
}

PixelRegion::PixelRegion(const SelectionRegion& region, double width, double height, double tolerance)
    : shape_(region.shape), tolerance_(tolerance) {
    // Maps the range -1 to 1 onto pixels whose centres are whole numbers, and flips y. With a
    // width of 100, x = -1 gives -0.5, 0 gives 49.5 and 1 gives 99.5.
    for (const Point& p : region.points) points_.push_back({(p.x + 1) * width / 2 - 0.5, (1 - p.y) * height / 2 - 0.5});
    // A region without points gets a default one, so that the bounds and points_[0] can be used
    // without a check.
    if (points_.empty()) points_.push_back({});
    area_ = BoundsOf(points_);
}

bool PixelRegion::MayTouch(const Rect& bounds, double grow) const {
    // Areas are tested without tolerance, so it is not added for them. The caller passes in grow
    // any extra reach the bounds leave out.
    const double margin = grow + (shape_ == SelectionRegion::Shape::Area ? 0 : tolerance_);
    const Rect grown{bounds.left - margin, bounds.top - margin, bounds.right + margin, bounds.bottom + margin};
    return grown.Overlaps(area_);
}

std::optional<Touch> PixelRegion::TouchDisc(P2 centre, double radius) const {
    switch (shape_) {
    case SelectionRegion::Shape::Point: {
        // Measured to the rim, and zero inside the disc: a centre 7 pixels away with radius 5 is
        // at distance 2.
        const double distance = std::max(0.0, std::hypot(centre.x - Pick().x, centre.y - Pick().y) - radius);
        if (distance > tolerance_) return std::nullopt;
        return Touch{distance, centre, 0};
    }
    case SelectionRegion::Shape::Area:
        // Only the centre counts for an area; the radius plays no part.
        if (!area_.Contains(centre)) return std::nullopt;
        return Touch{0, centre, 0};
    case SelectionRegion::Shape::Polyline: {
        double best = std::numeric_limits<double>::max(), t = 0;
        for (std::size_t i = 0; i + 1 < points_.size(); ++i) best = std::min(best, DistanceToSegment(centre, points_[i], points_[i + 1], t));
        // A single point forms no segment, so the loop above leaves best at its starting maximum.
        if (points_.size() == 1) best = std::hypot(centre.x - points_[0].x, centre.y - points_[0].y);
        best = std::max(0.0, best - radius);
        if (best > tolerance_) return std::nullopt;
        return Touch{best, centre, 0};
    }
    }
    return std::nullopt;
}

std::optional<Touch> PixelRegion::TouchSegment(P2 a, P2 b) const {
    switch (shape_) {
    case SelectionRegion::Shape::Point: {
        double t = 0;
        const double distance = DistanceToSegment(Pick(), a, b, t);
        if (distance > tolerance_) return std::nullopt;
        return Touch{distance, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}, t};
    }
    case SelectionRegion::Shape::Area: {
        if (area_.Contains(a)) return Touch{0, a, 0};
        if (area_.Contains(b)) return Touch{0, b, 1};
        // Both ends may lie outside while the segment still cuts through the area, so the sides
        // are tested as well. The hit is then reported at a, not at the crossing.
        for (const auto& [c, d] : Sides(area_)) {
            if (SegmentsCross(a, b, c, d)) return Touch{0, a, 0};
        }
        return std::nullopt;
    }
    case SelectionRegion::Shape::Polyline: {
        std::optional<Touch> best;
        for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
            // A crossing is distance zero and cannot be beaten, so it returns at once, with a as
            // the position.
            if (SegmentsCross(a, b, points_[i], points_[i + 1])) return Touch{0, a, 0};
        }
        for (const P2& p : points_) {
            double t = 0;
            const double distance = DistanceToSegment(p, a, b, t);
            // Keeps the closest of the region's points within tolerance. This also serves a
            // polyline of one point, for which the loop above does nothing.
            if (distance <= tolerance_ && (!best || distance < best->proximity)) {
                best = Touch{distance, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}, t};
            }
        }
        return best;
    }
    }
    return std::nullopt;
}

// Needs a first loop of at least three points. A point pick must fall inside the polygon, as
// tolerance is not applied to it here.
std::optional<Touch> PixelRegion::TouchPolygon(const Loops& loops) const {
    if (loops.empty() || loops.front().size() < 3) return std::nullopt;
    switch (shape_) {
    case SelectionRegion::Shape::Point:
        if (!InsideLoops(Pick(), loops)) return std::nullopt;
        return Touch{0, Pick(), 0};
    case SelectionRegion::Shape::Area: {
        for (const P2& p : loops.front()) {
            if (area_.Contains(p)) return Touch{0, p, 0};
        }
        const P2 corner{area_.left, area_.top};
        // Covers an area lying wholly within the polygon, where no corner of the polygon is in the
        // area and no edges meet. One corner is enough, since without crossings the whole area is
        // on the same side.
        if (InsideLoops(corner, loops)) return Touch{0, corner, 0};
        std::optional<Touch> crossing;
        ForEachEdge(loops, [&](P2 a, P2 b) {
            if (!crossing) crossing = TouchSegment(a, b);
        });
        return crossing;
    }
    case SelectionRegion::Shape::Polyline: {
        for (const P2& p : points_) {
            if (InsideLoops(p, loops)) return Touch{0, p, 0};
        }
        std::optional<Touch> crossing;
        ForEachEdge(loops, [&](P2 a, P2 b) {
            // Nothing is closer than zero, so the remaining edges are skipped. Until then the
            // nearest edge is kept, and a polyline passing outside within tolerance still counts
            // as a hit.
            if (crossing && crossing->proximity == 0) return;
            if (auto touch = TouchSegment(a, b); touch && (!crossing || touch->proximity < crossing->proximity)) crossing = touch;
        });
        return crossing;
    }
    }
    return std::nullopt;
}

}  // namespace plat::scene::detail
