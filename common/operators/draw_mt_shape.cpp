/*
 * Builds a horseshoe outline from a chord and a third point, all in the plane fixed by the first
 * click. Moves do the geometry: Hover projects the cursor onto the plane, snaps the chord, draws
 * the outline and keeps the points and radius in members. The second and third clicks pass those
 * members to the dialog without reading the cursor, so the dialog gets what was last drawn. The
 * first click has to fix the normal before a later move can project anything.
 */
#include "operators/draw_mt_shape.h"

#include <cmath>

#include "foundation/com_function.h"
#include "operators/draw_cursor_point.h"
#include "platform/scene/kit.h"
#include "platform/scene/maths.h"
#include "platform/scene/view/event_info.h"
#include "shapes/dlg_draw_horseshoes.h"

namespace scene = plat::scene;

namespace {

constexpr double kSnapDegrees = 5;

// The foot of the perpendicular from p on the line through a in direction d.
HPoint FootOnAxis(HPoint p, HPoint a, HPoint d) {
    HPoint foot;
    // The line is given by two points, so a second one is made 10 lengths of d away from a; the
    // foot comes back through the last argument.
    DistanceOfPointToLine(p, a, a + 10.0f * d, foot);
    return foot;
}

// An axis has two senses, so a chord pointing backwards counts as well: 3 and 177 degrees are
// near, 5 and 175 are not.
bool NearAxis(HPoint axis, HPoint chord) {
    const double angle = scene::Compute_Vector_Angle(axis, chord);
    return angle < kSnapDegrees || angle > 180 - kSnapDegrees;
}

}  // namespace

HIOpDrawMTShape::HIOpDrawMTShape(CTqModelView* modelView, int number)
    : HIOpDrawMTShape(modelView, number,
                      ShapeEntry<CDlgDrawHorseshoeEntry, CDlgDrawMTShape, &CTqUIManager::ShowDrawMTShape,
                                 &CTqUIManager::GetDrawMTShapeDlg>) {}

HIOpDrawMTShape::HIOpDrawMTShape(CTqModelView* modelView, int number, ShapeEntryFn<CDlgDrawHorseshoeEntry> entry)
    : CDrawOnPlaneOpBase(modelView, number, "请使用鼠标左键，确定马蹄形的第一点！"), m_entry(entry) {
    m_entry(true);
}

HIOpDrawZQMTShape::HIOpDrawZQMTShape(CTqModelView* modelView, int number)
    : HIOpDrawMTShape(modelView, number,
                      ShapeEntry<CDlgDrawHorseshoeEntry, CDlgDrawZQMTShape, &CTqUIManager::ShowDrawZQMTShape,
                                 &CTqUIManager::GetDrawZQMTShapeDlg>) {}

bool HIOpDrawMTShape::CursorInPlane(const scene::HEventInfo& event, HPoint& point) const {
    HPoint view;
    CComFunction::GetCamaraVector(CComFunction::GetBaseView(), view);
    const HPoint w = event.GetMouseWorldPos();
    const HPoint along = 10.0f * view;
    const double across = scene::Compute_Dot_Product(m_ptNormal, along);
    const double scale = scene::Compute_Vector_Length(m_ptNormal) * scene::Compute_Vector_Length(along);
    // The bound grows with both lengths, so the test depends on the angle alone. The negated form
    // also turns away a zero normal and a NaN.
    if (!(std::fabs(across) > 1e-9 * scale)) return false;
    // Solves for the point w + t * along in the plane. With normal (0,0,1), first point at z 2, w
    // at z 12 and along (0,0,-10), across is -10, t is (2 - 12) / -10 = 1 and the point lands at z
    // 2.
    const double t = scene::Compute_Dot_Product(m_ptNormal, m_ptFirst - w) / across;
    point = w + static_cast<float>(t) * along;
    return true;
}

