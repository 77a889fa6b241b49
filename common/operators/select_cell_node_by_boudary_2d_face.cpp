/*
 * A rectangle pick walks the displayed faces, keeps their edges whose two end nodes lie in the
 * rectangle, and adds or removes those that belong to a single face. The picks live in three
 * parallel vectors, so one index names the first node, the second node and the element of one
 * edge, and every change must touch all three. After each pick the lines are redrawn from these
 * lists and the lists go to the dialog.
 */
#include "operators/select_cell_node_by_boudary_2d_face.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "files/file_object.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "operators/displayed_faces.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "setup/dlg_boundary_settings.h"

namespace scene = plat::scene;

HIOpSelectCellNodeByBoudary2DFace::HIOpSelectCellNodeByBoudary2DFace(CTqModelView* modelView, int id)
    : CBoundaryPicker(modelView, id) {}

void HIOpSelectCellNodeByBoudary2DFace::ForgetPicks() {
    m_firstNodes.clear();
    m_secondNodes.clear();
    m_elements.clear();
}

void HIOpSelectCellNodeByBoudary2DFace::AddOrRemove(CCell* first, CCell* second, CElement* element) {
    if (Adds()) {
        // An edge already picked with this element is not picked twice; the
        // same edge of the neighbouring element is another entry.
        for (std::size_t k = 0; k < m_firstNodes.size(); ++k) {
            if (m_firstNodes[k] == first && m_secondNodes[k] == second && m_elements[k] == element) return;
        }
        m_firstNodes.push_back(first);
        m_secondNodes.push_back(second);
        m_elements.push_back(element);
        return;
    }
    // Removal matches the two nodes in this order and ignores the element. It stops at the first
    // match, so one call takes out at most one entry.
    for (std::size_t k = 0; k < m_firstNodes.size(); ++k) {
        if (m_firstNodes[k] != first || m_secondNodes[k] != second) continue;
        m_firstNodes.erase(m_firstNodes.begin() + static_cast<std::ptrdiff_t>(k));
        m_secondNodes.erase(m_secondNodes.begin() + static_cast<std::ptrdiff_t>(k));
        m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(k));
        return;
    }
}

void HIOpSelectCellNodeByBoudary2DFace::computeOrthographicCell() {
    CFileObject* dataSet = PickDataSet();
    if (m_pDlg == nullptr || dataSet == nullptr) return;
    const Rect rect = BeginRectanglePick();
    const CCellTable& cells = *dataSet->GetCellTable();
    // A load acts on the model's outline: an edge two shown elements share
    // lies inside and is not taken. Only the edges inside the rectangle are
    // counted, so a pick costs one walk over the mesh.
    struct Candidate {
        CCell* first;
        CCell* second;
        CElement* element;
    };
    std::vector<Candidate> candidates;
    std::unordered_map<std::uint64_t, int> uses;
    // The smaller id fills the upper half, so both directions of an edge give one key: nodes 7 and
    // 3, or 3 and 7, both give (3 << 32) | 7.
    const auto key = [](const CCell* a, const CCell* b) {
        const auto low = static_cast<std::uint32_t>(std::min(a->GetCellId(), b->GetCellId()));
        const auto high = static_cast<std::uint32_t>(std::max(a->GetCellId(), b->GetCellId()));
        return (static_cast<std::uint64_t>(low) << 32) | high;
    };
    std::vector<int> ids;
    ForEachDisplayedFace(*dataSet->GetElementTable(), [&](CElement* element, int face) {
        ids.clear();
        element->GetFaceIds(face, ids);
        // The modulo closes the outline: four ids give the edges 0-1, 1-2, 2-3 and 3-0.
        for (std::size_t n = 0; n < ids.size(); ++n) {
            CCell* first = cells.GetCellById(ids[n]);
            CCell* second = cells.GetCellById(ids[(n + 1) % ids.size()]);
            // Skipping here cannot spoil the count, because two elements sharing an edge name the
            // same two nodes and so both pass or both fail.
            if (first == nullptr || second == nullptr || !IsInRect(first, rect) || !IsInRect(second, rect)) continue;
            candidates.push_back({first, second, element});
            ++uses[key(first, second)];
        }
    });
    // The counts are final only after the whole walk, hence a second pass. Two quadrilaterals side
    // by side give 8 candidates; the shared edge counts 2 and drops out twice, which leaves 6.
    for (const Candidate& edge : candidates)
        if (uses[key(edge.first, edge.second)] == 1) AddOrRemove(edge.first, edge.second, edge.element);
    showMakers();
    m_pDlg->Set2DFaceData(m_firstNodes, m_secondNodes, m_elements);
}

void HIOpSelectCellNodeByBoudary2DFace::showMakers() {
    OpenMarkers();
    if (m_markerKey == scene::kNoKey) return;
    for (std::size_t k = 0; k < m_firstNodes.size(); ++k) {
        if (m_firstNodes[k] == nullptr || m_secondNodes[k] == nullptr) continue;
        const MPoint3 a = m_firstNodes[k]->GetCellPoint(), b = m_secondNodes[k]->GetCellPoint();
        scene::Insert_Line(a.x, a.y, a.z, b.x, b.y, b.z);
    }
    scene::Set_Line_Weight(2);
    scene::Set_Color("lines = green");
    scene::Set_Rendering_Options("depth range=(0,0)");
    scene::Set_Visibility("lines = on");
    CloseMarkers();
    if (GetView()) GetView()->Update();
}

void HIOpSelectCellNodeByBoudary2DFace::DeSelectAll() {
    // The lists are emptied before the redraw, since showMakers draws whatever they still hold.
    removeSelectRect();
    ForgetPicks();
    showMakers();
}
