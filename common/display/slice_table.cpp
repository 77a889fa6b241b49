/*
 * Cuts a data set's elements with a plane across an axis and keeps the result as polygons over new
 * nodes. ComputeSlices empties the table, asks the element table which elements the plane meets,
 * and copies each into a record of faces and edges that neighbours share through maps keyed by
 * sorted node ids. Each record is then cut edge by edge and its cut nodes are joined into faces.
 * An edge remembers its node, so neighbouring polygons meet at the same node id. Node ids and face
 * pointers last only until the next ComputeSlices.
 */
#include "display/slice_table.h"

#include <algorithm>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_log_manager.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/face.h"

namespace {

constexpr double kSame = 1e-13;

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

const CContourDatas* DocumentVariables() {
    CTqDocument* document = ActiveDocument();
    return document ? document->GetTirnContour().GetContourDataCol() : nullptr;
}

// Faces of the solid elements as positions in their node lists.
const std::vector<std::vector<int>>& FacesOf(std::size_t nodeCount) {
    static const std::vector<std::vector<int>> none;
    static const std::vector<std::vector<int>> hexahedron{{0, 3, 2, 1}, {0, 1, 5, 4}, {1, 2, 6, 5},
                                                          {6, 2, 3, 7}, {0, 4, 7, 3}, {4, 5, 6, 7}};
    static const std::vector<std::vector<int>> prism{{0, 1, 2}, {0, 1, 4, 3}, {1, 2, 5, 4}, {0, 2, 5, 3}, {3, 4, 5}};
    static const std::vector<std::vector<int>> pyramid{{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}, {0, 1, 2, 3}};
    static const std::vector<std::vector<int>> tetrahedron{{0, 2, 1}, {1, 2, 3}, {1, 3, 0}, {0, 3, 2}};
    switch (nodeCount) {
        case 8: return hexahedron;
        case 6: return prism;
        case 5: return pyramid;
        case 4: return tetrahedron;
        default: return none;
    }
}

// Corners 2 onward follow the cut list's pairs around the polygon; where no
// pair leads on, the rest keep the order they were met in.
std::vector<int> AroundThePolygon(const std::vector<int>& corners, const std::vector<int>& cutList) {
    // Corners in the order met can form a bow tie. A hexahedron cut through its four upright edges
    // gives the pairs 0,1 then 2,0 then 2,3 then 1,3 and the corners 0, 1, 2, 3. From 1 the pair
    // 1,3 leads to 3, and from 3 the pair 2,3 leads to 2, so the result is 0, 1, 3, 2.
    std::vector<int> ordered{corners[0], corners[1]};
    for (std::size_t k = 2; k < corners.size(); ++k) {
        const int current = ordered[k - 1];
        const int previous = ordered[k - 2];
        int next = -1;
        for (std::size_t j = 0; j + 1 < cutList.size(); j += 2) {
            const int a = cutList[j];
            const int b = cutList[j + 1];
            // The corner just left is excluded, or the walk would turn back along the side it came
            // by.
            if (a == current && b != previous) next = b;
            if (b == current && a != previous) next = a;
        }
        if (next < 0) {
            ordered.insert(ordered.end(), corners.begin() + static_cast<std::ptrdiff_t>(k), corners.end());
            break;
        }
        ordered.push_back(next);
    }
    return ordered;
}

}  // namespace

CSliceTable::CSliceTable(CFileObject* owner) : m_owner(owner) {}

// Defined here because deleting through the unique_ptr members needs CCell and CFace complete, and
// the header only declares them.
CSliceTable::~CSliceTable() { Clear(); }

// Node ids restart at 0, so an id kept from an earlier slice may name a different node afterwards.
void CSliceTable::Clear() {
    m_nextCellId = 0;
    m_axis.clear();
    m_axisIndex = -1;
    m_faces.clear();
    m_cells.clear();
    m_elements.clear();
    m_elementFaces.clear();
    m_lines.clear();
}

std::list<CFace*> CSliceTable::GetFaces() const {
    std::list<CFace*> faces;
    for (const auto& face : m_faces) faces.push_back(face.get());
    return faces;
}

CCell* CSliceTable::GetCellById(int id) const {
    const auto found = m_cells.find(id);
    return found == m_cells.end() ? nullptr : found->second.get();
}

