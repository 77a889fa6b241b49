// The view's display rows: show modes, the contour variable, the axis
// triad, element and node numbers, the boundary-condition displays and the
// drawing sheet.
#include "display/contour_data.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "main_frame.h"
#include "markup/kq_paper.h"
#include "platform/scene/kit.h"
#include "platform/ui/ribbon.h"
#include "tirn3d_view_commands.h"
#include "tirn3d_view_core.h"
#include "view_command_ids.h"

using namespace view_ids;
using plat::ui::CmdUI;
namespace scene = plat::scene;

// Each handler looks up the document, file or view when it runs, so the rows can be registered
// before any data set is open. A command whose target is missing does nothing, and an update
// handler in that case leaves the button's state as it was.
void CTIRN3DViewCommands::AddDisplayRows() {
    struct ShowModeRow {
        int id;
        MShowMode mode;
    };
    for (const ShowModeRow row : {ShowModeRow{ID_BUTTON_CELL_MODE, NODE_MODE},
                                  ShowModeRow{ID_BUTTON_MATERIAL_MODE, MATERIAL_MODE},
                                  ShowModeRow{ID_BUTTON_ELEMENT_MODE1, ELEMENT_MODE}}) {
        // The row is captured by copy because the handler runs long after the loop variable is
        // gone.
        Map().OnCommand(row.id, [this, row] { SetShowMode(row.mode); });
    }
    // Builds an update handler for one mode. The returned lambda holds its own copies of this and
    // mode, so it stays valid after this function returns.
    const auto modeCheck = [this](MShowMode mode) {
        return [this, mode](CmdUI& ui) {
            if (CTqDocument* document = Document()) ui.SetCheck(document->GetShowProp().m_showMode == mode ? 1 : 0);
        };
    };
    Map().OnUpdateCommandUI(ID_BUTTON_CELL_MODE, modeCheck(NODE_MODE));
    Map().OnUpdateCommandUI(ID_BUTTON_MATERIAL_MODE, modeCheck(MATERIAL_MODE));
    // Unlike the other two modes, this button's check is refreshed only while there is a current
    // file.
    Map().OnUpdateCommandUI(ID_BUTTON_ELEMENT_MODE1, [this, check = modeCheck(ELEMENT_MODE)](CmdUI& ui) {
        if (CurrentFile() != nullptr) check(ui);
    });

    Map().OnCommand(ID_COMBO_CONTOUR_TYPE, [this] { SelectContourVariable(); });

    Map().OnCommand(ID_SHOW_AIXS, [this] {
        CTqDocument* document = Document();
        if (document == nullptr) return;
        // A reference into the document's show properties, so the flip is stored there and the
        // update handler below reads the same field. Any nonzero value counts as on: 0 becomes 1,
        // and 1 or 2 becomes 0.
        int& axis = document->GetShowProp().m_nAxisTriad;
        axis = axis != 0 ? 0 : 1;
        // The flag has already changed by now, so it flips even when there is no view to pass it
        // to.
        if (HTqBaseView* view = m_view.GetHoopsView()) view->SetAxisMode(axis != 0 ? 3 : 0);
        CComFunction::Update();
    });
    Map().OnUpdateCommandUI(ID_SHOW_AIXS, [this](CmdUI& ui) {
        if (CTqDocument* document = Document()) ui.SetCheck(document->GetShowProp().m_nAxisTriad != 0 ? 1 : 0);
    });

    Map().OnCommand(ID_CHECK_BIAOCHI, [this] {
        CTqDocument* document = Document();
        if (document == nullptr) return;
        int& ruler = document->GetShowProp().m_nCoordinate;
        ruler = ruler != 0 ? 0 : 1;
        document->ShowCoordinate(ruler != 0);
        CComFunction::Update();
    });
    Map().OnUpdateCommandUI(ID_CHECK_BIAOCHI, [this](CmdUI& ui) {
        if (CTqDocument* document = Document()) ui.SetCheck(document->GetShowProp().m_nCoordinate != 0 ? 1 : 0);
    });

    // Pairs the stored flag with the file method that applies it, which lets both number commands
    // share one handler.
    struct NumberRow {
        int id;
        int CTIRN3DShowProp::*member;
        void (CFileObject::*show)(bool);
    };
    for (const NumberRow row : {NumberRow{ID_CHECK_SHOW_ELEMENT_ID, &CTIRN3DShowProp::m_nElementId, &CFileObject::ShowElementID},
                                NumberRow{ID_CHECK_SHOW_CELL_ID, &CTIRN3DShowProp::m_nCellId, &CFileObject::ShowCellID}}) {
        Map().OnCommand(row.id, [this, row] {
            CFileObject* file = CurrentFile();
            if (file == nullptr) return;
            // The flag belongs to the document, while the show call below goes to the current file
            // alone.
            int& shown = Document()->GetShowProp().*row.member;
            shown = shown != 0 ? 0 : 1;
            (file->*row.show)(shown != 0);
        });
        Map().OnUpdateCommandUI(row.id, [this, row](CmdUI& ui) {
            if (CTqDocument* document = Document()) ui.SetCheck(document->GetShowProp().*row.member != 0 ? 1 : 0);
        });
    }

    Map().OnCommand(ID_CHECK_DISPALY_SIDE, [this] {
        ToggleBoundaryDisplay("DisplacementBoundary", &CFileObject::IsShowDisplacementBoundary,
                              &CFileObject::SetShowDisplacementBoundary);
    });
    Map().OnCommand(ID_CHECK_FACE_DISPALY, [this] {
        ToggleBoundaryDisplay("SurfaceCondition", &CFileObject::IsShowSurfaceCondition,
                              &CFileObject::SetShowSurfaceCondition);
    });
    // These checks read the file's own state rather than a document flag, so they follow whichever
    // file is current.
    const auto boundaryCheck = [this](bool (CFileObject::*isShown)() const) {
        return [this, isShown](CmdUI& ui) {
            CFileObject* file = CurrentFile();
            if (m_view.GetHoopsView() != nullptr && m_view.GetModelView() != nullptr && file != nullptr) {
                ui.SetCheck((file->*isShown)() ? 1 : 0);
            }
        };
    };
    Map().OnUpdateCommandUI(ID_CHECK_DISPALY_SIDE, boundaryCheck(&CFileObject::IsShowDisplacementBoundary));
    Map().OnUpdateCommandUI(ID_CHECK_FACE_DISPALY, boundaryCheck(&CFileObject::IsShowSurfaceCondition));

    Map().OnCommand(ID_SHOW_HIDE_PAPER, [this] { ToggleDrawingSheet(); });
}