void HIOpDrawMTShape::SnapSecondPoint() {
    HPoint g{1, 0, 0};
    // A guide parallel to the normal would give a zero cross product and no axes, so y replaces x.
    // For the normal (0,0,1) x stays, and u is (0,1,0), t is (-1,0,0).
    if (IsParall(g, m_ptNormal)) g = {0, 1, 0};
    HPoint u, t;
    scene::Compute_Cross_Product(m_ptNormal, g, u);
    scene::Compute_Cross_Product(m_ptNormal, u, t);
    const HPoint chord = m_ptSecond - m_ptFirst;
    if (NearAxis(t, chord)) m_ptSecond = FootOnAxis(m_ptSecond, m_ptFirst, t);
    if (NearAxis(u, chord)) m_ptSecond = FootOnAxis(m_ptSecond, m_ptFirst, u);
}

void HIOpDrawMTShape::DrawOutline() {
    HPoint foot;
    const auto h = static_cast<float>(DistanceOfPointToLine(m_ptThird, m_ptFirst, m_ptSecond, foot));
    HPoint side;
    scene::Compute_Normalized_Vector(m_ptThird - foot, side);
    // For a chord from (0,0) to (4,0) and a third point (1,3), the foot is (1,0), h is 3 and side
    // is (0,1). The walls reach (0,3) and (4,3), the radius is 2 and the arch passes through
    // (2,-2).
    const HPoint walls[4] = {m_ptFirst, m_ptFirst + h * side, m_ptSecond + h * side, m_ptSecond};
    m_fRadius = static_cast<float>(scene::Compute_Vector_Length(m_ptSecond - m_ptFirst) / 2);
    const HPoint middle = 0.5f * (m_ptFirst + m_ptSecond);
    const HPoint apex = middle - m_fRadius * side;
    CTempDrawSegment band = OpenBand(draw_look::kHorseshoeBand);
    scene::Insert_Polyline(4, walls);
    scene::Insert_Circular_Arc(m_ptFirst, apex, m_ptSecond);
}

void HIOpDrawMTShape::Hover(int count, CDrawCursorPoint& cursor, scene::HEventInfo& event) {
    CDlgDrawHorseshoeEntry* dialog = m_entry(false);
    if (count == 0) {
        if (dialog) dialog->SetFirstPoint(cursor.ModelOrWorld());
        DrawMarker(event, Marker::Tick, draw_look::kLineTick);
        return;
    }
    if (count == 1) {
        // Seen edge-on the plane gives no point: the chord stays as it was.
        if (CursorInPlane(event, m_ptSecond)) SnapSecondPoint();
        if (dialog) dialog->SetSecondPoint(m_ptSecond);
        {
            CTempDrawSegment band = OpenBand(draw_look::kHorseshoeBand);
            scene::Insert_Line(m_ptFirst, m_ptSecond);
        }
        CComFunction::Update();
    } else if (count == 2) {
        // Seen edge-on, the third point keeps its value and the outline is drawn from that.
        // DrawOutline also sets m_fRadius, so it has to run before the dialog is given the radius.
        CursorInPlane(event, m_ptThird);
        DrawOutline();
        if (dialog) {
            dialog->SetThirdPoint(m_ptThird);
            dialog->SetRadius(m_fRadius);
        }
        CComFunction::Update();
    }
}

CDrawOpBase::ClickStep HIOpDrawMTShape::Click(int count, CDrawCursorPoint& cursor, scene::HEventInfo& event) {
    if (count == 0) {
        m_ptFirst = cursor.ModelOrWorld();
        FixPlane(event);
        if (CDlgDrawHorseshoeEntry* dialog = m_entry(false)) {
            dialog->SetFirstPoint(m_ptFirst);
            dialog->SetNormal(m_ptNormal);
        }
        SetPrompt(1, "请使用鼠标左键，确定马蹄形的第二点！");
        return ClickStep::Next;
    }
    CDlgDrawHorseshoeEntry* dialog = m_entry(false);
    if (count == 1) {
        if (dialog) dialog->SetSecondPoint(m_ptSecond);
        SetPrompt(2, "请使用鼠标左键，确定马蹄形的第三点！");
        return ClickStep::Next;
    }
    if (dialog) {
        dialog->SetThirdPoint(m_ptThird);
        dialog->SetRadius(m_fRadius);
        dialog->CreateFromInput();
    }
    return ClickStep::Last;
}
