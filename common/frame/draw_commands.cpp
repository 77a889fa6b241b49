/*
 * Sixteen commands share one path: each `Run` ignores its two arguments and hands a tool class and
 * a number to `InstallTool`. That template walks from the application to its active document to
 * the model view, makes an empty data set current when a mode was passed, and only then builds the
 * tool and installs it in the view. The commands hold no state of their own, so everything that
 * tells them apart sits in the template argument, the number and the optional mode. A true result
 * means the tool is in place, not that anything has been drawn.
 */
#include "frame/draw_commands.h"

#include <optional>

#include "files/file_types.h"
#include "frame/document.h"
#include "frame/new_project_command.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "operators/draw_3d_plane.h"
#include "operators/draw_circle_ops.h"
#include "operators/draw_cylinder.h"
#include "operators/draw_line_ops.h"
#include "operators/draw_mt_shape.h"
#include "operators/draw_rectangle_ops.h"
#include "operators/select_cell_by_line_op.h"
#include "operators/select_area_element.h"
#include "operators/text2d_op.h"

// In each pair below the registered number equals the `kType` of the class in the header, so
// renumbering a command touches both places.
PLAT_UI_IMPLEMENT_SERIAL(CDrawLineCommand, CPlainCommand, 235)
PLAT_UI_REGISTER_CLASS(CDrawLineCommand);
PLAT_UI_IMPLEMENT_SERIAL(CDrawCircleCommand, CPlainCommand, 236)
PLAT_UI_REGISTER_CLASS(CDrawCircleCommand);
PLAT_UI_IMPLEMENT_SERIAL(CDrawMTShapeCommand, CPlainCommand, 237)
PLAT_UI_REGISTER_CLASS(CDrawMTShapeCommand);
PLAT_UI_IMPLEMENT_SERIAL(CDrawRectangleCommand, CPlainCommand, 238)
PLAT_UI_REGISTER_CLASS(CDrawRectangleCommand);
PLAT_UI_IMPLEMENT_SERIAL(CDraw3DBoxCommand, CPlainCommand, 241)
PLAT_UI_REGISTER_CLASS(CDraw3DBoxCommand);
PLAT_UI_IMPLEMENT_SERIAL(CDrawCylinderCommand, CPlainCommand, 242)
PLAT_UI_REGISTER_CLASS(CDrawCylinderCommand);
PLAT_UI_IMPLEMENT_SERIAL(CDrawZQCircleCommand, CPlainCommand, 243)
PLAT_UI_REGISTER_CLASS(CDrawZQCircleCommand);
PLAT_UI_IMPLEMENT_SERIAL(CDrawZQMTShapeCommand, CPlainCommand, 244)
PLAT_UI_REGISTER_CLASS(CDrawZQMTShapeCommand);
PLAT_UI_IMPLEMENT_SERIAL(CDrawZQLineCommand, CPlainCommand, 245)
PLAT_UI_REGISTER_CLASS(CDrawZQLineCommand);
// The numbers jump from 245 to 249 here, yet 246 is taken: `CDrawLineFromFileCommand` registers it
// in its own source file.
PLAT_UI_IMPLEMENT_SERIAL(CDrawZQRectangleCommand, CPlainCommand, 249)
PLAT_UI_REGISTER_CLASS(CDrawZQRectangleCommand);
PLAT_UI_IMPLEMENT_SERIAL(CDrawCircleModelCommand, CPlainCommand, 250)
PLAT_UI_REGISTER_CLASS(CDrawCircleModelCommand);
PLAT_UI_IMPLEMENT_SERIAL(CDraw3DPlaneCommand, CPlainCommand, 251)
PLAT_UI_REGISTER_CLASS(CDraw3DPlaneCommand);
PLAT_UI_IMPLEMENT_SERIAL(CDrawSelectionLineCommand, CPlainCommand, 252)
PLAT_UI_REGISTER_CLASS(CDrawSelectionLineCommand);
PLAT_UI_IMPLEMENT_SERIAL(CSelectCellByLine, CPlainCommand, 253)
PLAT_UI_REGISTER_CLASS(CSelectCellByLine);
PLAT_UI_IMPLEMENT_SERIAL(CText2D, CPlainCommand, 254)
PLAT_UI_REGISTER_CLASS(CText2D);
PLAT_UI_IMPLEMENT_SERIAL(CSelectAreaElementCommand, CPlainCommand, 255)
PLAT_UI_REGISTER_CLASS(CSelectAreaElementCommand);

namespace {

// The tool made with the model view and its number, installed in the view;
// with `emptyFile`, after an empty data set of that mode is current.
template <class Tool>
bool InstallTool(int number, std::optional<TIRNModeType> emptyFile = std::nullopt) {
    // Each link is tested before the next is followed, so a missing application, document or view
    // ends in the single null test below.
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    if (!modelView) return false;
    // The optional is tested for presence, not for its value, so a mode whose enumerator is zero
    // would still ask for an empty data set. This step comes before the tool is built: on failure
    // the view keeps the tool it had.
    if (emptyFile && !ProvideEmptyFile(*document, *emptyFile)) return false;
    // The tool gets the view it will work in, and no pointer to it is kept here.
    modelView->localSetTqOperator(new Tool(modelView, number));
    return true;
}

}  // namespace

// Without a mode the tool is installed over whatever data set is current, and even when there is
// none.
bool CDrawLineCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDrawLine>(12); }
bool CDrawCircleCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDrawCircle>(13); }
bool CDrawMTShapeCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDrawMTShape>(14); }
// The number does not identify a tool: 14 is also passed for the horseshoe, the reinforced
// horseshoe, `CSelectCellByLine` and `CText2D`, and 13 is shared as well. The tool class is what
// decides the behaviour.
bool CDrawRectangleCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDrawRectangle>(14, TIRN_MODE_2D); }
bool CDraw3DBoxCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDraw3DBox>(15, TIRN_MODE_3D); }
bool CDrawCylinderCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDrawCylinder>(18); }
bool CDrawZQCircleCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDrawZQCircle>(13); }
bool CDrawZQMTShapeCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDrawZQMTShape>(14); }
bool CDrawZQLineCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDrawZQLine>(31); }
bool CDrawZQRectangleCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDrawJGZQRectangle>(51); }
bool CDrawCircleModelCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDrawCircleModel>(36, TIRN_MODE_2D); }
bool CDraw3DPlaneCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDraw3DPlane>(81); }
bool CDrawSelectionLineCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpDrawSelectionLine>(13); }
bool CSelectCellByLine::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpSelectCellByLine>(14); }
bool CText2D::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpText2D>(14); }
bool CSelectAreaElementCommand::Run(std::int64_t, std::uint64_t) { return InstallTool<HIOpSelectAreaElement>(80); }
