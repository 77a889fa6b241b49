/*
 * Asks the UI manager for the rectangle meshing dialog and reports success even without an
 * application object.
 */
#include "frame/mesh_rectangle_command.h"

#include "frame/tq_application.h"
#include "frame/ui_manager.h"

PLAT_UI_IMPLEMENT_SERIAL(CMeshRectangleCommand, CPlainCommand, 239)
PLAT_UI_REGISTER_CLASS(CMeshRectangleCommand);

bool CMeshRectangleCommand::Run(std::int64_t, std::uint64_t) {
    if (CTqApplication* app = CTqApplication::getApp()) app->getUIManager()->ShowRectMeshDlg();
    return true;
}
