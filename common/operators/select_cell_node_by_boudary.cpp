/*
 * Collects mesh nodes from rectangles or clicks and hands them to the boundary dialog.
 * computeOrthographicCell branches on the data set's dimension; both branches change
 * m_selectedNodes and m_nodeElements, redraw the markers and then call HandOver. The 2D boundary
 * and click picks also need the edge tables, which InitAllLine builds on first use and ForgetPicks
 * drops. An edge's order, its position in the element's node loop, is what ties edges together
 * into one side of the mesh.
 */
#include "operators/select_cell_node_by_boudary.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "files/file_object.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "operators/displayed_faces.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "setup/dlg_boundary_settings.h"

namespace scene = plat::scene;

namespace {

// The larger of the element's x and y extents: the point pick measures its
// limits in it, so a mesh in millimetres or kilometres picks as one in metres.
double ElementSize(const CElement& element) {
    return std::max(element.GetMaxValue(0) - element.GetMinValue(0), element.GetMaxValue(1) - element.GetMinValue(1));
}

}  // namespace

HIOpSelectCellNodeByBoudary::HIOpSelectCellNodeByBoudary(CTqModelView* modelView, int id)
    : CBoundaryPicker(modelView, id) {}

void HIOpSelectCellNodeByBoudary::ForgetPicks() {
    m_selectedNodes.clear();
    m_nodeElements.clear();
    // Both line maps hold plain pointers into m_allLines, which owns the edges, so all three must
    // be emptied together. An empty m_allLines also makes the next pick that needs edges build
    // them again.
    m_linesByNode.clear();
    m_linesByKey.clear();
    m_allLines.clear();
}

void HIOpSelectCellNodeByBoudary::computeOrthographicCell() {
    CFileObject* dataSet = PickDataSet();
    if (dataSet == nullptr) return;
    if (dataSet->Is3DMode()) {
        computeOrthographicCell_3D();
    } else {
        computeOrthographicCell_2D();
    }
}

void HIOpSelectCellNodeByBoudary::Select(const CCellTable& cells, int id) {
    // An id without a node is ignored, so this never stores a null pointer. Selecting a node twice
    // leaves one entry.
    if (CCell* node = cells.GetCellById(id)) m_selectedNodes[id] = node;
}

// A box of the add function adds its side to the sides picked before, one
// of the remove function takes it out.
void HIOpSelectCellNodeByBoudary::AddOrRemove(const CCellTable& cells, int id) {
    if (Adds()) {
        Select(cells, id);
    } else {
        m_selectedNodes.erase(id);
        m_nodeElements.erase(id);
    }
}

void HIOpSelectCellNodeByBoudary::computeOrthographicCell_3D() {
    CFileObject* dataSet = PickDataSet();
    if (m_pDlg == nullptr || dataSet == nullptr) return;
    const Rect rect = BeginRectanglePick();
    const CCellTable& cells = *dataSet->GetCellTable();
    if (m_pDlg->GetSelectMode() == 1) {
        // Only this surface pass supplies an element with the node, so m_nodeElements gains
        // entries here alone.
        ForEachSurfaceNode(*dataSet->GetElementTable(), cells.GetCellList().size(), [&](CElement* element, int id) {
            CCell* node = cells.GetCellById(id);
            if (!IsInRect(node, rect)) return;
            if (Adds()) {
                m_selectedNodes[id] = node;
                m_nodeElements[id] = element;
            } else {
                m_selectedNodes.erase(id);
                m_nodeElements.erase(id);
            }
        });
    } else {
        // The list index serves as the node id, and index 0 is left out.
        for (std::size_t id = 1; id < cells.GetCellList().size(); ++id) {
            CCell* node = cells.GetCellList()[id];
            if (!IsInRect(node, rect)) continue;
            if (Adds()) {
                m_selectedNodes[static_cast<int>(id)] = node;
            } else {
                // Both maps: a node element left behind would reach the dialog.
                m_selectedNodes.erase(static_cast<int>(id));
                m_nodeElements.erase(static_cast<int>(id));
            }
        }
    }
    showMakers();
    HandOver();
}

