// The curve plotting dialog reached through the UI manager: loading the
// solver's Disp_Load.txt, choosing columns, further x series, the second
// axis, applying ranges, and the title and legend switches.
#include "output/dlg_curve_plotting.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "output/tests/output_fixture.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/edit.h"

namespace output_test {
namespace {

namespace ui = plat::ui;

// Works the dialog as a user would and checks both its fields and the chart window inside it. The
// constructor opens it through the UI manager, Load() answers the file dialog with the test data,
// and Choose() picks a column by name, which makes the dialog pass that column on to the chart.
// Tests that need columns call Load() first, because the lists are filled from the file.
class CurvePlottingDialog : public OutputFixture {
protected:
    CurvePlottingDialog()
    {
        LoadDataSets({"plate.3dtirn"});
        CTqApplication::getApp()->getUIManager()->ShowCurvePlottingDlg();
        dialog_ = CTqApplication::getApp()->getUIManager()->GetCurvePlottingDlg();
    }
    void Load()
    {
        // Queued before the click, because the click opens the file dialog and needs its answer at
        // once.
        driver_.QueueFiles({std::filesystem::path(TEST_DATA_DIR) / "Disp_Load.txt"});
        Click(*dialog_, 2029);
    }
    ui::ComboBox& List(int id) { return *dialog_->GetDlgItemAs<ui::ComboBox>(id); }
    // Selects as a user does, so that the dialog reacts to the change; the name has to match a
    // whole entry.
    void Choose(int id, const std::string& name) { List(id).UserSelect(List(id).FindStringExact(-1, name)); }
    CCurveWnd& Wnd() { return dialog_->GetCurveWnd(); }

