/*
 * Runs the output commands by having the UI manager show their dialogs. The animation and curve
 * commands fail without a document or manager, while the element display needs only the manager
 * and builds its dialog here on first use.
 */
#include "frame/output_commands.h"

#include <memory>

#include "frame/tq_application.h"
#include "frame/tq_resource_guard.h"
#include "frame/ui_manager.h"
#include "output/dlg_displacement.h"
#include "output/dlg_tirn_animate.h"
#include "platform/ui/messages.h"

PLAT_UI_IMPLEMENT_SERIAL(CAnimateShowCommand, CPlainCommand, 224)
PLAT_UI_REGISTER_CLASS(CAnimateShowCommand);
PLAT_UI_IMPLEMENT_SERIAL(CElementShowCommand, CPlainCommand, 223)
PLAT_UI_REGISTER_CLASS(CElementShowCommand);
PLAT_UI_IMPLEMENT_SERIAL(CCurvePlottingCommand, CPlainCommand, 234)
PLAT_UI_REGISTER_CLASS(CCurvePlottingCommand);

bool CAnimateShowCommand::Run(std::int64_t, std::uint64_t) {
    CTqApplication* app = CTqApplication::getApp();
    if (app == nullptr || app->getActiveDocument() == nullptr || app->getUIManager() == nullptr) return false;
    // Checked before the dialog is shown, so with nothing to animate the command fails and no
    // dialog appears.
    if (!CDlgTIRNAnimate::CheckSomethingToAnimate()) return false;
    app->getUIManager()->ShowAnimateDlg();
    return true;
}

bool CElementShowCommand::Run(std::int64_t, std::uint64_t) {
    CTqApplication* app = CTqApplication::getApp();
    CTqUIManager* manager = app ? app->getUIManager() : nullptr;
    // Without a manager there is nothing to show, yet the command still counts as done.
    if (manager == nullptr) return true;
    if (CDlgDisplacement* dialog = manager->GetDisplaceDlg()) {
        // Results are loaded again only when a hidden dialog comes back; a visible one keeps its
        // present state.
        if (!dialog->IsWindowVisible()) {
            dialog->ShowWindow(plat::ui::SW_SHOW);
            dialog->LoadResults();
        }
        return true;
    }
    const CTqResourceGuard guard;
    auto dialog = std::make_unique<CDlgDisplacement>();
    // The plain pointer is taken before ownership moves to the manager, since the unique_ptr is
    // empty after that.
    CDlgDisplacement* made = dialog.get();
    manager->SetDisplacementDlg(std::move(dialog));
    made->Create(CDlgDisplacement::IDD);
    made->ShowWindow(plat::ui::SW_SHOW);
    return true;
}

bool CCurvePlottingCommand::Run(std::int64_t, std::uint64_t) {
    CTqApplication* app = CTqApplication::getApp();
    if (app == nullptr || app->getActiveDocument() == nullptr || app->getUIManager() == nullptr) return false;
    app->getUIManager()->ShowCurvePlottingDlg1();
    return true;
}
