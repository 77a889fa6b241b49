/*
 * Tests whether a circle takes in part of a quadrilateral or triangle, and cuts such an element
 * along it. Both paths read the corners and walk the boundary into a list of corners and circle
 * points. The tests judge that list by its length, its inside flag and, for triangles, the inside
 * corners. The cuts use the length and the corner classes to look up a table row, and turn to the
 * conforming split when no row fits. A cut puts its elements into the pass and returns 1 when the
 * element was split or lies inside, otherwise 0.
 */
#include "cutting/circle_cut.h"

#include <cmath>

#include "cutting/circle_tables.h"
#include "cutting/circle_walk.h"
#include "cutting/conforming_split.h"
#include "cutting/cut_pass.h"
#include "cutting/element_corners.h"
#include "cutting/outline_shape.h"
#include "foundation/geometry.h"
#include "mesh/element.h"

namespace {

struct CornerClasses {
    std::vector<int> on;
    std::vector<int> inside;
};

CornerClasses Classify(const ElementCorners& corners, const MPoint3& centre, double radius, bool withOn) {
    CornerClasses classes;
    for (int k = 0; k < corners.Count(); ++k) {
        if (!corners.present[static_cast<std::size_t>(k)]) continue;
        const double d = DistanceOfPointToPoint(centre, corners.points[static_cast<std::size_t>(k)]);
        // The tolerance is tested first, so a corner at radius - 1e-8 is classed as on, not
        // inside. Without withOn the same corner counts as inside, and one at radius + 1e-8 falls
        // in neither list.
        if (withOn && std::fabs(d - radius) < 1e-7) classes.on.push_back(k);
        else if (d < radius) classes.inside.push_back(k);
    }
    return classes;
}

// When this fails, a cut returns 0 with nothing appended to the pass; absent or repeated corners
// noticed later in CutByCircle keep the element whole instead.
bool ReadCircleCorners(const std::vector<int>& ids, const CElement* element, int count, const MPoint3& centre,
                       double radius, ElementCorners& corners) {
    return ReadElementCorners(ids, element, count, corners) && IsUsableCircle(centre, radius);
}

// No row of the tables: the element is split along the chords of the
// circle, or kept whole inside when no corner is outside.
int SplitWithoutRow(const CElement& element, const ElementCorners& corners, const MPoint3& centre, double radius,
                    OutlineCutPass& pass) {
    const SplitResult result = SplitConformingly(element, corners, CircleOutline(centre, radius), pass);
    // NotDivided is the one result for which SplitConformingly appends nothing, so the element is
    // added here; doing the same for the others would put it in the pass twice.
    if (result == SplitResult::NotDivided) pass.AppendWhole(element, false);
    return result == SplitResult::Split || result == SplitResult::Inside ? 1 : 0;
}

using RowFinder = const CircleRow* (*)(int, const std::vector<int>&, const std::vector<int>&);

int CutByCircle(const ElementCorners& corners, const CElement& element, const MPoint3& centre, double radius,
                OutlineCutPass& pass, int minimumList, RowFinder findRow, int onClassesUpTo) {
    if (!corners.AllPresent() || !corners.Distinct()) {
        pass.AppendWhole(element, false);
        return 0;
    }
    const CirclePointList list = WalkCircle(corners, centre, radius, true);
    const int size = static_cast<int>(list.points.size());
    // The walk's rules read a corner within rounding of the circle as just
    // outside: a corner clearly inside still makes the element inside or
    // cut, and corners all on the circle make it inside.
    const CircleOutline circle(centre, radius);
    bool cornerInside = false, cornerOutside = false;
    for (const MPoint3& p : corners.points) {
        cornerInside = cornerInside || circle.Side(p) < 0;
        cornerOutside = cornerOutside || circle.Side(p) > 0;
    }
    const CornerClasses classes = Classify(corners, centre, radius, size <= onClassesUpTo);
    // A short list without the flag, or a triangle of four points without an
    // inside corner, is only touched.
    const bool touched = (size < minimumList && !list.insideFlag) ||
                         (corners.Count() == 3 && size == 4 && classes.inside.empty());
    // Example: a quad with one corner on the circle, the rest outside and no edge crossed gives 4
    // points, fewer than 5, and no flag, so it stays whole.
    if (touched && !cornerInside && cornerOutside) {
        pass.AppendWhole(element, false);
        return 0;
    }
    const CircleRow* row = findRow(size, classes.on, classes.inside);
    if (row && RowFitsList(*row, list, corners.Count())) {
        MakeCircleRow(*row, list, corners, element, pass);
        return 1;
    }
    return SplitWithoutRow(element, corners, centre, radius, pass);
}

// Four corners and one circle point make 5, so a single touching point already counts; a quad
// wholly inside has only 4 points and is caught by the flag.
int TestVerdictQuad(const CirclePointList& list) { return list.points.size() >= 5 || list.insideFlag ? 1 : 0; }

}  // namespace

int TestQuadCrossCircle2D(const std::vector<int>& ids, const CElement* element, const MPoint3& centre,
                          const double& radius) {
    ElementCorners corners;
    if (!ReadCircleCorners(ids, element, 4, centre, radius, corners)) return 0;
    return TestVerdictQuad(WalkCircle(corners, centre, radius, false));
}

int TestTriangleCrossCircle2D(const std::vector<int>& ids, const CElement* element, const MPoint3& centre,
                              const double& radius) {
    ElementCorners corners;
    if (!ReadCircleCorners(ids, element, 3, centre, radius, corners)) return 0;
    const CirclePointList list = WalkCircle(corners, centre, radius, false);
    if (list.points.size() < 4 && !list.insideFlag) return 0;
    // A triangle of 4 points needs a corner clearly inside, because an edge that merely touches
    // the circle also gives 3 + 1 points and is answered with 0.
    if (list.points.size() == 4) return Classify(corners, centre, radius, true).inside.empty() ? 0 : 1;
    return 1;
}

int CutQuadByCircle2D(const std::vector<int>& ids, const CElement* element, const MPoint3& centre,
                      const double& radius, OutlineCutPass& pass) {
    ElementCorners corners;
    if (!ReadCircleCorners(ids, element, 4, centre, radius, corners)) return 0;
    // Five is the four corners plus one circle point. Corners on the circle are classed apart only
    // up to this length, since the quad rows for 6 and 7 points are keyed by inside corners alone.
    return CutByCircle(corners, *element, centre, radius, pass, 5, &QuadCircleRow, 5);
}

int CutTriangleByCircle2D(const std::vector<int>& ids, const CElement* element, const MPoint3& centre,
                          const double& radius, OutlineCutPass& pass) {
    ElementCorners corners;
    if (!ReadCircleCorners(ids, element, 3, centre, radius, corners)) return 0;
    // Three corners plus one circle point bring both limits down to 4; of the triangle rows, only
    // those for 4 points name a corner on the circle.
    return CutByCircle(corners, *element, centre, radius, pass, 4, &TriangleCircleRow, 4);
}
