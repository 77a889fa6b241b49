/*
 * Cuts one element per call and reports 1 when pieces were listed, 0 when the element was kept
 * whole or was null. Quadrilaterals pass a cheap rejection and then go to QuadLineCut; triangles
 * are settled here, by a split at a segment end or by swapping one corner's node. Pieces go to the
 * shared output list and new nodes to the shared map, whose size feeds the next free id, so the
 * same map has to go through the calls of one run. The last function is a pure geometric test.
 */
#include "cutting/line_cut.h"

#include <algorithm>
#include <cmath>

#include "cutting/line_cut_quad.h"
#include "cutting/line_cut_side.h"
#include "cutting/outline_geometry.h"
#include "files/file_object.h"
#include "mesh/cell_table.h"

namespace {

constexpr double kOnLineTolerance = 1e-7;

const CCellTable* TablesOf(const CElement* element) {
    const CFileObject* owner = element ? element->getOwerFile() : nullptr;
    if (!owner || !owner->GetElementTable()) return nullptr;
    return owner->GetCellTable();
}

// Whether the point lies on the segment a-b strictly between its ends.
bool InsideSegment2D(const MPoint3& p, const MPoint3& a, const MPoint3& b) {
    // The ends are excluded first by point tolerance. For a (0,0), b (4,0) and p (1,0), offset is
    // 0 and along is 4, between 0 and 16, so p counts as inside.
    if (SamePoint2D(p, a) || SamePoint2D(p, b)) return false;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) return false;
    const double offset = std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / length;
    const double along = dx * (p.x - a.x) + dy * (p.y - a.y);
    return offset < kOnLineTolerance && along > 0 && along < length * length;
}

// Whether the element keeps clear of the segment: its box apart from the
// segment's, or all its corners on one side of the segment's line. The
// cheap answer for the many elements a segment does not come near.
bool ClearOfSegment(const std::vector<int>& ids, const CCellTable& cells, const MPoint3& l1, const MPoint3& l2) {
    const double margin = 1e-6;
    const double dx = l2.x - l1.x, dy = l2.y - l1.y;
    // The cross product below is distance times segment length, so the margin is scaled by that
    // length to stay a distance of 1e-6.
    const double lineMargin = margin * std::hypot(dx, dy);
    int left = 0, right = 0;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int id : ids) {
        const CCell* cell = cells.GetCellById(id);
        // An unreadable corner gives no proof of clearance, so the element goes on to the full
        // cut.
        if (!cell || cell->GetCellDatas().size() < 2) return false;
        const double x = cell->GetCellDatas()[0], y = cell->GetCellDatas()[1];
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        const double cross = dx * (y - l1.y) - dy * (x - l1.x);
        // A corner within the margin counts for neither side, so an element that the line merely
        // touches is not rejected by the side test.
        left += cross > lineMargin;
        right += cross < -lineMargin;
    }
    const int count = static_cast<int>(ids.size());
    return left == count || right == count || maxX < std::min(l1.x, l2.x) - margin || minX > std::max(l1.x, l2.x) + margin ||
           maxY < std::min(l1.y, l2.y) - margin || minY > std::max(l1.y, l2.y) + margin;
}

CElement* AppendTriangle(const CElement& element, int a, int b, int c, LineCutElements& out1) {
    auto piece = std::make_unique<CElement>(element.getOwerFile());
    for (int id : {a, b, c}) piece->AppendCellID(id);
    piece->SetMaterialId(element.GetMaterialId());
    return out1.Append(std::move(piece));
}

}  // namespace

int CutQuadByLine2D(const std::vector<int>& ids, const CElement* element, const MPoint3& l1, const MPoint3& l2,
                    LineCutElements& out1, std::vector<CElement*>& out2, LineCutNodeMap& nodes) {
    if (element == nullptr) return 0;
    const CCellTable* cells = TablesOf(element);
    // Whatever the cut cannot work on stays in the list as it is.
    if (ids.size() != 4 || cells == nullptr || ClearOfSegment(ids, *cells, l1, l2)) {
        out1.AppendWhole(*element);
        return 0;
    }
    // Growth of the list, not Run's answer, tells whether pieces were made.
    const std::size_t before = out1.size();
    const int result = QuadLineCut(*element, ids, *cells, l1, l2, out1, out2, nodes).Run();
    if (out1.size() != before) return result;
    // A case that declined must not let the element go missing from the rebuilt table.
    out1.AppendWhole(*element);
    return 0;
}

