/*
 * Draws rectangles and boxes from two opposite corners. Hover keeps the moving corner and draws
 * the band; the last click passes the corner to a dialog and asks it to create the shape. The
 * derived rectangle tool lets its base do the geometry, then gives the resulting points to its own
 * dialog, so the base call has to come first. Dialogs are fetched again at each use, since one may
 * have gone in the meantime, and drawing goes on without it.
 */
#include "operators/draw_rectangle_ops.h"

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/ui_manager.h"
#include "operators/draw_cursor_point.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/utility.h"
#include "platform/scene/view/view_modes.h"
#include "shapes/dlg_draw_3d_box.h"
#include "shapes/dlg_draw_jgzq_rectangle.h"
#include "shapes/dlg_draw_rectangle.h"

namespace scene = plat::scene;

namespace {

void SetViewMode(CTqModelView* modelView, int mode) {
    // Does nothing without a model view or a base view, so the constructors can call it unchecked.
    if (modelView && modelView->getTqBaseView()) modelView->getTqBaseView()->SetViewMode(mode, false, true);
}

CTqUIManager* UIManager() {
    CTqApplication* app = CTqApplication::getApp();
    return app != nullptr ? app->getUIManager() : nullptr;
}

// The outline dialogs as they are now; null when they have gone.
CDlgDrawRectangle* RectangleEntry() { return UIManager() ? UIManager()->GetDrawRectangleDlg() : nullptr; }
CDlgDraw3DBox* BoxEntry() { return UIManager() ? UIManager()->GetDraw3DBoxDlg() : nullptr; }

}  // namespace

HIOpDrawRectangle::HIOpDrawRectangle(CTqModelView* modelView, int number)
    : HIOpDrawRectangle(modelView, number, NoViewMode{}) {
    SetViewMode(modelView, scene::HViewXY);
    // Set here and not in the constructor below, which the derived tool uses: that tool feeds a
    // dialog of its own.
    m_bFeedsOutline = true;
    if (UIManager()) UIManager()->ShowDrawRectangle();
}

HIOpDrawRectangle::HIOpDrawRectangle(CTqModelView* modelView, int number, NoViewMode)
    : CDrawOpBase(modelView, number, "请使用鼠标左键，确定矩形的第一点！") {}

void HIOpDrawRectangle::Hover(int count, CDrawCursorPoint& cursor, scene::HEventInfo& event) {
    if (count == 0) {
        DrawMarker(event, Marker::Tick, draw_look::kRectangleTick);
    } else if (count == 1) {
        m_ptSecond = cursor.WorldFlat();
        // Tells Click that m_ptSecond already holds a corner from a move.
        m_bSecondMoved = true;
        // The other two corners mix the coordinates of the given ones, in order round the outline:
        // (1,2) and (5,4) give (1,2), (5,2), (5,4), (1,4). These two are put at z 0.
        const HPoint corners[4] = {m_ptFirst, {m_ptSecond.x, m_ptFirst.y, 0}, m_ptSecond, {m_ptFirst.x, m_ptSecond.y, 0}};
        {
            CTempDrawSegment band = OpenBand(draw_look::kRectangleBand);
            scene::Insert_Polygon(4, corners);
        }
        CComFunction::Update();
    }
}

CDrawOpBase::ClickStep HIOpDrawRectangle::Click(int count, CDrawCursorPoint& cursor, scene::HEventInfo&) {
    if (count == 0) {
        m_ptFirst = cursor.WorldFlatIn2D();
        if (CDlgDrawRectangle* dialog = m_bFeedsOutline ? RectangleEntry() : nullptr) dialog->SetFirstPoint(m_ptFirst);
        SetPrompt(1, "请使用鼠标左键，确定矩形的第二点！");
        return ClickStep::Next;
    }
    // After a move the hovered corner stands, so the rectangle created is the one last drawn. The
    // click's own position is read when no move came between the clicks.
    if (!m_bSecondMoved) m_ptSecond = cursor.WorldFlat();
    if (CDlgDrawRectangle* dialog = m_bFeedsOutline ? RectangleEntry() : nullptr) {
        dialog->SetSecondPoint(m_ptSecond);
        dialog->CreateFromInput();
    }
    return ClickStep::Last;
}

