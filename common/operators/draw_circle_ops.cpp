/*
 * Draws circles with a centre click and a rim click, showing a band circle in between and filling
 * an entry dialog. Hover and Click are shared by the three tools, which differ in their dialog, in
 * whether moves fill it, and in the CentrePoint and RimPoint overrides that turn the cursor into a
 * point. The first click stores the centre that later moves and the second click measure from.
 */
#include "operators/draw_circle_ops.h"

#include "foundation/com_function.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "operators/draw_cursor_point.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/view_modes.h"
#include "shapes/dlg_draw_circles.h"

namespace scene = plat::scene;

namespace {

constexpr const char* kFirstPrompt = "请使用鼠标左键，确定圆心！";
const HPoint kUp{0, 0, 1};

}  // namespace

HIOpDrawCircle::HIOpDrawCircle(CTqModelView* modelView, int number)
    : HIOpDrawCircle(modelView, number, kFirstPrompt,
                     ShapeEntry<CCircleEntry, CDlgDrawCircle, &CTqUIManager::ShowDrawCircleDlg,
                                &CTqUIManager::GetDrawCircleDlg>,
                     true) {}

HIOpDrawCircle::HIOpDrawCircle(CTqModelView* modelView, int number, const char* firstPrompt,
                               ShapeEntryFn<CCircleEntry> entry, bool followMoves)
    : CDrawOpBase(modelView, number, firstPrompt), m_entry(entry), m_bFollowMoves(followMoves) {
    // The dialog is shown once, at construction. Later calls pass false and test the result, so
    // drawing carries on when there is no dialog to fill.
    m_entry(true);
}

HIOpDrawZQCircle::HIOpDrawZQCircle(CTqModelView* modelView, int number)
    : HIOpDrawCircle(modelView, number, kFirstPrompt,
                     ShapeEntry<CCircleEntry, CDlgDrawZQCircle, &CTqUIManager::ShowDrawZQCircleDlg,
                                &CTqUIManager::GetDrawZQCircleDlg>,
                     true) {}

HIOpDrawCircleModel::HIOpDrawCircleModel(CTqModelView* modelView, int number)
    : HIOpDrawCircle(modelView, number, kFirstPrompt,
                     ShapeEntry<CCircleEntry, CDlgDrawCircleModel, &CTqUIManager::ShowDrawCircleModelDlg,
                                &CTqUIManager::GetDrawCircleModelDlg>,
                     false) {
    // The outline of a 2D model is drawn facing the x-y plane, so the view is turned to it before
    // the first click.
    if (modelView && modelView->getTqBaseView()) modelView->getTqBaseView()->SetViewMode(scene::HViewXY, false, true);
}

// A point on the model keeps its z; only the world position used on a miss is flattened to z = 0.
HPoint HIOpDrawCircle::CentrePoint(CDrawCursorPoint& cursor) { return cursor.ModelOrFlatWorld(); }
HPoint HIOpDrawCircle::RimPoint(CDrawCursorPoint& cursor) { return cursor.ModelFlat(); }
// RimPoint is inherited, so centre and rim both lie at z = 0: a centre at (1, 1, 0) and a rim
// point at (4, 5, 0) give a radius of 5.
HPoint HIOpDrawZQCircle::CentrePoint(CDrawCursorPoint& cursor) { return cursor.ModelFlat(); }
// World positions need no pick on the model. Their z is dropped only when the cursor was made for
// a 2D data set.
HPoint HIOpDrawCircleModel::CentrePoint(CDrawCursorPoint& cursor) { return cursor.WorldFlatIn2D(); }
HPoint HIOpDrawCircleModel::RimPoint(CDrawCursorPoint& cursor) { return cursor.WorldFlatIn2D(); }

void HIOpDrawCircle::Hover(int count, CDrawCursorPoint& cursor, scene::HEventInfo& event) {
    // With m_bFollowMoves false the pointer stays null, so moves draw the marker and the band but
    // leave the dialog's values alone until a click.
    CCircleEntry* dialog = m_bFollowMoves ? m_entry(false) : nullptr;
    if (count == 0) {
        if (dialog) dialog->SetCenterPoint(CentrePoint(cursor), kUp);
        DrawMarker(event, Marker::Ring, draw_look::kRing);
    } else if (count == 1) {
        const auto radius = static_cast<float>(DistanceOfPointToPoint(m_ptFirst, RimPoint(cursor)));
        if (dialog) dialog->SetRadius(radius);
        {
            // The band object goes out of scope before Update is called.
            CTempDrawSegment band = OpenBand(draw_look::kCircleBand);
            scene::Insert_Circle_By_Radius(m_ptFirst, radius, scene::Vector{0, 0, 1});
        }
        CComFunction::Update();
    }
}

CDrawOpBase::ClickStep HIOpDrawCircle::Click(int count, CDrawCursorPoint& cursor, scene::HEventInfo&) {
    if (count == 0) {
        m_ptFirst = CentrePoint(cursor);
        if (CCircleEntry* dialog = m_entry(false)) dialog->SetCenterPoint(m_ptFirst, kUp);
        SetPrompt(1, "请使用鼠标左键，确定圆的半径！");
        return ClickStep::Next;
    }
    // The radius is measured again from the click's own point rather than taken from the last
    // move, so the dialog gets the value that belongs to this click.
    m_ptSecond = RimPoint(cursor);
    if (CCircleEntry* dialog = m_entry(false)) {
        dialog->SetRadius(DistanceOfPointToPoint(m_ptFirst, m_ptSecond));
        dialog->CreateFromInput();
    }
    return ClickStep::Last;
}
