/*
 * Connects the drawing and marking buttons to their tools by two routes. Buttons in the table only
 * send a command type to the document. Toggled tools are instead created here and set as the
 * view's operator, of which there is one at a time, so starting one ends another. The view's
 * current operator is the shared state: it decides whether a press starts or ends a tool, and
 * whether the button looks pressed.
 */
#include <cstring>

#include "frame/draw_commands.h"
#include "frame/draw_line_from_file_command.h"
#include "frame/my_base_op.h"
#include "frame/tq_base_view.h"
#include "operators/mark_text_box_op.h"
#include "operators/select_area_element.h"
#include "tirn3d_view_commands.h"
#include "tirn3d_view_core.h"
#include "view_command_ids.h"

using namespace view_ids;

void CTIRN3DViewCommands::AddDrawingRows() {
    const struct {
        int id;
        int type;
    } kRows[] = {
        {ID_BUTTON_DRAW_LINE, CDrawLineCommand::kType},
        {ID_BUTTON_DRAW_CIRCLE, CDrawCircleCommand::kType},
        {ID_BUTTON_DRAW_GSHAPE, CDrawMTShapeCommand::kType},
        {ID_BUTTON_DRAW_CYLINDER, CDrawCylinderCommand::kType},
        {ID_BUTTON_DRAW_PLANE, CDraw3DPlaneCommand::kType},
        {ID_BUTTONDRAW_ZQ_LINE, CDrawZQLineCommand::kType},
        {ID_BUTTON_DRAW_ZQ_CIRCLE, CDrawZQCircleCommand::kType},
        {ID_BUTTON_DRAWZQ_JGDY, CDrawZQMTShapeCommand::kType},
        {ID_BUTTON_ZQJG_RECT, CDrawZQRectangleCommand::kType},
        {ID_BUT_DRAW_SEL_LINE, CDrawSelectionLineCommand::kType},
        {ID_BUTTON_DRAW_RECTANGE, CDrawRectangleCommand::kType},
        {ID_BUTTON_BUILD_CIRCLE_2D, CDrawCircleModelCommand::kType},
        {ID_BUTTON_DRAW_3DRECTAGNLE, CDraw3DBoxCommand::kType},
        {ID_BUTTON_LOAD_FROM_FILE, CDrawLineFromFileCommand::kType},
        {ID_BUT_SEL_CELL_BY_LINE, CSelectCellByLine::kType},
        {ID_BUTTON_TEXT2D, CText2D::kType},
        {ID_BUTTON_SELECT_AREA_ELEMENT, CSelectAreaElementCommand::kType},
    };
    // Only the type is copied into the handler, since the table is local and gone when a button is
    // pressed.
    for (const auto& row : kRows) Map().OnCommand(row.id, [this, type = row.type] { SendToDocument(type); });
}

void CTIRN3DViewCommands::AddMarkToolRows() {
    AddToolToggle(ID_BUTTON_RECTANGE_TEXTBOX, "HIOpMarkTextBox",
                  [](CTqModelView* modelView) -> CMyBaseOp* {
        return new HIOpMarkTextBox(modelView, ID_BUTTON_RECTANGE_TEXTBOX);
    });
    Map().OnCommand(ID_SET_AREA_ELEMENT_MATERIAL, [this] {
        HTqBaseView* view = m_view.GetHoopsView();
        plat::scene::HBaseOperator* current = view ? view->GetTqOperator() : nullptr;
        // The name comparison is what justifies the static_cast below, so no other operator class
        // may return this name.
        if (current != nullptr && std::strcmp(current->GetName(), "HIOpSelectAreaElement") == 0) {
            static_cast<HIOpSelectAreaElement*>(current)->OnSettingMatrial();
        }
    });
}

// The name must equal what the made operator's GetName returns, or a second press would restart
// the tool instead of ending it. The id must equal the one make gives the operator, or the button
// would not show as pressed. As make is a plain function pointer, a lambda passed here cannot
// capture.
void CTIRN3DViewCommands::AddToolToggle(int id, const char* name, CMyBaseOp* (*make)(CTqModelView*)) {
    // The tool's own button ends it; any other tool is replaced.
    Map().OnCommand(id, [this, name, make] {
        CTqModelView* modelView = m_view.GetModelView();
        HTqBaseView* view = m_view.GetHoopsView();
        if (modelView == nullptr || view == nullptr) return;
        plat::scene::HBaseOperator* current = view->GetTqOperator();
        // Worked out before the operator is cleared; current is not used after that.
        const bool running = current != nullptr && std::strcmp(current->GetName(), name) == 0;
        view->SetTqOperator(nullptr);
        if (!running) view->SetTqOperator(make(modelView));
    });
    Map().OnUpdateCommandUI(id, [this, id](plat::ui::CmdUI& ui) {
        HTqBaseView* view = m_view.GetHoopsView();
        if (view == nullptr) return;
        // Gives null for no operator and for one not derived from CMyBaseOp, such as a camera tool
        // that is not, and the button is then unmarked.
        const auto* tool = dynamic_cast<const CMyBaseOp*>(view->GetTqOperator());
        ui.SetRadio(tool != nullptr && !tool->isEscCurrentOp() && tool->GetID() == id);
    });
}
