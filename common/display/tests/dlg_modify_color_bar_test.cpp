// The display page: what opening shows (and does not store), the style
// boxes, the format and precision, heights and spins, in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "color_bar_dialog_fixture.h"
#include "display/dlg_modify_color_bar.h"
#include "frame/hoops_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/messages.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/user_input.h"

namespace {

namespace ui = plat::ui;

// Runs the display page against a live document and colour bar. The frame, fill and offset
// settings behind the page are static and outlive a test, so the constructor puts them back to
// known values before a page is opened. The destructor takes the window down even when a test
// stops at a failed assertion.
class DisplayPage : public display_test::ColorBarDocument {
protected:
    DisplayPage() {
        CHoopsSettings::ColorBarHasEdges = true;
        CHoopsSettings::ColorBarHasFill = true;
        CHoopsSettings::ColorBarHasNothing = false;
        // Both offsets start at 0, so the tests can expect "0.000000" in box 1212 on opening and
        // exactly "1.000000" after one step up.
        CColorBar::SetColorBarMoveRadio(0);
        CColorBar::SetColorBarLeftRightMoveRadio(0);
    }
    ~DisplayPage() override { page_.DestroyWindow(); }

    // The language is set before the page is created, so the captions and messages of the whole
    // run are in it. A failed ASSERT here leaves only this function; the calling test goes on.
    void Open(const char* language = "CHS") {
        CSystemConfig::GetInstance()->SetLanguage(language);
        ASSERT_TRUE(page_.Create(CDlgModifyColorBar::IDD, &host_));
        page_.ShowWindow(ui::SW_SHOW);
    }
    void Click(int id) { page_.GetDlgItemAs<ui::Button>(id)->UserClick(); }
    bool Checked(int id) { return page_.IsDlgButtonChecked(id) != 0; }
    // Replaces the whole text in one go, so the page sees a single change. To see what is stored
    // between two keys, a test has to send characters one by one, as typeKeys does further down.
    void Type(int id, const std::string& text) { page_.SetDlgItemText(id, text); }
    void Spin(int id, bool up) {
        auto* spin = page_.GetDlgItemAs<ui::SpinButtonCtrl>(id);
        up ? spin->UserClickUp() : spin->UserClickDown();
    }
    // Reads where the bar is really drawn: elements 12 and 13 of its segment's modelling matrix
    // are the x and y translation. They are scaled by 1000 and cut to whole numbers, so an offset
    // of 1 shows as 1000. The segment opened here must be closed again before returning, or later
    // scene calls would work inside it.
    ui::Point BarPlace() {
        plat::scene::Open_Segment_By_Key(Bar().GetColorMap()->GetMarkKey());
        plat::scene::Matrix matrix{};
        plat::scene::Show_Modelling_Matrix(matrix);
        plat::scene::Close_Segment();
        return {static_cast<int>(matrix[12] * 1000), static_cast<int>(matrix[13] * 1000)};
    }

