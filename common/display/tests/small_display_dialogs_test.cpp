// The displacement scale, the text entry of the property grid and the
// bolt-format help picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/dialog_helper.h"
#include "display/dlg_cell_zoom_scale_setting.h"
#include "display/dlg_define_velk_text.h"
#include "display/dlg_disp_scale.h"
#include "display/tests/display_dialog_fixture.h"
#include "frame/library_folder.h"
#include "frame/show_prop.h"
#include "frame/tq_resource_guard.h"
#include "mesh/cell_table.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/recording_painter.h"
#include "setup/dlg_anchor_bar_support.h"

namespace display_test {
namespace {

namespace ui = plat::ui;

class SmallDisplayDialogs : public DisplayDialogFixture {
protected:
    // The brick with its displacements (x / 10 along x) as the first values after X, Y, Z.
    void DisplacedBrick() {
        // Four cells along x put the far nodes at x = 4 with a Disp-x of 4 / 10 = 0.4. The y and z
        // components are zero, so the x extent of the shell is enough to see what a factor does.
        Renew();
        AddBrick(4, 1, 1);
        AddNodeVariable("Disp-x", [](const CCell& c) { return c.GetData(0) / 10; });
        AddNodeVariable("Disp-y", [](const CCell&) { return 0.0; });
        AddNodeVariable("Disp-z", [](const CCell&) { return 0.0; });
        MakeCurrent("Disp-x", {"0.1", "0.2"});
    }
    CDlgDispScale& OpenDispScale() {
        app_.getUIManager()->ShowDispScaleDlg();
        CDlgDispScale* dialog = app_.getUIManager()->GetDispScaleDlg();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    float ShellMaximumX() const {
        // Starts far below the brick's coordinates: if no shell was drawn, -1e30 comes back and
        // the comparison with 4 or 8 fails.
        float maximum = -1e30f;
        for (const scene::Point& point : ShellPoints()) maximum = std::max(maximum, point.x);
        return maximum;
    }
};

TEST_F(SmallDisplayDialogs, TheDisplacementFactorMovesEveryDataSetWhileActive) {
    DisplacedBrick();
    CFileObject* plate = AddPlateDataSet();
    plate->ShowFile(0);  // inactive data sets take the factor too
    CDlgDispScale& dialog = OpenDispScale();
    EXPECT_EQ(dialog.GetWindowText(), "位移缩放");
    EXPECT_EQ(dialog.GetDlgItemText(2055), "0");
    EXPECT_EQ(dialog.GetDlgItemText(2056), "10");
    dialog.SetDlgItemText(2055, "10");
    Click(dialog, 1144);  // "激活" applies as Apply does
    EXPECT_EQ(document_.GetShowProp().m_nPlayback, 1);
    EXPECT_DOUBLE_EQ(cells_->GetDispScale(), 10);
    EXPECT_DOUBLE_EQ(plate->GetCellTable()->GetDispScale(), 10);
    EXPECT_FLOAT_EQ(ShellMaximumX(), 8.0f);  // x = 4 moved by 10 x 0.4
    EXPECT_FALSE(plate->IsShow());

    Click(dialog, 1144);  // cleared: the factor stays, the shape is drawn undisplaced
    EXPECT_EQ(document_.GetShowProp().m_nPlayback, 0);
    EXPECT_DOUBLE_EQ(cells_->GetDispScale(), 10);
    EXPECT_FLOAT_EQ(ShellMaximumX(), 4.0f);

    // A factor that is no number, or one below zero, is refused and changes nothing.
    for (const char* typed : {"ten", "3s", "-1"}) {
        // The count before the click tells a new message from those of earlier rounds. "3s" shows
        // that a leading number is not enough: the whole text must be one.
        const std::size_t before = MessageBoxTexts().size();
        dialog.SetDlgItemText(2055, typed);
        Click(dialog, ui::IDOK);
        EXPECT_DOUBLE_EQ(cells_->GetDispScale(), 10) << typed;
        ASSERT_EQ(MessageBoxTexts().size(), before + 1) << typed;
        EXPECT_EQ(MessageBoxTexts().back(), "请输入一个数字。");
    }
    // gtest evaluates the operands after << only when the expectation fails, so log_.front() is
    // reached only when log_ has an element.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SmallDisplayDialogs, TheFactorSpinStepsByTheIncrementAndNeverReachesZero) {
    DisplacedBrick();
    CDlgDispScale& dialog = OpenDispScale();
    dialog.SetDlgItemText(2055, "10");
    // Factor 10 plus increment 10 gives 20, written with six decimals. Of the two steps down, the
    // first gives 10; the second would give 0, so it is refused and the text stays.
    Spin(dialog, 2039, true);
    EXPECT_EQ(dialog.GetDlgItemText(2055), "20.000000");
    Spin(dialog, 2039, false);
    Spin(dialog, 2039, false);
    EXPECT_EQ(dialog.GetDlgItemText(2055), "10.000000");
    EXPECT_DOUBLE_EQ(cells_->GetDispScale(), 1) << "the spin applies nothing";

    // An increment or a factor that is no number steps nothing and says so,
    // on the spin and on Apply.
    for (const auto& [box, typed] : std::vector<std::pair<int, const char*>>{
             {2056, "3s"}, {2056, "abc"}, {2056, "-1"}, {2056, ""}, {2055, "3s"}, {2055, "1e999"}}) {
        // Both boxes get a valid 10 first, so the text typed next is the only thing wrong in each
        // round. "1e999" is well formed but beyond the range of a double.
        dialog.SetDlgItemText(2055, "10");
        dialog.SetDlgItemText(2056, "10");
        dialog.SetDlgItemText(box, typed);
        const std::size_t before = MessageBoxTexts().size();
        Spin(dialog, 2039, true);
        EXPECT_EQ(dialog.GetDlgItemText(2055), box == 2055 ? typed : "10") << typed;
        Click(dialog, ui::IDOK);
        // One message comes from the spin and one from Apply. Apply refuses a bad increment too,
        // even with a valid factor of 10, hence the scale still at 1.
        ASSERT_EQ(MessageBoxTexts().size(), before + 2) << typed;
        EXPECT_EQ(MessageBoxTexts().back(), "请输入一个数字。");
        EXPECT_DOUBLE_EQ(cells_->GetDispScale(), 1) << typed;
    }
}

TEST_F(SmallDisplayDialogs, TheDisplacementDialogNeedsADataSetAndSpeaksEnglish) {
    // With no data set the call opens nothing and the manager returns null; the same call works
    // once the brick is there.
    document_.ClearFile();
    app_.getUIManager()->ShowDispScaleDlg();
    EXPECT_EQ(app_.getUIManager()->GetDispScaleDlg(), nullptr);
    DisplacedBrick();
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    CDlgDispScale& dialog = OpenDispScale();
    EXPECT_EQ(dialog.GetWindowText(), "Displacement scale");
    EXPECT_EQ(dialog.GetDlgItemText(2090), "Scale factor");
    EXPECT_EQ(dialog.GetDlgItemText(2055), "0");
}

TEST_F(SmallDisplayDialogs, TextEntryReturnsTheEditedTextOnlyOnOk) {
    struct Case {
        int button;
        int answer;
        const char* result;
    };
    for (const Case& c : {Case{ui::IDOK, 1, "second line\r\nadded"}, Case{ui::IDCANCEL, 0, "untouched"}}) {
        // The driver runs this callback in place of a user when the next modal dialog opens, so it
        // is queued before the call that opens it. Capturing c by reference holds because the
        // dialog runs within the same round.
        driver_.QueueModal([&](ui::Dialog& dialog) {
            EXPECT_EQ(dialog.GetWindowText(), "输入");
            EXPECT_EQ(dialog.GetDlgItemText(2235), "first");
            dialog.SetDlgItemText(2235, "second line\r\nadded");
            dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WParam>(c.button), 0);
        });
        // A known text in the result shows that Cancel writes nothing to it, although the callback
        // has already edited the box.
        std::string result = "untouched";
        EXPECT_EQ(ShowDefineVelkTextDlg("first", result), c.answer);
        EXPECT_EQ(result, c.result);
    }
    ASSERT_EQ(driver_.ModalRuns().size(), 2u);
    EXPECT_EQ(driver_.ModalRuns()[0].templateId, CDlgDefineVelkText::kTemplate);
}

TEST_F(SmallDisplayDialogs, TheBoltFormatHelpDrawsThePictureOverItsArea) {
    const std::filesystem::path picture = TqInstallationFolder() / "config" / "help" / "AnchorHelp.bmp";
    std::filesystem::create_directories(picture.parent_path());
    ASSERT_TRUE(plat::img::Save(plat::img::Image::Filled(6, 4, 10, 20, 30), picture));
    struct Case {
        bool present;
        std::size_t drawn;
    };
    // The order of the cases matters: the picture exists for the first and is removed for the
    // second, which must still open the dialog but draw no pixels.
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        if (!c.present) std::filesystem::remove(picture);
        driver_.QueueModal([&](ui::Dialog& dialog) {
            EXPECT_EQ(dialog.GetWindowText(), "锚杆输入格式");
            ui::Window* area = dialog.GetDlgItem(2044);
            ASSERT_NE(area, nullptr);
            ui::RecordingPainter painter;
            area->Paint(painter);
            const auto pixels = painter.CallsStartingWith("pixels");
            ASSERT_EQ(pixels.size(), c.drawn);
            const ui::Rect client = area->GetClientRect();
            if (c.drawn) {
                // From 0,0 to the client's right and bottom edge: the 6 x 4 picture is stretched
                // over the whole area, not drawn at its own size.
                EXPECT_EQ(pixels[0], "pixels 6x4 0,0 " + std::to_string(client.right) + "," +
                                         std::to_string(client.bottom));
            }
        });
        // The rock-bolt dialog's help menu opens it.
        const CTqResourceGuard guard;
        CDlgAnchorBarSupport bolts;
        ASSERT_TRUE(bolts.Create(CDlgAnchorBarSupport::IDD));
        bolts.SendMessage(ui::WM_COMMAND, 32934, 0);
        bolts.DestroyWindow();
    }
    // Proves that both callbacks ran; a dialog that never opened would leave the expectations
    // inside them unchecked.
    ASSERT_EQ(driver_.ModalRuns().size(), 2u);
    EXPECT_EQ(driver_.ModalRuns()[0].templateId, CDialogHelper::kTemplate);
}

TEST_F(SmallDisplayDialogs, TheCellZoomDialogIsBuiltAndInert) {
    const CTqResourceGuard guard;
    CDlgCellZoomScaleSetting dialog;
    ASSERT_TRUE(dialog.Create(CDlgCellZoomScaleSetting::kTemplate));
    EXPECT_EQ(dialog.GetWindowText(), "单元模式设置");
    dialog.ShowWindow(ui::SW_SHOW);
    dialog.SetDlgItemText(1472, "3");
    // None of the three buttons may close the dialog or rewrite the entry.
    for (int button : {2009, 2010, 2012}) Click(dialog, button);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetDlgItemText(1472), "3");
    dialog.DestroyWindow();
}

TEST_F(SmallDisplayDialogs, TheHelpPictureIsShippedWithTheProgram) {
    const plat::img::LoadResult shipped = plat::img::Load(std::filesystem::path(PROJECT_CONFIG_DIR) / "help" /
                                                          "AnchorHelp.bmp");
    ASSERT_TRUE(shipped.image) << shipped.error;
    // The width also tells the real picture from the 6 pixel wide one that the help test writes to
    // the installation folder.
    EXPECT_GT(shipped.image->width, 400);
}

}  // namespace
}  // namespace display_test
