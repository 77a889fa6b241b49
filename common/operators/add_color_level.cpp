/*
 * Turns a left click on the model into a new level of the current contour variable. The work is
 * done when the button is released: the cursor position becomes a point on the model, the marker
 * moves there, and the document's show mode selects how the value is computed before it is
 * appended and the view refreshed. Both ways of computing look up the face from the stored click
 * position, so that must be set first. Each step fetches the active document again and quietly
 * stops when something it needs is absent.
 */
#include "operators/add_color_level.h"

#include <cmath>
#include <vector>

#include "display/adjust_contour_data.h"
#include "display/contour_data.h"
#include "files/color_ratio.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "foundation/geometry.h"
#include "frame/contour_object.h"
#include "frame/document.h"
#include "frame/show_prop.h"
#include "frame/tq_model_view.h"
#include "markup/kq_paper.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "operators/camera_drag.h"
#include "operators/face_under_cursor.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/event_info.h"
#include "platform/ui/cursor.h"
#include "setup/active_data_set.h"

namespace scene = plat::scene;

namespace {

// a / b, none for a zero length b.
std::optional<double> Ratio(double a, double b) {
    // An infinite or NaN length counts as no length too, so the callers get either a quotient by a
    // usable length or nothing.
    if (b == 0 || !std::isfinite(b)) return std::nullopt;
    return a / b;
}

}  // namespace

HIOpAddColorLevel::HIOpAddColorLevel(CTqModelView* modelView, int id) : CMyBaseOp(modelView, id) {
    CKqPaper* paper = modelView ? modelView->GetPaper() : nullptr;
    // When the symbol segment can't be opened, the key stays kNoKey, and the destructor and
    // MoveMarker then leave the marker alone.
    if (paper == nullptr || !scene::Open_Segment_By_Key(paper->Get3DSymbolKey())) return;
    m_markerKey = scene::Open_Segment("TempAddColorLevel");
    // Two segments are open here, the marker's inside the symbol segment, so two closes are needed
    // to leave none open.
    scene::Close_Segment();
    scene::Close_Segment();
}

HIOpAddColorLevel::~HIOpAddColorLevel() {
    if (m_markerKey != scene::kNoKey) scene::Delete_By_Key(m_markerKey);
    SetStandardCursor(plat::ui::IDC_ARROW);
}

int HIOpAddColorLevel::OnLButtonDownAndMove(scene::HEventInfo&) {
    // Only notes that the mouse moved with the button down; OnLButtonUp reads the flag to tell a
    // drag from a click.
    m_nDragged = 1;
    return 0;
}

int HIOpAddColorLevel::OnNoButtonDownAndMove(scene::HEventInfo&) {
    const plat::ui::Cursor cross = plat::ui::LoadStandardCursor(plat::ui::IDC_CROSS);
    // This runs on every mouse move, so the cursor is only set when it is not the cross already.
    if (!(plat::ui::GetCursor() == cross)) plat::ui::SetCursor(cross);
    return 0;
}

int HIOpAddColorLevel::OnLButtonUp(scene::HEventInfo& event) {
    // Releasing the button after a drag adds nothing.
    if (m_nDragged) {
        // Cleared here so that the next plain click counts again.
        m_nDragged = 0;
        return 0;
    }
    CTqDocument* document = ActiveDocument();
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    if (modelView == nullptr) return 0;
    const HPoint window = event.GetMouseWindowPos();
    // Kept in window coordinates, because FaceUnderClick searches from the cursor position and not
    // from the model point.
    m_clickPoint = HPoint(window.x, window.y, 0);
    int hits = 0;
    const HPoint at = CComFunction::TranslateWindowsPointToPartsPoint(modelView, m_clickPoint, hits);
    // The click met nothing on the model: the marker stays where it was and no level is added.
    if (hits <= 0) return 0;
    const MPoint3 point(at.x, at.y, at.z);
    MoveMarker(point);
    const int mode = document->GetShowProp().m_showMode;
    if (mode == NODE_MODE) computeValueOnCellMode(point);
    if (mode == ELEMENT_MODE) computeValueOnElemMode(point);
    CComFunction::Update();
    return 3;
}

void HIOpAddColorLevel::MoveMarker(const MPoint3& point) {
    if (m_markerKey == scene::kNoKey || !scene::Open_Segment_By_Key(m_markerKey)) return;
    // Empties the segment first, so that only the marker of the last click remains.
    scene::Flush_Contents(".", "everything");
    scene::Insert_Marker(point.x, point.y, point.z);
    scene::Set_Color("markers=yellow");
    scene::Set_Visibility("everything=on");
    scene::Set_Rendering_Options("depth range=(0,0)");
    scene::Set_Marker_Symbol("+");
    scene::Set_Marker_Size(1.0);
    scene::Close_Segment();
}

const CFileObject* HIOpAddColorLevel::FaceUnderClick(CFaceUnderCursor& face) const {
    CTqDocument* document = ActiveDocument();
    const CFileObject* dataSet = document ? document->GetCurrentFile() : nullptr;
    if (dataSet == nullptr || dataSet->GetCellTable() == nullptr) return nullptr;
    face = FindFaceUnderCursor(document->getModelView(), m_clickPoint, *dataSet);
    // The data set is returned only together with a found face, so callers may use face.element
    // after a single null check.
    return face.Found() ? dataSet : nullptr;
}

