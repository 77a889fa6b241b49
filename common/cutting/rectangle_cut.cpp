/*
 * Cuts one quadrilateral or triangle by an axis-parallel rectangle and appends the result to the
 * pass, either whole or as triangles with the inner ones marked. A quadrilateral first collects
 * its edge crossings per rectangle side; the set of sides hit selects what WalkBoundary threads
 * into the element's boundary. A walk of six points is matched against fixed patterns by Chord or
 * Fan, which build through MakeRow. Everything else, and every usable triangle, goes to
 * SplitWithoutCase. Chord and Fan refuse with -1 before they touch the pass, so the general split
 * can still take over.
 */
#include "cutting/rectangle_cut.h"

#include <array>
#include <cmath>
#include <map>

#include "cutting/conforming_split.h"
#include "cutting/cut_pass.h"
#include "cutting/element_corners.h"
#include "cutting/outline_geometry.h"
#include "cutting/outline_shape.h"
#include "foundation/geometry.h"
#include "mesh/element.h"

namespace {

using Corners = std::array<MPoint3, 4>;

// The boundary walk: element nodes and crossings in boundary order.
struct BoundaryPolygon {
    // Runs parallel to nodeIndex; add points only through PushPoint, or positions and indexes
    // drift apart.
    std::vector<MPoint3> points;
    std::vector<int> nodeIndex;  // the element node at a position, -1 for a crossing
};

// Positions in the id array of MakeRow, not node ids.
struct Triangle {
    int a, b, c;
};

// Pushes like PushBackPointToList and records what the position holds.
void PushPoint(BoundaryPolygon& polygon, const MPoint3& point, int nodeIndex) {
    const std::size_t before = polygon.points.size();
    CElement::PushBackPointToList(polygon.points, point);
    // The list may refuse a point, so the index is recorded only when it grew. WalkBoundary offers
    // each corner twice, as the end of one edge and the start of the next.
    if (polygon.points.size() > before) polygon.nodeIndex.push_back(nodeIndex);
}

// Goes round the four edges from corner 0, placing after each start corner the listed points
// within 1e-7 of that edge's line. A crossing on edge 1-2 and one on edge 3-0 give n0 n1 X n2 n3
// X, with the crossings at positions 2 and 5.
BoundaryPolygon WalkBoundary(const ElementCorners& corners, const std::vector<const std::vector<MPoint3>*>& lists) {
    BoundaryPolygon polygon;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const MPoint3 a = corners.points[static_cast<std::size_t>(i)];
        const MPoint3 b = corners.points[static_cast<std::size_t>(j)];
        PushPoint(polygon, a, i);
        for (const auto* list : lists) {
            for (const MPoint3& point : *list) {
                MPoint3 foot;
                if (std::fabs(DistanceOfPointToLine(point, a, b, foot)) < 1e-7) PushPoint(polygon, point, -1);
            }
        }
        PushPoint(polygon, b, j);
    }
    return polygon;
}

bool CrossingsAt(const BoundaryPolygon& polygon, int first, int second) {
    int crossings = 0;
    for (int index : polygon.nodeIndex) crossings += index == -1 ? 1 : 0;
    // True only for exactly two crossings, at just these positions. Both must be valid indexes,
    // which holds because the callers are reached with six-point walks.
    return crossings == 2 && polygon.nodeIndex[static_cast<std::size_t>(first)] == -1 &&
           polygon.nodeIndex[static_cast<std::size_t>(second)] == -1;
}

