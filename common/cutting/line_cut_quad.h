#pragma once
// One quadrilateral under the line cut: its corners, the crossings the
// edge loop found, the nodes made for it through the run's key map, and the
// making of a case's pieces from text rows. A corner or an edge where the
// segment ends is a tip: one node there (the corner itself, or the tip
// node), so the crack closes at both ends.
#include <vector>

#include "cutting/line_cut_elements.h"
#include "cutting/line_cut_nodes.h"
#include "cutting/line_cut_rows.h"
#include "cutting/line_cut_side.h"

class CCellTable;

class QuadLineCut {
public:
    QuadLineCut(const CElement& element, const std::vector<int>& ids, const CCellTable& cells, const MPoint3& l1,
                const MPoint3& l2, LineCutElements& out1, std::vector<CElement*>& out2, LineCutNodeMap& nodes);
    // 1 when the element was replaced by pieces, 0 when it was kept whole.
    int Run();

private:
    int OneCrossing(int k);
    int TwoCrossings(int j, int k);
    int ThroughNodes(const std::vector<int>& corners);
    int CutQuadByLineAlongEdge2D(const std::vector<int>& corners);
    int AlongWholeEdge(int i, int j);
    int AlongEdgeToTip(int k);
    int FanAroundEdgeTip(int k);
    int Keep();

    // 1 for L1, 2 for L2, 0 when the point is no end of the segment.
    int EndAt(const MPoint3& point) const;
    // 0 outside, 1 strictly inside, 2 on the boundary.
    int Standing(const MPoint3& point) const;
    std::vector<int> ThroughCorners() const;
    void MakeDuplicate(int c);
    void MakeEdgeNodes(int k);
    void MakeTip(int end);
    int SideOf(const std::vector<MPoint3>& points) const;
    int CornerOn(int side, int c) const { return side < 0 ? m_dup[c] : m_ids[c]; }
    // Appends the row's pieces; the crack element also goes to out2 (with
    // `crackOnce` only when the list holds no element with its ids yet).
    void MakeRows(const LineCutRows& rows, const std::vector<int>& onSegment, bool crackOnce = false);
    int Resolve(const LineCutToken& token, int side, const std::vector<int>& onSegment) const;
    MPoint3 PointOf(const LineCutToken& token) const;
    CElement* NewElement(const std::vector<int>& ids);

    const CElement& m_element;
    int m_ids[4];
    MPoint3 m_points[4];
    bool m_present[4];
    MPoint3 m_l1, m_l2;
    LineCutSide m_side;
    LineCutElements& m_out1;
    std::vector<CElement*>& m_out2;
    LineCutNodeMap& m_nodes;
    int m_counter;

    std::vector<MPoint3> m_polygon;  // P: corners and crossings
    std::vector<int> m_crossed;
    std::vector<MPoint3> m_throughNodes;
    bool m_alongEdge = false;
    MPoint3 m_crossings[4];
    int m_dup[4];
    int m_low[4], m_high[4];
    int m_lowSide[4] = {1, 1, 1, 1};
    int m_tip = -1;
    MPoint3 m_tipPoint;
};
