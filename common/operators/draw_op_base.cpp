/*
 * Drives a drawing tool from mouse events. Moves go to Hover and clicks to Click, both with the
 * current count, and the step Click returns tells TakeClick whether to raise the count, end the
 * tool or leave things alone. A click comes from the button's release, or from the first move that
 * leaves the press. Markers go under the 2D parent and bands under the 3D one, both found through
 * the model view.
 */
#include "operators/draw_op_base.h"

#include <cmath>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/language_map.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "frame/tq_status_manager.h"
#include "operators/draw_cursor_point.h"
#include "operators/no_carama_pt.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/event_info.h"

namespace scene = plat::scene;

namespace {

constexpr float kMarkerSize = 10;  // sheet units
// How far (pixels) the mouse leaves the press before the press is a point of its own.
constexpr float kDragStart = 4;

// One axis is enough and the limit itself is still inside: 4 pixels sideways is a press, 5 is a
// drag.
bool LeftThePress(const scene::HEventInfo& press, const scene::HEventInfo& event) {
    const scene::Point a = press.GetMousePixelPos(), b = event.GetMousePixelPos();
    return std::fabs(a.x - b.x) > kDragStart || std::fabs(a.y - b.y) > kDragStart;
}

}  // namespace

CDrawOpBase::CDrawOpBase(CTqModelView* modelView, int number, const char* firstPrompt) : CMyBaseOp(modelView, number) {
    SetPrompt(0, firstPrompt);
}

void CDrawOpBase::SetPrompt(int index, const char* text) {
    m_notices[static_cast<std::size_t>(index)] = text;
    // Tools set the next prompt from inside Click, before the count has grown. It is then just
    // stored, and TakeClick shows it after raising the count.
    if (index == m_nNoticeIndex) ShowPrompt();
}

void CDrawOpBase::ShowPrompt() const {
    CTqApplication* app = CTqApplication::getApp();
    if (app != nullptr && app->getStatusManager() != nullptr) {
        app->getStatusManager()->setStatusTips(LanguageMap::GetInstance()->GetValue(GetNotice()));
    }
}

CDrawOpBase::~CDrawOpBase() { ClearTempDrawing(m_pModelView); }

CFileObject* CDrawOpBase::CurrentFile() const {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    return document ? document->GetCurrentFile() : nullptr;
}

bool CDrawOpBase::Is2D() const {
    const CFileObject* file = CurrentFile();
    return file && file->GetModeType() == TIRN_MODE_2D;
}

int CDrawOpBase::OnNoButtonDownAndMove(scene::HEventInfo& event) {
    if (!CurrentFile() || Temp2DParent(m_pModelView) == -1) return 0;
    CDrawCursorPoint cursor(m_pModelView, event, Is2D());
    Hover(m_nNoticeIndex, cursor, event);
    return 0;
}

int CDrawOpBase::OnLButtonDown(scene::HEventInfo& event) {
    m_press = event;
    return 0;
}

int CDrawOpBase::OnLButtonDownAndMove(scene::HEventInfo& event) {
    if (!m_pModelView || !CurrentFile()) return 0;
    // Just the first point can come from the press. At a higher count, a move with the button held
    // updates the band and the release takes the click.
    if (m_press && m_nNoticeIndex == 0) {
        if (!LeftThePress(*m_press, event)) return 0;
        // Copied before the reset, which destroys the stored event. The reset keeps the next move
        // from taking the same press again.
        scene::HEventInfo press = *m_press;
        m_press.reset();
        // After Last the tool is gone, so this returns at once instead of going on to Hover.
        if (TakeClick(press) == ClickStep::Last) return 3;
    }
    return OnNoButtonDownAndMove(event);
}

int CDrawOpBase::OnLButtonUp(scene::HEventInfo& event) {
    m_press.reset();
    if (!m_pModelView || !CurrentFile()) return 0;
    // The step is a returned value, so comparing it touches no member of a tool that may have just
    // been deleted.
    return TakeClick(event) == ClickStep::Refused ? 0 : 3;
}

CDrawOpBase::ClickStep CDrawOpBase::TakeClick(scene::HEventInfo& event) {
    CDrawCursorPoint cursor(m_pModelView, event, Is2D());
    const ClickStep step = Click(m_nNoticeIndex, cursor, event);
    if (step == ClickStep::Refused) return step;
    if (step == ClickStep::Next) {
        ++m_nNoticeIndex;
        ShowPrompt();
        return step;
    }
    // Has to come before the tool is given up, because it reads m_pModelView.
    FlushBand();
    // The model view deletes the tool: nothing of it may be touched after.
    m_pModelView->localSetTqOperator(nullptr);
    // The band and the marker went with the tool: show the view without them.
    CComFunction::Update();
    return step;
}

void CDrawOpBase::DrawMarker(const scene::HEventInfo& event, Marker marker, const TempDrawLook& look) {
    HPoint window = event.GetMouseWindowPos();
    window.z = 0;
    const HPoint at = HNoCaramaPT::WindowPtToNoCamaraPt(m_pModelView, window);
    {
        CTempDrawSegment segment(Temp2DParent(m_pModelView), look);
        if (marker == Marker::Tick) {
            scene::Insert_Line(at, at + HPoint{kMarkerSize, 0, 0});
        } else {
            scene::Insert_Circle_By_Radius(at, kMarkerSize, scene::Vector{0, 0, 1});
        }
    }
    CComFunction::Update();
}

CTempDrawSegment CDrawOpBase::OpenBand(const TempDrawLook& look, bool keepMarker) {
    // The marker belongs to the move before the first click; left in place, it would stay on the
    // sheet beside the band.
    if (!keepMarker) FlushTempDrawLine(Temp2DParent(m_pModelView));
    return CTempDrawSegment(Temp3DParent(m_pModelView), look);
}

void CDrawOpBase::FlushBand() { FlushTempDrawLine(Temp3DParent(m_pModelView)); }