std::optional<double> HIOpAddColorLevel::InterpolateOnFace(const MPoint3* p, const double* f, int count,
                                                           const MPoint3& point) {
    if (count == 3) {
        // Along the line from p0 through the point to the opposite edge.
        MPoint3 x;
        // Sets x to the point where that line meets the edge p1 p2. For p0 (0,0), p1 (1,0), p2
        // (0,1) with values 0, 2, 4 and the point (0.25,0.25), x is (0.5,0.5).
        AngleOfLines(p[0], point, p[1], p[2], x);
        const auto t1 = Ratio(DistanceOfPointToPoint(x, p[1]), DistanceOfPointToPoint(p[2], p[1]));
        const auto t2 = Ratio(DistanceOfPointToPoint(point, x), DistanceOfPointToPoint(p[0], x));
        if (!t1 || !t2) return std::nullopt;
        const double fx = f[1] + *t1 * (f[2] - f[1]);
        // t2 is 0 on the edge and 1 at p0. In the example t1 = 0.5 gives fx = 3, and t2 = 0.5
        // gives 3 + 0.5 * (0 - 3) = 1.5.
        return fx + *t2 * (f[0] - fx);
    }
    if (count == 4) {
        MPoint3 foot;
        // t is the distance from side p0 p3 in lengths of p0 p1, and s the distance from p0 p1 in
        // lengths of p0 p3; on a rectangle both run from 0 to 1. The foot of the perpendicular is
        // not used.
        const auto t = Ratio(DistanceOfPointToLine(point, p[0], p[3], foot), DistanceOfPointToPoint(p[1], p[0]));
        const auto s = Ratio(DistanceOfPointToLine(point, p[0], p[1], foot), DistanceOfPointToPoint(p[3], p[0]));
        if (!t || !s) return std::nullopt;
        const double a = f[0] + *t * (f[1] - f[0]);
        const double b = f[3] + *t * (f[2] - f[3]);
        // Blends along p0 p1 and p3 p2 first, then between the two. On a 2 by 1 rectangle with
        // values 0, 2, 6, 4 the point (0.5,0.5) has t = 0.25 and s = 0.5, so a = 0.5, b = 4.5 and
        // the result is 2.5.
        return a + *s * (b - a);
    }
    return std::nullopt;
}

void HIOpAddColorLevel::computeValueOnCellMode(MPoint3 point) {
    CTqDocument* document = ActiveDocument();
    CContourDatas* variables = document ? document->GetTirnContour().GetContourDataCol() : nullptr;
    if (variables == nullptr) return;
    const std::string name = variables->GetCurrentContourDataName();
    CFaceUnderCursor face;
    const CFileObject* dataSet = FaceUnderClick(face);
    if (dataSet == nullptr) return;
    std::vector<int> ids;
    face.element->GetFaceIds(face.face, ids);
    std::vector<MPoint3> corners;
    std::vector<double> values;
    for (int id : ids) {
        const CCell* node = dataSet->GetCellTable()->GetCellById(id);
        // Gives up instead of skipping the node: a four-node face with one corner left out would
        // be interpolated as a triangle.
        if (node == nullptr) return;
        double value = 0;
        node->GetDataValueByName(name, value);
        corners.push_back(node->GetCellPoint());
        values.push_back(value);
    }
    // Corners and values were filled in step, so index i means the same node in both. Without a
    // value no level is added, though the marker has already moved.
    if (const auto value = InterpolateOnFace(corners.data(), values.data(), static_cast<int>(corners.size()), point)) {
        AddValueToContour(*value);
    }
}

// The point is not needed, since the whole element has one value.
void HIOpAddColorLevel::computeValueOnElemMode(MPoint3) {
    CTqDocument* document = ActiveDocument();
    CContourDatas* variables = document ? document->GetTirnContour().GetContourDataCol() : nullptr;
    const CContourData* variable = variables ? variables->GetContourData(variables->GetCurrentContourDataName()) : nullptr;
    if (variable == nullptr) return;
    CFaceUnderCursor face;
    const CFileObject* dataSet = FaceUnderClick(face);
    if (dataSet == nullptr) return;
    // The value the element is drawn with: its own, or its nodes' mean.
    AddValueToContour(CColorRatio(document, *dataSet).ElementValue(*face.element));
}

void HIOpAddColorLevel::AddValueToContour(double value) {
    CTqDocument* document = ActiveDocument();
    CFileObject* dataSet = document ? document->GetCurrentFile() : nullptr;
    CContourDatas* variables = document ? document->GetTirnContour().GetContourDataCol() : nullptr;
    if (dataSet == nullptr || variables == nullptr) return;
    CContourData* variable = variables->GetContourData(variables->GetCurrentContourDataName());
    if (variable == nullptr) return;
    // Written as a typed level is, so that small values keep their digits.
    variable->AppendValue(CAdjustContourData::AdjustDoubleData(value));
    // Comes after the append, so that the map, the data set and the redraw that follow see the new
    // level.
    document->UpdateContourMap();
    dataSet->UpdateFile();
    CComFunction::ForceUpdate();
}