void HIOpSelectCellNodeByBoudary::computeOrthographicCell_2D() {
    if (m_pDlg == nullptr) return;
    const Rect rect = BeginRectanglePick();
    // A click replaces the pick whatever the add or remove function says, as SelectCellInLine does
    // not consult Adds.
    if (m_pDlg->GetPickStyle() == 1) {
        SelectCellInLine();
        showMakers();
        HandOver();
        return;
    }
    CFileObject* dataSet = PickDataSet();
    if (dataSet == nullptr) return;
    const CCellTable& cells = *dataSet->GetCellTable();
    if (m_pDlg->GetSelectMode() == 1) {
        if (m_allLines.empty()) InitAllLine();
        std::map<int, const CLine*> lineByStart;
        std::map<int, int> endsByOrder;
        for (const auto& line : m_allLines) {
            // Inner edges are left out, so nodes inside the mesh cannot sway the choice of side.
            if (line->GetLineType() == 1 || line->GetLineType() == 0) continue;
            for (int end = 0; end < 2; ++end) {
                if (!IsInRect(cells.GetCellById(line->GetCell(end)), rect)) continue;
                // Keyed by start node, so a later edge from the same node replaces the earlier
                // one, while the count below grows once for each end inside. Three edges of order
                // 1 wholly inside score 6, and an edge of order 2 with just a corner inside scores
                // 1, so order 1 is chosen.
                lineByStart[line->GetCell(0)] = line.get();
                ++endsByOrder[line->GetOrder()];
            }
        }
        // The side with the most line ends inside; a tie keeps the smaller order.
        int chosenOrder = 0, chosenCount = 0;
        for (const auto& [order, count] : endsByOrder) {
            if (count > chosenCount) chosenOrder = order, chosenCount = count;
        }
        for (const auto& [start, line] : lineByStart) {
            if (line->GetOrder() != chosenOrder) continue;
            for (int end = 0; end < 2; ++end) {
                // The ends are tested again because an edge enters the map with only one end
                // inside. Neighbouring edges share nodes, and adding or removing the same node
                // twice does no harm.
                if (IsInRect(cells.GetCellById(line->GetCell(end)), rect)) AddOrRemove(cells, line->GetCell(end));
            }
        }
    } else {
        for (std::size_t id = 1; id < cells.GetCellList().size(); ++id) {
            CCell* node = cells.GetCellList()[id];
            if (!IsInRect(node, rect)) continue;
            if (Adds()) {
                m_selectedNodes[static_cast<int>(id)] = node;
            } else {
                m_selectedNodes.erase(static_cast<int>(id));
                m_nodeElements.erase(static_cast<int>(id));
            }
        }
    }
    // Also when the pick is empty now: the dialog must not keep applying
    // the nodes just removed.
    showMakers();
    HandOver();
}

std::unique_ptr<CLine> HIOpSelectCellNodeByBoudary::BuildLine(int elementId, int nodeA, int nodeB, int order) const {
    auto line = std::make_unique<CLine>();
    // Each edge starts as an outer one; InitAllLine changes it to type 1 when the same edge turns
    // up again.
    line->SetLineType(2);
    line->AppendElementID(elementId);
    line->AddCell(0, nodeA);
    line->AddCell(1, nodeB);
    line->SetOrder(order);
    return line;
}

void HIOpSelectCellNodeByBoudary::CreateLineId(const CLine* line, std::string& key, std::string& reverseKey) {
    if (line == nullptr) return;
    const std::string a = std::to_string(line->GetCell(0)), b = std::to_string(line->GetCell(1));
    key = a + "_" + b;
    reverseKey = b + "_" + a;
}