// Choosing the mode already in use returns early and rebuilds nothing. Otherwise the new mode is
// stored first, because the contour map and then the active files are updated after it.
void CTIRN3DViewCommands::SetShowMode(int mode) {
    CTqDocument* document = Document();
    if (document == nullptr || document->GetShowProp().m_showMode == mode) return;
    document->GetShowProp().SetShowMode(static_cast<MShowMode>(mode));
    document->UpdateContourMap();
    for (CFileObject* file : ActiveFiles()) file->UpdateFile();
    if (mode == NODE_MODE) {
        CComFunction::ForceUpdate();
    } else {
        CComFunction::Update();
    }
}

// Everything needed is checked before anything changes: a combo with no selection (index below 0),
// no active files or no variable collection leaves the current variable alone.
void CTIRN3DViewCommands::SelectContourVariable() {
    plat::ui::RibbonComboBox* combo = m_frame.GetContourTypeCombo();
    CTqDocument* document = Document();
    const std::vector<CFileObject*> files = ActiveFiles();
    CContourDatas* variables = document ? document->GetTirnContour().GetContourDataCol() : nullptr;
    if (combo == nullptr || files.empty() || variables == nullptr || combo->GetCurSel() < 0) return;
    const std::string name = combo->GetItem(combo->GetCurSel());
    document->GetTirnContour().SetCurrentConName(name);
    document->UpdateContourMap();
    // The files are rebuilt only when the collection accepts the name; the slices and the final
    // redraw below do not depend on that result.
    if (variables->SetContourDataName(name)) {
        for (CFileObject* file : files) file->UpdateFile();
    }
    // The plane nodes carry the variables they were cut with.
    if (document->GetSlicesObj()->IsShow()) document->GetSlicesObj()->UpdateSlices(true);
    CComFunction::Update();
}

// Flips one boundary display of the current file. The member pointers choose which state is read
// and written, and name is the segment under the file's own segment that holds the matching
// geometry; the two must belong together, or the check mark and the picture would disagree.
void CTIRN3DViewCommands::ToggleBoundaryDisplay(const char* name, bool (CFileObject::*isShown)() const,
                                                void (CFileObject::*setShown)(bool)) {
    CFileObject* file = CurrentFile();
    if (m_view.GetHoopsView() == nullptr || m_view.GetModelView() == nullptr || file == nullptr) return;
    const bool shown = !(file->*isShown)();
    (file->*setShown)(shown);
    if (scene::Open_Segment_By_Key(file->GetKey())) {
        scene::Open_Segment(name);
        if (shown) {
            // Everything is switched off first and then edges and lines back on, so other kinds of
            // geometry in the segment stay hidden.
            scene::Set_Visibility("everything=off,edges=on,lines=on");
        } else {
            // The edges and lines settings made when showing are dropped before everything is
            // turned off.
            scene::UnSet_Visibility();
            scene::Set_Visibility("everything=off");
        }
        // Two closes match the two opens above, the named segment first and then the file's.
        scene::Close_Segment();
        scene::Close_Segment();
    }
    CComFunction::Update();
}

// The sheet's state is not kept in a flag here but read back from the rendering options of its
// segment. Without a model view, a sheet or a valid key nothing happens.
void CTIRN3DViewCommands::ToggleDrawingSheet() {
    CTqModelView* modelView = m_view.GetModelView();
    CKqPaper* paper = modelView ? modelView->GetPaper() : nullptr;
    if (paper == nullptr || paper->GetPaperKey() == scene::kNoKey) return;
    std::string options;
    if (scene::Open_Segment_By_Key(paper->GetPaperKey())) {
        options = scene::Show_Rendering_Options();
        scene::Close_Segment();
    }
    // The whole option text must match. Exactly "attribute lock=visibility" leads to ShowPaper;
    // any other text, or none because the segment could not be opened, leads to HidePaper.
    if (options == "attribute lock=visibility") {
        paper->ShowPaper();
    } else {
        paper->HidePaper();
    }
    CComFunction::Update();
}
