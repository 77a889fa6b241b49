#include "frame/draw_commands.h"
#include "frame/mesh_rectangle_command.h"
#include "frame/draw_line_from_file_command.h"
#include "tirn3d_view_commands.h"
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
        {ID_BUTTON_SAME_VALUE_MESH, CMeshRectangleCommand::kType},
        {ID_BUTTON_LOAD_FROM_FILE, CDrawLineFromFileCommand::kType},
        {ID_BUT_SEL_CELL_BY_LINE, CSelectCellByLine::kType},
    };
    for (const auto& row : kRows) Map().OnCommand(row.id, [this, type = row.type] { SendToDocument(type); });
}