void HIOpSelectCellNodeByBoudary::InitAllLine() {
    CFileObject* dataSet = PickDataSet();
    if (dataSet == nullptr || dataSet->GetElementTable() == nullptr || dataSet->GetCellTable() == nullptr) return;
    std::map<std::string, CLine*> seen;
    for (const CElement* element : dataSet->GetElementTable()->GetElements()) {
        if (element == nullptr) continue;
        std::vector<int> ids = element->GetOrigCellIds();
        if (ids.empty()) continue;
        ids.push_back(ids.front());
        for (std::size_t j = 1; j < ids.size(); ++j) {
            // The loop 5, 6, 9, 8 gives 5_6 with order 1, 6_9 with order 2, 9_8 with order 3 and,
            // through the repeated first node, 8_5 with order 4.
            std::unique_ptr<CLine> line = BuildLine(element->GetElementID(), ids[j - 1], ids[j], static_cast<int>(j));
            std::string key, reverseKey;
            CreateLineId(line.get(), key, reverseKey);
            // Neighbours running round the same way cross a shared edge in opposite directions,
            // 6_9 in one and 9_6 in the other, so both keys are tried and both edges become inner.
            // The search must come before the new edge is entered, or the edge would find itself.
            for (const std::string& known : {key, reverseKey}) {
                const auto found = seen.find(known);
                if (found == seen.end()) continue;
                found->second->SetLineType(1);
                line->SetLineType(1);
            }
            // The plain pointer stays valid after the move below, which transfers ownership
            // without moving the edge. Filing it under both end nodes lets GetCoLine reach it from
            // either side.
            CLine* stored = line.get();
            seen[key] = stored;
            m_linesByKey[key] = stored;
            m_linesByNode[ids[j - 1]].push_back(stored);
            m_linesByNode[ids[j]].push_back(stored);
            m_allLines.push_back(std::move(line));
        }
    }
}

const CLine* HIOpSelectCellNodeByBoudary::GetLine(const std::string& key) const {
    const auto found = m_linesByKey.find(key);
    return found == m_linesByKey.end() ? nullptr : found->second;
}

void HIOpSelectCellNodeByBoudary::SelectCellInLine() {
    CFileObject* dataSet = PickDataSet();
    if (m_allLines.empty()) InitAllLine();
    if (dataSet == nullptr || GetView() == nullptr) return;
    HPoint world;
    if (!scene::Open_Segment_By_Key(GetView()->GetSceneKey())) return;
    // The press point is in window coordinates, whereas the element boxes and node distances are
    // in world coordinates.
    scene::Compute_Coordinates(".", "local window", m_pressPoint, "world", world);
    scene::Close_Segment();
    double bestSum = std::numeric_limits<double>::infinity();
    const CLine* bestLine = nullptr;
    bool found = false;
    for (const CElement* element : dataSet->GetElementTable()->GetElements()) {
        // The widened boxes of neighbours overlap, so several elements can pass; the one with the
        // smallest distance sum decides.
        if (element == nullptr || !PointIsInElement(world, element)) continue;
        double sum = 0;
        CLine* line = GetCloseLine(dataSet->GetCellTable(), world, element, sum);
        // Each of the two nodes lies within the element's size of the
        // click, so their distances add up to less than twice that.
        if (sum < 2 * ElementSize(*element) && sum < bestSum) {
            bestSum = sum;
            bestLine = line;
            found = true;
        }
    }
    if (!found || bestLine == nullptr) return;
    // The old pick is dropped only once an edge is found, so a click that finds none leaves it as
    // it was.
    m_selectedNodes.clear();
    GetCoLine(bestLine);
}

bool HIOpSelectCellNodeByBoudary::PointIsInElement(HPoint point, const CElement* element) const {
    if (element == nullptr) return false;
    // An element 2 wide and 0.5 high has size 2, so its box grows by 0.2 on each side. The same
    // margin serves both axes, which makes a thin element easier to hit.
    const double margin = m_dTolerance * ElementSize(*element);
    return !(element->GetMinValue(0) - margin > point.x || point.x > element->GetMaxValue(0) + margin ||
             element->GetMinValue(1) - margin > point.y || point.y > element->GetMaxValue(1) + margin);
}

