/*
 * Cuts one four-cornered element along a segment, working in x and y. Run walks the edges, gathers
 * the crossings and the corners the line meets, and picks a case from them; an element that fits
 * no case goes to the output whole. Duplicates, edge pairs and the tip have to be made before
 * MakeRows, which only looks them up while it turns token rows into elements. The node map is
 * shared by the whole run, so neighbouring elements can meet at the same new nodes.
 */
#include "cutting/line_cut_quad.h"

#include <algorithm>

#include "cutting/outline_geometry.h"
#include "foundation/geometry.h"
#include "mesh/cell_table.h"

// New ids go on from the table's last id plus the nodes already in the map: with last id 100 and 3
// nodes made, the counter starts at 103. Starting from the last id alone would hand out the same
// ids again for the next element.
QuadLineCut::QuadLineCut(const CElement& element, const std::vector<int>& ids, const CCellTable& cells,
                         const MPoint3& l1, const MPoint3& l2, LineCutElements& out1, std::vector<CElement*>& out2,
                         LineCutNodeMap& nodes)
    : m_element(element), m_l1(Flat(l1)), m_l2(Flat(l2)), m_side(l1, l2), m_out1(out1), m_out2(out2),
      m_nodes(nodes), m_counter(cells.GetLastCellId() + static_cast<int>(CountLineCutNodes(nodes))) {
    for (int k = 0; k < 4; ++k) {
        m_ids[k] = ids[static_cast<std::size_t>(k)];
        // A corner starts as its own duplicate, so until a second node is made for it both sides
        // resolve to the same id.
        m_dup[k] = m_low[k] = m_high[k] = m_ids[k];
        const CCell* cell = cells.GetCellById(m_ids[k]);
        m_present[k] = cell != nullptr;
        m_points[k] = cell ? Flat(cell->GetCellPoint()) : MPoint3();
    }
}

int QuadLineCut::Run() {
    for (int k = 0; k < 4; ++k) {
        const int next = (k + 1) % 4;
        if (!m_present[k] || !m_present[next]) continue;
        CElement::PushBackPointToList(m_polygon, m_points[k]);
        MPoint3 hit;
        if (LineCrossesEdge2D(m_points[k], m_points[next], m_l1, m_l2, hit, m_throughNodes, m_alongEdge)) {
            m_crossed.push_back(k);
            m_crossings[k] = hit;
            CElement::PushBackPointToList(m_polygon, hit);
        }
        CElement::PushBackPointToList(m_polygon, m_points[next]);
    }
    // An element with a missing node or two corners at one place has no
    // well-defined pieces: it stays as it is.
    for (int k = 0; k < 4; ++k)
        if (!m_present[k]) return Keep();
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            if (SamePoint2D(m_points[a], m_points[b])) return Keep();

    if (m_polygon.size() > 4) {
        // The polygon should hold the four corners and one point for each crossing, so its size
        // has to agree with the crossings counted. A mismatch, or more than two crossings, keeps
        // the element whole.
        if (m_polygon.size() == 5 && m_crossed.size() == 1) return OneCrossing(m_crossed[0]);
        if (m_polygon.size() == 6 && m_crossed.size() == 2) return TwoCrossings(m_crossed[0], m_crossed[1]);
        return Keep();
    }
    if (!m_throughNodes.empty()) {
        const std::vector<int> corners = ThroughCorners();
        return m_alongEdge ? CutQuadByLineAlongEdge2D(corners) : ThroughNodes(corners);
    }
    return Keep();
}

int QuadLineCut::Keep() {
    m_out1.AppendWhole(m_element);
    return 0;
}

int QuadLineCut::EndAt(const MPoint3& point) const {
    if (SamePoint2D(point, m_l1)) return 1;
    if (SamePoint2D(point, m_l2)) return 2;
    return 0;
}

int QuadLineCut::Standing(const MPoint3& point) const {
    bool onEdge = false;
    const double q[3] = {point.x, point.y, 0.0};
    if (!IsInsidePolygon_2D(m_points, 4, q, onEdge)) return 0;
    return onEdge ? 2 : 1;
}

// Turns the recorded points back into corner indices, ascending whichever way the segment runs.
std::vector<int> QuadLineCut::ThroughCorners() const {
    std::vector<int> corners;
    for (int k = 0; k < 4; ++k)
        if (ContainsPoint2D(m_throughNodes, m_points[k])) corners.push_back(k);
    return corners;
}

// A corner where the segment ends gets no second node: m_dup still holds its own id, so both crack
// faces share it.
void QuadLineCut::MakeDuplicate(int c) {
    if (EndAt(m_points[c]) == 0) NodeByIdKey(m_counter, m_nodes, m_ids[c], m_points[c], m_dup[c]);
}

void QuadLineCut::MakeEdgeNodes(int k) {
    const int end = EndAt(m_crossings[k]);
    if (end != 0) {
        // The segment ends inside this edge: one tip node, shared with the
        // element beyond.
        MakeTip(end);
        // With both slots on the tip, Resolve gives one node whichever side asks. The crossing
        // then moves onto the exact end point, so PointOf agrees with the node.
        m_low[k] = m_high[k] = m_tip;
        m_crossings[k] = m_tipPoint;
        return;
    }
    const int next = (k + 1) % 4;
    EdgeNodeKey(m_counter, m_nodes, m_crossings[k], m_ids[k], m_ids[next], m_low[k], m_high[k]);
    // Taken from the corner positions, not the edge's direction, so a neighbour walking this edge
    // the other way gives the smaller id to the same side.
    m_lowSide[k] = m_side.OfSmallerId(m_points[k], m_points[next]);
}