    CDlgModifyColorBar page_{&host_};
};

TEST_F(DisplayPage, OpeningShowsTheSettingsAndStoresNothing) {
    CSystemConfig::GetInstance()->SetColorBarTextHight(0.123f);
    document_.SetColorBarFormat("Float");
    document_.SetColorBarPrecision("3");
    Open();
    EXPECT_FLOAT_EQ(CSystemConfig::GetInstance()->GetColorBarTextHight(), 0.123f) << "stays as stored";
    // The box shows two decimals of 0.123. Had opening written its text back, the stored height
    // would now be 0.12 and the check before this one would fail.
    EXPECT_EQ(page_.GetDlgItemText(2212), "0.12");
    EXPECT_EQ(page_.GetDlgItemText(1212), "0.000000");
    EXPECT_TRUE(Checked(2033) && Checked(2034) && !Checked(2035));
    auto* format = page_.GetDlgItemAs<ui::ComboBox>(2038);
    EXPECT_EQ(format->GetLBText(format->GetCurSel()), "Float");
    EXPECT_EQ(page_.GetDlgItemText(2039), "3");
    EXPECT_FALSE(page_.GetDlgItem(2039)->IsWindowEnabled()) << "disabled whatever the format";
    auto* titleFont = page_.GetDlgItemAs<ui::ComboBox>(3016);
    EXPECT_EQ(titleFont->GetCount(), static_cast<int>(CSystemConfig::GetInstance()->GetFontMapTable().size()));
}

TEST_F(DisplayPage, NothingIsCheckedExactlyWhenNeitherFrameNorFillIs) {
    Open();
    struct Step {
        int click;
        bool frame, fill, nothing;
    };
    // The steps build on one another, starting from frame and fill both on as the constructor left
    // them, so they cannot be reordered or run singly.
    const Step steps[] = {
        {2033, false, true, false},  // frame off, fill still on
        {2034, false, false, true},  // both off: nothing
        {2035, false, false, true},  // unchecking nothing alone leaves it checked
        {2033, true, false, false},  // frame on: nothing goes
        {2035, false, false, true},  // nothing on: frame goes
    };
    for (const Step& s : steps) {
        Click(s.click);
        EXPECT_EQ(Checked(2033), s.frame) << s.click;
        EXPECT_EQ(Checked(2034), s.fill) << s.click;
        EXPECT_EQ(Checked(2035), s.nothing) << s.click;
        // The static settings have to follow the boxes after each click, not just when the page
        // closes.
        EXPECT_EQ(CHoopsSettings::ColorBarHasEdges, s.frame);
        EXPECT_EQ(CHoopsSettings::ColorBarHasFill, s.fill);
        EXPECT_EQ(CHoopsSettings::ColorBarHasNothing, s.nothing);
    }
}

TEST_F(DisplayPage, TheFormatEnablesThePrecision) {
    Open();
    auto* format = page_.GetDlgItemAs<ui::ComboBox>(2038);
    // Enabled and disabled formats alternate, so each selection has to change the state of the
    // precision box, in both directions.
    const struct {
        const char* name;
        bool enabled;
    } cases[] = {{"Float", true}, {"Integer", false}, {"Exponent", true}, {"Best float", false}};
    for (const auto& c : cases) {
        format->UserSelect(format->FindStringExact(-1, c.name));
        EXPECT_EQ(document_.GetColorBarFormat(), c.name);
        EXPECT_EQ(page_.GetDlgItem(2039)->IsWindowEnabled(), c.enabled) << c.name;
    }
    // "Best float" has left the precision box disabled, yet a text set by the program still
    // reaches the document.
    Type(2039, "6");
    EXPECT_EQ(document_.GetColorBarPrecision(), "6");
}

TEST_F(DisplayPage, HeightsHaveAFloorAndThresholds) {
    CSystemConfig& config = *CSystemConfig::GetInstance();
    config.SetColorBarTextHight(0.04f);
    config.SetColorBarNumTextHight(0.02f);
    Open();
    // 0.001 lies under the floor of 0.01, so 0.01 is stored while the box keeps what was typed.
    Type(2212, "0.001");
    EXPECT_FLOAT_EQ(config.GetColorBarTextHight(), 0.01f);
    EXPECT_EQ(page_.GetDlgItemText(2212), "0.001") << "the typed text stays";
    Type(2212, "0.0101");
    EXPECT_FLOAT_EQ(config.GetColorBarTextHight(), 0.0101f) << "a title change of 0.0001 is stored";
    // The step from 0.02 to 0.0205 is 0.0005. The title height above took a change of 0.0001, so
    // the two heights have different thresholds.
    Type(1473, "0.0205");
    EXPECT_FLOAT_EQ(config.GetColorBarNumTextHight(), 0.02f) << "a number change below 0.001 is not";
    // A text that is no number not below zero changes nothing while typed, and
    // leaving the field with it says so and shows the stored value again.
    const struct {
        int edit;
        const char* text;
        // What the box shows after it is left: the stored value in the box's own format, so a
        // title height of 0.0101 comes back as "0.01". For the precision box this entry is not
        // used; the document's precision is compared instead.
        const char* shown;
        const char* message;
    } refused[] = {
        {1473, "abc", "0.02", "请输入一个数字。"},
        {1473, "-1", "0.02", "请输入一个数字。"},
        {2212, "3s", "0.01", "请输入一个数字。"},
        {1212, "5e9x", "0.000000", "请输入一个数字。"},
        {2039, "1.5", "", "请输入一个整数。"},
    };
    auto& driver = dynamic_cast<plat::ui::HeadlessDriver&>(plat::ui::Desktop::Get().GetDriver());
    const auto messages = [&driver] {
        std::vector<std::string> texts;
        for (const auto& record : driver.MessageBoxes()) texts.push_back(record.text);
        return texts;
    };
    const std::string precision = document_.GetColorBarPrecision();
    // The precision box may be disabled by the format, so it is enabled by hand to be entered and
    // left like the others.
    page_.GetDlgItem(2039)->EnableWindow(true);
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        driver.ClearMessageBoxes();
        // The focus has to be in the box before the text changes, because it is leaving the box
        // that brings the message.
        page_.GetDlgItem(c.edit)->SetFocus();
        Type(c.edit, c.text);
        EXPECT_FLOAT_EQ(config.GetColorBarNumTextHight(), 0.02f);
        EXPECT_FLOAT_EQ(config.GetColorBarTextHight(), 0.0101f);
        EXPECT_FLOAT_EQ(CColorBar::GetColorBarMoveRadio(), 0);
        EXPECT_EQ(document_.GetColorBarPrecision(), precision);
        EXPECT_TRUE(messages().empty()) << "not while typing";
        // Leaves the box by moving the focus to another one. The title height serves as the
        // target, except when it is the box under test; then the number height does.
        page_.GetDlgItem(c.edit == 2212 ? 1473 : 2212)->SetFocus();
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(page_.GetDlgItemText(c.edit), c.edit == 2039 ? precision : std::string(c.shown));
    }
    driver.ClearMessageBoxes();

