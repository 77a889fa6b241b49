#include "display/dlg_slices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "display/slices_object.h"
#include "display/tests/contour_line_fixture.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_resource_guard.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/user_input.h"

namespace display_test {
namespace {

namespace ui = plat::ui;

class SliceDialogTest : public DisplayFixture {
protected:
    SliceDialogTest() {
        std::string error;
        EXPECT_TRUE(ui::Desktop::Get().GetResources().AddModule(CTqResourceGuard::kModuleName).LoadFile(
            std::filesystem::path(LIBRARY_RES_DIR) / "display.uires", &error))
            << error;
    }
    ~SliceDialogTest() override {
        if (dialog_) dialog_->DestroyWindow();
        dialog_.reset();
        ui::Desktop::Get().Reset();
    }
    // Made when the document is ready, as the slice command does.
    void CreateDialog() {
        dialog_ = std::make_unique<CDlgSlices>();
        ASSERT_TRUE(dialog_->Create(CDlgSlices::kTemplate));
        dialog_->ShowDlg(ui::SW_SHOW);
    }
    // The user drags the thumb to the percentage and lets it go.
    void DragSliderTo(int percent) {
        const ui::Rect thumb = Slider().GetThumbRect();
        const ui::Rect channel = Slider().GetChannelRect();
        const int y = (thumb.top + thumb.bottom) / 2;
        ui::user::MouseDown(Slider(), {(thumb.left + thumb.right) / 2, y});
        const int x = channel.left + (channel.right - channel.left) * percent / 100;
        ui::user::MouseMove(Slider(), {x, y});
        ui::user::MouseUp(Slider(), {x, y});
    }
    // A 4 x 2 x 2 brick: X runs from 0 to 4, Z from 0 to 2.
    void Open() {
        Renew();
        AddBrick(4, 2, 2);
        AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
        Complete();
        CreateDialog();
    }
    std::string Text(int id) { return dialog_->GetDlgItemText(id); }
    bool Enabled(int id) { return dialog_->GetDlgItem(id)->IsWindowEnabled(); }
    ui::SliderCtrl& Slider() { return *static_cast<ui::SliderCtrl*>(dialog_->GetDlgItem(1042)); }
    void Click(int id) { static_cast<ui::Button*>(dialog_->GetDlgItem(id))->UserClick(); }
    CSlicesObject& Settings() { return *document_.GetSlicesObj(); }

    std::unique_ptr<CDlgSlices> dialog_;
};

TEST_F(SliceDialogTest, FirstOpeningShowsTheMiddleOfTheRangeWithTheControlsOff) {
    Open();
    EXPECT_EQ(Text(1033), "X-Plane");
    EXPECT_EQ(Slider().GetPos(), 50);
    EXPECT_EQ(Text(1038), "2");
    EXPECT_EQ(Text(1041), "0.2");
    EXPECT_EQ(Text(1207), "0");
    EXPECT_EQ(Text(1122), "4");
    for (int id : {1033, 1038, 1037, 1042, 1041, 1039, 1040, 1054, 1}) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(1032));

