// The colour-bar settings dialog: its tabs and pages in both languages, and
// which page is refilled when a tab is chosen.
#include <gtest/gtest.h>

#include <string>

#include "color_bar_dialog_fixture.h"
#include "display/dlg_color_bar_setting.h"
#include "platform/ui/edit.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/list_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/tab_ctrl.h"
#include "platform/ui/user_input.h"

namespace {

namespace ui = plat::ui;

class ColorBarSetting : public display_test::ColorBarDocument {
protected:
    // Also runs for tests that never opened dialog_ or have already destroyed its window. The
    // window goes first, while its parent host_ in the base class still exists.
    ~ColorBarSetting() override { dialog_.DestroyWindow(); }

    // The language has to be set before Create for the texts to come up in it. A failed ASSERT
    // returns from this helper only, and the calling test goes on.
    void Open(const char* language) {
        CSystemConfig::GetInstance()->SetLanguage(language);
        ASSERT_TRUE(dialog_.Create(CDlgColorBarSetting::IDD, &host_));
        dialog_.ShowDlg(ui::SW_SHOW);
    }
    ui::TabCtrl& Tabs() { return *dialog_.GetDlgItemAs<ui::TabCtrl>(2032); }
    // Reads the list on the levels page even while that page is hidden, which is how a test can
    // tell that it was not refilled.
    int LevelEntries() { return dialog_.GetValuePage().GetDlgItemAs<ui::ListBox>(1187)->GetCount(); }