int CutTriangleTouchingLine2D(const std::vector<int>& ids, const CElement* element, const MPoint3& l1,
                              const MPoint3& l2, LineCutElements& out1, LineCutNodeMap& nodes) {
    if (element == nullptr) return 0;
    const CCellTable* cells = TablesOf(element);
    if (ids.size() != 3 || cells == nullptr) {
        out1.AppendWhole(*element);
        return 0;
    }
    MPoint3 p[3];
    for (int k = 0; k < 3; ++k) {
        const CCell* cell = cells->GetCellById(ids[static_cast<std::size_t>(k)]);
        if (!cell) {
            out1.AppendWhole(*element);
            return 0;
        }
        p[k] = Flat(cell->GetCellPoint());
    }
    // Holds the last id in use: with last table id 100 and 6 nodes in the map it is 106, and the
    // next new node gets 107.
    int counter = cells->GetLastCellId() + static_cast<int>(CountLineCutNodes(nodes));
    const MPoint3 ends[2] = {Flat(l1), Flat(l2)};
    // Ends on an edge are tried before corners on the segment, and the first match returns, so one
    // case at most is applied.
    for (int end = 1; end <= 2; ++end)
        for (int k = 0; k < 3; ++k) {
            if (!InsideSegment2D(ends[end - 1], p[k], p[(k + 1) % 3])) continue;
            int tip = 0, unused = 0;
            // The negative key asks for the single tip node of this end, so a neighbour cut at the
            // same end gets the same node.
            EdgeNodeKey(counter, nodes, ends[end - 1], -end, -end, tip, unused);
            const int a = ids[static_cast<std::size_t>(k)], b = ids[static_cast<std::size_t>((k + 1) % 3)];
            const int c = ids[static_cast<std::size_t>((k + 2) % 3)];
            // Both halves keep the corner order. With ids 10, 11, 12 and the tip on edge 11-12
            // they are 11-tip-10 and tip-12-10.
            AppendTriangle(*element, a, tip, c, out1);
            AppendTriangle(*element, tip, b, c, out1);
            return 1;
        }
    const LineCutSide side(l1, l2);
    const MPoint3 centre((p[0].x + p[1].x + p[2].x) / 3, (p[0].y + p[1].y + p[2].y) / 3, 0);
    for (int k = 0; k < 3; ++k) {
        // Only a corner strictly between the ends has two faces. The sign at the centroid picks
        // the face; on the non-negative side the original node stays.
        if (!InsideSegment2D(p[k], ends[0], ends[1]) || side.Of(centre) >= 0) continue;
        std::vector<int> corners = ids;
        NodeByIdKey(counter, nodes, ids[static_cast<std::size_t>(k)], p[k], corners[static_cast<std::size_t>(k)]);
        AppendTriangle(*element, corners[0], corners[1], corners[2], out1);
        return 1;
    }
    out1.AppendWhole(*element);
    return 0;
}

// Clips the segment, as the parameter range low to high, against the three edges. For corners
// (0,0), (4,0), (0,4) and the segment (1,-1)-(1,5) the range becomes 1/6 to 2/3, and times length
// 6 that is a reach of 3.
bool LineRunsThroughTriangle2D(const MPoint3 corners[3], const MPoint3& l1, const MPoint3& l2) {
    const MPoint3 a = corners[0], b = corners[1], c = corners[2];
    const double twice = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // Makes distances positive inside for either corner order.
    const double orientation = twice < 0 ? -1.0 : 1.0;
    double low = 0, high = 1;
    for (int k = 0; k < 3; ++k) {
        const MPoint3& s = corners[k];
        const MPoint3& e = corners[(k + 1) % 3];
        const double length = std::hypot(e.x - s.x, e.y - s.y);
        if (length == 0) return false;
        // Signed distances of the segment's ends inside this edge's line.
        const double d1 = orientation * ((e.x - s.x) * (l1.y - s.y) - (e.y - s.y) * (l1.x - s.x)) / length;
        const double d2 = orientation * ((e.x - s.x) * (l2.y - s.y) - (e.y - s.y) * (l2.x - s.x)) / length;
        const double slack = 1e-9 * length;
        if (d1 < -slack && d2 < -slack) return false;
        if (d1 >= -slack && d2 >= -slack) continue;
        // The distances lie on opposite sides of -slack here, so the divisor is not zero.
        const double t = (-slack - d1) / (d2 - d1);
        if (d1 < -slack) low = std::max(low, t);
        else high = std::min(high, t);
    }
    // A miss leaves high below low and a mere touch at a corner leaves about zero, so both fail
    // the test.
    const double reach = (high - low) * std::hypot(l2.x - l1.x, l2.y - l1.y);
    return reach > kOnLineTolerance;
}
