// The line cut of a quadrilateral that the segment crosses (edges crossed
// inside, a corner on the way, a tip inside) or meets only at corners.
#include "cutting/line_cut_quad.h"

namespace {

// Rows for a segment through corner c and edge k, where edge k runs from corner k to the next. In
// the tables of this file the l node of edges 0, 1, 2, 3 goes with corners 0, 1, 3, 0 and the h
// node with 1, 2, 2, 3; swapping the letters in one row would tie a piece to the other face.
const LineCutRows* CornerAndEdgeRows(int c, int k) {
    static const LineCutRows rows[4][4] = {
        {{}, ParseLineCutRows("0' 1 X1l; *0' X1l X1h 0; X1h 2 3; 3 0 X1h"),
         ParseLineCutRows("0' 1 X2h; *0' X2h X2l 0; 1 2 X2h; X2l 3 0"), {}},
        {{}, {}, ParseLineCutRows("0 1 X2l; *1' X2h X2l 1; 0 X2l 3; 1' 2 X2h"),
         ParseLineCutRows("0 1 X3l; *1' X3h X3l 1; 1' 2 X3h; 2 3 X3h")},
        {ParseLineCutRows("0 X0l 3; *X0h 2' 2 X0l; X0h 1 2'; 2 3 X0l"), {}, {},
         ParseLineCutRows("0 1 X3l; *X3l 2' 2 X3h; 1 2' X3l; 2 3 X3h")},
        {ParseLineCutRows("0 X0l 3; *X0h 3' 3 X0l; X0h 1 2; 2 3' X0h"),
         ParseLineCutRows("0 1 X1l; *X1h 3' 3 X1l; 0 X1l 3; X1h 2 3'"), {}, {}},
    };
    // The empty entries are the two edges that meet at corner c itself.
    const LineCutRows& row = rows[c][k];
    return row.empty() ? nullptr : &row;
}

// Edge k is split at the crossing and each half forms a triangle with T, as does each of the other
// three edges: five triangles, plus the starred row that joins the edge pair to T.
const LineCutRows& TipInsideRows(int k) {
    static const LineCutRows rows[4] = {
        ParseLineCutRows("0 X0l T; *T X0l X0h; X0h 1 T; 1 2 T; 2 3 T; 3 0 T"),
        ParseLineCutRows("0 1 T; 1 X1l T; *T X1l X1h; X1h 2 T; 2 3 T; 3 0 T"),
        ParseLineCutRows("0 1 T; 1 2 T; 2 X2h T; *T X2h X2l; X2l 3 T; 3 0 T"),
        ParseLineCutRows("0 1 T; 1 2 T; 2 3 T; 3 X3h T; *T X3h X3l; 0 T X3l"),
    };
    return rows[k];
}

// Expects j below k; other orders give null. Neighbouring edges cut off one corner as a triangle
// and leave three more, while opposite edges leave two triangles on each face.
const LineCutRows* TwoEdgeRows(int j, int k) {
    static const LineCutRows r01 = ParseLineCutRows("0 X0l 3; X0l X1h 3; X1h 2 3; *X0h X1l X1h X0l; X0h 1 X1l");
    static const LineCutRows r12 = ParseLineCutRows("0 1 X1l; 0 X1l X2l; X2l 3 0; *X1h X2h X2l X1l; X1h 2 X2h");
    static const LineCutRows r23 = ParseLineCutRows("0 1 X3l; 1 X2h X3l; 1 2 X2h; *X2l X3h X3l X2h; X2l 3 X3h");
    static const LineCutRows r03 = ParseLineCutRows("0 X0l X3l; *X0h X3h X3l X0l; X0h 1 2; X0h 2 X3h; 2 3 X3h");
    static const LineCutRows r02 = ParseLineCutRows("0 X0l 3; X0l X2l 3; *X0h X2h X2l X0l; X0h 1 X2h; 1 2 X2h");
    static const LineCutRows r13 = ParseLineCutRows("0 1 X1l; X1l X3l 0; *X1h X3h X3l X1l; X1h 2 3; 3 X3h X1h");
    if (j == 0 && k == 1) return &r01;
    if (j == 1 && k == 2) return &r12;
    if (j == 2 && k == 3) return &r23;
    if (j == 0 && k == 3) return &r03;
    if (j == 0 && k == 2) return &r02;
    if (j == 1 && k == 3) return &r13;
    return nullptr;
}

// Four triangles fan around T. The duplicate replaces corner c in just one of the two that meet
// there: towards the next corner for c 0 and 1, towards the previous one for c 2 and 3.
const LineCutRows& CornerToTipRows(int c) {
    static const LineCutRows rows[4] = {
        ParseLineCutRows("*T 0 0'; 0' 1 T; 1 2 T; 2 3 T; 3 0 T"),
        ParseLineCutRows("0 1 T; *T 1 1'; 1' 2 T; 2 3 T; 3 0 T"),
        ParseLineCutRows("0 1 T; 1 2' T; *T 2' 2; 2 3 T; 3 0 T"),
        ParseLineCutRows("0 1 T; 1 2 T; 2 3' T; *T 3' 3; 3 0 T"),
    };
    return rows[c];
}

}  // namespace