// Makes the pieces of a row: positions 0..5 stand for the polygon, 6 for
// the rectangle corner; the new nodes are made in the order given first.
int MakeRow(const ElementCorners& corners, const CElement& element, const BoundaryPolygon& polygon,
            const std::vector<int>& newNodeOrder, const MPoint3* corner, const std::vector<Triangle>& pieces,
            const std::vector<int>& insidePieces, OutlineCutPass& pass) {
    int nodeCounter = FirstNodeCounter(corners, pass);
    std::array<int, 7> id{};
    // Element nodes keep their ids. Crossings stay 0 until the next loop, so newNodeOrder must
    // name every crossing, and 6 as well if the pieces use it.
    for (std::size_t k = 0; k < 6; ++k) {
        const int node = polygon.nodeIndex[k];
        if (node >= 0) id[k] = corners.ids[static_cast<std::size_t>(node)];
    }
    // The order matters: the counter rises with each node made, so it fixes which new node gets
    // which id.
    for (int position : newNodeOrder) {
        const MPoint3 point = position == 6 ? *corner : polygon.points[static_cast<std::size_t>(position)];
        id[static_cast<std::size_t>(position)] = FindOrCreateNodeAt(nodeCounter, pass, point);
    }
    // Records each crossing on the element edge it divides. Stepping back to the nearest node
    // finds the edge's start: for n0 n1 X n2 n3 X, position 5 goes back to 4, node 3, hence edge
    // 3-0. The search ends because the walk begins with corner 0. Position 6 is left out, as the
    // rectangle corner belongs to no edge.
    for (std::size_t k = 0; k < 6; ++k) {
        if (polygon.nodeIndex[k] >= 0) continue;
        std::size_t before = k;
        while (polygon.nodeIndex[before] < 0) --before;
        const int first = polygon.nodeIndex[before];
        pass.RegisterEdgeNode(corners.ids[static_cast<std::size_t>(first)], corners.ids[static_cast<std::size_t>((first + 1) % 4)],
                              id[k]);
    }
    std::vector<CElement*> made;
    // The made list keeps the order of the pieces, so insidePieces can index it.
    for (const Triangle& t : pieces)
        made.push_back(pass.AppendPiece(element, id[static_cast<std::size_t>(t.a)], id[static_cast<std::size_t>(t.b)],
                                        id[static_cast<std::size_t>(t.c)]));
    for (int inside : insidePieces) pass.MarkInside(made[static_cast<std::size_t>(inside)]);
    return 1;
}

int Chord(const ElementCorners& corners, const CElement& element, const BoundaryPolygon& polygon,
          const std::map<int, MPoint3>& insideNodes, OutlineCutPass& pass) {
    // One rectangle side runs across the element and separates two neighbouring nodes from the
    // other two. The map is sorted by node number, so the pair 3 and 0 appears as 0 and 3.
    if (insideNodes.size() != 2) return -1;
    const int first = insideNodes.begin()->first, second = std::next(insideNodes.begin())->first;
    // Crossings on edges 1-2 and 3-0: the first two triangles cover the part with nodes 0 and 1,
    // the last two the part with nodes 2 and 3.
    static const std::vector<Triangle> at25 = {{0, 1, 2}, {2, 5, 0}, {2, 4, 5}, {2, 3, 4}};
    // Crossings on edges 0-1 and 2-3: the first two triangles cover the part with nodes 0 and 3,
    // the last two the part with nodes 1 and 2.
    static const std::vector<Triangle> at14 = {{0, 1, 5}, {1, 4, 5}, {1, 3, 4}, {1, 2, 3}};
    if (CrossingsAt(polygon, 2, 5) && ((first == 0 && second == 1) || (first == 2 && second == 3))) {
        const std::vector<int> inside = first == 0 ? std::vector<int>{0, 1} : std::vector<int>{2, 3};
        return MakeRow(corners, element, polygon, {2, 5}, nullptr, at25, inside, pass);
    }
    if (CrossingsAt(polygon, 1, 4) && ((first == 1 && second == 2) || (first == 0 && second == 3))) {
        const std::vector<int> inside = first == 1 ? std::vector<int>{2, 3} : std::vector<int>{0, 1};
        return MakeRow(corners, element, polygon, {1, 4}, nullptr, at14, inside, pass);
    }
    return -1;
}

int Fan(const ElementCorners& corners, const CElement& element, const BoundaryPolygon& polygon,
        const std::map<int, MPoint3>& insideNodes, const MPoint3& corner, OutlineCutPass& pass) {
    // One element node lies inside the rectangle and one rectangle corner inside the element, so
    // the crossings must be on the two edges that meet at that node.
    if (insideNodes.size() != 1) return -1;
    // Indexed by the inside node. For node 2 the walk is n0 n1 X n2 X n3, so the crossings are at
    // 2 and 4.
    static const std::array<std::array<int, 2>, 4> crossingsAt = {{{1, 5}, {1, 3}, {2, 4}, {3, 5}}};
    static const std::array<std::vector<int>, 4> insidePieces = {{{0, 5}, {1, 2}, {2, 3}, {3, 4}}};
    // Each triangle joins one stretch of the boundary to the rectangle corner at 6. The inner ones
    // are the two that touch the inside node: for node 2, at position 3, these are pieces 2 and 3.
    static const std::vector<Triangle> fan = {{0, 1, 6}, {1, 2, 6}, {2, 3, 6}, {3, 4, 6}, {4, 5, 6}, {5, 0, 6}};
    const auto k = static_cast<std::size_t>(insideNodes.begin()->first);
    if (!CrossingsAt(polygon, crossingsAt[k][0], crossingsAt[k][1])) return -1;
    return MakeRow(corners, element, polygon, {crossingsAt[k][0], crossingsAt[k][1], 6}, &corner, fan,
                   insidePieces[k], pass);
}

