/*
 * Plane geometry for the cuts, with z ignored: point equality within a tolerance, segment
 * crossing, and reuse of a node already made at a place.
 */
#include "cutting/outline_geometry.h"

#include <cmath>

#include "cutting/cut_pass.h"
#include "foundation/geometry.h"

bool SamePoint2D(const MPoint3& a, const MPoint3& b) {
    return std::fabs(a.x - b.x) < kSamePointTolerance && std::fabs(a.y - b.y) < kSamePointTolerance;
}

bool SegmentsIntersect2D(MPoint3 a, MPoint3 b, MPoint3 c, MPoint3 d, MPoint3& hit) {
    const MPoint3 u(a.x - b.x, a.y - b.y, 0.0);
    const MPoint3 v(c.x - d.x, c.y - d.y, 0.0);
    if (IsParall(u, v)) return false;
    // The crossing stays in double: rounded to single precision it would lie
    // off the edge's line in a model measured in metres.
    const double pa[3] = {a.x, a.y, 0.0}, pb[3] = {b.x, b.y, 0.0};
    const double pc[3] = {c.x, c.y, 0.0}, pd[3] = {d.x, d.y, 0.0};
    double crossing[3];
    AngleOfLines(pa, pb, pc, pd, crossing);
    hit = MPoint3(crossing[0], crossing[1], 0.0);
    if (SamePoint2D(hit, a) || SamePoint2D(hit, b)) return false;
    // From a point outside a-b both ends lie the same way: for a=(0,0), b=(4,0) and hit=(5,0) the
    // vectors are (5,0) and (1,0). Touching an end of a-b was refused above, while touching c or d
    // counts as a crossing.
    if (IsSameDirect(hit - a, hit - b)) return false;
    if (SamePoint2D(hit, d) || SamePoint2D(hit, c)) return true;
    return !IsSameDirect(hit - c, hit - d);
}

int FindOrCreateNodeAt(int& nodeCounter, OutlineCutPass& pass, MPoint3 point) {
    const int found = pass.nodeGrid.FindFirstEqual(point);
    if (found >= 0) return pass.newNodes[static_cast<std::size_t>(found)]->GetCellId();
    ++nodeCounter;
    pass.newNodes.push_back(std::make_unique<CCell>(nodeCounter, point.x, point.y, 0.0));
    // The grid stores the node's position in newNodes, so that list must not be reordered while
    // lookups go on.
    pass.nodeGrid.Insert(Flat(point), static_cast<int>(pass.newNodes.size()) - 1);
    return nodeCounter;
}
