// The line cut of a quadrilateral one of whose edges lies on the segment:
// the element on the duplicate side takes the corners' duplicates, and a
// crack element joins the faces; the two elements along the edge make that
// crack element once between them.
#include "cutting/line_cut_quad.h"
#include "foundation/geometry.h"

namespace {

// The pieces when the segment runs from corner k along an edge and stops on
// it: by corner, by whether the end lies on the edge the row's direction
// gives, and by which end it is.
const LineCutRows& EdgeTipRows(int k, bool parallel, int end) {
    static const LineCutRows rows[4][2][2] = {
        {{ParseLineCutRows("0' 1 T; 1 2 3; 3 T 1; *T 0 0'"), ParseLineCutRows("0' 1 2; 2 T 0'; 2 3 T; *T 0 0'")},
         {ParseLineCutRows("0' T 3; T 1 3; 1 2 3; *T 0' 0"), ParseLineCutRows("T 1 2; 2 0' T; 2 3 0'; *T 0' 0")}},
        {{ParseLineCutRows("0 1' T; T 2 0; 2 3 0; *T 1 1'"), ParseLineCutRows("0 1' T; T 2 0; 2 3 0; *T 1 1'")},
         {ParseLineCutRows("0 T 2; T 1' 2; 2 3 0; *T 1 1'"), ParseLineCutRows("0 T 2; T 1' 2; 2 3 0; *T 1 1'")}},
        {{ParseLineCutRows("0 1 2'; 0 2' T; T 3 0; *T 2 2'"), ParseLineCutRows("0 1 2'; 0 2' T; T 3 0; *T 2 2'")},
         {ParseLineCutRows("0 1 3; 1 T 3; T 2' 3; *T 2 2'"), ParseLineCutRows("0 1 3; 1 T 3; T 2' 3; *T 2 2'")}},
        {{ParseLineCutRows("0 1 T; 1 2 T; 2 3' T; *T 3 3'"), ParseLineCutRows("0 1 T; 1 2 T; 2 3' T; *T 3 3'")},
         {ParseLineCutRows("0 1 2; 0 2 T; T 3' 0; *T 3' 3"), ParseLineCutRows("0 1 2; 0 2 T; T 3' 0; *T 3' 3")}},
    };
    return rows[k][parallel ? 1 : 0][end - 1];
}

}  // namespace

int QuadLineCut::CutQuadByLineAlongEdge2D(const std::vector<int>& corners) {
    if (corners.size() == 2) return AlongWholeEdge(corners[0], corners[1]);
    if (corners.size() == 1) return AlongEdgeToTip(corners[0]);
    return Keep();
}

int QuadLineCut::AlongWholeEdge(int i, int j) {
    int f = 0, g = 0;
    if (i == 0 && j == 1) f = 0, g = 1;
    else if (i == 1 && j == 2) f = 1, g = 2;
    else if (i == 2 && j == 3) f = 2, g = 3;
    else if (i == 0 && j == 3) f = 3, g = 0;
    else return Keep();
    // A corner at an end of the segment is a tip and keeps its node.
    MakeDuplicate(i);
    MakeDuplicate(j);
    const bool dupI = m_dup[i] != m_ids[i], dupJ = m_dup[j] != m_ids[j];
    if (!dupI && !dupJ) return Keep();
    std::vector<int> crack;
    if (dupI && dupJ) crack = {m_dup[f], m_dup[g], m_ids[g], m_ids[f]};
    else crack = {m_ids[f], m_ids[g], dupI ? m_dup[i] : m_dup[j]};

    const int side = SideOf({m_points[0], m_points[1], m_points[2], m_points[3]});
    std::vector<int> ids;
    for (int k = 0; k < 4; ++k) ids.push_back(k == i || k == j ? CornerOn(side, k) : m_ids[k]);
    NewElement(ids);
    if (CElement* joint = PushBackElementIfNew(m_element.getOwerFile(), m_element.GetMaterialId(), crack, m_out1))
        m_out2.push_back(joint);
    return 1;
}

int QuadLineCut::AlongEdgeToTip(int k) {
    int end = 0;
    const int first = Standing(m_l1);
    if (first == 1) return Keep();
    if (first == 2 && EndAt(m_points[k]) != 1) {
        end = 1;
    } else {
        const int second = Standing(m_l2);
        if (second != 2 || EndAt(m_points[k]) == 2) return Keep();
        end = 2;
    }
    const MPoint3& x = end == 1 ? m_l1 : m_l2;
    const MPoint3& from = m_points[k == 3 ? 2 : (k == 2 ? 1 : 0)];
    const MPoint3& to = m_points[k == 3 ? 3 : (k == 2 ? 2 : 1)];
    const bool parallel = IsParall(MPoint3(x.x - m_points[k].x, x.y - m_points[k].y, 0), to - from) != 0;
    MakeDuplicate(k);
    MakeTip(end);
    MakeRows(EdgeTipRows(k, parallel, end), {k}, true);
    return 1;
}
