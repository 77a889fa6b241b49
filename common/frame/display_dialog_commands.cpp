/*
 * Opens dialogs through the UI manager. The blanking command needs a document with a current data
 * set and reuses the manager's dialog when it has one, else makes, registers, creates and shows a
 * new one; the anchor command asks only for the manager.
 */
#include "frame/display_dialog_commands.h"

#include <memory>

#include "display/dlg_blanking.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_resource_guard.h"
#include "frame/ui_manager.h"
#include "platform/ui/messages.h"

PLAT_UI_IMPLEMENT_SERIAL(CBlankShowCommand, CPlainCommand, 216)
PLAT_UI_REGISTER_CLASS(CBlankShowCommand);
PLAT_UI_IMPLEMENT_SERIAL(CCommandAnchorContour, CPlainCommand, 232)
PLAT_UI_REGISTER_CLASS(CCommandAnchorContour);

namespace {

CTqUIManager* UIManager() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getUIManager() : nullptr;
}

}  // namespace

bool CBlankShowCommand::Run(std::int64_t, std::uint64_t) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CTqUIManager* manager = UIManager();
    if (document == nullptr || document->GetCurrentFile() == nullptr || manager == nullptr) return false;
    if (CDlgBlanking* dialog = manager->GetBlankDlg()) {
        if (!dialog->IsWindowVisible()) dialog->ShowDlg(plat::ui::SW_SHOW);
        return true;
    }
    const CTqResourceGuard guard;
    auto dialog = std::make_unique<CDlgBlanking>();
    // The plain pointer is taken first, since moving the unique_ptr into the manager leaves dialog
    // empty while the window still has to be created and shown.
    CDlgBlanking* made = dialog.get();
    manager->SetBlankDlg(std::move(dialog));
    made->Create(CDlgBlanking::kTemplate);
    made->ShowDlg(plat::ui::SW_SHOW);
    return true;
}

bool CCommandAnchorContour::Run(std::int64_t, std::uint64_t) {
    CTqUIManager* manager = UIManager();
    if (manager == nullptr) return false;
    manager->ShowAnchorContourDlg();
    return true;
}
