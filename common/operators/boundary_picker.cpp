/*
 * Turns middle and right mouse clicks into control of a bound dialog and of the select function,
 * which the cursor shows. For each of the two buttons the move handler sets a drag flag and the
 * release handler reads and clears it, so a release that ends a drag changes neither. The dialog
 * is held by a plain pointer that is not deleted here, and its uses test it for null first.
 */
#include "operators/boundary_picker.h"

#include <cstring>

#include "operators/camera_drag.h"
#include "platform/ui/cursor.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "setup/dlg_boundary_settings.h"

namespace scene = plat::scene;

CBoundaryPicker::CBoundaryPicker(CTqModelView* modelView, int id) : CRectanglePicker(modelView, id) {
    SetStandardCursor(plat::ui::IDC_UPARROW);
}

CBoundaryPicker::~CBoundaryPicker() { SetStandardCursor(plat::ui::IDC_ARROW); }

bool CBoundaryPicker::IsShowDlg() const { return m_pDlg != nullptr && m_pDlg->IsWindowVisible(); }

void CBoundaryPicker::EnsureSelect() {
    if (m_pDlg) m_pDlg->ShowWindow(plat::ui::SW_SHOW);
}

int CBoundaryPicker::OnMButtonDown(scene::HEventInfo&) {
    m_middleDragged = false;
    return 1;
}

int CBoundaryPicker::OnMButtonDownAndMove(scene::HEventInfo&) {
    m_middleDragged = true;
    return 1;
}

int CBoundaryPicker::OnMButtonUp(scene::HEventInfo&) {
    // A middle drag turns the camera; only a click brings the dialog back.
    if (m_middleDragged) {
        m_middleDragged = false;
        return 0;
    }
    if (!IsShowDlg()) EnsureSelect();
    return 1;
}

int CBoundaryPicker::OnRButtonDown(scene::HEventInfo&) { return 1; }

int CBoundaryPicker::OnRButtonDownAndMove(scene::HEventInfo&) {
    m_rightDragged = true;
    return 1;
}

int CBoundaryPicker::OnRButtonUp(scene::HEventInfo&) {
    if (m_rightDragged) {
        m_rightDragged = false;
        return 0;
    }
    if (m_pDlg == nullptr) return 0;
    // 1 becomes 2 and any other value becomes 1, so an odd number stored through
    // UpdateSelectFunction is brought back into the pair. Without a dialog the function stays as
    // it was.
    m_selectFunction = m_selectFunction == 1 ? 2 : 1;
    ShowFunctionCursor();
    m_pDlg->SetSelectFunction(m_selectFunction);
    return 1;
}

int CBoundaryPicker::OnNoButtonDownAndMove(scene::HEventInfo&) {
    // UpdateSelectFunction changes only the number; the cursor catches up with it here, at the
    // next move.
    ShowFunctionCursor();
    return 1;
}

void CBoundaryPicker::ShowFunctionCursor() const {
    SetStandardCursor(m_selectFunction == 1 ? plat::ui::IDC_UPARROW : plat::ui::IDC_SIZENS);
}

CBoundaryPicker* CBoundaryPicker::FromOperator(scene::HBaseOperator* op) {
    if (op == nullptr) return nullptr;
    for (const char* name : {"HIOpSelectCellNodeByBoudary", "HIOpSelectCellNodeByBoudaryFace",
                             "HIOpSelectCellNodeByBoudary2DFace"}) {
        // The strings must match GetName letter for letter, spelling included. A matching name on
        // an object of another class still gives null, through the dynamic_cast.
        if (std::strcmp(op->GetName(), name) == 0) return dynamic_cast<CBoundaryPicker*>(op);
    }
    return nullptr;
}
