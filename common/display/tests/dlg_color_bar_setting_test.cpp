// The colour-bar settings dialog: its tabs and pages in both languages, and
// which page is refilled when a tab is chosen.
#include <gtest/gtest.h>

#include <string>

#include "color_bar_dialog_fixture.h"
#include "display/dlg_color_bar_setting.h"
#include "platform/ui/list_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/tab_ctrl.h"

namespace {

namespace ui = plat::ui;

class ColorBarSetting : public display_test::ColorBarDocument {
protected:
    ~ColorBarSetting() override { dialog_.DestroyWindow(); }

    void Open(const char* language) {
        CSystemConfig::GetInstance()->SetLanguage(language);
        ASSERT_TRUE(dialog_.Create(CDlgColorBarSetting::IDD, &host_));
        dialog_.ShowDlg(ui::SW_SHOW);
    }
    ui::TabCtrl& Tabs() { return *dialog_.GetDlgItemAs<ui::TabCtrl>(2032); }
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

}  // namespace
