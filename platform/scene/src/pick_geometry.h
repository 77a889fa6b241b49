#pragma once
// Plane geometry in pixels for selection: the pick region (a point with a
// tolerance, a rectangle or a polyline) against points, segments and
// polygons.
#include <optional>
#include <vector>

#include "platform/scene/selection.h"

namespace plat::scene::detail {

struct P2 {
    double x = 0, y = 0;
};

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;  // top < bottom (pixels run down)
    bool Contains(P2 p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    bool Overlaps(const Rect& o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
};

// Where a primitive meets the region: how far from the pick, and the
// primitive's point that is nearest (for a segment, its parameter there).
struct Touch {
    double proximity = 0;
    P2 at;
    double t = 0;
};

// Loops of a polygon (outer outline and holes), filled with the even-odd rule.
using Loops = std::vector<std::vector<P2>>;

class PixelRegion {
public:
    // `region` in window coordinates of a window of `width` x `height` pixels.
    PixelRegion(const SelectionRegion& region, double width, double height, double tolerance);

    SelectionRegion::Shape Shape() const { return shape_; }
    // The pick point (the point shape only).
    P2 Pick() const { return points_.front(); }
    // Whether anything inside `bounds` (grown by `grow` pixels) can touch.
    bool MayTouch(const Rect& bounds, double grow) const;

    std::optional<Touch> TouchDisc(P2 centre, double radius) const;
    std::optional<Touch> TouchSegment(P2 a, P2 b) const;
    std::optional<Touch> TouchPolygon(const Loops& loops) const;

private:
    SelectionRegion::Shape shape_;
    std::vector<P2> points_;  // the point, the polyline, or the area's corners
    Rect area_;               // the area; the bounds of the other shapes
    double tolerance_;
};

double DistanceToSegment(P2 p, P2 a, P2 b, double& t);
bool SegmentsCross(P2 a, P2 b, P2 c, P2 d);
bool InsideLoops(P2 p, const Loops& loops);

}  // namespace plat::scene::detail
