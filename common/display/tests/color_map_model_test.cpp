// The editor page recolours the drawn model: choosing the grey scale turns
// the faces of an element-coloured data set grey.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/color_bar.h"
#include "display/dlg_color_map.h"
#include "drawing_fixture.h"
#include "frame/contour_object.h"
#include "frame/system_config.h"
#include "frame/tq_resource_guard.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/resources.h"
#include "platform/ui/styles.h"

namespace {

namespace scene = plat::scene;
namespace ui = plat::ui;

class ColourMapOnTheModel : public drawing_test::DrawingFixture {
protected:
    // Reads the colours from the drawn shell, one for each of its faces, so the test sees what the
    // scene shows and not what the colour map holds.
    std::vector<scene::Rgb> FaceColours() {
        std::vector<scene::Rgb> colours;
        scene::MShow_Face_Colors_By_Value(file_->GetShellKey(), "faces", 0, ShellFaceCount(), colours);
        return colours;
    }
};

TEST_F(ColourMapOnTheModel, GrayScaleMakesTheModelGrey) {
    std::string error;
    // The page's dialog template comes from this resource file; it is loaded into the module
    // before the page is created.
    ASSERT_TRUE(ui::Desktop::Get().GetResources().AddModule(CTqResourceGuard::kModuleName).LoadFile(
        std::filesystem::path(LIBRARY_RES_DIR) / "color_bar_setting.uires", &error))
        << error;
    CSystemConfig::GetInstance()->SetColorBarParam(100, 12);
    AddBrick(2, 1, 1);
    AddNodeVariable("X", [](const CCell& c) { return c.GetData(0); });
    Complete();
    // The variable and the element mode are chosen first, then the contour map is updated, and
    // then the file is redrawn from it; the colours are read after that last step.
    document_.GetTirnContour().SetCurrentConName("X");
    document_.GetShowProp().SetShowMode(ELEMENT_MODE);
    document_.UpdateContourMap();
    file_->UpdateFile();
    const std::vector<scene::Rgb> before = FaceColours();
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(before.front().r == before.front().g && before.front().g == before.front().b) << "rainbow";

    ui::Window host;
    host.Create(nullptr, 0, {0, 0, 600, 600}, ui::WS_POPUP | ui::WS_VISIBLE);
    CDlgColorMap page(&host);
    ASSERT_TRUE(page.Create(CDlgColorMap::IDD, &host));
    page.ShowWindow(ui::SW_SHOW);
    auto* maps = page.GetDlgItemAs<ui::ComboBox>(1000);
    // Selecting as a user would lets the combo box notify the page. No update is called before the
    // colours are read again, so the page itself must recolour the model.
    maps->UserSelect(maps->FindStringExact(-1, "GrayScale"));

    const std::vector<scene::Rgb> after = FaceColours();
    ASSERT_EQ(after.size(), before.size());
    for (const scene::Rgb& colour : after) {
        EXPECT_FLOAT_EQ(colour.r, colour.g);
        EXPECT_FLOAT_EQ(colour.g, colour.b);
    }
    // The page is a child of the host and goes first; the desktop is reset once both windows are
    // gone.
    page.DestroyWindow();
    host.DestroyWindow();
    ui::Desktop::Get().Reset();
}

}  // namespace
