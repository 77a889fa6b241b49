/*
 * Lets the user drag a rubber-band rectangle and leaves the actual pick to the derived class. The
 * press stores one corner, moves redraw the band, and the release removes it and runs
 * computeOrthographicCell if the camera projection allows. For that pick there are PickDataSet to
 * drop outdated picks, BeginRectanglePick to fix bounds and projection, the node test against
 * those bounds, and ShowNodeMarkers to mark the result.
 */
#include "operators/rectangle_picker.h"

#include <algorithm>

#include "files/file_object.h"
#include "frame/document.h"
#include "mesh/cell.h"
#include "platform/scene/kit.h"
#include "platform/scene/utility.h"
#include "platform/scene/view/base_view.h"
#include "platform/scene/view/event_info.h"
#include "setup/active_data_set.h"

namespace scene = plat::scene;

CRectanglePicker::CRectanglePicker(CTqModelView* modelView, int id) : CMyBaseOp(modelView, id) {}

CRectanglePicker::~CRectanglePicker() {
    if (m_rectKey != scene::kNoKey) scene::Delete_By_Key(m_rectKey);
    DeleteMarkers();
}

int CRectanglePicker::OnLButtonDown(scene::HEventInfo& event) {
    m_pressPoint = event.GetMouseWindowPos();
    SetFirstPoint(m_pressPoint);
    SetOperatorStarted(true);
    return 1;
}

int CRectanglePicker::OnLButtonDownAndMove(scene::HEventInfo& event) {
    if (OperatorStarted()) {
        m_releasePoint = event.GetMouseWindowPos();
        SetNewPoint(m_releasePoint);
        createSelectRect();
    }
    // The qualified name runs HBaseOperator's handler even if CMyBaseOp has its own.
    return HBaseOperator::OnLButtonDownAndMove(event);
}

int CRectanglePicker::OnLButtonUp(scene::HEventInfo& event) {
    ReleaseRectangle(event);
    return 1;
}

void CRectanglePicker::ReleaseRectangle(scene::HEventInfo& event) {
    // Taken again here, because a release without a move before it has stored no release point for
    // this press.
    m_releasePoint = event.GetMouseWindowPos();
    removeSelectRect();
    if (CanPickInProjection()) computeOrthographicCell();
}

void CRectanglePicker::createSelectRect() {
    if (GetView() == nullptr) return;
    if (m_rectKey != scene::kNoKey) scene::Delete_By_Key(m_rectKey);
    if (!scene::Open_Segment_By_Key(GetView()->GetWindowspaceKey())) return;
    m_rectKey = scene::Open_Segment("");
    scene::Flush_Contents(".", "geometry");
    const HPoint& first = GetFirstPoint();
    const HPoint& next = GetNewPoint();
    scene::InsertRectangle(".", first.x, first.y, next.x, next.y, 0, true);
    scene::Set_Color("lines = blue,edges = blue");
    // The first close ends the rectangle's own segment, the second the window-space one.
    scene::Close_Segment();
    scene::Close_Segment();
    GetView()->Update();
}

void CRectanglePicker::removeSelectRect() {
    if (m_rectKey == scene::kNoKey) return;
    scene::Delete_By_Key(m_rectKey);
    // Without this reset the destructor or the next band would delete the same key again.
    m_rectKey = scene::kNoKey;
    if (GetView()) GetView()->Update();
}

bool CRectanglePicker::CanPickInProjection() const {
    if (GetView() == nullptr || !scene::Open_Segment_By_Key(GetView()->GetSceneKey())) return false;
    const std::string projection = scene::Show_Camera_Projection();
    scene::Close_Segment();
    return projection == "orthographic" || projection == "perspective";
}

CRectanglePicker::Rect CRectanglePicker::BeginRectanglePick() {
    m_projection.emplace(GetView());
    // The corners may come in any order: press (0.5, -0.2) and release (-0.3, 0.4) give x from
    // -0.3 to 0.5 and y from -0.2 to 0.4. The starting values 2 and -2 matter only when both
    // points lie beyond the same one.
    return {std::min({2.0f, m_pressPoint.x, m_releasePoint.x}), std::min({2.0f, m_pressPoint.y, m_releasePoint.y}),
            std::max({-2.0f, m_pressPoint.x, m_releasePoint.x}), std::max({-2.0f, m_pressPoint.y, m_releasePoint.y})};
}

HPoint CRectanglePicker::computeToWindowPt(const HPoint& world) const {
    // Once BeginRectanglePick has stored a projection it serves node after node; without one each
    // call builds its own.
    if (m_projection) return m_projection->ToWindow(world);
    return CWindowProjection(GetView()).ToWindow(world);
}

bool CRectanglePicker::cellIsInSelectRect(const CCell* node, float minX, float minY, float maxX, float maxY) const {
    if (node == nullptr) return false;
    const HPoint world(static_cast<float>(node->GetData(0)), static_cast<float>(node->GetData(1)),
                       static_cast<float>(node->GetData(2)));
    const HPoint window = computeToWindowPt(world);
    return minX <= window.x && window.x <= maxX && minY <= window.y && window.y <= maxY;
}

CFileObject* CRectanglePicker::PickDataSet() {
    CTqDocument* document = ActiveDocument();
    CFileObject* dataSet = document ? document->GetCurrentFile() : nullptr;
    const unsigned version = document ? document->GetFileListVersion() : 0;
    // The version reveals a changed file list even when both pointers are equal. The remembered
    // pointers are only compared, never followed, so they may outlive their objects.
    if (document != m_pickDocument || dataSet != m_pickDataSet || version != m_pickVersion) {
        ForgetPicks();
        m_pickDocument = document;
        m_pickDataSet = dataSet;
        m_pickVersion = version;
    }
    return dataSet;
}

void CRectanglePicker::DeleteMarkers() {
    if (m_markerKey == scene::kNoKey) return;
    scene::Delete_By_Key(m_markerKey);
    m_markerKey = scene::kNoKey;
}

// On success two segments stay open, the marker segment and the overwrite segment above it, so
// CloseMarkers must follow. On failure the key is kNoKey and nothing is left open.
void CRectanglePicker::OpenMarkers() {
    DeleteMarkers();
    if (GetView() == nullptr || !scene::Open_Segment_By_Key(GetView()->GetOverwriteKey())) return;
    m_markerKey = scene::Open_Segment("selectMarkers");
}

void CRectanglePicker::CloseMarkers() {
    // The key stays set after closing, so this may run only once for each OpenMarkers; a second
    // call would close segments opened elsewhere.
    if (m_markerKey == scene::kNoKey) return;
    scene::Close_Segment();
    scene::Close_Segment();
}

void CRectanglePicker::ShowNodeMarkers(const std::vector<const CCell*>& nodes) {
    // The old markers go first, so an empty list simply clears them.
    OpenMarkers();
    if (m_markerKey == scene::kNoKey) return;
    for (const CCell* node : nodes) {
        if (node == nullptr) continue;
        const MPoint3 at = node->GetCellPoint();
        scene::Insert_Marker(at.x, at.y, at.z);
    }
    scene::Set_Marker_Size(1);
    scene::Set_Color("marker = green");
    scene::Set_Rendering_Options("depth range=(0,0)");
    scene::Set_Marker_Symbol("+");
    scene::Set_Visibility("markers = on");
    CloseMarkers();
    if (GetView()) GetView()->Update();
}
