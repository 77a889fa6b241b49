/*
 * Exercises the dialog that draws spheres sized by a node variable: the range it shows, the checks
 * on what is typed, and the spheres it adds and removes. A test prepares a data set, shows the
 * dialog, fills in the scale (1166) and the display range (1207 and 1122), and then presses Apply
 * (1178), OK or Cancel. What the dialog accepts is kept in the document's sphere settings, which
 * the tests read to tell a stored value from one that is merely shown. Data must be complete
 * before the dialog is created, since its variable box and range come from there.
 */
#include "display/dlg_insert_sphere.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "display/slices_object.h"
#include "display/sphere.h"
#include "display/sphere_object.h"
#include "display/tests/contour_line_fixture.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_resource_guard.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"

namespace display_test {
namespace {

namespace ui = plat::ui;

class SphereDialogTest : public DisplayFixture {
protected:
    SphereDialogTest() {
        std::string error;
        EXPECT_TRUE(ui::Desktop::Get().GetResources().AddModule(CTqResourceGuard::kModuleName).LoadFile(
            std::filesystem::path(LIBRARY_RES_DIR) / "display.uires", &error))
            << error;
    }
    ~SphereDialogTest() override {
        // A test that stops before Show leaves no dialog, hence the check.
        if (dialog_) dialog_->DestroyWindow();
        dialog_.reset();
        ui::Desktop::Get().Reset();
    }
    // A plate whose T runs from 0 to 4 along x, with the dialog shown.
    void Open() {
        Renew();
        AddPlate(4);
        AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
        Complete();
        Show();
    }
    // Kept apart from Open for the tests that need data of their own.
    void Show() {
        dialog_ = std::make_unique<CDlgInsertSphere>();
        ASSERT_TRUE(dialog_->Create(CDlgInsertSphere::kTemplate));
        dialog_->ShowDlg(ui::SW_SHOW);
    }
    // The variable's range as the labels and the display-range edits show it.
    void ExpectRangeShown(const char* minimum, const char* maximum) {
        EXPECT_EQ(dialog_->GetDlgItemText(1179), minimum);
        EXPECT_EQ(dialog_->GetDlgItemText(1180), maximum);
        EXPECT_EQ(dialog_->GetDlgItemText(1207), minimum);
        EXPECT_EQ(dialog_->GetDlgItemText(1122), maximum);
    }
    void Click(int id) { static_cast<ui::Button*>(dialog_->GetDlgItem(id))->UserClick(); }
    ui::ComboBox& Variables() { return *static_cast<ui::ComboBox*>(dialog_->GetDlgItem(1261)); }
    // These settings belong to the document and so keep their values while the dialog is hidden or
    // shown again.
    CSphereObject& Settings() { return *document_.GetShereSetParam(); }

    std::unique_ptr<CDlgInsertSphere> dialog_;
};

TEST_F(SphereDialogTest, TheVariablesAndTheirRangeAreOffered) {
    Open();
    ASSERT_EQ(Variables().GetCount(), 4);  // X, Y, Z, T; never "Node Num"
    EXPECT_EQ(Variables().GetLBText(0), "X");
    EXPECT_EQ(dialog_->GetDlgItemText(1179), "0");
    EXPECT_EQ(dialog_->GetDlgItemText(1180), "4");
    // The box starts with X, Y and Z, so the first variable added by a test has index 3 and the
    // next one 4.
    Variables().UserSelect(3);
    EXPECT_EQ(Settings().GetVariableName(), "T");
    EXPECT_EQ(Settings().GetMaxValue(), 4.0);
    EXPECT_FALSE(dialog_->GetDlgItem(1054)->IsWindowEnabled());  // slices are off
}

// A variable no node gave a value has no range: 0 to 0 is shown and stored,
// not the inverted start values; a variable with values shows its own.
TEST_F(SphereDialogTest, TheRangeShownIsTheVariablesOrEmptyAtZeroWithoutValues) {
    Renew();
    AddPlate(4);
    // x runs from 0 to 4, so T runs from -1.5 to 2.5, a range that differs from that of X at both
    // ends.
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(0) - 1.5; });
    file_->GetContourDatas()->CreateContourData("E");  // no node has a value of it
    Complete();
    Show();
    ExpectRangeShown("0", "4");  // X, the first
    Variables().UserSelect(4);
    ASSERT_EQ(Variables().GetLBText(4), "E");
    ExpectRangeShown("0", "0");
    EXPECT_EQ(Settings().GetMinValue(), 0.0);
    EXPECT_EQ(Settings().GetMaxValue(), 0.0);
    // Chosen after E on purpose: a zero left over from the empty range would show at either end.
    Variables().UserSelect(3);
    ExpectRangeShown("-1.5", "2.5");
    EXPECT_EQ(Settings().GetMinValue(), -1.5);
    EXPECT_EQ(Settings().GetMaxValue(), 2.5);
    EXPECT_TRUE(MessageBoxTexts().empty()) << MessageBoxTexts().front();
}

