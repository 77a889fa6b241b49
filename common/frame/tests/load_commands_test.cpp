// The model and result loading commands hand over to the graphical program.
#include <gtest/gtest.h>

#include <memory>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/load_commands.h"
#include "frame/tests/services_sandbox.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "setup/material.h"
#include "setup/material_table.h"

namespace {

// Takes the place of the graphical program: it notes the file types it is asked to open, in order,
// and reports success.
class RecordingListener : public CTqCommonListener {
public:
    bool OpenFile(TIRNFileType type) override {
        opened.push_back(type);
        return true;
    }
    std::vector<TIRNFileType> opened;
};

TEST(LoadCommands, ModelAndResultFilesOpenThroughTheListener) {
    services_test::Sandbox sandbox;
    CTqApplication app;
    RecordingListener listener;
    app.setListener(&listener);
    // A listener alone is not enough: without an active document the commands return false and no
    // request reaches the listener.
    EXPECT_FALSE(CLoadModelCommand().Run(0, 0));
    EXPECT_FALSE(CReadResultCommand().Run(0, 0));
    EXPECT_FALSE(CLoadInputCommand().Run(0, 0));
    EXPECT_TRUE(listener.opened.empty());

    CTqDocument document;
    app.setActiveDocument(&document);
    EXPECT_TRUE(CLoadModelCommand().Run(0, 0));
    // Besides asking for the file, the command switches what the document shows: materials after a
    // model, nodes after a result.
    EXPECT_EQ(document.GetShowProp().m_showMode, MATERIAL_MODE);
    EXPECT_TRUE(CReadResultCommand().Run(0, 0));
    EXPECT_EQ(document.GetShowProp().m_showMode, NODE_MODE);
    EXPECT_EQ(listener.opened, (std::vector<TIRNFileType>{TIRN_FILE_ANSYS, TIRN_FILE_RESULT}));
    for (int type : {225, 226, 233}) EXPECT_NE(CCommandObject::FromType(type), nullptr) << type;
    // The listener is declared after the application and so destroyed before it; clearing the
    // pointer keeps the application from holding a dead listener.
    app.setListener(nullptr);
}

// The using declaration makes the reader public here, so the tests can call it with a folder of
// their own.
struct InputFolderReader : CLoadInputCommand {
    using CLoadInputCommand::ReadTHMMatrialData;
};

// THM_Material.txt: rows "id ... kxx kyy ... kzz c rho alpha" into the materials
// they name; an id beyond int is a read error at its line and changes nothing.
TEST(LoadCommands, ThermalDataGoesToTheNamedMaterialsAndABadIdChangesNone) {
    services_test::Sandbox sandbox;
    // Catches the message boxes so that they can be counted and read. It is declared before the
    // ScopedDriver that refers to it and so outlives it.
    plat::ui::HeadlessDriver driver;
    plat::ui::ScopedDriver scoped(driver);
    CFileObject file(1, "model");
    CMaterial* material = file.GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(2));
    const auto folder = sandbox.Root();
    // Read by column: material 2, kxx 4.5, kyy 4.6, kzz 4.7, c 800, rho 2.5, alpha 8e-6; the zeros
    // fill columns that are not checked.
    const std::string good = "2 0 4.5 4.6 0 4.7 800 2.5 8e-6\r\n";

    services_test::WriteFile(folder / "THM_Material.txt", good + "3e9 0 1 1 0 1 1 1 1\r\n");
    InputFolderReader().ReadTHMMatrialData(folder, &file);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_NE(driver.MessageBoxes()[0].text.find("THM_Material.txt"), std::string::npos);
    EXPECT_NE(driver.MessageBoxes()[0].text.find("line 2: the material id 3e+09 is out of range"), std::string::npos)
        << driver.MessageBoxes()[0].text;
    // 3.1 is what the new material starts with; 4.5 would mean that rows are applied before the
    // whole file has been accepted.
    EXPECT_EQ(material->GetTHMMatrialData()->m_dKxx, 3.1) << "no row of a refused file is applied";

    driver.ClearMessageBoxes();
    // NaN compares false with both limits, so a test for "too small or too large" alone would let
    // it through.
    services_test::WriteFile(folder / "THM_Material.txt", "nan 0 1 1 0 1 1 1 1\r\n");
    InputFolderReader().ReadTHMMatrialData(folder, &file);
    EXPECT_EQ(driver.MessageBoxes().size(), 1u);

    driver.ClearMessageBoxes();
    // No material has the id 7: that row is passed over without a message, and the row for
    // material 2 still counts.
    services_test::WriteFile(folder / "THM_Material.txt", good + "7 0 1 1 0 1 1 1 1\r\n");
    InputFolderReader().ReadTHMMatrialData(folder, &file);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    const CTHMMatrialData& thm = *material->GetTHMMatrialData();
    EXPECT_EQ(thm.m_dKxx, 4.5);
    EXPECT_EQ(thm.m_dKyy, 4.6);
    EXPECT_EQ(thm.m_dKzz, 4.7);
    EXPECT_EQ(thm.m_dSpecificHeat, 800.0);
    EXPECT_EQ(thm.m_dExpansion, 8e-6);
}

}  // namespace