    // Borrowed from the UI manager and not deleted here.
    CDlgCurvePlotting* dialog_ = nullptr;
};

TEST_F(CurvePlottingDialog, LoadingDispLoadChoosesEyAndSyAndFillsTheFields)
{
    ASSERT_NE(dialog_, nullptr);
    EXPECT_TRUE(dialog_->IsWindowVisible());
    EXPECT_EQ(Wnd().GetDlgCtrlID(), CCurveWnd::kControlId);
    // The chart takes exactly the place of control 2184 in the dialog's layout.
    EXPECT_EQ(Wnd().GetWindowRect(), dialog_->GetDlgItem(2184)->GetWindowRect());
    EXPECT_EQ(dialog_->GetDlgItemText(2186), "曲线");
    EXPECT_EQ(dialog_->GetDlgItemText(2211), "300");
    Load();
    ASSERT_EQ(driver_.FileDialogs().size(), 1u);
    EXPECT_EQ(driver_.FileDialogs()[0].title, "读取曲线数据");
    // One file fills all four lists alike: x, y, further x and second y.
    for (int id : {3015, 3019, 2051, 2052}) EXPECT_EQ(List(id).GetCount(), 13) << id;
    EXPECT_EQ(List(3015).GetLBText(List(3015).GetCurSel()), "ey");
    EXPECT_EQ(List(3019).GetLBText(List(3019).GetCurSel()), "Sy");
    EXPECT_EQ(Wnd().GetXData()->GetName(), "ey");
    EXPECT_EQ(dialog_->GetDlgItemText(2193), "0.00015");
    // A fifth of the 0.00015 in the field before it.
    EXPECT_EQ(dialog_->GetDlgItemText(2194), "3e-05");
    EXPECT_EQ(dialog_->GetDlgItemText(2197), "5");
    EXPECT_EQ(dialog_->GetDlgItemText(2208), "0");
    // The chart was centred and painted: axes and the curve are on the picture.
    EXPECT_NE(Wnd().CurveNode().X(), 200);
    const plat::img::Rect axes = Wnd().CurveNode().Bounds();
    // Axes of the default 300 pixels plus their overhang; an axis that was not drawn would fall
    // short of this.
    EXPECT_GT(axes.Width(), 290);
}

TEST_F(CurvePlottingDialog, ModifyWithoutEditingKeepsTheFullValue)
{
    Load();
    Choose(3015, "Sx");
    // The field needs every digit, because the button below reads it back. In the short form of
    // the chart's labels, 1.2e3, the maximum would turn into 1200.
    EXPECT_EQ(dialog_->GetDlgItemText(2193), "1234.5");
    Click(*dialog_, 2195);
    EXPECT_EQ(Wnd().GetXData()->GetMaxCoord(), 1234.5);
    // A typed range applies; a text that is no number reads as 0.
    dialog_->SetDlgItemText(2192, "abc");
    dialog_->SetDlgItemText(2193, "2000");
    Click(*dialog_, 2195);
    EXPECT_EQ(Wnd().GetXData()->GetMinCoord(), 0);
    EXPECT_EQ(Wnd().GetXData()->GetMaxCoord(), 2000);
}

TEST_F(CurvePlottingDialog, FurtherXSeriesFromTheListAndFromTypedText)
{
    Load();
    Choose(2051, "ex");
    Choose(2051, "Sx");
    Choose(2051, "ex");
    // Names stand in the order first chosen, and choosing ex again adds nothing.
    EXPECT_EQ(dialog_->GetDlgItemText(2185), "ex;Sx");
    ASSERT_EQ(Wnd().GetXSecondaryDatas().size(), 2u);
    EXPECT_EQ(Wnd().GetXSecondaryDatas()[1]->GetName(), "Sx");

    dialog_->GetDlgItemAs<ui::Edit>(2185)->UserReplaceText("dx;nothing;fy");
    // Typed text replaces the earlier series. A name that is no column is skipped without losing
    // the one after it, so dx and fy remain.
    ASSERT_EQ(Wnd().GetXSecondaryDatas().size(), 2u);
    EXPECT_EQ(Wnd().GetXSecondaryDatas()[0]->GetName(), "dx");
    dialog_->GetDlgItemAs<ui::Edit>(2185)->UserReplaceText("dx;;fy");
    // Unlike an unknown name, an empty part between two semicolons leaves only one of the two
    // series.
    EXPECT_EQ(Wnd().GetXSecondaryDatas().size(), 1u);
}

TEST_F(CurvePlottingDialog, SecondAxisDefaultsToTheRightEndOnce)
{
    Load();
    Choose(2052, "AE");
    const CCurveData* second = Wnd().GetSecondYData();
    ASSERT_NE(second, nullptr);
    // The right end is the maximum of the chosen x column, ey. The value is taken over unchanged,
    // so an exact comparison holds.
    EXPECT_EQ(second->GetSecondOriginCoordX(), 0.00015);
    EXPECT_EQ(dialog_->GetDlgItemText(3023), "0.00015");
    dialog_->SetDlgItemText(3023, "0.0001");
    Click(*dialog_, 2207);
    Choose(2052, "");
    EXPECT_EQ(Wnd().GetSecondYData(), nullptr);
    Choose(2052, "AE");
    // The origin is kept with the column, so choosing AE again brings back the applied 0.0001 and
    // not the default 0.00015.
    EXPECT_EQ(Wnd().GetSecondYData()->GetSecondOriginCoordX(), 0.0001);

    // Without an x column the default second origin is x = 0.
    Choose(3015, "");
    // A column not used as second axis before, since AE already has an origin and would not show
    // the default.
    Choose(2052, "dy");
    EXPECT_EQ(Wnd().GetSecondYData()->GetSecondOriginCoordX(), 0);
}

TEST_F(CurvePlottingDialog, TitleSwitchesUntickTheOtherBox)
{
    Load();
    Click(*dialog_, 2188);
    EXPECT_FALSE(Wnd().TitleNode().IsVisible());
    // The two boxes work as a pair, 2187 for a shown title and 2188 for a hidden one.
    EXPECT_EQ(dialog_->GetDlgItemAs<ui::Button>(2187)->GetCheck(), 0);
    Click(*dialog_, 2187);
    EXPECT_TRUE(Wnd().TitleNode().IsVisible());
    EXPECT_EQ(dialog_->GetDlgItemAs<ui::Button>(2188)->GetCheck(), 0);
    dialog_->GetDlgItemAs<ui::Edit>(2186)->UserReplaceText("荷载");
    // Typing is enough here; no button has to apply the title.
    EXPECT_EQ(Wnd().GetTitleText(), "荷载");
}

TEST_F(CurvePlottingDialog, AxisLengthsThatAreNoWholeNumberAboveZeroAreRefused)
{
    dialog_->SetDlgItemText(2211, "250");
    dialog_->SetDlgItemText(1474, "120");
    Click(*dialog_, 2210);
    int x = 0, y = 0;
    Wnd().GetAxisLength(x, y);
    EXPECT_EQ(x, 250);
    EXPECT_EQ(y, 120);
    EXPECT_TRUE(Messages().empty());
    struct Case { int field; const char* text; };
    // Covers digits followed by letters, plain words, zero, a negative number, and 3000000000,
    // which is above the largest 32-bit int, 2147483647.
    for (const Case c : {Case{2211, "3s"}, Case{2211, "abc"}, Case{1474, "5e9x"}, Case{1474, "-1"}, Case{2211, "0"},
                         Case{1474, "3000000000"}}) {
        driver_.ClearMessageBoxes();
        // Both fields get good values again, so the text of the case before cannot cause this
        // refusal.
        dialog_->SetDlgItemText(2211, "250");
        dialog_->SetDlgItemText(1474, "120");
        dialog_->SetDlgItemText(c.field, c.text);
        Click(*dialog_, 2210);
        Wnd().GetAxisLength(x, y);
        EXPECT_EQ(x, 250) << c.text;
        EXPECT_EQ(y, 120) << c.text;
        EXPECT_EQ(Messages(), std::vector<std::string>{"请输入一个整数。"}) << c.text;
    }
    ui::Desktop::Get().SetLanguage(ui::Language::English);
    driver_.ClearMessageBoxes();
    dialog_->SetDlgItemText(2211, "3s");
    Click(*dialog_, 2210);
    // Switched back before the check, which still works because the driver recorded the text when
    // the box appeared.
    ui::Desktop::Get().SetLanguage(ui::Language::Chinese);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter an integer."});
}

}  // namespace
}  // namespace output_test
