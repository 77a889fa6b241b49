// The colour legend as a mark: its selected style, its hit test on the
// sheet, its move and its double click.
#include <algorithm>
#include <vector>

#include "display/color_bar.h"
#include "display/color_map.h"
#include "foundation/com_function.h"
#include "frame/hoops_settings.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "platform/scene/kit.h"
#include "platform/scene/maths.h"

namespace scene = plat::scene;
using scene::Point;

namespace {

// Passed both when setting and when unsetting the option, so the highlight is undone with exactly
// the text that applied it.
constexpr const char* kHighlightLock = "attribute lock =(color =(lines,edges))";

bool StrictlyBetween(float value, float a, float b) { return std::min(a, b) < value && value < std::max(a, b); }

// Falls back to the identity when the segment cannot be opened, so callers can use the result
// without a check.
scene::Matrix ModellingMatrixOf(scene::Key key) {
    scene::Matrix matrix;
    scene::Compute_Identity_Matrix(matrix);
    if (scene::Open_Segment_By_Key(key)) {
        scene::Show_Modelling_Matrix(matrix);
        scene::Close_Segment();
    }
    return matrix;
}

}  // namespace

void CColorMap::SetHightLight() {
    if (!HasSegment()) return;
    scene::Open_Segment_By_Key(m_key);
    scene::Set_Rendering_Options(kHighlightLock);
    scene::Set_Color("lines=red,edges=red");
    scene::Close_Segment();
    m_highlight = 1;
}

void CColorMap::UnSetHightLight() {
    if (!HasSegment()) return;
    scene::Open_Segment_By_Key(m_key);
    scene::UnSet_One_Rendering_Option(kHighlightLock);
    scene::UnSet_Color();
    scene::Close_Segment();
    m_highlight = 0;
}

// Both branches reduce the legend to corner points in the coordinates of p, then test x and y
// separately. A point exactly on the border counts as outside.
int CColorMap::IsInCircle(HPoint p) {
    if (!HasSegment()) return 0;
    // The first corner with the second bounds x, with the third y.
    Point first, second, third;
    std::vector<Point> frame;
    if (CHoopsSettings::ColorBarHasNothing || m_backgroundKey == scene::kNoKey ||
        !scene::Show_Polygon(m_backgroundKey, frame) || frame.size() < 3) {
        // Without a usable frame polygon the bounding box stands in. Its two opposite corners give
        // both ranges, hence second and third are the same point.
        Point min, max;
        scene::Compute_Circumcuboid_By_Key(m_key, min, max);
        scene::Matrix toWindow;
        // The "." in the transform call means the open segment, so the legend's segment must be
        // open here. It is closed before the early return so that a failure leaves nothing open.
        scene::Open_Segment_By_Key(m_key);
        const bool mapped = scene::Compute_Transform(".", "object", "local window", toWindow);
        scene::Close_Segment();
        if (!mapped) return 0;
        first = CComFunction::WindowPtToNoCamaraPt(scene::TransformPoint(min, toWindow));
        second = third = CComFunction::WindowPtToNoCamaraPt(scene::TransformPoint(max, toWindow));
    } else {
        // The polygon's points are in the segment's own coordinates; the modelling matrix brings
        // them to where MoveDataObj has put the legend.
        const scene::Matrix matrix = ModellingMatrixOf(m_key);
        first = scene::TransformPoint(frame[0], matrix);
        second = scene::TransformPoint(frame[1], matrix);
        third = scene::TransformPoint(frame[2], matrix);
    }
    return StrictlyBetween(p.x, first.x, second.x) && StrictlyBetween(p.y, first.y, third.y) ? 1 : 0;
}

void CColorMap::MoveDataObj(HPoint& delta) {
    if (!HasSegment()) return;
    scene::Matrix matrix = ModellingMatrixOf(m_key);
    // Elements 12 to 14 hold the translation, so adding to them shifts the legend and keeps any
    // rotation or scale: 0.5 with a delta of -0.2 becomes 0.3.
    const Point moved{matrix[12] + delta.x, matrix[13] + delta.y, matrix[14] + delta.z};
    matrix[12] = moved.x;
    matrix[13] = moved.y;
    matrix[14] = moved.z;
    scene::Open_Segment_By_Key(m_key);
    scene::Set_Modelling_Matrix(matrix);
    scene::Close_Segment();
    // The bar puts the legend back there at its next draw.
    if (m_pColorBar) m_pColorBar->SetPosition(moved);
}

void CColorMap::OnLButtonDblClk() {
    CTqApplication* app = CTqApplication::getApp();
    if (CTqUIManager* ui = app ? app->getUIManager() : nullptr) ui->ShowModifyColorMapDlg();
}