TEST_F(SphereDialogTest, ADataSetWithoutNodesShowsAnEmptyRangeAtZero) {
    Renew();
    Complete();
    Show();
    ASSERT_GT(Variables().GetCount(), 0);
    ExpectRangeShown("0", "0");
    // What is typed is pulled into that range, not to the start values.
    dialog_->SetDlgItemText(1207, "-5");
    dialog_->SetDlgItemText(1122, "5");
    // A minimum below the range and a maximum above it are pulled to its ends, so -5 and 5 both
    // become 0. Equal ends are then refused, which is the one message expected.
    Click(1178);
    ExpectRangeShown("0", "0");
    ASSERT_EQ(MessageBoxTexts().size(), 1u);
    EXPECT_EQ(MessageBoxTexts().back(), "范围中的最大值最小值相同，无法插入球!");
}

TEST_F(SphereDialogTest, OkRefusesADisplayRangeThatIsNoNumberInTheLanguageShown) {
    Open();
    const struct {
        const char* language;
        const char* message;
    } languages[] = {{"CHS", "请输入一个数字。"}, {"ENG", "Please enter a number."}};
    for (const auto& [language, message] : languages) {
        CSystemConfig::GetInstance()->SetLanguage(language);
        for (int id : {1207, 1122}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(id));
            dialog_->ShowDlg(ui::SW_SHOW);
            dialog_->SetDlgItemText(id, "abc");
            // Messages pile up over the whole test, so the count is taken before OK to prove that
            // exactly one was added.
            const std::size_t before = MessageBoxTexts().size();
            dialog_->SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
            ASSERT_EQ(MessageBoxTexts().size(), before + 1);
            EXPECT_EQ(MessageBoxTexts().back(), message);
            EXPECT_TRUE(dialog_->IsWindowVisible());
            EXPECT_EQ(Settings().GetMinValue(), 0.0);
            EXPECT_EQ(Settings().GetMaxValue(), 4.0);
        }
    }
    // The language is held by a singleton and not by the dialog, so it is put back by hand.
    CSystemConfig::GetInstance()->SetLanguage("CHS");
    // Showing the dialog reloads its fields: 1122 still held "abc" from the loop, yet OK accepts
    // the input after just 1207 has been typed.
    dialog_->ShowDlg(ui::SW_SHOW);
    dialog_->SetDlgItemText(1207, "1");
    dialog_->SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    EXPECT_FALSE(dialog_->IsWindowVisible());
}

TEST_F(SphereDialogTest, ShowingTheDialogKeepsTheStoredScale) {
    Open();
    Settings().SetScale(1.26);
    dialog_->ShowDlg(ui::SW_SHOW);
    // The field shows one decimal, so 1.26 reads "1.3". Setting the field's text normally stores
    // the number, as the next step does with 2.5, so filling it on show must not write the rounded
    // 1.3 back.
    EXPECT_EQ(dialog_->GetDlgItemText(1166), "1.3");
    EXPECT_DOUBLE_EQ(Settings().GetScale(), 1.26);
    dialog_->SetDlgItemText(1166, "2.5");  // what the user types is stored
    EXPECT_DOUBLE_EQ(Settings().GetScale(), 2.5);
    dialog_->SetDlgItemText(1166, "3s");  // but only a number
    EXPECT_DOUBLE_EQ(Settings().GetScale(), 2.5);
}

TEST_F(SphereDialogTest, OkRefusesAScaleThatIsNoNumberAndCancelGivesBackTheScaleShown) {
    Open();
    Settings().SetScale(1.5);
    dialog_->ShowDlg(ui::SW_SHOW);
    // Typed key by key, the text is a number on its way.
    for (const char* typed : {"3", "3s", "1", "1e9", "1e999"}) {
        dialog_->SetDlgItemText(1166, typed);
        // The other texts are numbers and stand for the steps of typing; OK is pressed just for
        // the two that cannot be taken, one with a letter and one too large.
        if (std::string(typed) != "3s" && std::string(typed) != "1e999") continue;
        const std::size_t before = MessageBoxTexts().size();
        dialog_->SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
        ASSERT_EQ(MessageBoxTexts().size(), before + 1) << typed;
        EXPECT_EQ(MessageBoxTexts().back(), "请输入一个数字。");
        EXPECT_TRUE(dialog_->IsWindowVisible()) << typed;
    }
    // Numbers such as 3 and 1 were stored while they were typed, so Cancel cannot simply leave the
    // scale alone: it has to bring back the 1.5 from when the dialog was last shown.
    dialog_->SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    EXPECT_FALSE(dialog_->IsWindowVisible());
    EXPECT_DOUBLE_EQ(Settings().GetScale(), 1.5);
    dialog_->ShowDlg(ui::SW_SHOW);
    EXPECT_EQ(dialog_->GetDlgItemText(1166), "1.5");
    // A number is taken by OK without a word.
    dialog_->SetDlgItemText(1166, "2.5");
    const std::size_t before = MessageBoxTexts().size();
    dialog_->SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    EXPECT_EQ(MessageBoxTexts().size(), before);
    EXPECT_FALSE(dialog_->IsWindowVisible());
    EXPECT_DOUBLE_EQ(Settings().GetScale(), 2.5);
}

