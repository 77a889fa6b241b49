// The commands that open the set-up dialogs, sent through the document's
// command manager as the ribbon and the workflow tree send them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "dialog_fixture.h"
#include "files/file_object.h"
#include "frame/command_manager.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_resource_guard.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "setup/material.h"
#include "setup/material_table.h"

namespace {

using namespace plat::ui;

class SetupCommands : public setup_test::DialogFixture {
protected:
    // The members are built before this body runs, so both objects exist when the document is made
    // active.
    SetupCommands() { app->setActiveDocument(document.get()); }
    ~SetupCommands() override {
        document.reset();
        app.reset();
    }
    // The templates of the modal runs, and whether the library's resources
    // were current during each.
    std::vector<int> Send(int type) {
        // Every send queues the same script, so it does not matter which of them a dialog picks up
        // when an earlier send opened none.
        driver.QueueModal([this](Dialog&) {
            libraryCurrent.push_back(Desktop::Get().GetResources().GetCurrent() ==
                                     Desktop::Get().GetResources().FindModule(CTqResourceGuard::kModuleName));
        });
        // The driver's list covers the whole test. Counting from its former size returns only the
        // runs this command started, and an empty vector when it opened nothing.
        const std::size_t before = driver.ModalRuns().size();
        document->getCmdManager()->SendRunCommand(type, 0, 0);
        std::vector<int> templates;
        for (std::size_t i = before; i < driver.ModalRuns().size(); ++i) templates.push_back(driver.ModalRuns()[i].templateId);
        return templates;
    }

    // Declared above document, so the application is constructed first; the destructor releases
    // the two in the opposite order.
    std::optional<CTqApplication> app{std::in_place};
    std::unique_ptr<CTqDocument> document = std::make_unique<CTqDocument>();
    std::vector<bool> libraryCurrent;
};

TEST_F(SetupCommands, EachOpensItsDialogOnlyWithADataSet) {
    struct Case {
        int type;
        int dialog;
    };
    const Case cases[] = {{201, 317}, {202, 344}, {205, 332}, {207, 336}, {209, 339}, {210, 342}};
    // This loop must run before the file is appended below, since the lack of a data set is what
    // keeps the dialogs shut.
    for (const Case& c : cases) EXPECT_TRUE(Send(c.type).empty()) << c.type << " without a data set";
    EXPECT_EQ(Send(231), std::vector<int>{2020}) << "needs no data set";

    CFileObject* file = document->AppendFileObjToList(document->BuildFile("plate.dat"));
    file->GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(1));
    for (const Case& c : cases) EXPECT_EQ(Send(c.type), std::vector<int>{c.dialog}) << c.type;
    // The expected vector is all true at the same length, so one dialog run outside the library's
    // resources fails the test.
    EXPECT_EQ(libraryCurrent, std::vector<bool>(libraryCurrent.size(), true));
}

TEST_F(SetupCommands, TheDialogWorksOnACopyUntilOK) {
    CFileObject* file = document->AppendFileObjToList(document->BuildFile("plate.dat"));
    // Box 1196 edits the last entry. Cancel must leave 300 in the file's list, and OK must turn
    // only that entry into 800.
    file->SetComputeControlDataList({1, 0, 0.5, 300});
    driver.QueueModal([](Dialog& dialog) {
        dialog.SetDlgItemText(1196, "800");
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    document->getCmdManager()->SendRunCommand(209, 0, 0);
    EXPECT_EQ(file->GetComputeControlDataList(), (std::vector<double>{1, 0, 0.5, 300}));
    driver.QueueModal([](Dialog& dialog) {
        dialog.SetDlgItemText(1196, "800");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    // The second run starts from the file's untouched list, so 800 can come only from this OK and
    // not from the cancelled edit.
    document->getCmdManager()->SendRunCommand(209, 0, 0);
    EXPECT_EQ(file->GetComputeControlDataList(), (std::vector<double>{1, 0, 0.5, 800}));
}

}  // namespace
