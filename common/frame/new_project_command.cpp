#include "frame/new_project_command.h"

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"
#include "frame/tq_status_manager.h"
#include "mesh/element_table.h"
#include "platform/ui/desktop.h"

PLAT_UI_IMPLEMENT_SERIAL(CNewProjectFileCommand, CPlainCommand, 240)
PLAT_UI_REGISTER_CLASS(CNewProjectFileCommand);

bool ProvideEmptyFile(CTqDocument& document, TIRNModeType mode) {
    if (!document.getModelView()) return false;
    const CFileObject* current = document.GetCurrentFile();
    if (current && current->GetElementTable()->GetElementSize() == 0) return true;
    std::unique_ptr<CFileObject> built = document.BuildFile("");
    if (!built) return false;
    built->SetModeType(mode);
    CFileObject* file = document.AppendFileObjToList(std::move(built));
    // Made current by its own id: the drawing that follows goes into it,
    // wherever the data set current before stands in the list.
    document.SetCurrentFile(file->GetFileID());
    document.OpenFileCompleted(file);
    CTqApplication* app = CTqApplication::getApp();
    if (CTqCommonListener* listener = app->getListener()) listener->OnitialTabFile();
    // A new page is no surprise: the status bar names it beside the page
    // box, in place of the open's "done" (the tip pane keeps the tool's prompt).
    app->getStatusManager()->SetStatusBarTipAndProgress(
        plat::ui::ShownText("已新建数据集") + " " + std::to_string(file->GetFileID()) + "/" +
            std::to_string(document.GetFileCount()),
        100);
    return true;
}

bool CNewProjectFileCommand::Run(std::int64_t, std::uint64_t) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    return document && ProvideEmptyFile(*document, TIRN_MODE_2D);
}