// Corners strictly inside and strictly outside the rectangle.
bool Straddles(const ElementCorners& corners, const RectangleOutline& outline) {
    // A corner on the outline counts for neither side.
    bool inside = false, outside = false;
    for (const MPoint3& p : corners.points) {
        const int side = outline.Side(p);
        inside = inside || side < 0;
        outside = outside || side > 0;
    }
    return inside && outside;
}

// The split of a configuration no case describes; `kept` is the result of
// an element the outline does not divide after all.
int SplitWithoutCase(const CElement& element, const ElementCorners& corners, const RectangleOutline& outline,
                     OutlineCutPass& pass, int kept) {
    const SplitResult result = SplitConformingly(element, corners, outline, pass);
    // Only an undivided element is appended here, as not inside; the caller picks the return value
    // for it.
    if (result == SplitResult::NotDivided) {
        pass.AppendWhole(element, false);
        return kept;
    }
    return result == SplitResult::Split || result == SplitResult::Inside ? 1 : 0;
}

}  // namespace

bool IsUsableRectangle(const MPoint3& c1, const MPoint3& c2) {
    const bool finite = std::isfinite(c1.x) && std::isfinite(c1.y) && std::isfinite(c2.x) && std::isfinite(c2.y);
    // Both sides must measure at least 1e-7. The cuts keep the element whole, marked not inside,
    // when a rectangle fails this.
    return finite && std::fabs(c1.x - c2.x) >= kSamePointTolerance && std::fabs(c1.y - c2.y) >= kSamePointTolerance;
}

