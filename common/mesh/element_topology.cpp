// Element topology: the first element fixes the data set's mode, and every
// element toggles its faces in the element table's face-key map, so that the
// faces left at the end are those of one element only, the boundary faces.
#include "files/file_object.h"
#include "foundation/geometry.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/face_key.h"

void CElement::BuildTopo() {
    if (m_owner == nullptr) return;
    const DistinctNodeIds distinct = Distinct();
    // The mode has to be settled before the next line, because the same count of distinct nodes
    // can mean a different shape in 2D and 3D.
    if (!m_owner->IsOnitialModeType()) DecideModeOfOwner(distinct);
    ToggleFaces(distinct, KindOfElement(m_owner->Is3DMode() != 0, distinct.count));
}

// Takes the shape as 3D whatever mode the owner has, and neither reads nor decides that mode.
void CElement::Build3DTopo() {
    const DistinctNodeIds distinct = Distinct();
    ToggleFaces(distinct, KindOfElement(true, distinct.count));
}

void CElement::Build2DTopo() {
    const DistinctNodeIds distinct = Distinct();
    ToggleFaces(distinct, KindOfElement(false, distinct.count));
}

void CElement::BuildFace(std::vector<int> nodes, const HPoint& /*normal*/, int face) {
    // A key holds at most kMaxIds ids, so a larger polygon is dropped without being toggled.
    if (nodes.size() > CFaceKey::kMaxIds) return;
    ToggleFace(CFaceKey(nodes), face);
}

void CElement::DecideModeOfOwner(const DistinctNodeIds& distinct) const {
    // Fewer than four distinct nodes mean 2D and more than four mean 3D; only exactly four need
    // the geometry.
    bool twoD = distinct.count < 4;
    if (distinct.count == 4) {
        // Four nodes: a planar quadrilateral, or a tetrahedron. Coincident
        // nodes leave the normal zero, which counts as planar.
        const CCellTable* cells = m_owner->GetCellTable();
        MPoint3 p[4];
        // If the node table or one of the nodes is missing, the planarity test is skipped and the
        // mode becomes 3D.
        bool allPresent = cells != nullptr;
        for (int i = 0; i < 4 && allPresent; ++i) {
            const CCell* cell = cells->GetCellById(distinct.ids[static_cast<std::size_t>(i)]);
            allPresent = cell != nullptr;
            if (cell) p[i] = cell->GetCellPoint();
        }
        if (allPresent) {
            // The plane runs through p[1], p[2] and p[3], and p[0] is tested against it. With
            // those three at z = 0 and p[0] at z = 0.5, the element counts as a tetrahedron and
            // the mode is 3D.
            MPoint3 u = p[2] - p[1], v = p[3] - p[1], n;
            Compute_Normalized_Vector(u);
            Compute_Normalized_Vector(v);
            ComputeCrossNormalVector(u, v, n);
            Compute_Normalized_Vector(n);
            twoD = IsPointOnFace(p[0], n, p[1], 1e-5);
        }
    }
    m_owner->SetModeTypeByCellNum(twoD);
}

std::size_t CElement::FaceKeys(const DistinctNodeIds& distinct, ElementKind kind, std::array<CFaceKey, kMaxFaces>& keys) {
    const std::span<const LocalFace> faces = LocalFacesOf(kind);
    for (std::size_t f = 0; f < faces.size(); ++f) {
        int ids[CFaceKey::kMaxIds];
        // Positions index the distinct ids, not the stored list, so repeated ids in a padded
        // element do not shift its faces.
        for (int i = 0; i < faces[f].count; ++i) ids[i] = distinct.ids[static_cast<std::size_t>(faces[f].positions[i])];
        keys[f] = CFaceKey(std::span<const int>(ids, static_cast<std::size_t>(faces[f].count)));
    }
    return faces.size();
}

// Gives the keys BuildTopo would toggle, without touching the map, for callers that batch the
// toggles. The mode must already be decided, since it is only read here.
std::size_t CElement::TopologyFaces(std::array<CFaceKey, kMaxFaces>& keys) const {
    if (m_owner == nullptr) return 0;
    const DistinctNodeIds distinct = Distinct();
    return FaceKeys(distinct, KindOfElement(m_owner->Is3DMode() != 0, distinct.count), keys);
}

void CElement::ToggleFaces(const DistinctNodeIds& distinct, ElementKind kind) {
    std::array<CFaceKey, kMaxFaces> keys;
    const std::size_t count = FaceKeys(distinct, kind, keys);
    // Local faces are numbered from 1, so keys[0] is toggled as face 1. A second element with the
    // same key removes the entry, which cancels interior faces.
    for (std::size_t f = 0; f < count; ++f) ToggleFace(keys[f], static_cast<int>(f) + 1);
}

void CElement::ToggleFace(const CFaceKey& key, int face) {
    if (CElementTable* table = m_owner ? m_owner->GetElementTable() : nullptr) table->ToggleFaceString(key, face, m_elementId);
}