    Type(1473, "0.35");
    // One step is 0.01: 0.35 becomes 0.36, in the box and in the settings.
    Spin(2041, true);
    EXPECT_EQ(page_.GetDlgItemText(1473), "0.36");
    EXPECT_FLOAT_EQ(config.GetColorBarNumTextHight(), 0.36f);
    Type(2212, "0.015");
    // 0.015 less 0.01 would be 0.005, under the limit, so the step is dropped rather than cut to
    // the floor.
    Spin(2216, false);
    EXPECT_EQ(page_.GetDlgItemText(2212), "0.015") << "a step below 0.009999 changes nothing";
}

TEST_F(DisplayPage, AnOffsetSpinMovesTheBar) {
    Open();
    const ui::Point before = BarPlace();
    Spin(1120, true);
    EXPECT_EQ(page_.GetDlgItemText(1212), "1.000000");
    EXPECT_FLOAT_EQ(CColorBar::GetColorBarMoveRadio(), 1);
    // One step up is an offset of 1, which BarPlace gives as 1000. Comparing with the place before
    // keeps the test free of where the bar stands by itself.
    EXPECT_EQ(BarPlace().y, before.y + 1000);
    Type(1129, "-3");
    EXPECT_EQ(BarPlace().x, before.x - 3000);
}

// Each key stores what the text says so far: "1e9" on the way to "1e999"
// fits, "1e99" is beyond a float. No number beyond a float may reach the
// offset, and a refusal goes back to the offset from before the typing,
// not to one stored on the way.
TEST_F(DisplayPage, AnOffsetBeyondAFloatIsRefusedAndTheEarlierOneKept) {
    auto& driver = dynamic_cast<ui::HeadlessDriver&>(ui::Desktop::Get().GetDriver());
    const auto typeKeys = [this](int edit, const std::string& text) {
        page_.GetDlgItem(edit)->SetFocus();
        // Selects the whole text, so the first key replaces the old number instead of being added
        // to it.
        page_.GetDlgItemAs<ui::Edit>(edit)->SetSel(0, -1);
        for (const char key : text) ui::user::Char(static_cast<unsigned char>(key));
    };
    const auto leave = [this] { page_.GetDlgItem(2212)->SetFocus(); };
    const struct {
        int edit;
        // A pointer to the static getter of the offset, so the same checks run for the vertical
        // and the sideways field.
        float (*stored)();
        const char* language;
        const char* message;
    } fields[] = {{1212, CColorBar::GetColorBarMoveRadio, "CHS", "请输入一个数字。"},
                  {1129, CColorBar::GetColorBarLeftRightMoveRadio, "ENG", "Please enter a number."}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.edit);
        // 2.5 differs from the 4 entered next. A refusal that went back to the offset from opening
        // the page, instead of the last one accepted, would show.
        CColorBar::SetColorBarMoveRadio(2.5f);
        CColorBar::SetColorBarLeftRightMoveRadio(2.5f);
        Open(f.language);
        driver.ClearMessageBoxes();
        typeKeys(f.edit, "4");
        leave();
        EXPECT_FLOAT_EQ(f.stored(), 4);
        // 1e999 is beyond a double as well, -1e39 only beyond a float, whose limit is about
        // 3.4e38. On the way to the second, "-1e3" is a valid -1000 that must not survive the
        // refusal.
        for (const char* text : {"1e999", "-1e39"}) {
            SCOPED_TRACE(text);
            driver.ClearMessageBoxes();
            typeKeys(f.edit, text);
            // Enter and the loss of focus both follow the bad text, and together they may bring
            // just one message.
            ui::user::KeyPress(ui::VK_RETURN);
            leave();
            ASSERT_EQ(driver.MessageBoxes().size(), 1u);
            EXPECT_EQ(driver.MessageBoxes()[0].text, f.message);
            EXPECT_FLOAT_EQ(f.stored(), 4);
            EXPECT_EQ(page_.GetDlgItemText(f.edit), "4.000000");
        }
        page_.DestroyWindow();
        Open(f.language);
        EXPECT_EQ(page_.GetDlgItemText(f.edit), "4.000000") << "opened again";

        driver.ClearMessageBoxes();
        typeKeys(f.edit, "-3e38");
        leave();
        EXPECT_FLOAT_EQ(f.stored(), -3e38f) << "the float's own range is taken";
        EXPECT_TRUE(driver.MessageBoxes().empty());
        // The next field opens the same page object again, so its window has to be gone first.
        page_.DestroyWindow();
    }
}

TEST_F(DisplayPage, EnglishCaptions) {
    Open("ENG");
    EXPECT_EQ(page_.GetDlgItemText(2215), "Title Font");
    EXPECT_EQ(page_.GetDlgItemText(2217), "Title Font");
    EXPECT_EQ(page_.GetDlgItemText(2218), "Font Height");
    EXPECT_EQ(page_.GetDlgItemText(2219), "Font Height");
    EXPECT_EQ(page_.GetDlgItemText(2033), "Frame");
}

}  // namespace