    CDlgColorBarSetting dialog_;
};

TEST_F(ColorBarSetting, TabsAndTitleInBothLanguages) {
    const struct {
        const char* language;
        const char* title;
        const char* tabs[3];
    } cases[] = {{"CHS", "顔色条设置", {"顔色表", "修改", "显示设置"}},
                 {"ENG", "Color Map Setting", {"Color Map", "Modify", "Display Setting"}}};
    // Uses a dialog of its own per language, because the texts are checked on one created after
    // the language was set.
    for (const auto& c : cases) {
        CSystemConfig::GetInstance()->SetLanguage(c.language);
        CDlgColorBarSetting dialog;
        ASSERT_TRUE(dialog.Create(CDlgColorBarSetting::IDD, &host_));
        EXPECT_EQ(dialog.GetWindowText(), c.title);
        const auto& tabs = *dialog.GetDlgItemAs<ui::TabCtrl>(2032);
        ASSERT_EQ(tabs.GetItemCount(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs.GetItemText(i), c.tabs[i]);
        dialog.DestroyWindow();
    }
}

TEST_F(ColorBarSetting, PagesLieOnTheTabBelowItsRowAndOnlyTheLevelsPageIsRefilled) {
    Open("CHS");
    ui::Rect expected = Tabs().GetClientRect();
    // The tab row takes 20 units off the top. The pages are children of the tab control, so their
    // rectangles are in its client coordinates.
    expected.top += 20;
    for (ui::Window* page : {static_cast<ui::Window*>(&dialog_.GetColorMapPage()),
                             static_cast<ui::Window*>(&dialog_.GetValuePage()),
                             static_cast<ui::Window*>(&dialog_.GetDisplayPage())}) {
        EXPECT_EQ(page->GetParent(), &Tabs());
        EXPECT_EQ(page->GetRect(), expected);
    }
    EXPECT_TRUE(dialog_.GetColorMapPage().IsWindowVisible());
    EXPECT_FALSE(dialog_.GetValuePage().IsWindowVisible());

    const int before = LevelEntries();
    // The list is changed behind the dialog's back, so the count tells whether a refill took
    // place: it stays at the old number on tab 2 and becomes 2 on tab 1.
    Variable("Sx").SetValueList({"1", "2"});
    Tabs().UserSelect(2);
    EXPECT_TRUE(dialog_.GetDisplayPage().IsWindowVisible());
    EXPECT_FALSE(dialog_.GetColorMapPage().IsWindowVisible());
    EXPECT_EQ(LevelEntries(), before) << "not refilled while hidden";
    Tabs().UserSelect(1);
    EXPECT_TRUE(dialog_.GetValuePage().IsWindowVisible());
    EXPECT_EQ(LevelEntries(), 2) << "refilled when shown";

    // Hidden and shown again: the same tab, refilled again.
    dialog_.ShowWindow(ui::SW_HIDE);
    Variable("Sx").SetValueList({"1", "2", "3"});
    dialog_.ShowDlg(ui::SW_SHOW);
    EXPECT_EQ(Tabs().GetCurSel(), 1);
    EXPECT_EQ(LevelEntries(), 3);
}

// Return on the display page is the OK of the dialog: a refused offset
// keeps it open with the message and the earlier offset; a taken one, a
// negative one too, ends it and is shown when it opens again.
TEST_F(ColorBarSetting, ReturnTakesAnOffsetOnlyWhenTheFieldTakesIt) {
    // A cast to a reference throws if the driver is of another kind, so the test stops here
    // instead of working with a null pointer.
    auto& driver = dynamic_cast<ui::HeadlessDriver&>(ui::Desktop::Get().GetDriver());
    // Pairs an edit on the display page with the getter of the offset it feeds. The getters are
    // plain functions, so the offsets belong to no particular colour bar and outlast the dialog.
    const struct {
        int edit;
        float (*stored)();
    } fields[] = {{1212, CColorBar::GetColorBarMoveRadio}, {1129, CColorBar::GetColorBarLeftRightMoveRadio}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.edit);
        // Both are set anew in each round, since the first round leaves its offset at -1.
        CColorBar::SetColorBarMoveRadio(2.5f);
        CColorBar::SetColorBarLeftRightMoveRadio(2.5f);
        Open("CHS");
        Tabs().UserSelect(2);
        CDlgModifyColorBar& page = dialog_.GetDisplayPage();
        const auto typeAndReturn = [&](const std::string& text) {
            page.GetDlgItem(f.edit)->SetFocus();
            // Selects the whole text, so that the first key typed replaces it. Empty input has no
            // key to do that, hence the direct clearing below.
            page.GetDlgItemAs<ui::Edit>(f.edit)->SetSel(0, -1);
            if (text.empty()) page.SetDlgItemText(f.edit, "");
            // The cast keeps a char with its top bit set from turning into a negative key code.
            for (const char key : text) ui::user::Char(static_cast<unsigned char>(key));
            // Cleared after the typing and just before Return, so that what is counted is the
            // answer to Return alone.
            driver.ClearMessageBoxes();
            ui::user::KeyPress(ui::VK_RETURN);
        };
        // Three ways to fail: no number at all, a number too large for the field, and nothing.
        // After each, the field is back at the earlier offset, so the next one starts from the
        // same state.
        for (const char* refused : {"abc", "1e999", ""}) {
            SCOPED_TRACE(refused);
            typeAndReturn(refused);
            ASSERT_EQ(driver.MessageBoxes().size(), 1u);
            EXPECT_EQ(driver.MessageBoxes()[0].text, "请输入一个数字。");
            EXPECT_TRUE(dialog_.IsWindowVisible());
            EXPECT_EQ(page.GetDlgItemText(f.edit), "2.500000");
            EXPECT_FLOAT_EQ(f.stored(), 2.5f);
        }
        typeAndReturn("-1");
        EXPECT_TRUE(driver.MessageBoxes().empty());
        EXPECT_FALSE(dialog_.IsWindowVisible());
        EXPECT_FLOAT_EQ(f.stored(), -1);
        dialog_.ShowDlg(ui::SW_SHOW);
        EXPECT_EQ(page.GetDlgItemText(f.edit), "-1");
        EXPECT_FLOAT_EQ(f.stored(), -1);
        // The next round creates the same dialog object again, so its window has to go first.
        dialog_.DestroyWindow();
    }
}

}  // namespace