    Click(1032);  // slices on: the cut is drawn at once
    EXPECT_EQ(Settings().IsShow(), 1);
    EXPECT_EQ(Settings().GetPlaneType(), "X");
    EXPECT_NE(file_->GetSliceKey(), scene::kNoKey);
    EXPECT_TRUE(Enabled(1042));
}

TEST_F(SliceDialogTest, TypedPositionsAreClampedAndTinyOnesBecomeZero) {
    Open();
    Click(1032);
    const struct {
        const char* typed;
        const char* shown;
        float applied;
    } cases[] = {{"9", "4", 4.0f}, {"5e-8", "0", 0.0f}, {"-3", "0", 0.0f}, {"1.25", "1.25", 1.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog_->SetDlgItemText(1038, c.typed);
        Click(1);
        EXPECT_EQ(Text(1038), c.shown);
        EXPECT_FLOAT_EQ(Settings().GetValue(), c.applied);
    }
}

// Only a whole number is a position, and only one above zero a step: the
// rest is refused with the number-entry message and the cut stays.
TEST_F(SliceDialogTest, TypedTextThatIsNoNumberOrNoStepIsRefusedAndTheCutStays) {
    Open();
    Click(1032);
    dialog_->SetDlgItemText(1038, "1.5");
    Click(1);
    ASSERT_FLOAT_EQ(Settings().GetValue(), 1.5f);
    const struct {
        int box;
        const char* typed;
    } cases[] = {{1038, "abc"}, {1038, "3s"}, {1038, "0x10"}, {1038, ""}, {1041, "0"}, {1041, "-0.2"}, {1041, "2x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t before = MessageBoxTexts().size();
        dialog_->SetDlgItemText(1038, c.box == 1038 ? c.typed : "3");
        dialog_->SetDlgItemText(1041, c.box == 1041 ? c.typed : "0.2");
        Click(1);
        ASSERT_EQ(MessageBoxTexts().size(), before + 1);
        EXPECT_EQ(MessageBoxTexts().back(), "请输入一个数字。");
        EXPECT_EQ(ui::Window::GetFocus(), dialog_->GetDlgItem(c.box));
        EXPECT_FLOAT_EQ(Settings().GetValue(), 1.5f);
    }
}

TEST_F(SliceDialogTest, TheAxisChangeKeepsTheSliderAndTheSpinStepsDown) {
    Open();
    Click(1032);
    static_cast<ui::ComboBox*>(dialog_->GetDlgItem(1033))->UserSelect(2);  // Z-Plane
    EXPECT_EQ(Slider().GetPos(), 50);
    EXPECT_EQ(Text(1038), "1");  // the middle of Z
    EXPECT_EQ(Text(1122), "2");
    EXPECT_EQ(Settings().GetPlaneType(), "Z");

    dialog_->SetDlgItemText(1041, "0.5");
    static_cast<ui::SpinButtonCtrl*>(dialog_->GetDlgItem(1037))->UserClickUp();  // a change of -1
    EXPECT_EQ(Text(1038), "1.5");
    EXPECT_EQ(Slider().GetPos(), 75);
    EXPECT_FLOAT_EQ(Settings().GetValue(), 1.5f);

    DragSliderTo(25);
    EXPECT_EQ(Text(1038), "0.5");
    EXPECT_FLOAT_EQ(Settings().GetValue(), 0.5f);
}

TEST_F(SliceDialogTest, TheMeshBoxShowsEdgesWithoutANewCut) {
    Open();
    Click(1032);
    const scene::Key slice = file_->GetSliceKey();
    Click(1040);  // mesh off
    EXPECT_EQ(Settings().IsShowMesh(), 0);
    EXPECT_EQ(file_->GetSliceKey(), slice);
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SliceDialogTest, AnAxisWithoutExtentPutsTheSliderAtZero) {
    Renew();
    AddPlate(2);  // Z is 0 everywhere
    Complete();
    Settings().SetPlaneType("Z-Plane");
    CreateDialog();
    EXPECT_EQ(Text(1033), "Z-Plane");
    EXPECT_EQ(Slider().GetPos(), 0);
    EXPECT_EQ(Text(1038), "0");
    Click(1032);
    // The step of such an axis is 0, which Apply would refuse; opening the
    // dialog and its boxes say nothing of it.
    EXPECT_TRUE(MessageBoxTexts().empty()) << MessageBoxTexts().front();
    static_cast<ui::SpinButtonCtrl*>(dialog_->GetDlgItem(1037))->UserClickUp();
    EXPECT_EQ(Slider().GetPos(), 0);
    EXPECT_EQ(Text(1038), "0");
}

// A data set without nodes has no range: the dialog shows an empty one at 0,
// and a position typed, spun or slid is cut to it, not to the inverted start
// values of a range no node widened.
TEST_F(SliceDialogTest, ADataSetWithoutNodesShowsAnEmptyRangeAtZero) {
    Renew();
    Complete();
    CreateDialog();
    for (int id : {1207, 1122, 1038}) EXPECT_EQ(Text(id), "0") << id;
    EXPECT_EQ(Slider().GetPos(), 0);
    Click(1032);
    dialog_->SetDlgItemText(1038, "5");
    dialog_->SetDlgItemText(1041, "1");
    Click(1);
    EXPECT_EQ(Text(1038), "0");
    EXPECT_FLOAT_EQ(Settings().GetValue(), 0.0f);
    static_cast<ui::SpinButtonCtrl*>(dialog_->GetDlgItem(1037))->UserClickUp();
    EXPECT_EQ(Text(1038), "0");
    DragSliderTo(80);
    EXPECT_EQ(Text(1038), "0");
    EXPECT_FLOAT_EQ(Settings().GetValue(), 0.0f);
    EXPECT_TRUE(MessageBoxTexts().empty()) << MessageBoxTexts().front();
}

// In English the captions are set after the controls are filled: the
// numbers are taken back quietly there too.
TEST_F(SliceDialogTest, AnAxisWithoutExtentOpensInEnglishWithoutAMessage) {
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    Renew();
    AddPlate(2);
    Complete();
    Settings().SetPlaneType("Z-Plane");
    CreateDialog();
    EXPECT_EQ(dialog_->GetWindowText(), "Section");
    Click(1032);
    Click(1039);
    EXPECT_TRUE(MessageBoxTexts().empty()) << MessageBoxTexts().front();
    dialog_->SetDlgItemText(1041, "abc");
    Click(1);
    ASSERT_EQ(MessageBoxTexts().size(), 1u);
}

}  // namespace
}  // namespace display_test
