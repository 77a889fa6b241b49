/*
 * Asks the UI manager for the boundary dialog once a current data set is found; both run arguments
 * are ignored.
 */
#include "frame/boundary_setting_command.h"

#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"

PLAT_UI_IMPLEMENT_SERIAL(CBoundarySettingCommand, CPlainCommand, 247)
PLAT_UI_REGISTER_CLASS(CBoundarySettingCommand);

bool CBoundarySettingCommand::Run(std::int64_t, std::uint64_t) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    if (document == nullptr || document->GetCurrentFile() == nullptr) return false;
    // The app pointer needs no test here, since a document can only have come through it.
    app->getUIManager()->ShowBoundarySettingsDlg();
    return true;
}