int QuadLineCut::OneCrossing(int k) {
    // A corner on the segment is tried first, since the cut then runs right across the element;
    // without a fitting row the segment's ends decide.
    if (m_throughNodes.size() == 1) {
        const std::vector<int> corners = ThroughCorners();
        const LineCutRows* rows = corners.size() == 1 ? CornerAndEdgeRows(corners[0], k) : nullptr;
        if (rows) {
            MakeDuplicate(corners[0]);
            MakeEdgeNodes(k);
            MakeRows(*rows, corners);
            return 1;
        }
    }
    for (int end = 1; end <= 2; ++end) {
        const MPoint3& point = end == 1 ? m_l1 : m_l2;
        const int standing = Standing(point);
        // As the branches use it, standing 1 is an end inside the element and 2 an end on its
        // outline.
        if (standing == 1) {
            MakeEdgeNodes(k);
            MakeTip(end);
            MakeRows(TipInsideRows(k), {});
            return 1;
        }
        // The fan applies only if the crossing is this very end.
        if (standing == 2) return EndAt(m_crossings[k]) == end ? FanAroundEdgeTip(k) : Keep();
    }
    return Keep();
}

int QuadLineCut::FanAroundEdgeTip(int k) {
    // The segment stops on this edge from the other side: the element
    // takes the tip node so that the edge stays shared, and stays closed.
    MakeEdgeNodes(k);
    // Starts at 1 to skip edge k, where the tip lies and a triangle would have no area. For k = 1
    // the pieces are 2-3-tip, 3-0-tip and 0-1-tip.
    for (int e = 1; e < 4; ++e) {
        const int a = (k + e) % 4;
        NewElement({m_ids[a], m_ids[(a + 1) % 4], m_tip});
    }
    return 1;
}

int QuadLineCut::TwoCrossings(int j, int k) {
    const LineCutRows* rows = TwoEdgeRows(j, k);
    // Declining before any node is made leaves no unused nodes in the map.
    if (!rows) return Keep();
    MakeEdgeNodes(j);
    MakeEdgeNodes(k);
    MakeRows(*rows, {});
    return 1;
}

int QuadLineCut::ThroughNodes(const std::vector<int>& corners) {
    static const LineCutRows diagonal02 = ParseLineCutRows("*0' 2' 2 0; 0 2 3; 0' 1 2'");
    static const LineCutRows diagonal13 = ParseLineCutRows("0 1 3; *1' 3' 3 1; 1' 2 3'");
    if (corners.size() == 2) {
        const int i = corners[0], j = corners[1];
        // Only opposite corners, 0 and 2 or 1 and 3, give a diagonal cut.
        if (j - i != 2) return Keep();
        MakeDuplicate(i);
        MakeDuplicate(j);
        MakeRows(i == 0 ? diagonal02 : diagonal13, corners);
        return 1;
    }
    if (corners.size() != 1) return Keep();
    const int c = corners[0];
    for (int end = 1; end <= 2; ++end) {
        const int standing = Standing(end == 1 ? m_l1 : m_l2);
        // The loop returns at the first end that is inside or on the outline; the touching case
        // below is reached only when neither is.
        if (standing == 2) return Keep();
        if (standing == 1) {
            // From a corner that is itself an end to a tip inside, nothing opens.
            if (EndAt(m_points[c]) != 0) return Keep();
            MakeDuplicate(c);
            MakeTip(end);
            MakeRows(CornerToTipRows(c), corners);
            return 1;
        }
    }
    // The segment only touches the element at the corner: the element takes
    // the side's node there, as every other element at that corner does.
    if (EndAt(m_points[c]) != 0 || SideOf({m_points[0], m_points[1], m_points[2], m_points[3]}) >= 0) return Keep();
    MakeDuplicate(c);
    std::vector<int> ids(m_ids, m_ids + 4);
    // One id changes, so the corner order stays as it was.
    ids[static_cast<std::size_t>(c)] = m_dup[c];
    NewElement(ids);
    return 1;
}
