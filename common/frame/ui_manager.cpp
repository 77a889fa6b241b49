/*
 * Creates the library's dialogs on first use and keeps them, so a later call brings back the same
 * window. The usual path is to find the active document and return without one, choose the view's
 * window or the ribbon as parent, set a resource guard, create the dialog if its slot is empty,
 * and show it. The guard must come before creation, because templates are looked up in the current
 * resource module. The manager owns the dialogs; the pointers it returns last only until their
 * slot is reset or replaced.
 */
#include "frame/ui_manager.h"

#include "display/dlg_anchor_contour.h"
#include "display/dlg_blanking.h"
#include "display/dlg_color_bar_setting.h"
#include "display/dlg_contour_equation.h"
#include "display/dlg_disp_scale.h"
#include "display/dlg_insert_sphere.h"
#include "display/dlg_select_variables.h"
#include "display/dlg_slices.h"
#include "display/dlg_text2d.h"
#include "setup/dlg_anchor_bar_support.h"

#include "frame/dlg_file_manager.h"
#include "frame/dlg_memory.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "frame/tq_resource_guard.h"
#include "output/dlg_curve_plotting.h"
#include "output/dlg_curve_plotting_new.h"
#include "output/dlg_displacement.h"
#include "output/dlg_image_output.h"
#include "output/dlg_output_bl.h"
#include "output/dlg_tirn_animate.h"
#include "platform/ui/messages.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/styles.h"
#include "setup/dlg_boundary_settings.h"
#include "setup/dlg_material_filter.h"
#include "setup/dlg_select_cell_node.h"
#include "setup/dlg_select_cell_by_line.h"
#include "setup/dlg_system_setting.h"
#include "frame/solver_console_dlg.h"
#include "platform/ui/desktop.h"
#include "shapes/dlg_draw_3d_box.h"
#include "shapes/dlg_draw_3d_plane.h"
#include "shapes/dlg_draw_circles.h"
#include "shapes/dlg_draw_cylinder.h"
#include "shapes/dlg_draw_horseshoes.h"
#include "shapes/dlg_draw_jgzq_rectangle.h"
#include "shapes/dlg_draw_lines.h"
#include "shapes/dlg_draw_rectangle.h"
#include "shapes/dlg_jg_element.h"
#include "shapes/dlg_mesh_rectangle.h"

