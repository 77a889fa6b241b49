/*
 * Walks an element's edges in corner order and builds one closed list of corners and circle
 * points, with a flag for an edge that runs inside. For an edge it compares the radius with the
 * distances from the centre to the edge's line and to both ends, and the first branch that matches
 * decides what is added. Points go in from the edge's start to its end, because the case tables
 * rely on list positions that follow the boundary.
 */
#include "cutting/circle_walk.h"

#include <cmath>

#include "cutting/element_corners.h"
#include "cutting/outline_geometry.h"
#include "foundation/geometry.h"
#include "mesh/element.h"

namespace {

void Push(CirclePointList& list, const MPoint3& point, int corner) {
    const std::size_t before = list.points.size();
    CElement::PushBackPointToList(list.points, point);
    // The corner index is stored only if the point was really added, since one position indexes
    // both vectors and they must stay equal in length.
    if (list.points.size() > before) list.corner.push_back(corner);
}

MPoint3 Along(const MPoint3& from, const MPoint3& direction, double length) {
    return MPoint3(from.x + direction.x * length, from.y + direction.y * length, 0.0);
}

bool Same(double a, double b) { return std::fabs(a - b) < 1e-7; }

}  // namespace

bool IsUsableCircle(const MPoint3& centre, double radius) {
    return std::isfinite(radius) && radius > 0 && std::isfinite(centre.x) && std::isfinite(centre.y) &&
           std::isfinite(centre.z);
}

CirclePointList WalkCircle(const ElementCorners& corners, const MPoint3& centre, double r, bool forCut) {
    CirclePointList list;
    const int n = corners.Count();
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        if (!corners.present[static_cast<std::size_t>(i)] || !corners.present[static_cast<std::size_t>(j)]) continue;
        const MPoint3 s = corners.points[static_cast<std::size_t>(i)];
        const MPoint3 e = corners.points[static_cast<std::size_t>(j)];
        MPoint3 foot;
        const double f = DistanceOfPointToLine(centre, s, e, foot);
        foot.z = 0.0;
        const double t = DistanceOfPointToPoint(centre, s);
        const double o = DistanceOfPointToPoint(centre, e);
        // When the vectors to the foot from both ends point the same way, the foot lies past an
        // end and not on the edge itself.
        const bool footOff = IsSameDirect(foot - s, foot - e) != 0;
        MPoint3 u = foot - s;
        Compute_Normalized_Vector(u);
        MPoint3 v = e - s;
        Compute_Normalized_Vector(v);
        // Half the chord that the circle cuts from the line: r = 5 and f = 3 give 4.
        const auto h = [&]() { return std::sqrt(std::max(0.0, r * r - f * f)); };

        Push(list, s, i);
        // A point of the circle at the edge's end is that corner, which
        // follows: the list is the same, and the position stays a corner.
        const auto crossing = [&](const MPoint3& point) {
            if (!SamePoint2D(point, e)) Push(list, point, -1);
        };
        // This case comes first, so the later branches for an end on the circle serve only the
        // walk of a test.
        if (forCut && (Same(t, r) || Same(o, r))) {
            if (Same(t, r) && (o < r || Same(o, r))) list.insideFlag = true;
        } else if (Same(f, r)) {
            if (!footOff) crossing(foot);
        } else if (f > r) {
        } else if (t > r && o > r) {
            if (!footOff) {
                // With the foot between the ends, u points along the edge, so -h gives the point
                // nearer to s, which must enter the list first.
                crossing(Along(foot, u, -h()));
                crossing(Along(foot, u, h()));
            }
        } else if (t < r && o < r) {
            list.insideFlag = true;
        } else if (t > r && o < r) {
            crossing(Along(foot, v, -h()));
        } else if (t < r && o > r) {
            // The edge direction v is used because the foot may lie behind s, where u points
            // backwards. With the centre at (0, 0), r = 5, s = (3, 0) and e = (9, 0), the foot is
            // (0, 0) and v leads to (5, 0), while u would give (-5, 0).
            crossing(Along(foot, v, h()));
        } else if (Same(t, r) && o < r) {
            list.insideFlag = true;
        } else if (Same(t, r) && o > r) {
        } else if (Same(t, r) && Same(o, r)) {
            list.insideFlag = true;
        } else if (t > r && Same(o, r)) {
            crossing(Along(foot, u, -h()));
        }
        // The next edge starts with this corner again and the repeat is dropped. If that edge is
        // skipped for an absent corner, this is the only place that records e.
        Push(list, e, j);
    }
    return list;
}
