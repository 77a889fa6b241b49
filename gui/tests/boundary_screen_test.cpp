// The boundary conditions on a display (run under xvfb-run): "边界设置"
// on the ribbon shows the boundary dialog; a pick of the plate's lower
// nodes, UY 0 and Add put the signs on the view, and OK writes DN.txt. The
// picture is kept as screenshots/boundary_settings.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "main_frame.h"
#include "mesh/cell_table.h"
#include "message_answering_driver.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/button.h"
#include "platform/ui/ribbon.h"
#include "platform/wx/screen.h"
#include "screen_pixels.h"
#include "setup/dlg_boundary_settings.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_doc.h"
#include "tirn3d_view.h"
#include "view_command_ids.h"

namespace {

using morvane_test::MagentaPixels;

namespace fs = std::filesystem;
namespace img = plat::img;

using BoundaryScreen = morvane_test::ScreenSuite;

TEST_F(BoundaryScreen, PickedNodesGetSignsAndOKWritesDN) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {fs::path(TEST_DATA_DIR) / "plate.3dTIRN"}));
    screen_->ProcessEventsFor(1500);
    // The magenta already in the view is counted from this picture, so it has to be taken before
    // any sign is drawn.
    const img::Image before = screen_->Capture(*app.GetViewWindow());

    app.GetMainFrame()->GetRibbon().FindByID(view_ids::ID_BUTTON_Boundary_Setting)->UserClick();
    screen_->ProcessEventsFor(500);
    CDlgBoundarySettings* dialog = CTqApplication::getApp()->getUIManager()->GetBoundarySettingsDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(screen_->IsShownOnScreen(*dialog));

    // The plate's lower edge, as the node picker hands it over.
    CFileObject* plate = CTqApplication::getApp()->getActiveDocument()->GetCurrentFile();
    // Maps each node number to its cell in the open file. The cells belong to that file, so it
    // must stay loaded while the dialog works with them.
    std::map<int, CCell*> nodes;
    for (int id : {1, 2, 3}) nodes[id] = plate->GetCellTable()->GetCellById(id);
    dialog->SetSelectNodeData(nodes, {});
    // Index 1 stands for UY in both the direction and the value arrays, so the button and the
    // field must use the same index.
    static_cast<plat::ui::Button*>(dialog->GetDlgItem(CDlgBoundarySettings::kDirectionIds[1]))->UserClick();
    dialog->SetDlgItemText(CDlgBoundarySettings::kValueIds[1], "0");
    static_cast<plat::ui::Button*>(dialog->GetDlgItem(CDlgBoundarySettings::kAddDisplacementId))->UserClick();
    screen_->ProcessEventsFor(800);
    const img::Image signs = screen_->Capture(*app.GetViewWindow());
    img::Save(signs, testsupport::ScreenshotPath("boundary_settings"));
    // The 20 extra pixels are a margin against small differences in drawing; three small signs
    // give more than that.
    EXPECT_GT(MagentaPixels(signs), MagentaPixels(before) + 20);

    {
        // Must be in place before OK, which reports its success in a message box that nobody would
        // close here. The block ends its life once the message is checked.
        morvane_test::MessageAnsweringDriver answers;
        static_cast<plat::ui::Button*>(dialog->GetDlgItem(plat::ui::IDOK))->UserClick();
        screen_->ProcessEventsFor(300);
        EXPECT_EQ(answers.Messages(), std::vector<std::string>{"节点边界条件成功写入!"});
    }
    EXPECT_FALSE(dialog->IsWindowVisible());
    const fs::path dn = fs::path(CSystemConfig::GetInstance()->GetInputPath()) / "DN.txt";
    // Binary mode keeps the carriage return, which the check below looks for.
    std::ifstream in(dn, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The file begins with the number of nodes, here the three picked above, on a line ending in
    // CR LF. Were the file absent, the text would be empty and the comparison would fail, showing
    // the path, without an exception.
    EXPECT_EQ(text.substr(0, 3), "3\r\n") << dn;
    app.ExitInstance();
}

}  // namespace
