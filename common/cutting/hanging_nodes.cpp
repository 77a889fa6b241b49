/*
 * Finds elements whose edges run past nodes the pass recorded on mesh edges, and divides them into
 * triangles that have those nodes as corners. A cheap sieve first leaves only elements whose
 * origin borders such a mesh edge. The boundary of each one left is walked and the nodes are
 * slotted in between its corners, giving a ring to triangulate. New lists are built beside the old
 * ones and put in place at the end, after the inside list has been translated from replaced
 * elements to their pieces.
 */
#include "cutting/hanging_nodes.h"

#include <algorithm>
#include <unordered_map>

#include "cutting/cut_pass.h"
#include "cutting/polygon_triangulation.h"
#include "mesh/cell_table.h"

namespace {

// Looks a node up in the pass when its id is one of the new ones, and otherwise in the node table.
class NodePositions {
public:
    NodePositions(const OutlineCutPass& pass, const CCellTable& cells) : m_pass(pass), m_cells(cells) {
        if (!pass.newNodes.empty()) m_firstNew = pass.newNodes.front()->GetCellId();
    }
    bool Find(int id, MPoint3& out) const {
        // Relies on the new nodes having consecutive ids in list order: with a first id of 101, id
        // 103 is entry 2. A first id of 0 means the pass has no new nodes.
        if (m_firstNew > 0 && id >= m_firstNew && id - m_firstNew < static_cast<int>(m_pass.newNodes.size())) {
            out = m_pass.newNodes[static_cast<std::size_t>(id - m_firstNew)]->GetCellPoint();
            return true;
        }
        const CCell* cell = m_cells.GetCellById(id);
        if (cell) out = cell->GetCellPoint();
        return cell != nullptr;
    }

private:
    const OutlineCutPass& m_pass;
    const CCellTable& m_cells;
    int m_firstNew = 0;
};

double Along(const MPoint3& a, const MPoint3& b, const MPoint3& p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The share of the way from a to b, 0 at a and 1 at b. The two must stand apart, as their
    // squared distance is the divisor.
    return ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
}

// The nodes of the mesh edges of `origin` that lie strictly between p and
// q, when p-q runs along one of them; in order from p.
std::vector<int> HangingOn(int p, int q, const std::vector<int>& originIds, const OutlineCutPass& pass,
                           const NodePositions& positions) {
    const std::size_t n = originIds.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int a = originIds[i], b = originIds[(i + 1) % n];
        const std::vector<int>* nodes = pass.EdgeNodes(a, b);
        if (nodes == nullptr) continue;
        const auto onEdge = [&](int id) { return id == a || id == b || std::count(nodes->begin(), nodes->end(), id) > 0; };
        // Being on the edge is judged by ids, not by distance, so rounding plays no part. A piece
        // edge with only one end here leads away from the mesh edge.
        if (!onEdge(p) || !onEdge(q)) continue;
        MPoint3 pa, pb, pp, pq;
        if (!positions.Find(a, pa) || !positions.Find(b, pb) || !positions.Find(p, pp) || !positions.Find(q, pq)) return {};
        const double tp = Along(pa, pb, pp), tq = Along(pa, pb, pq);
        std::vector<std::pair<double, int>> between;
        for (int id : *nodes) {
            MPoint3 point;
            if (id == p || id == q || !positions.Find(id, point)) continue;
            const double t = Along(pa, pb, point);
            // The product is negative only strictly between p and q. If p is at 1 and q at 0,
            // nodes at 0.25 and 0.5 both qualify; their keys become -0.25 and -0.5, so sorting
            // puts 0.5 first, the one nearer p.
            if ((t - tp) * (t - tq) < 0) between.emplace_back(tp < tq ? t : -t, id);
        }
        std::sort(between.begin(), between.end());
        std::vector<int> ordered;
        for (const auto& entry : between) ordered.push_back(entry.second);
        return ordered;
    }
    return {};
}

// The node ids at the ends of the mesh edges that hold nodes of the pass.
class EdgeEnds {
public:
    explicit EdgeEnds(const OutlineCutPass& pass) {
        for (const auto& entry : pass.edgeNodes) {
            // The key carries one node id in each 32-bit half. Both are marked, so it does not
            // matter which half holds which.
            Mark(static_cast<int>(entry.first >> 32));
            Mark(static_cast<int>(entry.first & 0xFFFFFFFFu));
        }
    }
    bool Holds(int id) const { return id >= 0 && static_cast<std::size_t>(id) < m_marked.size() && m_marked[static_cast<std::size_t>(id)]; }

private:
    void Mark(int id) {
        if (id < 0) return;
        if (static_cast<std::size_t>(id) >= m_marked.size()) m_marked.resize(static_cast<std::size_t>(id) + 1, false);
        m_marked[static_cast<std::size_t>(id)] = true;
    }
    std::vector<bool> m_marked;
};

