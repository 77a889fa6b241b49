/*
 * Creates the manipulator for a mouse style, routes button events to the camera tools, and records
 * or resets the view's camera. The left button goes to the tool whose enable flag is set; Pick
 * instead chooses a tool by the modifier key held. Both routes end in Forward, which calls the
 * tool's left-button handlers, so a tool needs no knowledge of which button really drives it. A
 * reset uses the recorded camera if there is one and otherwise fits the current data set.
 */
#include "operators/camera_manipulate.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "operators/camera_drag.h"
#include "operators/key_state.h"
#include "operators/mouse_styles.h"
#include "platform/scene/view/base_view.h"
#include "platform/scene/view/view_modes.h"
#include "platform/ui/cursor.h"
#include "platform/ui/keys.h"

namespace scene = plat::scene;

HIOpCameraManipulate::HIOpCameraManipulate(HBaseView* view, int doRepeat, int doCapture, HBaseOperator* orbit,
                                           HBaseOperator* pan, HBaseOperator* zoom, HBaseOperator* relativeOrbit,
                                           bool flag)
    : HOpCameraManipulate(view, doRepeat, doCapture, orbit, pan, zoom, relativeOrbit, flag) {}

HIOpCameraManipulate* HIOpCameraManipulate::CreateMouseOperator(std::string style, HBaseView* view, int doRepeat,
                                                                int doCapture, HBaseOperator* orbit,
                                                                HBaseOperator* pan, HBaseOperator* zoom,
                                                                HBaseOperator* relativeOrbit, bool flag) {
    // The string is a by-value copy, so the caller's own keeps its case; "catia" becomes "CATIA"
    // and matches below. The lambda takes unsigned char because std::toupper is undefined for
    // negative char values other than EOF.
    std::transform(style.begin(), style.end(), style.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (style == "SOLIDWORKS") {
        return new CKqSolidWorkMouseOperator(view, doRepeat, doCapture, orbit, pan, zoom, relativeOrbit, flag);
    }
    if (style == "PROE") return new CKqProEMouseOperator(view, doRepeat, doCapture, orbit, pan, zoom, relativeOrbit, flag);
    if (style == "CATIA") {
        return new CKqCatiaMouseOperator(view, doRepeat, doCapture, orbit, pan, zoom, relativeOrbit, flag);
    }
    if (style == "UG") return new CKqUGMouseOperator(view, doRepeat, doCapture, orbit, pan, zoom, relativeOrbit, flag);
    // An unknown or empty name ends here, so no style name gives null. The object comes from new
    // and no pointer to it is kept in this function.
    return new CKqPevrelMouseOperator(view, doRepeat, doCapture, orbit, pan, zoom, relativeOrbit, flag);
}

HIOpCameraManipulate* HIOpCameraManipulate::FromView(const HBaseView* view) {
    HBaseOperator* op = view ? view->GetOperator() : nullptr;
    if (!op || std::strcmp(op->GetName(), "HIOpCameraManipulate") != 0) return nullptr;
    // The cast makes no run-time check and relies on the name alone: an operator that returns this
    // name must derive from this class.
    return static_cast<HIOpCameraManipulate*>(op);
}

void HIOpCameraManipulate::SetEnablePan(bool enable, bool) {
    // The other two flags are cleared even when `enable` is false, so disabling any one tool
    // leaves the left button with none.
    m_bEnablePan = enable;
    m_bEnableRotate = m_bEnableZoom = false;
}

void HIOpCameraManipulate::SetEnableRotate(bool enable, bool) {
    m_bEnableRotate = enable;
    m_bEnablePan = m_bEnableZoom = false;
}

void HIOpCameraManipulate::SetEnableZoom(bool enable, bool) {
    m_bEnableZoom = enable;
    m_bEnablePan = m_bEnableRotate = false;
}

void HIOpCameraManipulate::RecordCarema() {
    if (!GetView()) return;
    m_bCameraRecorded = true;
    GetView()->GetCamera(m_recordedCamera);
}

void HIOpCameraManipulate::ResetCamera() {
    if (!GetView()) return;
    // The record survives a reset, so repeated resets return to the same camera until RecordCarema
    // replaces it.
    if (m_bCameraRecorded) {
        GetView()->SetCamera(m_recordedCamera);
    } else {
        SetCaremaToOnitialPostion();
    }
}

void HIOpCameraManipulate::SetCaremaToOnitialPostion() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    const CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (!modelView || !file) return;
    // The 2D view direction is set before the fit, so that the fit is made for the direction the
    // data set will be seen from. Both act on the active document's model view, not on GetView().
    if (!file->Is3DMode() && modelView->getTqBaseView()) {
        modelView->getTqBaseView()->SetViewMode(scene::HViewXY, false, true);
    }
    modelView->OnViewZoomwindow();
}

HIOpCameraManipulate::HBaseOperator* HIOpCameraManipulate::LeftTool() const {
    // The setters leave at most one flag true, so the order of these tests does not decide
    // anything.
    if (m_bEnablePan) return GetPanOperator();
    if (m_bEnableRotate) return GetOrbitOperator();
    if (m_bEnableZoom) return GetZoomOperator();
    return nullptr;
}

int HIOpCameraManipulate::OnLButtonDown(HEventInfo& event) {
    Forward(LeftTool(), Phase::Down, event);
    return 0;
}

int HIOpCameraManipulate::OnLButtonDownAndMove(HEventInfo& event) {
    Forward(LeftTool(), Phase::Move, event);
    return 0;
}

int HIOpCameraManipulate::OnLButtonUp(HEventInfo& event) {
    Forward(LeftTool(), Phase::Up, event);
    return 0;
}

bool HIOpCameraManipulate::IsCtrl() { return IsKeyHeld(plat::ui::VK_CONTROL); }
bool HIOpCameraManipulate::IsShift() { return IsKeyHeld(plat::ui::VK_SHIFT); }
bool HIOpCameraManipulate::IsAlt() { return IsKeyHeld(plat::ui::VK_MENU); }

HIOpCameraManipulate::HBaseOperator* HIOpCameraManipulate::Pick(const ModifierColumns& columns) {
    const bool ctrl = IsCtrl(), shift = IsShift(), alt = IsAlt();
    // Ctrl with Shift counts 2 and gives null, which Forward takes as nothing to do. A single key
    // counts 1 and selects its own column, and no key at all falls through to `none`.
    if (int(ctrl) + int(shift) + int(alt) > 1) return nullptr;
    if (ctrl) return columns.ctrl;
    if (shift) return columns.shift;
    if (alt) return columns.alt;
    return columns.none;
}

void HIOpCameraManipulate::Forward(HBaseOperator* tool, Phase phase, HEventInfo& event) {
    // Null is a normal argument here: it comes from LeftTool with nothing enabled, from Pick with
    // several keys down, or from an empty table column.
    if (!tool) return;
    switch (phase) {
        case Phase::Down: tool->OnLButtonDown(event); break;
        case Phase::Move: tool->OnLButtonDownAndMove(event); break;
        case Phase::Up: tool->OnLButtonUp(event); break;
    }
}

void HIOpCameraManipulate::MiddleRelease(const ModifierColumns& columns, HEventInfo& event) {
    // The modifier keys are read afresh at the release. The arrow is set after the tool has run,
    // so it replaces a cursor the tool may have set, and it is set even when no tool was picked.
    Forward(Pick(columns), Phase::Up, event);
    SetStandardCursor(plat::ui::IDC_ARROW);
}