void QuadLineCut::MakeTip(int end) {
    m_tipPoint = end == 1 ? m_l1 : m_l2;
    int unused = 0;
    // The key is the negated end number, -1 for m_l1 and -2 for m_l2. Node ids are positive, so it
    // cannot be mistaken for the key of a real edge.
    EdgeNodeKey(m_counter, m_nodes, m_tipPoint, -end, -end, m_tip, unused);
}

// The mean of the corners speaks for the whole piece, because a single corner may lie on the line
// and give 0. For (0,0), (2,0), (2,1), (0,1) it is (1,0.5).
int QuadLineCut::SideOf(const std::vector<MPoint3>& points) const {
    MPoint3 centre(0, 0, 0);
    for (const MPoint3& p : points) {
        centre.x += p.x / static_cast<double>(points.size());
        centre.y += p.y / static_cast<double>(points.size());
    }
    return m_side.Of(centre);
}

MPoint3 QuadLineCut::PointOf(const LineCutToken& token) const {
    switch (token.kind) {
        case LineCutToken::Corner: return m_points[token.index];
        case LineCutToken::Crossing: return m_crossings[token.index];
        case LineCutToken::Tip: break;
    }
    return m_tipPoint;
}

int QuadLineCut::Resolve(const LineCutToken& token, int side, const std::vector<int>& onSegment) const {
    switch (token.kind) {
        case LineCutToken::Corner: {
            const bool on = std::find(onSegment.begin(), onSegment.end(), token.index) != onSegment.end();
            return on ? CornerOn(side, token.index) : m_ids[token.index];
        }
        case LineCutToken::Crossing:
            return side == m_lowSide[token.index] ? m_low[token.index] : m_high[token.index];
        case LineCutToken::Tip: break;
    }
    return m_tip;
}

CElement* QuadLineCut::NewElement(const std::vector<int>& ids) {
    auto element = std::make_unique<CElement>(m_element.getOwerFile());
    for (int id : ids) element->AppendCellID(id);
    element->SetMaterialId(m_element.GetMaterialId());
    return m_out1.Append(std::move(element));
}

namespace {

// The ids without a node repeated next to itself (around the ring): where a
// crack meets a tip its two faces share one node.
std::vector<int> WithoutRepeats(const std::vector<int>& ids) {
    // Ids 7 7 8 9 7 become 7 8 9: the loop drops the second 7, and the closing step drops the last
    // one because it meets the first around the ring.
    std::vector<int> out;
    for (int id : ids)
        if (out.empty() || out.back() != id) out.push_back(id);
    while (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

}  // namespace

// For the row "*0 2 2' 0'" the face starts at +1, giving the ids of corners 0 and 2, then the
// duplicates of 2 and 0. If the segment ends at corner 0, its duplicate is the corner itself, and
// the crack shrinks to three nodes.
void QuadLineCut::MakeRows(const LineCutRows& rows, const std::vector<int>& onSegment, bool crackOnce) {
    CElement* crack = nullptr;
    for (const LineCutPiece& piece : rows) {
        std::vector<int> ids;
        if (piece.crack) {
            // Along one face and back along the other; the row's first
            // corner or pair node says which face comes first.
            int face = 0;
            std::vector<const LineCutToken*> faceTokens;
            for (const LineCutToken& token : piece.tokens) {
                if (token.kind == LineCutToken::Tip) continue;
                if (face == 0) {
                    if (token.kind == LineCutToken::Corner) face = token.duplicate ? -1 : 1;
                    else face = token.high ? -m_lowSide[token.index] : m_lowSide[token.index];
                }
                faceTokens.push_back(&token);
            }
            std::size_t position = 0;
            for (const LineCutToken& token : piece.tokens) {
                if (token.kind == LineCutToken::Tip) {
                    ids.push_back(m_tip);
                    continue;
                }
                // Tips are not counted, as they belong to both faces. With four other tokens,
                // positions 0 and 1 take the starting face, 2 and 3 the opposite one.
                const bool firstHalf = 2 * position++ < faceTokens.size();
                ids.push_back(Resolve(token, firstHalf ? face : -face, onSegment));
            }
            ids = WithoutRepeats(ids);
            // When both ends of the crack are tips, the two faces can fall together and leave only
            // two nodes, which make no element.
            if (ids.size() < 3) continue;
            if (crackOnce) {
                crack = PushBackElementIfNew(m_element.getOwerFile(), m_element.GetMaterialId(), ids, m_out1);
            } else {
                crack = NewElement(ids);
            }
            continue;
        }
        std::vector<MPoint3> points;
        for (const LineCutToken& token : piece.tokens) points.push_back(PointOf(token));
        const int side = SideOf(points);
        for (const LineCutToken& token : piece.tokens) ids.push_back(Resolve(token, side, onSegment));
        // Unlike a crack, an ordinary piece is not shrunk when neighbouring ids repeat; it is left
        // out.
        if (WithoutRepeats(ids).size() == ids.size()) NewElement(ids);
    }
    if (crack) m_out2.push_back(crack);
}