TEST_F(SphereDialogTest, ApplyRefusesBadInputWithItsMessagesInOrderInTheLanguageShown) {
    Open();
    Variables().UserSelect(3);
    // T runs from 0 to 4, and the rows follow the order of the checks. A scale of 0 is refused
    // like a negative one. A minimum of 5 lies above the range and is reported before its being
    // larger than 3 is; a maximum of -2 lies below the range. With 3 and 2 both ends are inside
    // but the wrong way round, and 2 and 2 are equal. The last three rows put text that is no
    // number into each field in turn.
    const struct {
        const char* scale;
        const char* minimum;
        const char* maximum;
        const char* message;
        const char* english;
    } cases[] = {
        {"0", "1", "3", "输入的缩放比数据不能小于0，请重新输入!", "The scale must not be less than 0; please enter it again!"},
        {"1", "5", "3", "范围中的最小值输入错误，请输入一个居于最大值最小值中间的数值!",
         "The range's minimum is wrong: enter a value between the largest and the smallest value!"},
        {"1", "1", "-2", "范围中的最大值输入错误，请输入一个居于最大值最小值中间的数值!",
         "The range's maximum is wrong: enter a value between the largest and the smallest value!"},
        {"1", "3", "2", "范围中的最大值最小值输入错误，务必输入的最小值小于输入的最大值!",
         "The range is wrong: the minimum entered must be less than the maximum entered!"},
        {"1", "2", "2", "范围中的最大值最小值相同，无法插入球!",
         "The range's minimum and maximum are the same: no sphere can be inserted!"},
        {"3s", "1", "3", "请输入一个数字。", "Please enter a number."},
        {"1", "abc", "3", "请输入一个数字。", "Please enter a number."},
        {"1", "1", "5e9x", "请输入一个数字。", "Please enter a number."},
    };
    for (const char* language : {"CHS", "ENG"}) {
        CSystemConfig::GetInstance()->SetLanguage(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language) + ": " + c.message);
            // All three fields are filled for each row, so that nothing refused in the row before
            // can cause the message.
            dialog_->SetDlgItemText(1166, c.scale);
            dialog_->SetDlgItemText(1207, c.minimum);
            dialog_->SetDlgItemText(1122, c.maximum);
            Click(1178);
            ASSERT_FALSE(MessageBoxTexts().empty());
            EXPECT_EQ(MessageBoxTexts().back(), std::string(language) == "ENG" ? c.english : c.message);
        }
    }
    CSystemConfig::GetInstance()->SetLanguage("CHS");
    // None of the refused attempts may have drawn anything: the sphere still has no key.
    EXPECT_EQ(file_->GetSphere()->GetKey(), scene::kNoKey);
}

TEST_F(SphereDialogTest, ApplyDrawsOnTheWholeModelAndResetRemovesEverySphere) {
    Open();
    Variables().UserSelect(3);
    // A minimum below the variable's range is corrected without a message, whereas one above it is
    // refused. The field shows the corrected 0 after Apply.
    dialog_->SetDlgItemText(1207, "-7");  // pulled back to the variable's minimum
    dialog_->SetDlgItemText(1122, "4");
    Click(1178);
    EXPECT_TRUE(MessageBoxTexts().empty());
    EXPECT_EQ(dialog_->GetDlgItemText(1207), "0");
    EXPECT_EQ(Settings().IsShowOnModel(), 1);
    // The plate of four cells has 5 by 2 nodes. The two at x = 0 carry the minimum and get no
    // sphere, which leaves 8.
    EXPECT_EQ(KeysIn("Sphere", "segments").size(), 8u);  // every node but those at the minimum
    Click(1169);
    EXPECT_TRUE(KeysIn("Sphere", "segments").empty());
    EXPECT_EQ(Settings().IsDrawn(), 0);
    EXPECT_TRUE(log_.empty()) << log_.front();
}

}  // namespace
}  // namespace display_test
