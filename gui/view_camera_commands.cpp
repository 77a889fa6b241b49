// The view's camera rows: standard directions, the recorded camera, fitting
// and the six camera tools, each toggled by its button.
#include <cstring>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "operators/file_rotate_by_axis.h"
#include "operators/view_pan.h"
#include "operators/view_rotate.h"
#include "operators/view_zoom.h"
#include "tirn3d_view_commands.h"
#include "tirn3d_view_core.h"
#include "view_command_ids.h"

using namespace view_ids;
using plat::ui::CmdUI;

namespace {

// The program operator is a tool of this name.
bool IsProgramOperator(const HTqBaseView& view, const char* name) {
    plat::scene::HBaseOperator* op = view.GetTqOperator();
    return op != nullptr && std::strcmp(op->GetName(), name) == 0;
}

}  // namespace

void CTIRN3DViewCommands::AddCameraRows() {
    struct DirectionRow {
        int id;
        int mode;
        bool fit;
    };
    for (const DirectionRow row : {DirectionRow{ID_VIEW_XY, 1, true}, DirectionRow{ID_VIEW_XZ, 3, true},
                                   DirectionRow{ID_VIEW_YZ, 5, true}, DirectionRow{ID_VIEW_ISO, 7, true}}) {
        Map().OnCommand(row.id, [this, row] { SetViewDirection(row.mode, row.fit); });
    }
    Map().OnCommand(ID_VIEW_RESET, [this] {
        if (m_view.GetModelView() == nullptr || m_nRecordedCamera == 0) return;
        m_view.GetHoopsView()->SetCamera(m_recordedCamera);
        CComFunction::Update();
    });
    Map().OnCommand(ID_BUTTON_ReCord_Camera, [this] {
        if (m_view.GetModelView() == nullptr) return;
        m_nRecordedCamera = 1;
        m_view.GetHoopsView()->GetCamera(m_recordedCamera);
    });
    Map().OnCommand(ID_BUTTON_SCALE_ALL_WINDOW, [this] {
        if (CTqModelView* modelView = m_view.GetModelView()) modelView->OnViewZoomwindow();
    });

    AddCameraTool<HOpViewPan>(ID_BUTTON_VIEW_PANE, "HOpViewPan");
    AddCameraTool<HOpViewZoom>(ID_BUTTON_VIEW_SCALE, "HOpViewZoom");
    AddCameraTool<HOpViewRotate>(ID_BUTTON_FILE_ROTATE, "HOpViewRotate");
    AddCameraTool<HOpFileRotateByXAixs>(ID_BUTTON_Rotate_x, "HOpFileRotateByXAixs");
    AddCameraTool<HOpFileRotateByYAixs>(ID_BUTTON_Rotate_y, "HOpFileRotateByYAixs");
    AddCameraTool<HOpFileRotateByZAixs>(ID_BUTTON_Rotate_z, "HOpFileRotateByZAixs");
}

// A direction keeps nothing of a recorded camera: only 复位 goes back to it.
// Every direction shows the whole model: turned about the old target with
// the old field, the isometric view would show only part of it.
void CTIRN3DViewCommands::SetViewDirection(int mode, bool fit) {
    HTqBaseView* view = m_view.GetHoopsView();
    if (view == nullptr) return;
    view->SetViewMode(mode, false, true);
    CTqModelView* modelView = m_view.GetModelView();
    if (CFileObject* file = fit && modelView ? CurrentFile() : nullptr) modelView->FitToFreeSheet(file->GetKey());
    CComFunction::Update();
}

// Pressing the button of the tool in use (the operator of that name) ends
// it; any other button ends the tool in use and starts its own.
template <class Operator>
void CTIRN3DViewCommands::AddCameraTool(int id, const char* name) {
    Map().OnCommand(id, [this, name] {
        CTqModelView* modelView = m_view.GetModelView();
        HTqBaseView* view = m_view.GetHoopsView();
        if (modelView == nullptr || view == nullptr) return;
        if (IsProgramOperator(*view, name)) {
            modelView->localSetTqOperator(nullptr);
        } else {
            modelView->localSetTqOperator(new Operator(view));
        }
    });
    Map().OnUpdateCommandUI(id, [this, name](CmdUI& ui) {
        HTqBaseView* view = m_view.GetHoopsView();
        if (m_view.GetModelView() == nullptr || view == nullptr) return;
        ui.SetCheck(IsProgramOperator(*view, name) ? 1 : 0);
    });
}
