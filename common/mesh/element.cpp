/*
 * Keeps an element's node ids, values and drawn faces, and derives its shape on demand. The kind
 * is not stored: it follows from the owner's 2D or 3D mode and the number of distinct node ids,
 * and it selects the local face table whose positions index those distinct ids. Coordinates and
 * node values are fetched by id from the owner's node table, so the results change with that
 * table. Element values and visible faces get storage only when first written.
 */
#include "mesh/element.h"

#include <algorithm>
#include <cstddef>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "mesh/cell_table.h"
#include "mesh/face_key.h"
#include "mesh/node_values.h"
#include "platform/ui/common_dialogs.h"

namespace {

// Search start for a minimum, negated for a maximum; it is also the result when no node resolves.
constexpr double kSearchStart = 2e63;

MPoint3 Mid(const MPoint3& a, const MPoint3& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

}  // namespace

CElement::CElement(CFileObject* owner) : m_owner(owner) {}

void CElement::Clear() {
    m_materialId = -1;
    m_elementId = -1;
    m_values.reset();
    m_nodeIds.clear();
}

std::unique_ptr<CElement> CElement::Clone() const {
    auto copy = std::make_unique<CElement>(m_owner);
    copy->m_elementId = m_elementId;
    copy->m_materialId = m_materialId;
    // The ids passed AppendCellID's checks when they came in.
    copy->m_nodeIds = m_nodeIds;
    return copy;
}

const std::vector<double>& CElement::GetElementDatas() const {
    // Shared by all elements without values of their own, so writers must copy it into m_values
    // first, as AppendData and SetData do.
    static const std::vector<double> kFirstValues{0.0, 0.0, 0.0};
    return m_values ? *m_values : kFirstValues;
}

void CElement::AppendData(double value) {
    // The copy brings the three zeros along, so the first value appended to a new element lands at
    // position 3.
    if (!m_values) m_values = std::make_unique<std::vector<double>>(GetElementDatas());
    m_values->push_back(value);
}

double CElement::GetData(int index) const {
    const std::vector<double>& values = GetElementDatas();
    if (index < 0 || static_cast<std::size_t>(index) >= values.size()) return 0.0;
    return values[static_cast<std::size_t>(index)];
}

void CElement::SetData(int index, double value) {
    if (index < 0) return;
    if (!m_values) m_values = std::make_unique<std::vector<double>>(GetElementDatas());
    std::vector<double>& values = *m_values;
    // Setting position 5 of a new element gives six values, with 3 and 4 filled with zeros.
    if (static_cast<std::size_t>(index) >= values.size()) values.resize(static_cast<std::size_t>(index) + 1, 0.0);
    values[static_cast<std::size_t>(index)] = value;
}

int CElement::GetDataValueByName(const std::string& name, double& out) const {
    out = 0.0;
    const CContourData* variable =
        m_owner && m_owner->GetContourDatas() ? m_owner->GetContourDatas()->GetContourData(name) : nullptr;
    if (variable == nullptr) return 0;
    // A variable can be listed while this element holds no value at its position; that also
    // returns 0.
    const int index = variable->GetIndex();
    const std::vector<double>& values = GetElementDatas();
    if (index < 0 || static_cast<std::size_t>(index) >= values.size()) return 0;
    out = values[static_cast<std::size_t>(index)];
    return 1;
}

bool CElement::AppendCellID(const int& id) {
    if (id < 0) {
        plat::ui::MessageBox("加载单元数据时，存在错误的节点号,添加失败!");
        return false;
    }
    // The order of the checks matters: on an element that already holds eight ids, a further 0
    // brings this message instead of being ignored silently.
    if (static_cast<int>(m_nodeIds.size()) >= kMaxNodeIds) {
        plat::ui::MessageBox("加载单元数据时，文件存在错误,添加失败!");
        return false;
    }
    if (id == 0) return false;
    m_nodeIds.push_back(id);
    return true;
}

// The list is not cleared, so calling this for several elements in turn collects their nodes
// without repetition.
void CElement::GetCellIds(std::vector<int>& out) const {
    for (int id : m_nodeIds) {
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
}

bool CElement::OwnerIs3D() const { return m_owner != nullptr && m_owner->Is3DMode() != 0; }

// Repeated ids count once, so a row that fills eight places by repeating nodes gets the kind of
// its distinct count.
ElementKind CElement::GetKind() const { return KindOfElement(OwnerIs3D(), Distinct().count); }

const std::vector<int>& CElement::GetVisibleFaceIndexs() const {
    static const std::vector<int> kNone;
    return m_visibleFaces ? *m_visibleFaces : kNone;
}

void CElement::AddVisibleFaceIndex(int face) {
    if (!m_visibleFaces) m_visibleFaces = std::make_unique<std::vector<int>>();
    m_visibleFaces->push_back(face);
}

void CElement::SetVisibleFaceIndexs(const std::vector<int>& faces) {
    // An empty list goes back to null, so an element without drawn faces holds no storage.
    if (faces.empty()) {
        m_visibleFaces.reset();
        return;
    }
    m_visibleFaces = std::make_unique<std::vector<int>>(faces);
}

void CElement::RemoveVisibleFaceIndex(int face) {
    if (!m_visibleFaces) return;
    const auto found = std::find(m_visibleFaces->begin(), m_visibleFaces->end(), face);
    if (found != m_visibleFaces->end()) m_visibleFaces->erase(found);
}

// An id that does not resolve gives the origin, which a caller cannot tell from a node that lies
// there.
MPoint3 CElement::NodePoint(int id) const {
    const CCellTable* cells = m_owner ? m_owner->GetCellTable() : nullptr;
    const CCell* cell = cells ? cells->GetCellById(id) : nullptr;
    return cell ? cell->GetCellPoint() : MPoint3(0, 0, 0);
}

void CElement::GetFaceIds(int face, std::vector<int>& nodes) const {
    if (m_owner == nullptr) return;
    const DistinctNodeIds distinct = Distinct();
    const ElementKind kind = KindOfElement(OwnerIs3D(), distinct.count);
    const std::span<const LocalFace> faces = LocalFacesOf(kind);
    const bool twoD = kind == ElementKind::Quadrilateral || kind == ElementKind::Triangle;
    if (kind == ElementKind::Hexahedron) nodes.resize(4);
    if (kind == ElementKind::Tetrahedron) nodes.resize(3);
    // A 2D element ignores the face number and uses entry 0. In 3D face 1 is entry 0; face 0 would
    // wrap to a huge index, which is why the next line tests the number itself as well.
    const std::size_t index = twoD ? 0 : static_cast<std::size_t>(face - 1);
    if (!twoD && (face < 1 || index >= faces.size())) return;
    if (faces.empty()) return;
    const LocalFace& local = faces[index];
    nodes.resize(static_cast<std::size_t>(local.count));
    for (int i = 0; i < local.count; ++i) nodes[static_cast<std::size_t>(i)] = distinct.ids[static_cast<std::size_t>(local.positions[i])];
}

int CElement::GetFaceIds(const std::vector<int>& nodes) const {
    if (m_owner == nullptr) return -1;
    const DistinctNodeIds distinct = Distinct();
    // Positions are collected in ascending order, so neither the order nor repetitions in the
    // given list matter, and ids foreign to the element are dropped.
    std::vector<int> positions;
    for (int p = 0; p < distinct.count; ++p) {
        if (std::find(nodes.begin(), nodes.end(), distinct.ids[static_cast<std::size_t>(p)]) != nodes.end()) positions.push_back(p);
    }
    const ElementKind kind = KindOfElement(OwnerIs3D(), distinct.count);
    if (OwnerIs3D()) {
        const std::span<const LocalFace> faces = LocalFacesOf(kind);
        for (std::size_t f = 0; f < faces.size(); ++f) {
            std::vector<int> facePositions(faces[f].Positions().begin(), faces[f].Positions().end());
            std::sort(facePositions.begin(), facePositions.end());
            // The sets must be equal: a list that holds a face's nodes plus another node of the
            // element does not match that face.
            if (facePositions == positions) return static_cast<int>(f) + 1;
        }
        return -1;
    }
    if (positions.size() < 2) return -1;
    // Only the two lowest positions count in 2D. For a quadrilateral, nodes at positions 3 and 0
    // give a = 0, b = 3 and so edge 4; pairs not listed, such as 0 and 1, end at 1.
    const int a = positions[0], b = positions[1];
    if (kind == ElementKind::Quadrilateral) {
        if (a == 0 && b == 3) return 4;
        if (a == 2 && b == 3) return 3;
        if (a == 1 && b == 2) return 2;
        return 1;
    }
    if (kind == ElementKind::Triangle) {
        if (a == 1 && b == 2) return 2;
        if (a == 0 && b == 2) return 3;
    }
    return 1;
}

// Nested midpoints weight the nodes unequally, so this is not the centroid. For a triangle (0,0),
// (4,0), (0,4) the midpoint of N1 and N2 is (2,2) and the result (1,1).
MPoint3 CElement::GetMidPt() const {
    if (m_owner == nullptr) return {0, 0, 0};
    const DistinctNodeIds d = Distinct();
    // A position beyond the distinct nodes reads as the origin, which keeps the fallbacks below
    // within the array when an element has too few nodes.
    auto N = [&](int position) { return position < d.count ? NodePoint(d.ids[static_cast<std::size_t>(position)]) : MPoint3(0, 0, 0); };
    switch (KindOfElement(OwnerIs3D(), d.count)) {
        case ElementKind::Hexahedron: return Mid(N(2), N(4));
        case ElementKind::Prism: return Mid(N(0), Mid(N(4), N(5)));
        case ElementKind::Pyramid: return Mid(N(4), Mid(N(0), N(2)));
        case ElementKind::Triangle: return Mid(N(0), Mid(N(1), N(2)));
        default: break;
    }
    // The remaining 3D kinds, the tetrahedron among them: N3 weighs 1/2, N0 1/4, N1 and N2 1/8
    // each.
    if (OwnerIs3D()) return Mid(N(3), Mid(N(0), Mid(N(1), N(2))));
    return Mid(N(0), N(2));
}

MPoint3 CElement::GetFaceMidPt(int face) const {
    std::vector<int> nodes;
    GetFaceIds(face, nodes);
    // The list starts empty, so a face that GetFaceIds cannot fill or size ends here with the
    // origin.
    if (nodes.size() < 3) return {0, 0, 0};
    if (nodes.size() == 3) return Mid(NodePoint(nodes[0]), Mid(NodePoint(nodes[1]), NodePoint(nodes[2])));
    return Mid(NodePoint(nodes[0]), NodePoint(nodes[2]));
}

// The normal is looked up by kind and face number and does not follow the node coordinates.
HPoint CElement::GetFaceNormal(int face) const {
    if (!OwnerIs3D()) return {0, 0, -1};
    return NominalFaceNormal(GetKind(), face);
}

HPoint CElement::GetFaceNormalByCellId(int id) const {
    if (!OwnerIs3D()) return {0, 0, -1};
    const DistinctNodeIds distinct = Distinct();
    const ElementKind kind = KindOfElement(true, distinct.count);
    // A tetrahedron gets this fixed direction before the id is looked up, so even a node it does
    // not hold yields it.
    if (kind == ElementKind::Tetrahedron) return {0, 0, 1};
    const int position = distinct.PositionOf(id);
    if (position < 0) return {};
    const std::span<const LocalFace> faces = LocalFacesOf(kind);
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const std::span<const int> positions = faces[f].Positions();
        if (std::find(positions.begin(), positions.end(), position) != positions.end()) {
            return NominalFaceNormal(kind, static_cast<int>(f) + 1);
        }
    }
    return {};
}

double CElement::GetMinValue(int index) const { return NodeValueExtreme(m_nodeIds, index, false); }

double CElement::GetMaxValue(int index) const { return NodeValueExtreme(m_nodeIds, index, true); }

double CElement::GetFaceMinValue(const std::string& name, int face) const { return FaceValueExtreme(name, face, false); }

double CElement::GetFaceMaxValue(const std::string& name, int face) const { return FaceValueExtreme(name, face, true); }

double CElement::NodeValueExtreme(std::span<const int> nodeIds, int index, bool largest) const {
    const CCellTable* cells = m_owner ? m_owner->GetCellTable() : nullptr;
    if (cells == nullptr) return 0.0;
    double extreme = largest ? -kSearchStart : kSearchStart;
    for (int id : nodeIds) {
        const CCell* cell = cells->GetCellById(id);
        // Nodes that do not resolve are skipped; they do not count as 0.
        if (cell == nullptr) continue;
        const double value = cell->GetData(index);
        extreme = largest ? std::max(extreme, value) : std::min(extreme, value);
    }
    return extreme;
}

// In 2D the face number has no effect, so the extreme covers the whole element. An unknown
// variable becomes position -1, where each node reads 0.0, so the result is 0.0 as long as one
// node resolves.
double CElement::FaceValueExtreme(const std::string& name, int face, bool largest) const {
    if (m_owner == nullptr || m_owner->GetCellTable() == nullptr) return 0.0;
    const CContourData* variable = FindCurrentVariable(name);
    std::vector<int> nodes;
    GetFaceIds(face, nodes);
    return NodeValueExtreme(nodes, variable ? variable->GetIndex() : -1, largest);
}

std::string CElement::ToString() const { return MakeFaceKey(m_nodeIds); }