// Whether a node of the pass lies on one of the element's edges; most
// elements of a pass have none, and are passed over at this price.
bool TouchesRegisteredEdge(const CElement& origin, const OutlineCutPass& pass, const EdgeEnds& ends) {
    const std::vector<int>& ids = origin.GetOrigCellIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int a = ids[i], b = ids[(i + 1) % ids.size()];
        // Two marked ends may belong to different mesh edges, so the marks only spare lookups and
        // the edge table has the last word. Repeated stored ids give a == b, which is no edge.
        if (a != b && ends.Holds(a) && ends.Holds(b) && pass.EdgeNodes(a, b)) return true;
    }
    return false;
}

}  // namespace

void ResplitAtHangingNodes(OutlineCutPass& pass, const CCellTable& cells) {
    if (pass.edgeNodes.empty()) return;
    const NodePositions positions(pass, cells);
    const EdgeEnds ends(pass);
    // Only the elements along mesh edges that hold nodes are looked at.
    std::vector<bool> along(pass.newElements.size(), false);
    bool any = false;
    for (std::size_t e = 0; e < pass.newElements.size(); ++e) {
        if (e < pass.clearOfOutline.size() && pass.clearOfOutline[e]) continue;
        const CElement* origin = pass.origins[e];
        // The origin's edges are tested rather than the piece's own: nodes are recorded by mesh
        // edge, and a piece may hold only part of one.
        along[e] = pass.newElements[e] && origin && TouchesRegisteredEdge(*origin, pass, ends);
        any = any || along[e];
    }
    if (!any) return;
    std::vector<PassElement> elements;
    std::vector<const CElement*> origins;
    std::vector<bool> clear;
    elements.reserve(pass.newElements.size());
    origins.reserve(pass.newElements.size());
    // The pieces that stand for a re-split element, for the inside list.
    std::unordered_map<const CElement*, std::vector<CElement*>> replaced;
    for (std::size_t e = 0; e < pass.newElements.size(); ++e) {
        PassElement& element = pass.newElements[e];
        const CElement* origin = pass.origins[e];
        if (!along[e]) {
            elements.push_back(std::move(element));
            origins.push_back(origin);
            clear.push_back(e < pass.clearOfOutline.size() && pass.clearOfOutline[e]);
            continue;
        }
        std::vector<int> ids, originIds;
        if (element) element->GetCellIds(ids);
        if (origin) origin->GetCellIds(originIds);
        std::vector<PolygonCorner> ring;
        bool hanging = false, resolved = true;
        for (std::size_t i = 0; i < ids.size() && resolved; ++i) {
            const int p = ids[i], q = ids[(i + 1) % ids.size()];
            MPoint3 point;
            resolved = positions.Find(p, point);
            ring.push_back({point, p});
            // The nodes go in right after the corner they follow. A triangle 1, 2, 3 with node 9
            // on the edge 2-3 gives the ring 1, 2, 9, 3.
            for (int id : HangingOn(p, q, originIds, pass, positions)) {
                resolved = resolved && positions.Find(id, point);
                ring.push_back({point, id});
                hanging = true;
            }
        }
        // An element bordering a recorded edge may still have nothing hanging, for instance when
        // its pieces already use the node. One with a node that has no known position is also left
        // as it is.
        if (!hanging || !resolved || ids.size() < 3) {
            elements.push_back(std::move(element));
            origins.push_back(origin);
            continue;
        }
        std::vector<CElement*>& pieces = replaced[element.get()];
        // The ring's own turning sense is handed on, so that rings running either way round can be
        // divided.
        const double sense = SignedArea2(ring) >= 0 ? 1.0 : -1.0;
        for (const auto& t : TriangulatePolygon(ring, sense)) {
            auto piece = std::make_unique<CElement>(element->getOwerFile());
            // The triangulation answers with places in the ring, which are turned back into node
            // ids here.
            for (int k : t) piece->AppendCellID(ring[static_cast<std::size_t>(k)].id);
            piece->SetMaterialId(element->GetMaterialId());
            pieces.push_back(piece.get());
            elements.push_back(std::move(piece));
            origins.push_back(origin);
            clear.push_back(false);
        }
    }
    std::vector<CElement*> inside;
    // This must come before the new lists are moved in: the map's keys are addresses of elements
    // that pass.newElements still holds until then. All the pieces of an inside element become
    // inside ones.
    for (CElement* element : pass.insideElements) {
        const auto found = replaced.find(element);
        if (found == replaced.end()) inside.push_back(element);
        else inside.insert(inside.end(), found->second.begin(), found->second.end());
    }
    pass.newElements = std::move(elements);
    pass.origins = std::move(origins);
    pass.insideElements = std::move(inside);
    pass.clearOfOutline = std::move(clear);
}
