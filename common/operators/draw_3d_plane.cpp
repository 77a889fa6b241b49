/*
 * Builds a rectangle from two clicks and hands its four corners to the entry dialog. The first
 * click fixes corner 1; after that each move takes the cursor as corner 3, derives corners 2 and 4
 * from the plane mode, and redraws the band. The second click passes on the corners that the last
 * move stored. The dialog is looked up anew for each use, and the drawing goes on without it.
 */
#include "operators/draw_3d_plane.h"

#include "foundation/com_function.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "operators/draw_cursor_point.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/event_info.h"
#include "shapes/dlg_draw_3d_plane.h"

namespace scene = plat::scene;

namespace {

constexpr unsigned kTab = 9;

// The dialog as it is now; null when it has gone.
CDlgDraw3DPlane* Entry() {
    CTqApplication* app = CTqApplication::getApp();
    return app != nullptr && app->getUIManager() != nullptr ? app->getUIManager()->GetDraw3DPlaneDlg() : nullptr;
}

}  // namespace

HIOpDraw3DPlane::HIOpDraw3DPlane(CTqModelView* modelView, int number)
    : CDrawOpBase(modelView, number, "请使用鼠标左键，确定矩形的第一点！") {
    if (CTqApplication* app = CTqApplication::getApp(); app != nullptr && app->getUIManager() != nullptr) {
        app->getUIManager()->ShowDraw3DPlane();
    }
}

int HIOpDraw3DPlane::OnKeyUp(scene::HEventInfo& event) {
    // The counter only grows and is used modulo 3. It starts at 1, so Tab gives the cases 2, 0, 1
    // and so on; the band shows the change at the next move.
    if (event.GetChar() == kTab) ++m_nPlaneMode;
    return 0;
}

void HIOpDraw3DPlane::Hover(int count, CDrawCursorPoint& cursor, scene::HEventInfo& event) {
    if (count == 0) {
        DrawMarker(event, Marker::Tick, draw_look::kRectangleTick);
        return;
    }
    if (count != 1) return;
    const HPoint c1 = m_ptCorners[0];
    const HPoint c3 = cursor.Model();
    m_ptCorners[2] = c3;
    // Each case splits the diagonal into two perpendicular edges. From (0, 0, 0) to (3, 4, 5),
    // case 1 puts corner 2 at (3, 4, 0) and corner 4 at (0, 0, 5), with two edges along z. Case 2
    // gives (3, 0, 5) and (0, 4, 0), with edges along y, and the default gives (3, 0, 0) and (0,
    // 4, 5), with edges along x.
    switch (m_nPlaneMode % 3) {
    case 1:
        m_ptCorners[1] = {c3.x, c3.y, c1.z};
        m_ptCorners[3] = {c1.x, c1.y, c3.z};
        break;
    case 2:
        m_ptCorners[1] = {c3.x, c1.y, c3.z};
        m_ptCorners[3] = {c1.x, c3.y, c1.z};
        break;
    default:
        m_ptCorners[1] = {c3.x, c1.y, c1.z};
        m_ptCorners[3] = {c1.x, c3.y, c3.z};
        break;
    }
    {
        // The inner block destroys the band object before Update runs.
        CTempDrawSegment band = OpenBand(draw_look::kPlaneBand, true);
        scene::Insert_Polygon(4, m_ptCorners.data());
    }
    CComFunction::Update();
}

CDrawOpBase::ClickStep HIOpDraw3DPlane::Click(int count, CDrawCursorPoint& cursor, scene::HEventInfo&) {
    if (count == 0) {
        m_ptCorners[0] = cursor.Model();
        if (CDlgDraw3DPlane* dialog = Entry()) dialog->SetFirstPoint(m_ptCorners[0]);
        SetPrompt(1, "请使用鼠标左键，确定矩形的第二点！");
        return ClickStep::Next;
    }
    if (CDlgDraw3DPlane* dialog = Entry()) {
        // These are the corners of the rectangle last shown; the cursor of this click is not read.
        // CreateFromInput comes last because it works from the values just entered.
        dialog->SetSecondPoint(m_ptCorners[1]);
        dialog->SetThirdPoint(m_ptCorners[2]);
        dialog->SetFourthPoint(m_ptCorners[3]);
        dialog->CreateFromInput();
    }
    return ClickStep::Last;
}
