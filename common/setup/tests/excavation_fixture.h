/*
 * Sets up the application, document, file and docked pane that a dialog test needs, and takes them
 * down in a fixed order. The constructor makes the document active before a file is added, then
 * registers the pane and points the work path at the scratch folder. A test hands RunModal a
 * script, and the script works the dialog through ItemOf, Click and Type.
 */
#pragma once
// A document with one data set, the workflow pane registered with the UI
// manager (so the load-process and work-folder commands reach its tree),
// and a work folder in the scratch installation; the set-up's dialogs run
// modally through the headless driver.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dialog_fixture.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/main_menu_param_dock_pane.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dock_pane.h"
#include "platform/ui/edit.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/styles.h"

namespace setup_test {

class WorkflowDocument : public DialogFixture {
protected:
    WorkflowDocument() {
        app->setActiveDocument(document.get());
        file = document->AppendFileObjToList(document->BuildFile("tunnel.dat"));
        parent.Create(nullptr, 0, {0, 0, 400, 900}, plat::ui::WS_OVERLAPPED | plat::ui::WS_VISIBLE);
        pane.Create("Morvane主菜单", &parent, {0, 0, 200, 300}, true, 369,
                    plat::ui::WS_CHILD | plat::ui::WS_VISIBLE | plat::ui::CBRS_LEFT);
        app->getUIManager()->SetMenuParamDockPane(&pane);
        std::filesystem::create_directories(WorkFolder());
        CSystemConfig::GetInstance()->SetWorkPath(WorkFolder().string());
    }
    // The pane leaves the UI manager while the application still exists, and the document goes
    // before the application. The pane and its parent are members, so they are destroyed only
    // after this body.
    ~WorkflowDocument() override {
        app->getUIManager()->SetMenuParamDockPane(nullptr);
        document.reset();
        app.reset();
    }

    std::filesystem::path WorkFolder() const { return sandbox.Root() / "work"; }
    std::string TreeWorkPath() { return pane.GetWorkPath(); }

    template <class Dlg>
    int RunModal(std::function<void(plat::ui::Dialog&)> script) {
        // DoModal returns only once the dialog has ended, so the script must already be queued.
        driver.QueueModal(std::move(script));
        Dlg dialog;
        return dialog.DoModal();
    }

    std::optional<CTqApplication> app{std::in_place};
    std::unique_ptr<CTqDocument> document = std::make_unique<CTqDocument>();
    CFileObject* file = nullptr;
    plat::ui::Window parent;
    CMainMenuParamDockPane pane;
};

template <class Control>
Control& ItemOf(plat::ui::Dialog& dialog, int id) {
    // The cast is unchecked: the id must name a control of the dialog that really is a Control.
    return *static_cast<Control*>(dialog.GetDlgItem(id));
}

inline void Click(plat::ui::Dialog& dialog, int id) { ItemOf<plat::ui::Button>(dialog, id).UserClick(); }

inline void Type(plat::ui::Dialog& dialog, int id, const std::string& text) {
    ItemOf<plat::ui::Edit>(dialog, id).UserReplaceText(text);
}

}  // namespace setup_test