namespace {

CTqDocument* ActiveDocument() {
    // No application and no active document both end in null, so callers have a single case to
    // test.
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

plat::ui::Window* ViewWindowOf(const CTqDocument& document) {
    const CTqModelView* modelView = document.getModelView();
    // A document without a model view gives null, and the dialog is then created with no parent.
    return modelView ? modelView->getViewWnd() : nullptr;
}

// Constructs and creates the dialog on the first call; answers whether this
// call created it.
template <class Dialog>
bool CreateOnce(std::unique_ptr<Dialog>& slot, int templateId, plat::ui::Window* parent) {
    // A kept dialog stays with the parent and template of its first call; the arguments matter
    // only while the slot is empty.
    if (slot) return false;
    slot = std::make_unique<Dialog>(parent);
    slot->Create(templateId, parent);
    return true;
}

// A shape-entry dialog, made once for the document's view and shown with
// its boxes empty; null without an active document.
template <class Dialog>
Dialog* ShowShapeEntry(std::unique_ptr<Dialog>& slot) {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return nullptr;
    plat::ui::Window* parent = ViewWindowOf(*document);
    // Has to be alive during Create below; the module that was current before returns when the
    // function ends.
    const CTqResourceGuard guard;
    if (!slot) {
        // Shape dialogs take the model view as well as the parent in their constructor, so
        // CreateOnce, which passes the parent alone, can't build them.
        slot = std::make_unique<Dialog>(document->getModelView(), parent);
        slot->Create(Dialog::IDD, parent);
    }
    slot->ShowAndClear(plat::ui::SW_SHOW);
    return slot.get();
}

}  // namespace

// Defined here, where the dialog headers are included, because unique_ptr needs the complete type
// to delete what it holds.
CTqUIManager::CTqUIManager() = default;

CTqUIManager::~CTqUIManager() { ClearUI(); }

// Can run before the manager's end as well as from its destructor. A slot reset here is empty
// afterwards, so the next show call makes a new dialog, and pointers handed out for it earlier
// must no longer be used. Resetting an empty slot does nothing, so calling this twice is allowed.
void CTqUIManager::ClearUI() {
    m_pFileManagerDlg.reset();
    m_pColorBarSettingDlg.reset();
    m_pAnchorBarDlg.reset();
    m_pBoundarySettingsDlg.reset();
    m_pSelectCellDlg.reset();
    m_pMaterialFilterDlg.reset();
    m_pBlankDlg.reset();
    m_pInsertVectorDlg.reset();
    m_pAnchorContourDlg.reset();
    m_pDispScaleDlg.reset();
    m_pSystemSettingDlg.reset();
    m_pOutPutBLDlg.reset();
    m_pDrawRectangleDlg.reset();
    m_pDraw3DBoxDlg.reset();
    m_pDraw3DPlaneDlg.reset();
    m_pRectMeshDlg.reset();
    m_pJGElementDlg.reset();
    m_pDrawLineDlg.reset();
    m_pDrawZQLineDlg.reset();
    m_pDrawCircleDlg.reset();
    m_pDrawCylinderDlg.reset();
    m_pDrawMTShapeDlg.reset();
    m_pDrawZQCircleDlg.reset();
    m_pDrawJGZQRectangleDlg.reset();
    m_pDrawCircleModelDlg.reset();
    m_pOutPutBLDlg.reset();
}

// The type of the slot picks the dialog class and its template number in ShowShapeEntry, so a
// further shape dialog needs just its own slot and a line like these.
CDlgDrawLine* CTqUIManager::ShowDrawLineDlg() { return ShowShapeEntry(m_pDrawLineDlg); }
CDlgDrawZQLine* CTqUIManager::ShowDrawZQLineDlg() { return ShowShapeEntry(m_pDrawZQLineDlg); }
CDlgDrawSelectionLine* CTqUIManager::ShowDrawSelectionLineDlg() { return ShowShapeEntry(m_pDrawSelectionLineDlg); }
CDlgDrawCircle* CTqUIManager::ShowDrawCircleDlg() { return ShowShapeEntry(m_pDrawCircleDlg); }
CDlgDrawZQCircle* CTqUIManager::ShowDrawZQCircleDlg() { return ShowShapeEntry(m_pDrawZQCircleDlg); }
CDlgDrawCircleModel* CTqUIManager::ShowDrawCircleModelDlg() { return ShowShapeEntry(m_pDrawCircleModelDlg); }
CDlgDrawCylinder* CTqUIManager::ShowDrawCylinderDlg() { return ShowShapeEntry(m_pDrawCylinderDlg); }
CDlgDrawMTShape* CTqUIManager::ShowDrawMTShape() { return ShowShapeEntry(m_pDrawMTShapeDlg); }
CDlgDrawZQMTShape* CTqUIManager::ShowDrawZQMTShape() { return ShowShapeEntry(m_pDrawZQMTShapeDlg); }
CDlgDrawJGZQRectangle* CTqUIManager::ShowDrawJGZQRectangle() { return ShowShapeEntry(m_pDrawJGZQRectangleDlg); }

CDlgSelectCellByLine* CTqUIManager::ShowSelectCellByLineDlg() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return nullptr;
    // The ribbon is preferred as parent; the view's window steps in while no ribbon is set.
    plat::ui::Window* parent = m_pRibbonBar != nullptr ? m_pRibbonBar : ViewWindowOf(*document);
    const CTqResourceGuard guard;
    CreateOnce(m_pSelectCellByLineDlg, CDlgSelectCellByLine::IDD, parent);
    m_pSelectCellByLineDlg->ShowDlg(plat::ui::SW_SHOW);
    return m_pSelectCellByLineDlg.get();
}

