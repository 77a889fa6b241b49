/*
 * Fills the view's command map and carries out its show, dialog, print, sphere and vector
 * commands. A handler sends a numbered command to the active document, opens a dialog, or acts on
 * the view and its data sets directly. The document and current file are looked up again on each
 * use, so handlers follow a change of either. The update handlers take their check marks from the
 * document's settings, the same ones the two toggles write.
 */
#include <list>

#include "tirn3d_view_commands.h"

#include "about_dlg.h"
#include "display/sphere.h"
#include "display/sphere_object.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "foundation/kq_vector.h"
#include "foundation/vector_object.h"
#include "frame/command_manager.h"
#include "frame/display_commands.h"
#include "frame/display_dialog_commands.h"
#include "frame/document.h"
#include "frame/output_commands.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/ui_manager.h"
#include "frame/tq_model_view.h"
#include "main_frame.h"
#include "markup/kq_mark_object.h"
#include "operators/select_aperture.h"
#include "operators/select_data_obj.h"
#include "platform/scene/view/display.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/ribbon.h"
#include "tirn3d_view_core.h"
#include "view_command_ids.h"

using namespace view_ids;
using plat::ui::CmdUI;

// The view and frame are kept by reference and must outlive this object, as must the object itself
// for handlers that capture `this`.
CTIRN3DViewCommands::CTIRN3DViewCommands(CTIRN3DViewCore& view, CMainFrame& frame) : m_view(view), m_frame(frame) {
    AddForwardedRows();
    AddDisplayRows();
    AddCameraRows();
    AddLightRows();
    AddColorBarRows();
    AddFileRows();
    AddOtherRows();
    AddDrawingRows();
    AddMarkToolRows();
}