CLine* HIOpSelectCellNodeByBoudary::GetCloseLine(const CCellTable* cells, HPoint point, const CElement* element,
                                                 double& sum) const {
    sum = 0;
    if (cells == nullptr || element == nullptr) return nullptr;
    const double limit = ElementSize(*element);
    const auto distance = [&](int id) {
        const CCell* node = cells->GetCellById(id);
        // An infinite distance keeps a missing node from being the nearest.
        if (node == nullptr) return std::numeric_limits<double>::infinity();
        return std::hypot(node->GetData(0) - point.x, node->GetData(1) - point.y);
    };
    // The nearest node strictly within the limit other than `skip`; node 0
    // at the limit when there is none.
    const auto nearest = [&](int skip, double& best) {
        int found = 0;
        best = limit;
        for (int id : element->GetOrigCellIds()) {
            if (id == skip) continue;
            const double d = distance(id);
            if (d < best) best = d, found = id;
        }
        return found;
    };
    double da = 0, dc = 0;
    // The first search passes an id that no node is expected to have, so it skips none; the second
    // skips a to find the next nearest. In a unit square the point (0.4, 0.1) is about 0.41 from
    // (0, 0) and 0.61 from (1, 0), so the bottom edge is chosen with a sum of about 1.02.
    const int a = nearest(std::numeric_limits<int>::min(), da);
    const int c = nearest(a, dc);
    sum = da + dc;
    const auto key = [](int p, int q) { return std::to_string(p) + "_" + std::to_string(q); };
    // An edge is stored only under its own direction, while a and c come in order of distance, so
    // both spellings are looked up.
    for (const std::string& k : {key(a, c), key(c, a)}) {
        const auto found = m_linesByKey.find(k);
        if (found != m_linesByKey.end()) return found->second;
    }
    return nullptr;
}

void HIOpSelectCellNodeByBoudary::GetCoLine(const CLine* line) {
    CFileObject* dataSet = PickDataSet();
    if (line == nullptr || dataSet == nullptr) return;
    const CCellTable& cells = *dataSet->GetCellTable();
    const int order = line->GetOrder();
    int ends[2] = {line->GetCell(0), line->GetCell(1)};
    Select(cells, ends[0]);
    Select(cells, ends[1]);
    const auto selected = [&](int id) { return m_selectedNodes.count(id) != 0; };
    // One step of one end along the edges of the same order; false when it
    // went nowhere.
    const auto step = [&](int& end, int other) {
        // The list is that of the node where the step began, even though `end` may change inside
        // the loop.
        const std::vector<CLine*> lines = m_linesByNode[end];
        bool moved = false;
        for (const CLine* next : lines) {
            if (next->GetOrder() != order) continue;
            const int p = next->GetCell(0), q = next->GetCell(1);
            // An edge with both nodes selected has already been covered; skipping it keeps the
            // walk from turning back and lets it stop on a closed ring.
            if (selected(p) && selected(q)) continue;
            if (end == p && other != q) {
                end = q;
            } else if (end == q && other != p) {
                end = p;
            } else {
                continue;
            }
            Select(cells, end);
            moved = true;
        }
        return moved;
    };
    bool growing[2] = {true, true};
    // The ends advance in turn until neither moves. On a row 1-2-3-4-5 with 2_3 clicked, the first
    // end goes to 1 and the second to 4; in the next round the first stops and the second reaches
    // 5, and then it stops too.
    while (growing[0] || growing[1]) {
        if (growing[0]) growing[0] = step(ends[0], ends[1]);
        if (growing[1]) growing[1] = step(ends[1], ends[0]);
    }
}

void HIOpSelectCellNodeByBoudary::showMakers() {
    std::vector<const CCell*> nodes;
    for (const auto& [id, node] : m_selectedNodes) nodes.push_back(node);
    ShowNodeMarkers(nodes);
}

void HIOpSelectCellNodeByBoudary::DeSelectAll() {
    removeSelectRect();
    // The edge tables are kept, as they describe the mesh and not the pick. The markers are
    // redrawn after both maps are empty, so none of the old nodes is passed on.
    m_selectedNodes.clear();
    m_nodeElements.clear();
    showMakers();
}

// Needs a dialog: both rectangle methods return early without one before they get here.
void HIOpSelectCellNodeByBoudary::HandOver() { m_pDlg->SetSelectNodeData(m_selectedNodes, m_nodeElements); }
