/*
 * Draws a cylinder with three clicks: base centre, radius, height. Moves between the clicks fill
 * the dialog and preview first the base circle and then the whole body. MeasureHeight serves both
 * the preview and the last click, and splits the cursor's offset from the base plane into a
 * positive height and a unit direction. The base centre and normal must be in place before radius
 * and height are measured.
 */
#include "operators/draw_cylinder.h"

#include "foundation/com_function.h"
#include "operators/draw_cursor_point.h"
#include "platform/scene/kit.h"
#include "platform/scene/maths.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "shapes/dlg_draw_cylinder.h"

namespace scene = plat::scene;

namespace {

// The dialog as it is now; null when it has gone.
CDlgDrawCylinder* Entry() {
    CTqApplication* app = CTqApplication::getApp();
    return app != nullptr && app->getUIManager() != nullptr ? app->getUIManager()->GetDrawCylinderDlg() : nullptr;
}

}  // namespace

HIOpDrawCylinder::HIOpDrawCylinder(CTqModelView* modelView, int number)
    : CDrawOnPlaneOpBase(modelView, number, "请使用鼠标左键，确定圆柱底面的圆心！") {
    if (CTqApplication* app = CTqApplication::getApp(); app != nullptr && app->getUIManager() != nullptr) {
        app->getUIManager()->ShowDrawCylinderDlg();
    }
}

bool HIOpDrawCylinder::MeasureHeight(HPoint point) {
    HPoint foot;
    m_dHeight = DistanceOfPointToFace(point, m_ptNormal, m_ptBaseCentre, foot);
    // Written as a negated test so that NaN is refused along with zero. It also keeps a
    // zero-length vector from being normalized below; on refusal m_ptDirection keeps its earlier
    // value.
    if (!(m_dHeight > 0)) return false;
    // The direction carries the side of the plane, as the height has no sign. With the base plane
    // z = 0 and the point (3, 0, -5), the foot is (3, 0, 0), the height 5 and the direction (0, 0,
    // -1).
    scene::Compute_Normalized_Vector(point - foot, m_ptDirection);
    return true;
}

void HIOpDrawCylinder::Hover(int count, CDrawCursorPoint& cursor, scene::HEventInfo& event) {
    CDlgDrawCylinder* dialog = Entry();
    if (count == 0) {
        if (dialog) dialog->SetStartPoint(cursor.ModelOrWorld(), m_ptNormal);
        DrawMarker(event, Marker::Ring, draw_look::kRing);
    } else if (count == 1) {
        m_dRadius = DistanceOfPointToPoint(m_ptBaseCentre, cursor.ModelOrRawWorld());
        if (dialog) dialog->SetRadius(m_dRadius);
        {
            CTempDrawSegment band = OpenBand(draw_look::kCircleBand);
            scene::Insert_Circle_By_Radius(m_ptBaseCentre, m_dRadius, m_ptNormal);
        }
        CComFunction::Update();
    } else if (count == 2) {
        // Returning before the dialog and the band are touched leaves both as the last usable move
        // set them.
        if (!MeasureHeight(cursor.ModelOrRawWorld())) return;
        if (dialog) {
            dialog->SetHeight(m_dHeight);
            dialog->SetAxisDirection(m_ptDirection);
        }
        // The top lies straight above or below the base centre, however far sideways the cursor
        // is: centre (1, 1, 0), height 5 and direction (0, 0, -1) give (1, 1, -5).
        const HPoint top = m_ptBaseCentre + static_cast<float>(m_dHeight) * m_ptDirection;
        {
            CTempDrawSegment band = OpenBand(draw_look::kCylinderBand);
            scene::Insert_Cylinder(m_ptBaseCentre, top, m_dRadius, "both");
        }
        CComFunction::Update();
    }
}

CDrawOpBase::ClickStep HIOpDrawCylinder::Click(int count, CDrawCursorPoint& cursor, scene::HEventInfo& event) {
    if (count == 0) {
        m_ptBaseCentre = cursor.ModelOrWorld();
        FixPlane(event);
        // The normal goes to the dialog together with the centre; the radius circle and the height
        // are later drawn and measured against that same member.
        if (CDlgDrawCylinder* dialog = Entry()) dialog->SetStartPoint(m_ptBaseCentre, m_ptNormal);
        SetPrompt(1, "请使用鼠标左键，确定圆柱的半径！");
        return ClickStep::Next;
    }
    if (count == 1) {
        // The radius member keeps the last move's value; the click's own
        // radius is what the input takes.
        m_ptRadius = cursor.ModelOrWorld();
        if (CDlgDrawCylinder* dialog = Entry()) dialog->SetRadius(DistanceOfPointToPoint(m_ptBaseCentre, m_ptRadius));
        FlushBand();
        SetPrompt(2, "请使用鼠标左键，确定圆柱的高度！");
        return ClickStep::Next;
    }
    // The height is measured from this click, not from the last move. The values go to the dialog
    // before CreateFromInput, which works from them.
    m_ptHeight = cursor.ModelOrRawWorld();
    // A point in the base plane gives no cylinder: wait for a real height.
    if (!MeasureHeight(m_ptHeight)) return ClickStep::Refused;
    if (CDlgDrawCylinder* dialog = Entry()) {
        dialog->SetHeight(m_dHeight);
        dialog->SetAxisDirection(m_ptDirection);
        dialog->CreateFromInput();
    }
    return ClickStep::Last;
}
