/*
 * Carries out two commands of the workflow pane, one storing the load process and one serving the
 * work-folder item. Both reach the tree through the application, its dialog manager and the
 * registered pane, and a missing link in that chain gives a null tree.
 */
#include "frame/workflow_commands.h"

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/main_menu_param_dock_pane.h"
#include "frame/main_menu_tree_ctrl.h"
#include "frame/tq_application.h"
#include "frame/tq_resource_guard.h"
#include "frame/ui_manager.h"
#include "setup/dlg_work_space_setting.h"

PLAT_UI_IMPLEMENT_SERIAL(CIsCommonLoadProcessCommand, CPlainCommand, 212)
PLAT_UI_REGISTER_CLASS(CIsCommonLoadProcessCommand);
PLAT_UI_IMPLEMENT_SERIAL(CWorkSpaceCommand, CPlainCommand, 219)
PLAT_UI_REGISTER_CLASS(CWorkSpaceCommand);

namespace {

// The workflow pane's tree, or null while there is no pane.
CMainMenuTreeCtrl* WorkflowTree() {
    CTqApplication* app = CTqApplication::getApp();
    CTqUIManager* manager = app ? app->getUIManager() : nullptr;
    CMainMenuParamDockPane* pane = manager ? manager->GetMenuParamDockPane() : nullptr;
    return pane ? pane->GetTreeCtrl() : nullptr;
}

}  // namespace

bool CIsCommonLoadProcessCommand::Run(std::int64_t a, std::uint64_t) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    CMainMenuTreeCtrl* tree = WorkflowTree();
    // Both targets are checked before either is changed, so the data set and the tree's mark are
    // set together or not at all.
    if (!file || !tree) return false;
    const int flag = static_cast<int>(a) != 0 ? 1 : 0;
    file->SetCommonLoadControl(flag);
    tree->SetLoadControlType(flag);
    return true;
}

bool CWorkSpaceCommand::Run(std::int64_t a, std::uint64_t) {
    if (a == 0) return false;
    if (a != 1) {
        ModifyItem();
        return true;
    }
    // Declared before the dialog, so the guard is in place while the dialog is built and outlives
    // it.
    const CTqResourceGuard resources;
    CDlgWorkSpaceSetting dialog;
    dialog.DoModal();
    return true;
}

// Without a tree nothing happens, and Run still answers true.
void CWorkSpaceCommand::ModifyItem() {
    if (CMainMenuTreeCtrl* tree = WorkflowTree()) tree->ModifyWorkSpaceItem();
}