// The old slice is cleared first, so an early return leaves the table empty. The axis must be a
// variable with index 0, 1 or 2, because CutEdge reads the nodes' values along the axis at that
// index.
void CSliceTable::ComputeSlices(const std::string& axis, float position) {
    Clear();
    CElementTable* elements = m_owner ? m_owner->GetElementTable() : nullptr;
    if (elements == nullptr) return;
    elements->BuildBVHTree();
    m_axis = axis;
    const CContourDatas* variables = DocumentVariables();
    const CContourData* variable = variables ? variables->GetContourData(axis) : nullptr;
    if (variable == nullptr || variable->GetIndex() < 0 || variable->GetIndex() > 2) return;
    m_axisIndex = variable->GetIndex();
    std::list<int> ids;
    elements->GetIntersectElements(position, m_axisIndex, ids);
    if (CTqLogManager* log = CTqApplication::getApp() ? CTqApplication::getApp()->getLogManager() : nullptr) {
        log->write("intersectElement num:", static_cast<int>(ids.size()));
    }
    for (int id : ids) BuildElement(id);
    for (const auto& element : m_elements) ComputeIntersect(position, element.get(), variable->GetMinValue());
}

// FacesOf gives positions, not ids: with the nodes 10, 11, 12, 13 the tetrahedron face {0, 2, 1}
// becomes 10, 12, 11.
void CSliceTable::BuildElement(int elementId) {
    const CElement* element = m_owner->GetElementTable()->GetElementById(elementId);
    if (element == nullptr) return;
    std::vector<int> nodeIds;
    element->GetCellIds(nodeIds);
    auto record = std::make_unique<MElement>();
    record->materialId = element->GetMaterialId();
    record->elementId = element->GetElementID();
    MElement* built = record.get();
    m_elements.push_back(std::move(record));
    std::vector<int> scratch;
    for (const std::vector<int>& face : FacesOf(nodeIds.size())) {
        scratch.clear();
        for (int at : face) scratch.push_back(nodeIds[static_cast<std::size_t>(at)]);
        BuildMFace(scratch, built);
    }
}

MLine* CSliceTable::FindByLineString(int a, int b) const {
    const auto found = m_lines.find(std::minmax(a, b));
    return found == m_lines.end() ? nullptr : found->second.get();
}

// Neighbours may list a common face from another start or in the other direction; sorting gives 7,
// 3, 2, 6 and 2, 3, 7, 6 the same key.
MFace* CSliceTable::FindByFaceString(const std::vector<int>& nodes) const {
    std::vector<int> key = nodes;
    std::sort(key.begin(), key.end());
    const auto found = m_elementFaces.find(key);
    return found == m_elementFaces.end() ? nullptr : found->second.get();
}

void CSliceTable::BuildMFace(std::vector<int>& nodes, MElement* element) {
    if (MFace* shared = FindByFaceString(nodes)) {
        element->faces.push_back(shared);
        return;
    }
    // The key is copied before the loop is closed, so the repeated first id does not enter it.
    std::vector<int> key = nodes;
    std::sort(key.begin(), key.end());
    auto face = std::make_unique<MFace>();
    MFace* built = face.get();
    element->faces.push_back(built);
    m_elementFaces.emplace(std::move(key), std::move(face));
    const std::size_t count = nodes.size();
    nodes.push_back(nodes.front());
    for (std::size_t i = 0; i < count; ++i) {
        const int a = nodes[i];
        const int b = nodes[i + 1];
        MLine* line = FindByLineString(a, b);
        if (line == nullptr) {
            auto made = std::make_unique<MLine>(MLine{a, b, -1, m_owner});
            line = made.get();
            m_lines.emplace(std::minmax(a, b), std::move(made));
        }
        built->lines.push_back(line);
    }
    nodes.resize(count);
}

