/*
 * Carries face loads from the elements before a cut to those that replace them. A map from old
 * elements to their successors is built from the pass first; then each loaded edge is laid against
 * the successors' edges, and those that run along it take its value. Loads come in two forms, four
 * parallel lists and a map by element, and each is gathered afresh before it replaces the old one.
 * Old elements are read throughout, so they must still exist during the call.
 */
#include "cutting/face_load_follow.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "cutting/cut_pass.h"
#include "files/file_object.h"
#include "mesh/cell_table.h"

namespace {

// A part of a loaded edge: the element holding it and its two nodes in the
// direction of the loaded edge.
struct EdgePart {
    CElement* element;
    int start;
    int end;
    double along;  // where it starts, 0 to 1 along the loaded edge
};

class LoadMover {
public:
    LoadMover(CFileObject& file, const OutlineCutPass& pass) : m_cells(*file.GetCellTable()) {
        for (std::size_t i = 0; i < pass.newElements.size(); ++i)
            m_successors[pass.origins[i]].push_back(pass.newElements[i].get());
    }

    // The parts of the edge s-e of the old element, in order from s.
    std::vector<EdgePart> Parts(const CElement* old, int s, int e) const {
        std::vector<EdgePart> parts;
        const auto found = m_successors.find(old);
        const CCell* cs = m_cells.GetCellById(s);
        const CCell* ce = m_cells.GetCellById(e);
        // An empty result means that nothing takes the load over, and the callers then drop it.
        if (found == m_successors.end() || !cs || !ce) return parts;
        const MPoint3 a = cs->GetCellPoint(), b = ce->GetCellPoint();
        for (CElement* element : found->second) {
            std::vector<int> ids;
            element->GetCellIds(ids);
            for (std::size_t i = 0; i < ids.size(); ++i) {
                const int p = ids[i], q = ids[(i + 1) % ids.size()];
                double tp = 0, tq = 0;
                // Both ends must lie on the loaded edge, which rules out edges that merely start
                // at it and run inward. Equal positions would make a part without length or
                // direction.
                if (!Along(a, b, p, tp) || !Along(a, b, q, tq) || tp == tq) continue;
                // The part is turned to run with the loaded edge. For an edge from (0, 0) to (10,
                // 0), a piece edge listed from (10, 0) to (4, 0) has tp = 1 and tq = 0.4, so it is
                // stored from q to p with along = 0.4.
                parts.push_back(tp < tq ? EdgePart{element, p, q, tp} : EdgePart{element, q, p, tq});
            }
        }
        std::sort(parts.begin(), parts.end(), [](const EdgePart& x, const EdgePart& y) { return x.along < y.along; });
        return parts;
    }

    CCell* Cell(int id) const { return m_cells.GetCellById(id); }

    // What stands for the old element when it was kept whole.
    CElement* KeptWhole(const CElement* old) const {
        const auto found = m_successors.find(old);
        if (found == m_successors.end() || found->second.size() != 1) return nullptr;
        CElement* only = found->second.front();
        // The stored ids must match in order as well, because face numbers count edges by position
        // and can be taken over unchanged only then.
        return only->GetOrigCellIds() == old->GetOrigCellIds() ? only : nullptr;
    }

private:
    // Where the node lies along a-b, when it lies on that segment.
    bool Along(const MPoint3& a, const MPoint3& b, int id, double& t) const {
        const CCell* cell = m_cells.GetCellById(id);
        if (!cell) return false;
        const MPoint3 p = cell->GetCellPoint();
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        if (length2 <= 0) return false;
        // The foot of the node on the line through a and b, as a share of its length: (4, 0) on
        // (0, 0) to (10, 0) gives 40 / 100 = 0.4.
        t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
        const double off = std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
        // The distance off the line is in model units, but the slack on t is relative to the
        // edge's length; it lets end nodes pass despite rounding. z is ignored.
        return off < 1e-7 && t > -1e-9 && t < 1 + 1e-9;
    }

    const CCellTable& m_cells;
    std::unordered_map<const CElement*, std::vector<CElement*>> m_successors;
};

}  // namespace

void FollowFaceLoads(CFileObject& file, const OutlineCutPass& pass) {
    if (file.Get2DElementFaceDatas()->empty() && file.GetFacesData()->empty()) return;
    const LoadMover mover(file, pass);

    std::vector<CCell*> starts, ends;
    std::vector<CElement*> elements;
    std::vector<std::string> values;
    auto& oldStarts = *file.Get2DStartCellFaceDatas();
    auto& oldEnds = *file.Get2DEndCellFaceDatas();
    auto& oldElements = *file.Get2DElementFaceDatas();
    auto& oldValues = *file.Get2DFacesDataValues();
    for (std::size_t i = 0; i < oldElements.size(); ++i) {
        if (i >= oldStarts.size() || i >= oldEnds.size() || i >= oldValues.size() || !oldStarts[i] || !oldEnds[i]) continue;
        for (const EdgePart& part : mover.Parts(oldElements[i], oldStarts[i]->GetCellId(), oldEnds[i]->GetCellId())) {
            starts.push_back(mover.Cell(part.start));
            ends.push_back(mover.Cell(part.end));
            elements.push_back(part.element);
            values.push_back(oldValues[i]);
        }
    }
    // All four lists are replaced together, since one index must name the same load in each of
    // them.
    oldStarts = std::move(starts);
    oldEnds = std::move(ends);
    oldElements = std::move(elements);
    oldValues = std::move(values);

    CFileObject::FaceLoads moved;
    for (auto& [old, faces] : *file.GetFacesData()) {
        if (!old || !faces) continue;
        if (CElement* kept = mover.KeptWhole(old)) {
            moved[kept] = std::move(faces);
            continue;
        }
        // A split element: its loaded edges (numbered as the element's edges)
        // pass to the pieces that hold their parts.
        std::vector<int> corners;
        old->GetCellIds(corners);
        const int count = static_cast<int>(corners.size());
        for (const auto& [face, value] : *faces) {
            // Faces count from 1. In a quad, face 4 runs from corners[3] to corners[4 % 4], which
            // is corners[0], closing the ring.
            if (face < 1 || face > count) continue;
            const int start = corners[static_cast<std::size_t>(face - 1)];
            const int end = corners[static_cast<std::size_t>(face % count)];
            for (const EdgePart& part : mover.Parts(old, start, end)) {
                // The piece numbers its edges for itself, so the old face number cannot be kept
                // and is looked up from the two nodes.
                const int newFace = part.element->GetFaceIds(std::vector<int>{part.start, part.end});
                if (newFace == -1) continue;
                auto& target = moved[part.element];
                if (!target) target = std::make_unique<std::map<int, std::string>>();
                // If two loads arrive at one face, emplace keeps the first and ignores the second.
                target->emplace(newFace, value);
            }
        }
    }
    *file.GetFacesData() = std::move(moved);
}