void CTqUIManager::ShowSystemSettingDlg() {
    const CTqResourceGuard guard;
    // No document is needed here: the dialog gets a null parent and can open while nothing is
    // active.
    CreateOnce(m_pSystemSettingDlg, CDlgSystemSetting::IDD, nullptr);
    m_pSystemSettingDlg->ShowWindow(plat::ui::SW_SHOW);
}

CDlgText2D* CTqUIManager::ShowText2DDlg() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return nullptr;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    // Built without CreateOnce because the constructor also takes the model view.
    if (!m_pText2DDlg) {
        m_pText2DDlg = std::make_unique<CDlgText2D>(document->getModelView(), parent);
        m_pText2DDlg->Create(CDlgText2D::kTemplate, parent);
    }
    m_pText2DDlg->ShowDlg(plat::ui::SW_SHOW);
    return m_pText2DDlg.get();
}

void CTqUIManager::ShowBoundarySettingsDlg() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    // CreateOnce must stand on the left: it fills the slot before IsWindowVisible is called
    // through it, and for a new dialog the second test is skipped. A dialog already on screen gets
    // no further show call.
    if (CreateOnce(m_pBoundarySettingsDlg, CDlgBoundarySettings::IDD, parent) ||
        !m_pBoundarySettingsDlg->IsWindowVisible()) {
        m_pBoundarySettingsDlg->ShowWindow(plat::ui::SW_SHOW);
    }
}

void CTqUIManager::ShowSelectCellDlg() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    // The order matters as in ShowBoundarySettingsDlg: on the first call the slot is still null
    // until CreateOnce returns.
    if (CreateOnce(m_pSelectCellDlg, CDlgSelectCellNode::IDD, parent) || !m_pSelectCellDlg->IsWindowVisible()) {
        m_pSelectCellDlg->ShowWindow(plat::ui::SW_SHOW);
    }
}

void CTqUIManager::ShowMaterialFilterDlg() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    CreateOnce(m_pMaterialFilterDlg, CDlgMaterialFilter::IDD, parent);
    // Called for new and kept dialogs alike, so a visible one is refreshed too.
    m_pMaterialFilterDlg->ShowAndRefresh();
}

void CTqUIManager::ShowFileManagerDlg() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    // Three cases: a new dialog is only shown, a hidden one is shown through ShowAndRefresh, and a
    // visible one is left as it is, without a refresh.
    if (CreateOnce(m_pFileManagerDlg, CDlgFileManager::IDD, parent)) {
        m_pFileManagerDlg->ShowWindow(plat::ui::SW_SHOW);
    } else if (!m_pFileManagerDlg->IsWindowVisible()) {
        m_pFileManagerDlg->ShowAndRefresh();
    }
}

void CTqUIManager::ShowMemoryDlg() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    // Creation on the left, visibility on the right: a visible dialog falls through both and stays
    // untouched.
    if (CreateOnce(m_pMemoryDlg, CDlgMemory::IDD, parent) || !m_pMemoryDlg->IsWindowVisible()) {
        m_pMemoryDlg->ShowWindow(plat::ui::SW_SHOW);
    }
}

void CTqUIManager::ShowModifyColorMapDlg() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    CreateOnce(m_pColorBarSettingDlg, CDlgColorBarSetting::IDD, parent);
    // Runs on each call, even when the dialog is already visible.
    m_pColorBarSettingDlg->ShowDlg(plat::ui::SW_SHOW);
}

void CTqUIManager::ShowContourEquationDlg() {
    // The document is tested only for being there; the parent is the ribbon, so no view window is
    // looked up.
    if (ActiveDocument() == nullptr) return;
    const CTqResourceGuard guard;
    if (CreateOnce(m_pContourEquationDlg, CDlgContourEquation::kTemplate, m_pRibbonBar)) {
        m_pContourEquationDlg->ShowDlg();
    } else if (!m_pContourEquationDlg->IsWindowVisible()) {
        // A hidden dialog takes the same ShowDlg path as a new one; a visible one is passed over.
        m_pContourEquationDlg->ShowDlg();
    }
}