// Null without a library root or an active document; CTIRN3DDoc's destructor clears the active
// one, so callers must test the result.
CTqDocument* CTIRN3DViewCommands::Document() const {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// A non-null result also proves that Document() is non-null, which the vector code below relies
// on.
CFileObject* CTIRN3DViewCommands::CurrentFile() const {
    CTqDocument* document = Document();
    return document ? document->GetCurrentFile() : nullptr;
}

// Gives an empty list when there is no document.
std::vector<CFileObject*> CTIRN3DViewCommands::ActiveFiles() const {
    std::vector<CFileObject*> files;
    if (CTqDocument* document = Document()) document->GetActiveFiles(files);
    return files;
}

// Without an active document the command is dropped silently.
void CTIRN3DViewCommands::SendToDocument(int type) const {
    if (CTqDocument* document = Document()) document->getCmdManager()->SendRunCommand(type, 0, 0);
}

void CTIRN3DViewCommands::AddForwardedRows() {
    // Builds an update handler for one flag of the show settings. The member pointer is captured
    // by value, so the handler stays valid after `check` goes out of scope. Any nonzero flag shows
    // as checked, so 2 gives SetCheck(1); without a document the mark is left as it is.
    const auto check = [this](int CTIRN3DShowProp::*member) {
        return [this, member](CmdUI& ui) {
            if (CTqDocument* document = Document()) ui.SetCheck(document->GetShowProp().*member != 0 ? 1 : 0);
        };
    };
    Map().OnCommand(ID_CHECK_MESH, [this] { SendToDocument(CWGShowCommand::kType); });
    Map().OnUpdateCommandUI(ID_CHECK_MESH, check(&CTIRN3DShowProp::m_nMesh));
    Map().OnCommand(ID_CHECK_Contour, [this] { SendToDocument(CYTShowCommand::kType); });
    Map().OnUpdateCommandUI(ID_CHECK_Contour, check(&CTIRN3DShowProp::m_nContour));
    Map().OnCommand(ID_CHECK_Boundary, [this] { SendToDocument(CBoundaryMeshShowCommand::kType); });
    Map().OnUpdateCommandUI(ID_CHECK_Boundary, check(&CTIRN3DShowProp::m_nBoundaryMesh));
    Map().OnCommand(ID_BTN_SLICES, [this] { SendToDocument(CSliceShowCommand::kType); });
    Map().OnCommand(ID_CHECK_SANE_VALUE_LINE, [this] { SendToDocument(CSameValueLineCommand::kType); });
    Map().OnUpdateCommandUI(ID_CHECK_SANE_VALUE_LINE, check(&CTIRN3DShowProp::m_nSameValueLine));
    Map().OnCommand(ID_CHECK_SHOW_SHPERE, [this] { ToggleSpheres(); });
    // Reads the setting that ToggleSpheres flips, so the mark follows the toggle without being set
    // there.
    Map().OnUpdateCommandUI(ID_CHECK_SHOW_SHPERE, [this](CmdUI& ui) {
        if (CTqDocument* document = Document()) ui.SetCheck(document->GetShereSetParam()->IsShowOnModel() ? 1 : 0);
    });
    // The dialog rows go straight to the UI manager and do not test for a document first.
    Map().OnCommand(ID_BTN_CONTOUR_EQUATION, [] { CTqApplication::getApp()->getUIManager()->ShowContourEquationDlg(); });
    Map().OnCommand(ID_BUTTON_INSERT_SPERE_CELL, [] { CTqApplication::getApp()->getUIManager()->ShowInsertSphereDlg(); });
    Map().OnCommand(ID_BUTTON_ANCHORBAR_OP, [] { CTqApplication::getApp()->getUIManager()->ShowAnchorBarDlg(); });
    Map().OnCommand(ID_BTN_BLANKING, [this] { SendToDocument(CBlankShowCommand::kType); });
    Map().OnCommand(ID_BTN_ANCHOR_DISPLACEMENT, [this] { SendToDocument(CCommandAnchorContour::kType); });
    Map().OnCommand(ID_BTN_DISPLACEMENT_SCALE, [] { CTqApplication::getApp()->getUIManager()->ShowDispScaleDlg(); });
    Map().OnCommand(ID_BUTTON_INSERT_VECTOR, [] { CTqApplication::getApp()->getUIManager()->ShowInsertVectorDlg(); });
    Map().OnCommand(ID_CHECK_SHOW_VECTOR, [this] { ToggleVectors(); });
    Map().OnUpdateCommandUI(ID_CHECK_SHOW_VECTOR, [this](CmdUI& ui) {
        const CFileObject* file = CurrentFile();
        const bool arrows = file != nullptr && file->GetVector() != nullptr;
        // `arrows` must be tested first: it is true only with a current file, and only then may
        // Document() be dereferenced.
        ui.SetCheck(arrows && Document()->GetVectorObject().m_nShown != 0 ? 1 : 0);
    });
    Map().OnCommand(ID_BTN_FILE_MANAGER, [] { CTqApplication::getApp()->getUIManager()->ShowFileManagerDlg(); });
    Map().OnCommand(ID_BUTTON_SELECT_CELL_1, [] { CTqApplication::getApp()->getUIManager()->ShowSelectCellDlg(); });
    Map().OnCommand(ID_BUTTON_Boundary_Setting,
                    [] { CTqApplication::getApp()->getUIManager()->ShowBoundarySettingsDlg(); });
    Map().OnCommand(ID_BTN_MATERIAL_FILTER, [] { CTqApplication::getApp()->getUIManager()->ShowMaterialFilterDlg(); });
    Map().OnCommand(ID_BUTTON_ELEMENT_SHOW, [this] { SendToDocument(CElementShowCommand::kType); });
    Map().OnCommand(ID_BUTTON_ANIMATE_OUTPUT, [this] { SendToDocument(CAnimateShowCommand::kType); });
    Map().OnCommand(ID_BUTTON_IMAGE_OUTPUT, [] { CTqApplication::getApp()->getUIManager()->ShowImageOutputDlg(); });
    // Ignored when no data set is current.
    Map().OnCommand(IDD_DIALOG_OUT_PUT_BL, [this] {
        if (CurrentFile() != nullptr) CTqApplication::getApp()->getUIManager()->ShowOutPutBLDlg();
    });
    Map().OnCommand(ID_CURVE_PLOTTING, [] { CTqApplication::getApp()->getUIManager()->ShowCurvePlottingDlg(); });
    Map().OnCommand(ID_BUTTON_CURVE_PLOTTING_1,
                    [] { CTqApplication::getApp()->getUIManager()->ShowCurvePlottingDlg1(); });
}

void CTIRN3DViewCommands::AddOtherRows() {
    Map().OnCommand(ID_LINE_FILE_SAMPLE, [] { CDlgLineFileLookUp().DoModal(); });
    // The three print commands share one path and differ only in the kind put into the request.
    Map().OnCommand(ID_FILE_PRINT, [this] { Print(plat::ui::PrintKind::Print); });
    Map().OnCommand(ID_FILE_PRINT_DIRECT, [this] { Print(plat::ui::PrintKind::PrintDirect); });
    Map().OnCommand(ID_FILE_PRINT_PREVIEW, [this] { Print(plat::ui::PrintKind::Preview); });
    Map().OnCommand(ID_MARK_PROPERTY, [this] { m_frame.ShowPropertyPane(true); });
    Map().OnCommand(ID_MARK_SET_MATERIAL, [this] {
        CTqModelView* modelView = m_view.GetModelView();
        HTqOpSelectAperture* aperture = modelView ? modelView->getSelectApertureOp() : nullptr;
        if (aperture == nullptr) return;
        // A copy: a reinforced mark's cut rebuilds the data set while the list is walked.
        const std::list<CKqMarkObject*> marks = aperture->GetSelectDataObjOp()->GetSelect_DataObj();
        // Only the pointers were copied, not the marks, and null entries are passed over.
        for (CKqMarkObject* mark : marks) {
            if (mark != nullptr) mark->SetMaterial();
        }
    });
}

// Renders the view to a picture and hands over its pixels, so printing, direct printing and
// preview all start from the same image. Nothing happens without a view.
void CTIRN3DViewCommands::Print(plat::ui::PrintKind kind) {
    HTqBaseView* view = m_view.GetHoopsView();
    if (view == nullptr) return;
    plat::img::Image picture = plat::scene::RenderView(*view);
    plat::ui::PrintRequest request;
    request.kind = kind;
    // The frame's title, which the document sets from the path of the file last opened or saved.
    request.title = m_frame.GetWindowText();
    request.width = picture.width;
    request.height = picture.height;
    // Hands the pixels over instead of copying them; picture.rgba must not be read after this.
    request.rgba = std::move(picture.rgba);
    request.owner = &m_frame;
    plat::ui::PrintPicture(request);
}

// Switches the spheres of every data set in the document, not just the current one, and does
// nothing until spheres have been drawn.
void CTIRN3DViewCommands::ToggleSpheres() {
    CTqDocument* document = Document();
    if (document == nullptr || !document->GetShereSetParam()->IsDrawn()) return;
    CSphereObject& settings = *document->GetShereSetParam();
    // Read once before the loop so that all data sets get the same new state: if shown is true,
    // each gets Show(false) and the setting then becomes 0.
    const bool shown = settings.IsShowOnModel() != 0;
    for (CFileObject* file : document->GetFileList()) {
        // Data sets without spheres are skipped.
        if (CSphere* spheres = file->GetSphere()) spheres->Show(!shown);
    }
    settings.ShowOnModel(shown ? 0 : 1);
    CComFunction::Update();
}

// Works on the current data set alone, though the shown flag sits in the document's settings.
// `document` needs no test of its own, because a current file can only come from an active
// document.
void CTIRN3DViewCommands::ToggleVectors() {
    CTqDocument* document = Document();
    CFileObject* file = CurrentFile();
    if (file == nullptr || file->GetVector() == nullptr) return;
    CVectorObject& settings = document->GetVectorObject();
    // Until arrows were drawn once there is nothing to show: the dialog opens instead.
    if (settings.m_nCreated == 0) {
        CTqApplication::getApp()->getUIManager()->ShowInsertVectorDlg();
        return;
    }
    // With m_nShown at 1 the arrows are hidden and the flag becomes 0, which clears the ribbon's
    // check mark at its next update; another call reverses both.
    const bool shown = settings.m_nShown != 0;
    file->GetVector()->Show(!shown);
    settings.m_nShown = shown ? 0 : 1;
    CComFunction::Update();
}
