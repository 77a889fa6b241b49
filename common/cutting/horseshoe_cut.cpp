#include "cutting/horseshoe_cut.h"

#include <cmath>

#include "cutting/circle_rows.h"
#include "cutting/conforming_split.h"
#include "cutting/cut_pass.h"
#include "cutting/element_corners.h"
#include "cutting/horseshoe_hits.h"
#include "cutting/horseshoe_outline.h"
#include "cutting/horseshoe_tables.h"
#include "cutting/outline_geometry.h"
#include "foundation/geometry.h"
#include "mesh/element.h"

namespace {

// The row a case picks, with the polygon it reads.
struct Choice {
    const CircleRow* row = nullptr;
    CirclePointList polygon;
    const MPoint3* outlineCorner = nullptr;
};

struct CornerClasses {
    std::vector<int> on;      // on the circle (within 1e-7 of r)
    std::vector<int> inside;  // strictly nearer than r to the centre
};

// `withOn` takes the corners on the circle out of the inside ones.
CornerClasses ClassifyByCircle(const ElementCorners& corners, const HorseshoeGeometry& g, bool withOn) {
    CornerClasses classes;
    for (int k = 0; k < 4; ++k) {
        const double d = DistanceOfPointToPoint(corners.points[static_cast<std::size_t>(k)], g.centre);
        if (withOn && std::fabs(d - g.radius) < kSamePointTolerance) classes.on.push_back(k);
        else if (d < g.radius) classes.inside.push_back(k);
    }
    return classes;
}

std::vector<int> InRectangle(const ElementCorners& corners, const HorseshoeGeometry& g, bool orArcPart) {
    std::vector<int> inside;
    for (int k = 0; k < 4; ++k) {
        const MPoint3& p = corners.points[static_cast<std::size_t>(k)];
        if (IsInsideHorseshoeRectangle(g, p) ||
            (orArcPart && IsPointOnMTShapeArc(g.p1, g.p2, g.centre, g.normal, p, g.radius)))
            inside.push_back(k);
    }
    return inside;
}

Choice ArcOnly(const ElementCorners& corners, const HorseshoeGeometry& g, const HorseshoeHits& hits) {
    Choice choice;
    choice.polygon = PlaceHitsOnEdges(corners, {&hits.arc});
    switch (choice.polygon.points.size()) {
    case 4: {
        const CornerClasses classes = ClassifyByCircle(corners, g, true);
        choice.row = ArcFourPointRow(classes.on, classes.inside);
        break;
    }
    case 5: {
        const CornerClasses classes = ClassifyByCircle(corners, g, true);
        choice.row = ArcFivePointRow(classes.on, classes.inside);
        break;
    }
    case 6: {
        bool tableOne = false;
        choice.row = ArcSixPointRow(ClassifyByCircle(corners, g, false).inside, InRectangle(corners, g, false), tableOne);
        break;
    }
    case 7: choice.row = ArcSevenPointRow(ClassifyByCircle(corners, g, false).inside); break;
    default: break;
    }
    return choice;
}

Choice StraightSides(const ElementCorners& corners, const HorseshoeGeometry& g,
                     const std::vector<const std::vector<MPoint3>*>& lists, const MPoint3* outlineCorner) {
    Choice choice;
    choice.polygon = PlaceHitsOnEdges(corners, lists);
    if (choice.polygon.points.size() != 6) return choice;
    const std::vector<int> inside = InRectangle(corners, g, false);
    choice.row = outlineCorner ? TwoSidesRow(inside) : OneSideRow(inside);
    choice.outlineCorner = outlineCorner;
    return choice;
}

Choice ArcAndWall(const ElementCorners& corners, const HorseshoeGeometry& g, const HorseshoeHits& hits, bool secondWall) {
    Choice choice;
    choice.polygon = PlaceHitsOnEdges(corners, {&hits.side[secondWall ? 2 : 0], &hits.arc});
    if (choice.polygon.points.size() != 6) return choice;
    // The first wall has no rows of a single inside corner; its elements
    // are split along the outline instead.
    choice.row = ArcAndWallRow(InRectangle(corners, g, true), secondWall);
    return choice;
}

// The row of the dispatch pattern; none for the patterns without one.
Choice ChooseRow(const ElementCorners& corners, const HorseshoeGeometry& g, const HorseshoeHits& hits) {
    const int mask = (hits.arc.empty() ? 0 : 1) | (hits.side[0].empty() ? 0 : 2) | (hits.side[1].empty() ? 0 : 4) |
                     (hits.side[2].empty() ? 0 : 8);
    switch (mask) {
    case 1: return ArcOnly(corners, g, hits);
    case 2: return StraightSides(corners, g, {&hits.side[0]}, nullptr);
    case 4: return StraightSides(corners, g, {&hits.side[1]}, nullptr);
    case 8: return StraightSides(corners, g, {&hits.side[2]}, nullptr);
    case 2 | 4: return StraightSides(corners, g, {&hits.side[0], &hits.side[1]}, &g.q[1]);
    case 4 | 8: return StraightSides(corners, g, {&hits.side[1], &hits.side[2]}, &g.q[2]);
    case 1 | 2: return ArcAndWall(corners, g, hits, false);
    case 1 | 8: return ArcAndWall(corners, g, hits, true);
    default: return {};
    }
}

double TwiceArea(const MPoint3& a, const MPoint3& b, const MPoint3& c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// The row describes the element only when its polygon holds exactly the
// outline's crossings of each edge, no corner of the outline but the row's
// own lies inside the element, its pieces keep the element's sense and
// cross the outline nowhere, and its inside pieces lie inside the outline
// and the others outside.
bool RowHolds(const Choice& choice, const ElementCorners& corners, const HorseshoeGeometry& g,
              const HorseshoeOutline& outline) {
    const CirclePointList& polygon = choice.polygon;
    if (!RowFitsList(*choice.row, polygon, 4)) return false;
    for (const MPoint3& q : g.q) {
        const bool own = choice.outlineCorner && SamePoint2D(q, *choice.outlineCorner);
        if (!own && StrictlyInsidePolygon(corners.points, q)) return false;
    }
    for (std::size_t start = 0; start < polygon.points.size();) {
        const int k = polygon.corner[start];
        std::size_t next = start + 1;
        while (next < polygon.points.size() && polygon.corner[next] < 0) ++next;
        const std::vector<MPoint3> crossings = outline.Crossings(corners.points[static_cast<std::size_t>(k)],
                                                                 corners.points[static_cast<std::size_t>((k + 1) % 4)]);
        if (crossings.size() != next - start - 1) return false;
        for (std::size_t i = 0; i < crossings.size(); ++i)
            if (!SamePoint2D(crossings[i], polygon.points[start + 1 + i])) return false;
        start = next;
    }
    const auto at = [&](int token) {
        if (token == kOutlineCorner) return *choice.outlineCorner;
        return token >= kX ? polygon.points[static_cast<std::size_t>(token - kX)] : corners.points[static_cast<std::size_t>(token)];
    };
    const double sense = TwiceArea(corners.points[0], corners.points[1], corners.points[2]) +
                         TwiceArea(corners.points[0], corners.points[2], corners.points[3]);
    for (std::size_t i = 0; i < choice.row->pieces.size(); ++i) {
        const std::vector<int>& piece = choice.row->pieces[i];
        if (TwiceArea(at(piece[0]), at(piece[1]), at(piece[2])) * sense <= 0) return false;
        // The arc bulges past its chords: no piece edge may cross it.
        for (std::size_t k = 0; k < 3; ++k)
            if (!outline.Crossings(at(piece[k]), at(piece[(k + 1) % 3])).empty()) return false;
        bool inside = false;
        for (int index : choice.row->inside) inside = inside || index == static_cast<int>(i);
        // Corners and middle: a piece with every corner on the outline
        // still lies on one side of it.
        const MPoint3 a = at(piece[0]), b = at(piece[1]), c = at(piece[2]);
        for (const MPoint3& p : {a, b, c, MPoint3((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, 0)}) {
            const int side = outline.Side(p);
            if (inside ? side > 0 : side < 0) return false;
        }
    }
    return true;
}

// What no row describes: split along the outline where it divides the
// element; whole otherwise, inside only with no corner outside.
int SplitOrKeep(const CElement& element, const ElementCorners& corners, const HorseshoeOutline& outline,
                OutlineCutPass& pass) {
    const SplitResult result = SplitConformingly(element, corners, outline, pass);
    if (result == SplitResult::NotDivided) pass.AppendWhole(element, false);
    return result == SplitResult::Split || result == SplitResult::Inside ? 1 : 0;
}

// The corners and the outline; false when the cut refuses the element
// (nothing added) or keeps it whole outside.
bool Prepare(const std::vector<int>& ids, const CElement* element, int count, const MPoint3& p1, const MPoint3& p2,
             const MPoint3& p3, double r, OutlineCutPass& pass, ElementCorners& corners, HorseshoeGeometry& g) {
    if (!(r > 0) || !ReadElementCorners(ids, element, count, corners)) return false;
    // Without a chord the outline encloses nothing: every element stays.
    if (!MakeHorseshoeGeometry(p1, p2, p3, r, g) || !corners.AllPresent() || !corners.Distinct()) {
        pass.AppendWhole(*element, false);
        return false;
    }
    return true;
}

}  // namespace

int CutQuadByMTShape2D(const std::vector<int>& ids, const CElement* element, const MPoint3& p1, const MPoint3& p2,
                       const MPoint3& p3, const double& r, OutlineCutPass& pass) {
    ElementCorners corners;
    HorseshoeGeometry g;
    if (!Prepare(ids, element, 4, p1, p2, p3, r, pass, corners, g)) return 0;
    const HorseshoeOutline outline(g);
    const Choice choice = ChooseRow(corners, g, FindHorseshoeHits(corners, g));
    if (choice.row && RowHolds(choice, corners, g, outline)) {
        MakeCircleRow(*choice.row, choice.polygon, corners, *element, pass, choice.outlineCorner);
        return 1;
    }
    return SplitOrKeep(*element, corners, outline, pass);
}

int CutTriangleByMTShape2D(const std::vector<int>& ids, const CElement* element, const MPoint3& p1,
                           const MPoint3& p2, const MPoint3& p3, const double& r, OutlineCutPass& pass) {
    ElementCorners corners;
    HorseshoeGeometry g;
    if (!Prepare(ids, element, 3, p1, p2, p3, r, pass, corners, g)) return 0;
    return SplitOrKeep(*element, corners, HorseshoeOutline(g), pass);
}