void CTqUIManager::ShowInsertSphereDlg() {
    if (ActiveDocument() == nullptr) return;
    const CTqResourceGuard guard;
    // The ribbon is passed on as it is, without the fallback to the view's window that
    // ShowSelectCellByLineDlg has.
    CreateOnce(m_pInsertSphereDlg, CDlgInsertSphere::kTemplate, m_pRibbonBar);
    m_pInsertSphereDlg->ShowDlg(plat::ui::SW_SHOW);
}

void CTqUIManager::ShowAnchorBarDlg() {
    const CTqDocument* document = ActiveDocument();
    // An active document is not enough here: without a current file the call ends before a dialog
    // is created.
    if (document == nullptr || document->GetCurrentFile() == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    CreateOnce(m_pAnchorBarDlg, CDlgAnchorBarSupport::IDD, parent);
    // Runs before the window is shown and on each call, so a kept dialog goes through it again as
    // well.
    m_pAnchorBarDlg->ShowDataSetBolts();
    m_pAnchorBarDlg->ShowWindow(plat::ui::SW_SHOW);
}

void CTqUIManager::ShowInsertVectorDlg() {
    if (ActiveDocument() == nullptr) return;
    const CTqResourceGuard guard;
    // The slot for inserting vectors holds a CDlgSelectVariables, so changes to that class show up
    // here.
    CreateOnce(m_pInsertVectorDlg, CDlgSelectVariables::kTemplate, m_pRibbonBar);
    m_pInsertVectorDlg->ShowDlg(plat::ui::SW_SHOW);
}

void CTqUIManager::ShowAnchorContourDlg() {
    const CTqDocument* document = ActiveDocument();
    // Needs a current file, the same condition as in ShowAnchorBarDlg, although the parent here is
    // the ribbon.
    if (document == nullptr || document->GetCurrentFile() == nullptr) return;
    const CTqResourceGuard guard;
    CreateOnce(m_pAnchorContourDlg, CDlgAnchorContour::kTemplate, m_pRibbonBar);
    m_pAnchorContourDlg->ShowWindow(plat::ui::SW_SHOW);
}

void CTqUIManager::ShowDispScaleDlg() {
    const CTqDocument* document = ActiveDocument();
    // Asks for at least one file in the document; unlike the two anchor dialogs, it does not ask
    // for a current one.
    if (document == nullptr || document->GetFileCount() == 0) return;
    const CTqResourceGuard guard;
    if (CreateOnce(m_pDispScaleDlg, CDlgDispScale::kTemplate, m_pRibbonBar) || !m_pDispScaleDlg->IsWindowVisible()) {
        m_pDispScaleDlg->ShowWindow(plat::ui::SW_SHOW);
    }
}

// Takes ownership of a dialog the caller has made. The dialog held before is destroyed by the
// assignment, so pointers to it must be given up first; a null argument just empties the slot.
void CTqUIManager::SetBlankDlg(std::unique_ptr<CDlgBlanking> dialog) { m_pBlankDlg = std::move(dialog); }

void CTqUIManager::SetSlicesDlg(std::unique_ptr<CDlgSlices> dialog) { m_pSlicesDlg = std::move(dialog); }

void CTqUIManager::ShowImageOutputDlg() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    CreateOnce(m_pImageOutputDlg, CDlgImageOutPut::IDD, parent);
    // Called without a visibility test, so a dialog already on screen gets the show call again.
    m_pImageOutputDlg->ShowWindow(plat::ui::SW_SHOW);
}

void CTqUIManager::ShowOutPutBLDlg() {
    const CTqResourceGuard guard;
    CreateOnce(m_pOutPutBLDlg, CDlgOutPutBL::IDD, nullptr);
    // Done before the window is shown, so a dialog kept from an earlier call is redrawn before it
    // reappears.
    m_pOutPutBLDlg->RedrawWhenRootChanged();
    m_pOutPutBLDlg->ShowWindow(plat::ui::SW_SHOW);
}

void CTqUIManager::RedrawOutPutBL() {
    // Without a dialog there is nothing to redraw; one made later gets its redraw in
    // ShowOutPutBLDlg.
    if (m_pOutPutBLDlg) m_pOutPutBLDlg->RedrawWhenRootChanged();
}

