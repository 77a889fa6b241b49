#include "cutting/conforming_split.h"

#include <vector>

#include "cutting/cut_pass.h"
#include "cutting/element_corners.h"
#include "cutting/outline_geometry.h"
#include "cutting/outline_shape.h"
#include "cutting/polygon_triangulation.h"

namespace {

struct RingPoint {
    MPoint3 point;
    int side;       // of the outline
    int corner;     // the element corner, -1 for a crossing
    int edge;       // the element edge a crossing lies on
};

std::vector<RingPoint> BoundaryRing(const ElementCorners& corners, const OutlineShape& outline) {
    std::vector<RingPoint> ring;
    const int n = corners.Count();
    for (int i = 0; i < n; ++i) {
        const MPoint3& a = corners.points[static_cast<std::size_t>(i)];
        const MPoint3& b = corners.points[static_cast<std::size_t>((i + 1) % n)];
        ring.push_back({a, outline.Side(a), i, -1});
        for (const MPoint3& crossing : outline.Crossings(a, b)) ring.push_back({crossing, 0, -1, i});
    }
    return ring;
}

double Sense(const std::vector<RingPoint>& ring) {
    std::vector<PolygonCorner> whole;
    for (const RingPoint& p : ring) whole.push_back({p.point, 0});
    return SignedArea2(whole) >= 0 ? 1.0 : -1.0;
}

// A polygon of ring positions, and the outline corners it passes (ids -1 until made).
struct Region {
    std::vector<PolygonCorner> corners;
    std::vector<int> ringIndex;  // -1 for an outline corner
};

}  // namespace

SplitResult SplitConformingly(const CElement& element, const ElementCorners& corners, const OutlineShape& outline,
                              OutlineCutPass& pass) {
    const std::vector<RingPoint> ring = BoundaryRing(corners, outline);
    const std::size_t n = ring.size();
    bool anyOn = false, anyOutside = false;
    std::size_t start = n;
    for (std::size_t i = 0; i < n; ++i) {
        anyOn = anyOn || ring[i].side == 0;
        anyOutside = anyOutside || ring[i].side > 0;
        if (start == n && ring[i].side <= 0) start = i;
    }
    if (!anyOutside) {
        pass.AppendWhole(element, true);
        return SplitResult::Inside;
    }
    if (!anyOn) return SplitResult::NotDivided;

    std::vector<MPoint3> elementPolygon;
    for (const RingPoint& p : ring) elementPolygon.push_back(p.point);

    // Walk from a point not outside: the inside region keeps the points
    // inside or on the outline; every run of outside points, closed by the
    // outline between its two ends, is an outside region.
    Region inside;
    std::vector<Region> outsides;
    for (std::size_t k = 0; k < n;) {
        const std::size_t i = (start + k) % n;
        if (ring[i].side <= 0) {
            inside.corners.push_back({ring[i].point, 0});
            inside.ringIndex.push_back(static_cast<int>(i));
            ++k;
            continue;
        }
        const std::size_t from = (start + k + n - 1) % n;
        Region outside;
        outside.corners.push_back({ring[from].point, 0});
        outside.ringIndex.push_back(static_cast<int>(from));
        while (k < n && ring[(start + k) % n].side > 0) {
            const std::size_t j = (start + k) % n;
            outside.corners.push_back({ring[j].point, 0});
            outside.ringIndex.push_back(static_cast<int>(j));
            ++k;
        }
        const std::size_t to = (start + k) % n;
        // A run must begin and end on the outline; otherwise a crossing was
        // missed and the element is not divided here.
        if (ring[from].side != 0 || ring[to].side != 0) return SplitResult::NotDivided;
        if (to != from) {
            outside.corners.push_back({ring[to].point, 0});
            outside.ringIndex.push_back(static_cast<int>(to));
        }
        const std::vector<MPoint3> path = outline.CornersBetween(ring[from].point, ring[to].point, elementPolygon);
        for (const MPoint3& c : path) {
            inside.corners.push_back({c, 0});
            inside.ringIndex.push_back(-1);
        }
        for (auto c = path.rbegin(); c != path.rend(); ++c) {
            outside.corners.push_back({*c, 0});
            outside.ringIndex.push_back(-1);
        }
        outsides.push_back(std::move(outside));
    }

    // An outline that only touches the element, or cuts off no area of it,
    // leaves it whole; a neighbour that makes nodes on a shared edge has the
    // element divided there after the pass.
    // A corner clearly off the outline gives its region an area, however thin.
    const auto hasArea = [&](const Region& region) {
        for (int index : region.ringIndex)
            if (index >= 0 && ring[static_cast<std::size_t>(index)].side != 0) return true;
        return false;
    };
    if (inside.corners.size() < 3 || TriangulatePolygon(inside.corners, Sense(ring), nullptr, hasArea(inside)).empty()) {
        pass.AppendWhole(element, false);
        return SplitResult::Outside;
    }

    // Nodes: the crossings in ring order, then the outline corners.
    int nodeCounter = FirstNodeCounter(corners, pass);
    std::vector<int> ringId(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (ring[i].corner >= 0) {
            ringId[i] = corners.ids[static_cast<std::size_t>(ring[i].corner)];
            continue;
        }
        ringId[i] = FindOrCreateNodeAt(nodeCounter, pass, ring[i].point);
        const int a = corners.ids[static_cast<std::size_t>(ring[i].edge)];
        const int b = corners.ids[static_cast<std::size_t>((ring[i].edge + 1) % corners.Count())];
        pass.RegisterEdgeNode(a, b, ringId[i]);
    }
    std::vector<Region*> regions = {&inside};
    for (Region& r : outsides) regions.push_back(&r);
    for (Region* region : regions) {
        for (std::size_t k = 0; k < region->corners.size(); ++k) {
            const int index = region->ringIndex[k];
            if (index >= 0) {
                region->corners[k].id = ringId[static_cast<std::size_t>(index)];
            } else {
                region->corners[k].id = FindOrCreateNodeAt(nodeCounter, pass, region->corners[k].point);
            }
        }
    }

    const double sense = Sense(ring);
    // A curved outline bulges past its chords: a diagonal it crosses would
    // leave it running through a piece.
    const DiagonalTest crossingFree = [&](const MPoint3& a, const MPoint3& b) { return outline.Crossings(a, b).empty(); };
    std::vector<CElement*> insidePieces;
    for (Region* region : regions) {
        if (region->corners.size() < 3) continue;
        for (const auto& t : TriangulatePolygon(region->corners, sense, crossingFree, hasArea(*region))) {
            CElement* piece = pass.AppendPiece(element, region->corners[static_cast<std::size_t>(t[0])].id,
                                               region->corners[static_cast<std::size_t>(t[1])].id,
                                               region->corners[static_cast<std::size_t>(t[2])].id);
            if (region == &inside) insidePieces.push_back(piece);
        }
    }
    for (CElement* piece : insidePieces) pass.MarkInside(piece);
    return SplitResult::Split;
}
