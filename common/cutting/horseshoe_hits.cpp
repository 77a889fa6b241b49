/*
 * Finds where an element's edges meet the horseshoe outline, then threads chosen hits back between
 * its corners. FindHorseshoeHits takes the edges in corner order and collects the arc crossings
 * and the wall crossings in separate lists; PlaceHitsOnEdges then turns the lists its caller picks
 * into one polygon that tells corners from hits. Nothing is kept between the calls, so both need
 * the same corners for the hits to fall on the edges.
 */
#include "cutting/horseshoe_hits.h"

#include <cmath>

#include "cutting/element_corners.h"
#include "cutting/horseshoe_outline.h"
#include "cutting/outline_geometry.h"
#include "foundation/geometry.h"
#include "mesh/element.h"

namespace {

constexpr double kTolerance = kSamePointTolerance;

MPoint3 Unit(MPoint3 v) {
    Compute_Normalized_Vector(v);
    return v;
}

MPoint3 Step(const MPoint3& from, const MPoint3& u, double s) { return MPoint3(from.x + s * u.x, from.y + s * u.y, 0.0); }

// Crossings are solved on the full circle, so one on the side of the chord toward p3 has to be
// dropped here.
void AddArcHit(const HorseshoeGeometry& g, const MPoint3& candidate, std::vector<MPoint3>& arc) {
    if (IsPointOnMTShapeArc(g.p1, g.p2, g.centre, g.normal, candidate, g.radius))
        CElement::PushBackPointToList(arc, candidate);
}

// The arc's crossings of the edge a-b, from a toward b.
void ArcStep(const HorseshoeGeometry& g, const MPoint3& a, const MPoint3& b, std::vector<MPoint3>& arc) {
    MPoint3 fe;
    const double dist = DistanceOfPointToLine(g.centre, a, b, fe);
    const double r = g.radius;
    if (std::fabs(dist - r) < kTolerance) {
        // A touching line has one candidate, the foot; when it lies beyond an end, the vectors to
        // it from a and b point the same way.
        if (!IsSameDirect(fe - a, fe - b)) AddArcHit(g, fe, arc);
        return;
    }
    if (!(dist < r)) return;
    const double dA = DistanceOfPointToPoint(a, g.centre), dB = DistanceOfPointToPoint(b, g.centre);
    // Half the chord the circle cuts from the line: with r = 5 and dist = 3 the crossings lie 4 to
    // either side of the foot.
    const double s = std::sqrt(r * r - dist * dist);
    if (dA > r && dB > r) {
        if (IsSameDirect(fe - a, fe - b)) return;
        const MPoint3 u = Unit(fe - a);
        AddArcHit(g, Step(fe, u, -s), arc);
        AddArcHit(g, Step(fe, u, s), arc);
    } else if (dA > r && dB < r) {
        // Going in, only the crossing before the foot lies on the edge; going out, in the next
        // branch, only the one after it.
        AddArcHit(g, Step(fe, Unit(b - a), -s), arc);
    } else if (dA < r && dB > r) {
        AddArcHit(g, Step(fe, Unit(b - a), s), arc);
    } else if (dA > r && std::fabs(dB - r) < kTolerance) {
        AddArcHit(g, Step(fe, Unit(fe - a), -s), arc);
    }
}

}  // namespace

HorseshoeHits FindHorseshoeHits(const ElementCorners& corners, const HorseshoeGeometry& g) {
    HorseshoeHits hits;
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k), j = static_cast<std::size_t>((k + 1) % 4);
        if (!corners.present[i] || !corners.present[j]) continue;
        const MPoint3& a = corners.points[i];
        const MPoint3& b = corners.points[j];
        ArcStep(g, a, b, hits.arc);
        for (std::size_t s = 0; s < 3; ++s) {
            MPoint3 hit;
            if (SegmentsIntersect2D(a, b, g.q[s], g.q[s + 1], hit)) hits.side[s].push_back(hit);
        }
    }
    return hits;
}

CirclePointList PlaceHitsOnEdges(const ElementCorners& corners, const std::vector<const std::vector<MPoint3>*>& lists) {
    CirclePointList polygon;
    const auto push = [&](const MPoint3& point, int corner) {
        const std::size_t before = polygon.points.size();
        CElement::PushBackPointToList(polygon.points, point);
        // `corner` grows only when the point was taken, which keeps it parallel to `points`.
        if (polygon.points.size() > before) {
            polygon.corner.push_back(corner);
        } else if (corner >= 0 && polygon.corner.back() < 0 && SamePoint2D(point, polygon.points.back())) {
            // A hit at the corner that closes its edge is that corner.
            polygon.points.back() = point;
            polygon.corner.back() = corner;
        }
    };
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k), j = static_cast<std::size_t>((k + 1) % 4);
        if (!corners.present[i] || !corners.present[j]) continue;
        const MPoint3& a = corners.points[i];
        const MPoint3& b = corners.points[j];
        push(a, k);
        for (const auto* list : lists) {
            for (const MPoint3& hit : *list) {
                MPoint3 foot;
                if (DistanceOfPointToLine(hit, a, b, foot) < kTolerance) push(hit, -1);
            }
        }
        // The next edge pushes this corner again as its first one, and the repeat is dropped.
        push(b, static_cast<int>(j));
    }
    return polygon;
}