HIOpDrawJGZQRectangle::HIOpDrawJGZQRectangle(CTqModelView* modelView, int number)
    : HIOpDrawRectangle(modelView, number, NoViewMode{}) {
    if (CTqApplication* app = CTqApplication::getApp(); app != nullptr && app->getUIManager() != nullptr) {
        app->getUIManager()->ShowDrawJGZQRectangle();
    }
}

namespace {

// The dialog as it is now; null when it has gone.
CDlgDrawJGZQRectangle* ReinforcedRectangleEntry() {
    CTqApplication* app = CTqApplication::getApp();
    return app != nullptr && app->getUIManager() != nullptr ? app->getUIManager()->GetDrawJGZQRectangleDlg() : nullptr;
}

}  // namespace

void HIOpDrawJGZQRectangle::Hover(int count, CDrawCursorPoint& cursor, scene::HEventInfo& event) {
    // The base stores the second corner during this call, so Second() below is the corner of this
    // move and not of the one before.
    HIOpDrawRectangle::Hover(count, cursor, event);
    CDlgDrawJGZQRectangle* dialog = ReinforcedRectangleEntry();
    if (dialog == nullptr) return;
    if (count == 0) {
        // First() is not set until the first click, so the cursor is read here, in the same way as
        // the base's Click reads it.
        dialog->SetFirstPoint(cursor.WorldFlatIn2D());
    } else if (count == 1) {
        dialog->SetSecondPoint(Second());
    }
}

CDrawOpBase::ClickStep HIOpDrawJGZQRectangle::Click(int count, CDrawCursorPoint& cursor, scene::HEventInfo& event) {
    // The base stores the corner that First() or Second() returns below. Even when the step is
    // Last the tool still exists here, as TakeClick ends it after this method has returned.
    const ClickStep step = HIOpDrawRectangle::Click(count, cursor, event);
    if (CDlgDrawJGZQRectangle* dialog = ReinforcedRectangleEntry()) {
        if (count == 0) {
            dialog->SetFirstPoint(First());
        } else {
            dialog->SetSecondPoint(Second());
            dialog->CreateFromInput();
        }
    }
    return step;
}

HIOpDraw3DBox::HIOpDraw3DBox(CTqModelView* modelView, int number)
    : CDrawOpBase(modelView, number, "请使用鼠标左键，确定长方体的第一点！") {
    // Is2D compares this mode, so cursors built later are told the data set is not 2D as long as
    // the mode stays. Without a current file the step is left out.
    if (CFileObject* file = CurrentFile()) file->SetModeType(TIRN_MODE_3D);
    SetViewMode(modelView, scene::HViewUserDefined);
    if (UIManager()) UIManager()->ShowDraw3DBox();
}

void HIOpDraw3DBox::Hover(int count, CDrawCursorPoint& cursor, scene::HEventInfo& event) {
    if (count == 0) {
        DrawMarker(event, Marker::Tick, draw_look::kBoxTick);
        // Kept so that the dialog can follow the mouse; the first click writes the point again
        // from its own position.
        m_ptFirst = cursor.World();
        if (CDlgDraw3DBox* dialog = BoxEntry()) dialog->SetFirstPoint(m_ptFirst);
    } else if (count == 1) {
        m_ptSecond = cursor.World();
        if (CDlgDraw3DBox* dialog = BoxEntry()) dialog->SetSecondPoint(m_ptSecond);
        {
            CTempDrawSegment band = OpenBand(draw_look::kBoxBand);
            scene::HUtility::InsertBox(m_ptFirst, m_ptSecond);
        }
        CComFunction::ForceUpdate();
    }
}

CDrawOpBase::ClickStep HIOpDraw3DBox::Click(int count, CDrawCursorPoint& cursor, scene::HEventInfo&) {
    if (count == 0) {
        m_ptFirst = cursor.World();
        if (CDlgDraw3DBox* dialog = BoxEntry()) dialog->SetFirstPoint(m_ptFirst);
        SetPrompt(1, "请使用鼠标左键，确定长方体的第二点！");
        return ClickStep::Next;
    }
    // Read afresh whether or not the mouse has moved, unlike the rectangle's second corner, so the
    // box ends where the button was released.
    m_ptSecond = cursor.World();
    if (CDlgDraw3DBox* dialog = BoxEntry()) {
        dialog->SetSecondPoint(m_ptSecond);
        dialog->CreateFromInput();
    }
    return ClickStep::Last;
}
