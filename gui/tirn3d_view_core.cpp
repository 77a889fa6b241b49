/*
 * Builds the 3D view on the first initial update, then keeps the ribbon and camera in step with
 * the loaded data sets and turns keys and right clicks into actions. The model view pointer
 * doubles as the sign that the build has begun: while it is null, refreshes and right clicks do
 * nothing. The constructor registers this object with the frame, and the destructor withdraws it.
 */
#include "tirn3d_view_core.h"

#include "frame/document.h"
#include "frame/hoops_settings.h"
#include "frame/tq_base_model.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/tq_selection_set.h"
#include "frame/tech_diagram_dock_pane.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark_object.h"
#include "operators/select_aperture.h"
#include "operators/select_data_obj.h"
#include "main_frame.h"
#include "operators/camera_manipulate.h"
#include "platform/ui/cursor.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "platform/ui/styles.h"
#include "view_command_ids.h"
#include "view_setup.h"

// The command table is a member with its own initializer, so it is already built when the frame
// receives this pointer.
CTIRN3DViewCore::CTIRN3DViewCore(plat::ui::Window& window, CMainFrame& frame) : m_window(window), m_frame(frame) {
    m_frame.SetViewCore(this);
}

// Another core may have registered with the frame in the meantime; its pointer is left alone.
CTIRN3DViewCore::~CTIRN3DViewCore() {
    if (m_frame.GetViewCore() == this) m_frame.SetViewCore(nullptr);
}

void CTIRN3DViewCore::OnInitialUpdate(CTqDocument& document, HTqBaseModel& model) {
    // The value before the increment decides: 0 builds, 1 or more refreshes. A second build would
    // replace the view that the document's model view points to.
    if (m_nInitialUpdates++ > 0) {
        RefreshFileControls();
        return;
    }
    m_pModelView = new CTqModelView(&document);
    document.setModelView(m_pModelView);
    CreateHoopsView(model);
    SetupHoopsView(*m_pHoopsView);
    m_nSavedLightScale = CHoopsSettings::LightScaleFactor;
    // The window and the program's view are handed over before init(), so both are in place when
    // it and BuildHoops run.
    m_pModelView->setViewWnd(&m_window);
    m_pModelView->setTqBaseView(m_pHoopsView.get());
    m_pModelView->init();
    document.BuildHoops();
    m_pModelView->OnSize(0, 0, 0);
    m_frame.ShowObjectPane(false);
    plat::ui::Desktop::Get().SetCursor(plat::ui::LoadStandardCursor(plat::ui::IDC_ARROW));
}

void CTIRN3DViewCore::CreateHoopsView(HTqBaseModel& model) {
    m_pHoopsView = std::make_unique<HTqBaseView>(&model, nullptr, CHoopsSettings::HoopsDriver.c_str(), nullptr, &m_window);
    m_pHoopsView->Init();
    auto selection = std::make_unique<HTqSelectionSet>(m_pHoopsView.get(), false);
    selection->Init();
    // release() gives up ownership here, so nothing in this function frees the selection set
    // afterwards.
    m_pHoopsView->SetSelection(selection.release());
}

void CTIRN3DViewCore::RefreshFileControls() {
    if (m_pModelView == nullptr) return;
    m_frame.FillContourTypeCombo();
    m_frame.FillCurrentFileCombo();
    m_frame.FillReferenceFileCombo();
    m_frame.FillColorBarSizeEdits();
    ResetCameraByFileCount();
    m_pModelView->update();
}

// An empty document takes the same branch as a single data set: counts 0 and 1 go to the initial
// position, 2 or more to ResetCamera. The model view is used unchecked, so the caller tests it
// first.
void CTIRN3DViewCore::ResetCameraByFileCount() {
    const CTqDocument* document = m_pModelView->getDocument();
    HIOpCameraManipulate* camera = HIOpCameraManipulate::FromView(m_pHoopsView.get());
    if (document == nullptr || camera == nullptr) return;
    if (document->GetFileCount() > 1) {
        camera->ResetCamera();
    } else {
        camera->SetCaremaToOnitialPostion();
    }
}

// Until the view exists every key counts as handled, so none goes on to the operators. Backspace
// is swallowed afterwards too, and Delete answers true even with no mark picked.
bool CTIRN3DViewCore::OnKeyDown(unsigned key) {
    if (m_pModelView == nullptr) return true;
    if (key == static_cast<unsigned>(plat::ui::VK_BACK)) return true;
    if (key == static_cast<unsigned>(plat::ui::VK_ESCAPE)) {
        if (m_pHoopsView->GetTqOperator() != nullptr) m_pModelView->localSetTqOperator(nullptr);
        m_pModelView->update();
        return true;
    }
    if (key == static_cast<unsigned>(plat::ui::VK_DELETE)) {
        DeleteSelectedMark();
        return true;
    }
    return false;
}

void CTIRN3DViewCore::OnRButtonUp(plat::ui::Point point) {
    // Press and release must match to the pixel, so a right drag opens no menu. With the window's
    // left edge at 100, a click at x 50 puts the menu at 170.
    if (m_pModelView == nullptr || point.x != m_rightPress.x || point.y != m_rightPress.y) return;
    HTqOpSelectAperture* aperture = m_pModelView->getSelectApertureOp();
    if (aperture == nullptr || aperture->GetSelectDataObjOp()->GetLastSelectDataObj() == nullptr) return;
    plat::ui::Menu menu;
    if (!menu.LoadMenu(view_ids::IDR_MARK_MENU)) return;
    if (plat::ui::Menu* popup = menu.GetSubMenu(0)) {
        const plat::ui::Rect frame = m_window.GetWindowRect();
        popup->TrackPopupMenu(plat::ui::TPM_LEFTALIGN | plat::ui::TPM_LEFTBUTTON, frame.left + point.x + 20,
                              frame.top + point.y, &m_window);
    }
}

void CTIRN3DViewCore::DeleteSelectedMark() {
    CTqDocument* document = m_pModelView->getDocument();
    HTqOpSelectAperture* aperture = m_pModelView->getSelectApertureOp();
    CKqMarkObject* mark = aperture ? aperture->GetSelectMarkObj() : nullptr;
    if (document == nullptr || mark == nullptr) return;
    // The guid is copied while the mark still exists, and the selection is cleared before the
    // document deletes the mark, so neither step works on a deleted object.
    const std::string guid = mark->getGuid();
    CTqApplication* app = CTqApplication::getApp();
    CTqUIManager* ui = app ? app->getUIManager() : nullptr;
    if (ui != nullptr && ui->GetTechDiagramDockPane() != nullptr) ui->GetTechDiagramDockPane()->DeleteTreeItemByGuid(guid);
    aperture->GetSelectDataObjOp()->DeSignalSelectedAll();
    if (document->DeleteMarkObjToCol(mark)) m_pModelView->update();
}