int CutQuadByRectangle2D(const std::vector<int>& ids, const CElement* element, MPoint3 c1, MPoint3 c2,
                         OutlineCutPass& pass) {
    ElementCorners corners;
    if (!ReadElementCorners(ids, element, 4, corners)) return 0;
    if (!IsUsableRectangle(c1, c2) || !corners.AllPresent() || !corners.Distinct()) {
        pass.AppendWhole(*element, false);
        return 0;
    }
    const Corners p = {MPoint3(c1.x, c1.y, 0), MPoint3(c2.x, c1.y, 0), MPoint3(c2.x, c2.y, 0), MPoint3(c1.x, c2.y, 0)};
    // Side s joins these corners of p. Sides s and s + 1 meet at corner s + 1, and sides 3 and 0
    // at corner 0, which the mask cases below rely on.
    const std::array<std::array<int, 2>, 4> sides = {{{0, 1}, {1, 2}, {2, 3}, {0, 3}}};
    std::array<std::vector<MPoint3>, 4> h;
    for (int i = 0; i < 4; ++i) {
        const MPoint3 a = corners.points[static_cast<std::size_t>(i)];
        const MPoint3 b = corners.points[static_cast<std::size_t>((i + 1) % 4)];
        for (std::size_t s = 0; s < 4; ++s) {
            MPoint3 hit;
            if (SegmentsIntersect2D(a, b, p[static_cast<std::size_t>(sides[s][0])], p[static_cast<std::size_t>(sides[s][1])], hit))
                h[s].push_back(hit);
        }
    }
    // Bit s is set when rectangle side s crosses some element edge. Hits on sides 0 and 1 alone
    // give 1 | 2 = 3, the case with corner 1 inside the element.
    const int mask = (h[0].empty() ? 0 : 1) | (h[1].empty() ? 0 : 2) | (h[2].empty() ? 0 : 4) | (h[3].empty() ? 0 : 8);
    const RectangleOutline outline(c1, c2);
    const bool straddles = Straddles(corners, outline);

    if (mask == 0) {
        // Corners on both sides without a crossing mean the outline passes through element nodes,
        // which do not count as hits.
        if (straddles) return SplitWithoutCase(*element, corners, outline, pass, 0);
        bool anyOutside = false, allOutside = true;
        for (const MPoint3& q : corners.points) {
            anyOutside = anyOutside || outline.Side(q) > 0;
            allOutside = allOutside && outline.Side(q) > 0;
        }
        // Corners inside or on the rectangle: inside. Corners all outside:
        // the rectangle misses the element or lies within it, where the
        // middle of the element decides. Otherwise corners lie on it and the
        // sides may still pass through nodes.
        if (anyOutside && !allOutside) return SplitWithoutCase(*element, corners, outline, pass, 0);
        bool inside = !anyOutside;
        if (allOutside) {
            // The middle is that of the diagonal 0-2. For a quadrilateral from (0,0) to (10,10) it
            // is (5,5): a rectangle from 4 to 6 holds it and the whole element counts as inside,
            // one from 1 to 2 does not.
            const MPoint3 a = corners.points[0], b = corners.points[2];
            const double mid[3] = {(a.x + b.x) / 2, (a.y + b.y) / 2, 0.0};
            bool onEdge = false;
            inside = IsInsidePolygon_2D(p.data(), 4, mid, onEdge) != 0;
        }
        pass.AppendWhole(*element, inside);
        return inside ? 1 : 0;
    }

    // The lists walked and, for a corner inside the element, that corner.
    std::vector<const std::vector<MPoint3>*> walked;
    // Stays null when a single side is hit, which later selects Chord instead of Fan.
    const MPoint3* fanCorner = nullptr;
    switch (mask) {
    case 1: walked = {&h[0]}; break;
    case 2: walked = {&h[1]}; break;
    case 4: walked = {&h[2]}; break;
    case 8: walked = {&h[3]}; break;
    case 1 | 2: walked = {&h[0], &h[1]}; fanCorner = &p[1]; break;
    case 2 | 4: walked = {&h[1], &h[2]}; fanCorner = &p[2]; break;
    case 4 | 8: walked = {&h[2], &h[3]}; fanCorner = &p[3]; break;
    case 8 | 1: walked = {&h[0], &h[3]}; fanCorner = &p[0]; break;
    // Opposite sides, or three and more, have no fixed pattern. An element that turns out
    // undivided reports 1 here, unlike the calls that pass 0.
    default: return SplitWithoutCase(*element, corners, outline, pass, 1);
    }

    const BoundaryPolygon polygon = WalkBoundary(corners, walked);
    // A side that ends inside the element or only touches it: split where
    // it cuts off an area, else kept whole.
    if (polygon.points.size() == 4 || polygon.points.size() == 5) return SplitWithoutCase(*element, corners, outline, pass, 0);
    // Four corners and two crossings, the only count the patterns describe.
    if (polygon.points.size() == 6) {
        std::map<int, MPoint3> insideNodes;
        for (int i = 0; i < 4; ++i) {
            const MPoint3& q = corners.points[static_cast<std::size_t>(i)];
            const double point[3] = {q.x, q.y, 0.0};
            bool onEdge = false;
            if (IsInsidePolygon_2D(p.data(), 4, point, onEdge)) insideNodes.emplace(i, q);
        }
        const int made = fanCorner ? Fan(corners, *element, polygon, insideNodes, *fanCorner, pass)
                                   : Chord(corners, *element, polygon, insideNodes, pass);
        // A -1 means no pattern fitted and nothing was added to the pass, so the general split
        // below starts from the untouched element.
        if (made >= 0) return made;
    }
    return SplitWithoutCase(*element, corners, outline, pass, 1);
}

int CutTriangleByRectangle2D(const std::vector<int>& ids, const CElement* element, MPoint3 c1, MPoint3 c2,
                             OutlineCutPass& pass) {
    ElementCorners corners;
    if (!ReadElementCorners(ids, element, 3, corners)) return 0;
    if (!IsUsableRectangle(c1, c2) || !corners.AllPresent() || !corners.Distinct()) {
        pass.AppendWhole(*element, false);
        return 0;
    }
    // Triangles have no patterns of their own. The temporary outline lives until the call returns.
    return SplitWithoutCase(*element, corners, RectangleOutline(c1, c2), pass, 0);
}