// The caller must test newCellId first, since a second call on a cut edge would make another node.
CCell* CSliceTable::CutEdge(MLine& line, double m, double axisMinimum) {
    const CCellTable* cells = m_owner->GetCellTable();
    const CCell* a = cells ? cells->GetCellById(line.first) : nullptr;
    const CCell* b = cells ? cells->GetCellById(line.second) : nullptr;
    if (a == nullptr || b == nullptr || m_axisIndex < 0) return nullptr;
    const double ca = a->GetData(m_axisIndex);
    const double cb = b->GetData(m_axisIndex);
    const double low = std::min(ca, cb);
    const double high = std::max(ca, cb);
    // An edge parallel to the plane has no single cut point, and its ends would make the division
    // below one by zero or nearly so.
    if (CComFunction::isEqual(low, high)) return nullptr;
    // The upper end counts as cut and the lower does not: on an edge from 2 to 5 a plane at 5 cuts
    // and one at 2 misses. A plane through a mesh layer therefore cuts only the edges that reach
    // it from below. At the axis minimum there are none below, so there the lower end counts too.
    const bool cut = (low < m - kSame && m - kSame < high) || (m == axisMinimum && CComFunction::isEqual(low, m));
    if (!cut) return nullptr;
    // t runs from a to b, whichever is higher: with ca = 5, cb = 2 and m = 4 it is 1/3, and 5 +
    // 1/3 * (2 - 5) is 4 again.
    const double t = (m - ca) / (cb - ca);
    const MPoint3 pa = a->GetCellPoint();
    const MPoint3 pb = b->GetCellPoint();
    auto node = std::make_unique<CCell>(m_nextCellId, pa.x + t * (pb.x - pa.x), pa.y + t * (pb.y - pa.y),
                                        pa.z + t * (pb.z - pa.z));
    line.newCellId = m_nextCellId++;
    AddNewCellData(node.get(), a, b);
    CCell* made = node.get();
    m_cells.emplace(made->GetCellId(), std::move(node));
    return made;
}

// Going face by face puts the two cut edges of a face side by side in the list, which is the
// pairing AroundThePolygon follows. An edge belongs to two faces of the element, so its node id
// turns up twice.
void CSliceTable::ComputeIntersect(float position, MElement* element, double axisMinimum) {
    const double m = position;
    std::vector<int> cutList;
    for (MFace* face : element->faces) {
        for (MLine* line : face->lines) {
            if (line->newCellId >= 0) {
                cutList.push_back(line->newCellId);
            } else if (const CCell* node = CutEdge(*line, m, axisMinimum)) {
                cutList.push_back(node->GetCellId());
            }
        }
    }
    if (cutList.empty()) return;
    AppendFaces(cutList, *element);
}

// Repeated ids are dropped and the first occurrence keeps its place. Three corners need no
// ordering, since any order of them bounds the same triangle.
void CSliceTable::AppendFaces(const std::vector<int>& cutList, const MElement& element) {
    std::vector<int> corners;
    for (int id : cutList) {
        if (std::find(corners.begin(), corners.end(), id) == corners.end()) corners.push_back(id);
    }
    if (corners.size() == 4 || corners.size() == 6) corners = AroundThePolygon(corners, cutList);
    std::vector<std::vector<int>> polygons;
    if (corners.size() == 3 || corners.size() == 4) {
        polygons.push_back(corners);
    } else if (corners.size() == 6) {
        const auto c = [&corners](int i) { return corners[static_cast<std::size_t>(i)]; };
        // The middle triangle 0, 2, 4 and the three around it cover the hexagon, provided the
        // corners follow its outline.
        polygons = {{c(0), c(1), c(2)}, {c(0), c(2), c(4)}, {c(2), c(3), c(4)}, {c(0), c(4), c(5)}};
    }
    for (const std::vector<int>& ids : polygons) {
        auto face = std::make_unique<CFace>();
        face->SetCellIds(ids);
        face->SetElementID(element.elementId);
        face->SetMaterialId(element.materialId);
        m_faces.push_back(std::move(face));
    }
}

// The fraction along the edge is found again from the node's value on the slice axis, so the node
// must be placed first and the ends must differ there; CutEdge has already turned away edges with
// equal ends.
void CSliceTable::AddNewCellData(CCell* node, const CCell* a, const CCell* b) const {
    if (a == nullptr || b == nullptr || m_axisIndex < 0) return;
    const double ca = a->GetData(m_axisIndex);
    const double t = (node->GetData(m_axisIndex) - ca) / (b->GetData(m_axisIndex) - ca);
    const CContourDatas* variables = DocumentVariables();
    if (variables == nullptr) return;
    // Each value at its variable's own place; no range changes, since
    // interpolated values never leave the ends' range.
    int places = 0;
    // The highest index sets the size, not the number of variables: indices 0, 1, 2 and 5 need six
    // places.
    for (const auto& variable : variables->GetContourDatas()) places = std::max(places, variable->GetIndex() + 1);
    node->resizeCellData(places);
    for (const auto& variable : variables->GetContourDatas()) {
        const int i = variable->GetIndex();
        node->SetData(i, a->GetData(i) + t * (b->GetData(i) - a->GetData(i)));
    }
}
