/*
 * The left button's events are split into a drag, which ends in the rectangle pick, and a click,
 * which looks for one face at the release point. Both paths change the same map from element to
 * local face numbers, then redraw the polygons and hand the map's lists to the dialog.
 * m_leftDragged carries the decision from the move event to the release.
 */
#include "operators/select_cell_node_by_boudary_face.h"

#include <algorithm>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "operators/displayed_faces.h"
#include "operators/face_under_cursor.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/event_info.h"
#include "setup/dlg_boundary_settings.h"

namespace scene = plat::scene;

namespace {

// The world points of the face's nodes; empty when a node is missing.
std::vector<HPoint> FacePolygon(const CCellTable& cells, const CElement& element, int face) {
    std::vector<int> ids;
    element.GetFaceIds(face, ids);
    std::vector<HPoint> polygon;
    for (int id : ids) {
        const CCell* node = cells.GetCellById(id);
        // One missing node gives up the whole face, so no polygon is drawn with a corner left out;
        // showMakers skips the empty result.
        if (node == nullptr) return {};
        const MPoint3 at = node->GetCellPoint();
        polygon.emplace_back(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z));
    }
    return polygon;
}

}  // namespace

HIOpSelectCellNodeByBoudaryFace::HIOpSelectCellNodeByBoudaryFace(CTqModelView* modelView, int id)
    : CBoundaryPicker(modelView, id) {}

int HIOpSelectCellNodeByBoudaryFace::OnLButtonDown(scene::HEventInfo& event) {
    m_leftDragged = false;
    return CBoundaryPicker::OnLButtonDown(event);
}

int HIOpSelectCellNodeByBoudaryFace::OnLButtonDownAndMove(scene::HEventInfo& event) {
    // Moves count as a drag only once the operator has started; otherwise the release is handled
    // as a click.
    if (OperatorStarted()) m_leftDragged = true;
    return CBoundaryPicker::OnLButtonDownAndMove(event);
}

int HIOpSelectCellNodeByBoudaryFace::OnLButtonUp(scene::HEventInfo& event) {
    if (m_leftDragged) {
        ReleaseRectangle(event);
        m_leftDragged = false;
        return 1;
    }
    // The point is stored before the pick because computeOrthographicCellByPoint reads it from the
    // member.
    m_releasePoint = event.GetMouseWindowPos();
    if (CanPickInProjection()) computeOrthographicCellByPoint();
    return 1;
}

// The base class does its work, but its result is dropped and 0 is returned in every case.
int HIOpSelectCellNodeByBoudaryFace::OnRButtonDownAndMove(scene::HEventInfo& event) {
    CBoundaryPicker::OnRButtonDownAndMove(event);
    return 0;
}

void HIOpSelectCellNodeByBoudaryFace::AddOrRemove(CElement* element, int face) {
    if (Adds()) {
        // The index operator makes an empty list for a new element, and the face is pushed at
        // once, so no entry stays empty.
        std::vector<int>& faces = m_selectedFaces[element];
        if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
        return;
    }
    // A plain find is used here so that removing from an element without picks does not create an
    // entry.
    const auto entry = m_selectedFaces.find(element);
    if (entry == m_selectedFaces.end()) return;
    std::erase(entry->second, face);
    // Keeps the rule that a listed element has at least one face: from {2, 5}, removing 2 leaves
    // {5}, and removing 5 drops the element.
    if (entry->second.empty()) m_selectedFaces.erase(entry);
}

void HIOpSelectCellNodeByBoudaryFace::computeOrthographicCell() {
    CFileObject* dataSet = PickDataSet();
    if (m_pDlg == nullptr || dataSet == nullptr) return;
    const Rect rect = BeginRectanglePick();
    const CCellTable& cells = *dataSet->GetCellTable();
    const CElementTable& elements = *dataSet->GetElementTable();
    std::vector<int> ids;
    ForEachDisplayedFace(elements, [&](CElement* element, int face) {
        ids.clear();
        element->GetFaceIds(face, ids);
        // The test for an empty list is needed because all_of is true for an empty range, which
        // would pick a face without nodes.
        const bool inside = !ids.empty() && std::all_of(ids.begin(), ids.end(), [&](int id) {
            return IsInRect(cells.GetCellById(id), rect);
        });
        if (inside) AddOrRemove(element, face);
    });
    showMakers();
    HandOver();
}

void HIOpSelectCellNodeByBoudaryFace::computeOrthographicCellByPoint() {
    CFileObject* dataSet = PickDataSet();
    if (m_pDlg == nullptr || dataSet == nullptr) return;
    const CFaceUnderCursor found = FindFaceUnderCursor(m_pModelView, m_releasePoint, *dataSet);
    // A click beside the model leaves the picks as they are; the redraw and the handover still
    // follow.
    if (found.Found()) AddOrRemove(found.element, found.face);
    showMakers();
    HandOver();
}

void HIOpSelectCellNodeByBoudaryFace::showMakers() {
    // The old polygons go before the data set is checked, so none stay on screen when there is no
    // data set.
    DeleteMarkers();
    CFileObject* dataSet = PickDataSet();
    if (dataSet == nullptr) return;
    OpenMarkers();
    if (m_markerKey == scene::kNoKey) return;
    for (const auto& [element, faces] : m_selectedFaces) {
        for (int face : faces) {
            // Only the element and its local face number are stored, so the corners are read
            // afresh from the node table at each redraw.
            const std::vector<HPoint> polygon = FacePolygon(*dataSet->GetCellTable(), *element, face);
            if (polygon.size() > 2) scene::Insert_Polygon(static_cast<int>(polygon.size()), polygon.data());
        }
    }
    scene::Set_Marker_Size(1);
    scene::Set_Color("faces = yellow,faces=(transmission=(r= 0.5 g=0.5 b=0.5))");
    scene::Set_Rendering_Options("depth range=(0,0)");
    scene::Set_Visibility("faces = on");
    CloseMarkers();
    CComFunction::ForceUpdate();
}

void HIOpSelectCellNodeByBoudaryFace::DeSelectAll() {
    removeSelectRect();
    m_selectedFaces.clear();
    showMakers();
}

void HIOpSelectCellNodeByBoudaryFace::HandOver() {
    // The dialog's setter takes the lists by pointer; they stay ours.
    std::map<CElement*, std::vector<int>*> faces;
    // The reference matters: the address must be that of the list in m_selectedFaces, not of a
    // copy. The map built here ends with the call, while each list lives until its entry is erased
    // or the picks are cleared.
    for (auto& [element, list] : m_selectedFaces) faces[element] = &list;
    m_pDlg->SetSelectFaceData(faces);
}