void CTqUIManager::ShowCurvePlottingDlg() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    if (CreateOnce(m_pCurvePlottingDlg, CDlgCurvePlotting::IDD, parent) || !m_pCurvePlottingDlg->IsWindowVisible()) {
        m_pCurvePlottingDlg->ShowWindow(plat::ui::SW_SHOW);
    }
}

void CTqUIManager::ShowCurvePlottingDlg1() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    // This dialog has a slot of its own, apart from the one in ShowCurvePlottingDlg, so both can
    // be open at once.
    if (CreateOnce(m_pCurvePlottingNewDlg, CDlgCurvePlottingNew::IDD, parent) ||
        !m_pCurvePlottingNewDlg->IsWindowVisible()) {
        m_pCurvePlottingNewDlg->ShowWindow(plat::ui::SW_SHOW);
    }
}

void CTqUIManager::ShowAnimateDlg() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    CreateOnce(m_pAnimateDlg, CDlgTIRNAnimate::IDD, parent);
    // Called each time, whether the dialog is new, hidden or visible.
    m_pAnimateDlg->ShowDlg(plat::ui::SW_SHOW);
}

CSolverConsoleDlg* CTqUIManager::ShowSolverConsole(std::unique_ptr<CSolverRun> run) {
    CSolverConsoleDlg* console = nullptr;
    // A console is free when it has no run or its run has ended. The loop goes on after a match,
    // so the last free one is taken: with consoles 1 and 3 free and 2 running, the new run goes to
    // 3.
    for (const auto& made : m_solverConsoles)
        if (!made->GetRun() || !made->GetRun()->IsRunning()) console = made.get();
    // Reached with no console made so far or with all of them running; a further one is added, so
    // a running solver keeps its own window.
    if (!console) {
        plat::ui::Window* parent = plat::ui::Desktop::Get().GetMainWindow();
        // The container owns the consoles through unique_ptr, so console pointers returned earlier
        // stay valid when it grows.
        console = m_solverConsoles.emplace_back(std::make_unique<CSolverConsoleDlg>(parent)).get();
        console->Create(0, parent);
    }
    // The run arrives as a unique_ptr and is moved on, so the caller no longer owns it. A reused
    // console gets here only after its old run was found missing or ended.
    console->Attach(std::move(run));
    console->ShowWindow(plat::ui::SW_SHOW);
    // Points at the console used last, whether new or reused; ownership stays with the container.
    m_pSolverConsole = console;
    return console;
}

// Ownership passes in as with SetBlankDlg, and the displacement dialog held before is destroyed.
void CTqUIManager::SetDisplacementDlg(std::unique_ptr<CDlgDisplacement> dialog) { m_pDisplacementDlg = std::move(dialog); }

CDlgDrawRectangle* CTqUIManager::ShowDrawRectangle() { return ShowShapeEntry(m_pDrawRectangleDlg); }

CDlgDraw3DBox* CTqUIManager::ShowDraw3DBox() { return ShowShapeEntry(m_pDraw3DBoxDlg); }

CDlgDraw3DPlane* CTqUIManager::ShowDraw3DPlane() { return ShowShapeEntry(m_pDraw3DPlaneDlg); }

void CTqUIManager::ShowRectMeshDlg() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    CreateOnce(m_pRectMeshDlg, CDlgMeshRectangle::IDD, parent);
    // Called on reuse as well, so the shape search named here is not limited to the first showing.
    m_pRectMeshDlg->ShowAndFindShape(plat::ui::SW_SHOW);
}

void CTqUIManager::ShowJGElementDlg() {
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    plat::ui::Window* parent = ViewWindowOf(*document);
    const CTqResourceGuard guard;
    if (!m_pJGElementDlg) {
        // This constructor takes no parent, so CreateOnce does not fit; the parent is given to
        // Create alone.
        m_pJGElementDlg = std::make_unique<CDlgJGElement>();
        m_pJGElementDlg->Create(CDlgJGElement::IDD, parent);
    }
    m_pJGElementDlg->ShowWindow(plat::ui::SW_SHOW);
}
