// The dialogs of curve charts: the draw-curve dialog (command 234) loading
// tables into new charts and choosing their columns, the add-curve dialog,
// and the edit dialog a chart opens on double-click.
#include <gtest/gtest.h>

#include <fstream>

#include "frame/command_manager.h"
#include "frame/output_commands.h"
#include "frame/tq_application.h"
#include "frame/ui_manager.h"
#include "markup/mark_collect.h"
#include "output/dlg_curve_plotting_new.h"
#include "output/dlg_operate_curve.h"
#include "output/tests/curve_mark_fixture.h"
#include "platform/ui/color_button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/messages.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/scene/kit.h"
#include "platform/scene/unicode.h"
#include "testsupport/scratch_folder.h"

namespace output_test {
namespace {

namespace ui = plat::ui;
namespace fs = std::filesystem;

// Works the curve dialogs through their controls and checks the chart behind them after each step.
// The helpers here select, read and type by control id, taking for granted that the control exists
// and has the expected type. One fixture opens the draw-curve dialog by its command and loads
// tables from files; the other builds charts in memory and opens their edit dialog by a
// double-click. Modal dialogs and file names are queued in the driver before the click or command
// that needs them.
ui::ComboBox& List(ui::Window& dialog, int id) { return *dialog.GetDlgItemAs<ui::ComboBox>(id); }
// Matches the whole text, searching from the start of the list. An empty name picks the empty
// entry, which some lists offer to mean no column.
void Choose(ui::Window& dialog, int id, const std::string& name) {
    List(dialog, id).UserSelect(List(dialog, id).FindStringExact(-1, name));
}
// Needs a current selection; a list with none reports -1 as its index.
std::string Chosen(ui::Window& dialog, int id) { return List(dialog, id).GetLBText(List(dialog, id).GetCurSel()); }
void Type(ui::Window& dialog, int id, const std::string& text) {
    dialog.GetDlgItemAs<ui::Edit>(id)->UserReplaceText(text);
}

// The dialog comes from the UI manager, so the fixture keeps a plain pointer and does not delete
// it. It must be open before Load, which sends the load command to it.
class DrawCurveDialog : public CurveMarkFixture {
protected:
    DrawCurveDialog() {
        // As the workflow tree's "绘制曲线" sends it.
        document_.getCmdManager()->SendRunCommand(CCurvePlottingCommand::kType, 0, 0);
        dialog_ = CTqApplication::getApp()->getUIManager()->GetCurvePlottingNewDlg();
    }
    // Returns the chart the dialog works on after loading, or null if it has none. Each load makes
    // a new chart and leaves earlier ones on the sheet.
    CKqMarkCurvePlotting* Load(const fs::path& file = fs::path(TEST_DATA_DIR) / "Disp_Load.txt") {
        driver_.QueueFiles({file});
        dialog_->SendMessage(ui::WM_COMMAND, CDlgCurvePlottingNew::kLoadCommand);
        return dialog_->FindCurveMark();
    }
    // Binary mode keeps line ends exactly as given. The unnamed stream closes at the end of its
    // statement, so the text is on disk before the path is returned. A second call overwrites the
    // same file.
    fs::path WriteTable(const std::string& text) {
        const fs::path file = folder_ / "table.txt";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    testsupport::ScratchFolder folder_;
    CDlgCurvePlottingNew* dialog_ = nullptr;
};

TEST_F(DrawCurveDialog, EachLoadPlacesAChartOfEyAgainstSy) {
    ASSERT_NE(dialog_, nullptr);
    EXPECT_TRUE(dialog_->IsWindowVisible());
    // The test installation speaks English.
    EXPECT_EQ(dialog_->GetWindowText(), "Draw Curve");
    EXPECT_EQ(dialog_->GetDlgItemText(32993), "x-Axis:");
    ASSERT_NE(dialog_->GetMenu(), nullptr);
    CKqMarkCurvePlotting* first = Load();
    ASSERT_NE(first, nullptr);
    // The title is compared in its translated form, while the chart's own name below keeps its
    // source text.
    EXPECT_EQ(driver_.FileDialogs().back().title, ui::ShownText("读取曲线数据"));
    EXPECT_EQ(document_.GetMarkCol()->FindByGuid(first->getGuid()), first);
    EXPECT_EQ(first->getName(), "曲线");
    EXPECT_EQ(first->GetXPrimary()->GetName(), "ey");
    EXPECT_EQ(first->GetYPrimary()->GetName(), "Sy");
    EXPECT_EQ(first->GetCurveLineKeys().size(), 1u);
    // Twelve columns and one empty entry.
    for (int id : {3015, 3019, 2052}) EXPECT_EQ(List(*dialog_, id).GetCount(), 13) << id;
    EXPECT_EQ(Chosen(*dialog_, 3015), "ey");
    EXPECT_EQ(Chosen(*dialog_, 3019), "Sy");
    EXPECT_EQ(List(*dialog_, 2052).GetCurSel(), -1);

    CKqMarkCurvePlotting* second = Load();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(document_.GetMarkCol()->FindByGuid(first->getGuid()), first);
    // The dialog now follows the second chart, so a choice must change that one and not the first.
    Choose(*dialog_, 3015, "ex");
    EXPECT_EQ(second->GetXPrimary()->GetName(), "ex");
    EXPECT_EQ(first->GetXPrimary()->GetName(), "ey");
    // The empty entry leaves the first series as it is.
    Choose(*dialog_, 3015, "");
    EXPECT_EQ(second->GetXPrimary()->GetName(), "ex");

    // A chart deleted elsewhere leaves the dialog idle.
    document_.DeleteMarkObjToCol(second);
    EXPECT_EQ(dialog_->FindCurveMark(), nullptr);
    Choose(*dialog_, 3019, "Sx");
    EXPECT_EQ(first->GetYPrimary()->GetName(), "Sy");
}

TEST_F(DrawCurveDialog, TheReaderSkipsRowsOfAnotherLength) {
    CCurveObject table;
    // Two header names mean two fields in each row kept, so the rows with one, none and three
    // fields are dropped. Only spaces separate fields: "7\t8 9" is the two fields "7\t8" and "9",
    // and reading the first as a number stops at the tab, giving 7 and 9. Repeated spaces, as in
    // the header, count as one.
    CDlgCurvePlottingNew::ReadTxtTable(WriteTable("a  b\r\n1 2\r\n3\r\n\r\n4 5 6\r\n7\t8 9\r\n10 11\r\n"), table);
    ASSERT_EQ(table.GetDatas().size(), 2u);
    EXPECT_EQ(table.FindData("a")->GetDatas(), (std::vector<double>{1, 7, 10}));
    EXPECT_EQ(table.FindData("b")->GetDatas(), (std::vector<double>{2, 9, 11}));
    EXPECT_EQ(table.FindData("a")->GetColor(), 0u);
}

TEST_F(DrawCurveDialog, FurtherSeriesAndTheSecondAxis) {
    CKqMarkCurvePlotting* mark = Load();
    ASSERT_NE(mark, nullptr);
    // Only pairs with two known columns become series, here ex:Sx and ey:Sy. The entries lacking
    // an x name, a colon or a known column are skipped without stopping the rest. With the first
    // series that makes three lines.
    Type(*dialog_, 2185, "ex:Sx;:Sy;ex;nope:Sx;ey:Sy");
    ASSERT_EQ(mark->GetXSecondaryX().size(), 2u);
    EXPECT_EQ(mark->GetXSecondaryY()[1]->GetName(), "Sy");
    EXPECT_EQ(mark->GetCurveLineKeys().size(), 3u);
    Type(*dialog_, 2185, "");
    EXPECT_TRUE(mark->GetXSecondaryX().empty());

    Choose(*dialog_, 2052, "Sx");
    ASSERT_NE(mark->GetYSecondary(), nullptr);
    EXPECT_DOUBLE_EQ(mark->GetYSecondary()->GetSecondOriginCoordX(), 1.5e-4);
    EXPECT_FALSE(mark->GetYSecondAixsTexts().empty());
    // In this list the empty entry removes the second axis and its labels, whereas in the list for
    // x it changes nothing.
    Choose(*dialog_, 2052, "");
    EXPECT_EQ(mark->GetYSecondary(), nullptr);
    EXPECT_TRUE(mark->GetYSecondAixsTexts().empty());

    // Without an "ey" column the chart has no x column: the second axis then stands at x = 0.
    CKqMarkCurvePlotting* other = Load(WriteTable("a b\n1 2\n3 5\n"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetXPrimary(), nullptr);
    Choose(*dialog_, 2052, "b");
    ASSERT_NE(other->GetYSecondary(), nullptr);
    EXPECT_DOUBLE_EQ(other->GetYSecondary()->GetSecondOriginCoordX(), 0);
    // Once both first columns are chosen the series are named for the edit dialog.
    Choose(*dialog_, 2052, "");
    // Choosing x alone names nothing yet. Once y is chosen as well, the series gets its default
    // name and a key made of both column names, "a,b".
    Choose(*dialog_, 3015, "a");
    EXPECT_TRUE(other->GetCurveNames().empty());
    Choose(*dialog_, 3019, "b");
    EXPECT_EQ(other->GetCurveNames(), std::vector<std::string>{"系列1"});
    EXPECT_EQ(other->GetCurveKeys(), std::vector<std::string>{"a,b"});
    EXPECT_EQ(other->GetCurveLineKeys().size(), 1u);
}

TEST_F(DrawCurveDialog, AddCurveAddsOneSeriesAndCancelGivesTheSeriesBack) {
    CKqMarkCurvePlotting* mark = Load();
    ASSERT_NE(mark, nullptr);
    driver_.QueueModal([](ui::Dialog& add) {
        EXPECT_EQ(add.GetWindowText(), "Add Curve");
        EXPECT_EQ(add.GetDlgItemText(ui::IDCANCEL), "Cancel");
        // One fewer than in the main dialog's lists: there is no empty entry here.
        EXPECT_EQ(List(add, 2231).GetCount(), 12);
        Choose(add, 2231, "ex");
        Choose(add, 2232, "Sx");
        // A second choice of y replaces the first, so the three choices add one series, not two.
        Choose(add, 2232, "Sy");
        EXPECT_EQ(add.GetDlgItemText(2233), "ex:Sy");
        static_cast<ui::Button*>(add.GetDlgItem(ui::IDOK))->UserClick();
    });
    static_cast<ui::Button*>(dialog_->GetDlgItem(2234))->UserClick();
    ASSERT_EQ(mark->GetXSecondaryX().size(), 1u);
    EXPECT_EQ(mark->GetXSecondaryY()[0]->GetName(), "Sy");
    // The closing semicolon separates this pair from one added later.
    EXPECT_EQ(dialog_->GetDlgItemText(2185), "ex:Sy;");

    driver_.QueueModal([mark](ui::Dialog& add) {
        Choose(add, 2231, "ey");
        Choose(add, 2232, "Sx");
        // The chart already shows the new series while the dialog is open, which is why Cancel has
        // to take it back.
        EXPECT_EQ(mark->GetXSecondaryX().size(), 2u);
        static_cast<ui::Button*>(add.GetDlgItem(ui::IDCANCEL))->UserClick();
    });
    static_cast<ui::Button*>(dialog_->GetDlgItem(2234))->UserClick();
    ASSERT_EQ(mark->GetXSecondaryX().size(), 1u);
    EXPECT_EQ(mark->GetXSecondaryX()[0]->GetName(), "ex");
    // The first series and the one added before; the cancelled one has left no line behind.
    EXPECT_EQ(mark->GetCurveLineKeys().size(), 2u);
}

// The user's road to a named series: the table drawn, the chart opened by a
// double-click and the name typed; the legend then shows the typed name.
TEST_F(DrawCurveDialog, TheNameTypedForASeriesIsTheLegendsText) {
    CKqMarkCurvePlotting* mark = Load();
    ASSERT_NE(mark, nullptr);
    mark->OnLButtonDblClk();
    CDlgOperateCurve* edit = mark->GetOperateDlg();
    ASSERT_NE(edit, nullptr);
    // Typing is enough: the name reaches the chart without OK being pressed.
    Type(*edit, 2247, "Load against ey");
    EXPECT_EQ(mark->GetCurveName(0), "Load against ey");
    ASSERT_FALSE(mark->GetLegendItemKeys().empty());
    std::u16string text;
    plat::scene::Point at;
    // The legend text is read back from the drawn scene, not from the chart's fields. The search
    // runs inside the open segment, and both are closed before the result is asserted, so a
    // failure does not leave them open for later tests.
    ASSERT_TRUE(plat::scene::Open_Segment_By_Key(mark->GetLegendItemKeys()[0]));
    plat::scene::Begin_Contents_Search("text", "text");
    std::string type;
    plat::scene::Key key = plat::scene::kNoKey;
    const bool found = plat::scene::Find_Contents(type, key);
    plat::scene::End_Contents_Search();
    plat::scene::Close_Segment();
    ASSERT_TRUE(found);
    plat::scene::Show_Unicode_Text(key, at, text);
    EXPECT_EQ(plat::scene::ToUtf8(text), "Load against ey");
}

// Each test makes its own chart and reaches the dialog through it, so the chart must stay alive
// while the dialog is in use.
class EditCurveDialog : public CurveMarkFixture {
protected:
    CDlgOperateCurve* Open(CKqMarkCurvePlotting& mark) {
        mark.OnLButtonDblClk();
        return mark.GetOperateDlg();
    }
    static void Spin(ui::Window& dialog, int id, bool up) {
        auto* spin = dialog.GetDlgItemAs<ui::SpinButtonCtrl>(id);
        if (up) spin->UserClickUp();
        else spin->UserClickDown();
    }
};

TEST_F(EditCurveDialog, OpeningAndSwitchingSeriesKeepTheWidths) {
    auto mark = MakeChart(DispLoad());
    mark->SetXSecondary({mark->FindData("ex")}, {mark->FindData("Sx")});
    mark->ReDrawCurve();
    mark->ModfiyCurveLineWidth(0, 0.25f);
    mark->ModfiyCurveLineWidth(1, 0.75f);
    CDlgOperateCurve* dialog = Open(*mark);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetWindowText(), "Edit Curve");
    // Opening fills the width field with rounded text, and that must not be written back to the
    // chart.
    EXPECT_FLOAT_EQ(mark->GetLegendWidth(0), 0.25f);
    EXPECT_EQ(List(*dialog, 2236).GetCount(), 2);
    EXPECT_EQ(Chosen(*dialog, 3015), "ey");
    EXPECT_EQ(dialog->GetDlgItemText(2185), "ex:Sx;");
    EXPECT_EQ(Chosen(*dialog, 2240), "无");

    Choose(*dialog, 2236, "系列2");
    EXPECT_FLOAT_EQ(mark->GetLegendWidth(1), 0.75f);
    // The field shows one decimal, so 0.75 appears as 0.8 while the chart keeps 0.75.
    EXPECT_EQ(dialog->GetDlgItemText(2248), "0.8");
    EXPECT_EQ(dialog->GetDlgItemText(2247), "系列2");
    // Green is the middle byte, so the expected colour is the same whether red or blue comes
    // first.
    dialog->GetDlgItemAs<ui::ColorButton>(2237)->UserChooseColor(0x00FF00);
    EXPECT_EQ(mark->GetCurveColor(1), CKqMarkCurvePlotting::HPoint(0, 255, 0));
    Choose(*dialog, 2240, "矩形");
    // The marker kind belongs to one series, while the marker size is a single value for the whole
    // chart.
    EXPECT_EQ(mark->GetCurveStytle(1), "矩形");
    EXPECT_EQ(mark->GetCurveStytle(0), "无");

    // A rename keeps the series at its place in the list.
    Type(*dialog, 2247, "load");
    EXPECT_EQ(mark->GetCurveName(1), "load");
    EXPECT_EQ(List(*dialog, 2236).GetCurSel(), 1);
    EXPECT_EQ(Chosen(*dialog, 2236), "load");
    // An empty name is not taken over; the chart keeps the last one.
    Type(*dialog, 2247, "");
    EXPECT_EQ(mark->GetCurveName(1), "load");

    // The second double-click shows the same dialog without reading the chart again.
    dialog->ShowWindow(ui::SW_HIDE);
    EXPECT_EQ(Open(*mark), dialog);
}

TEST_F(EditCurveDialog, ArrowsStopAtZeroAndSizeKeepsEveryMarkerKind) {
    auto mark = MakeChart(DispLoad());
    CDlgOperateCurve* dialog = Open(*mark);
    Choose(*dialog, 2240, "三角形");
    Type(*dialog, 2242, "0.25");
    EXPECT_FLOAT_EQ(mark->GetSymboSize(), 0.25f);
    // One arrow click is 0.5: 0.25 goes up to 0.75, back to 0.25, and then stops at 0 instead of
    // reaching -0.25.
    Spin(*dialog, 2243, true);
    EXPECT_EQ(dialog->GetDlgItemText(2242), "0.75");
    Spin(*dialog, 2243, false);
    Spin(*dialog, 2243, false);
    EXPECT_EQ(dialog->GetDlgItemText(2242), "0.00");
    Spin(*dialog, 2243, false);
    EXPECT_EQ(dialog->GetDlgItemText(2242), "0.00");
    EXPECT_FLOAT_EQ(mark->GetSymboSize(), 0);
    // Size zero does not turn the marker kind back into none, so raising the size again would show
    // triangles.
    EXPECT_EQ(mark->GetCurveStytle(0), "三角形");

    Type(*dialog, 2248, "0.5");
    EXPECT_FLOAT_EQ(mark->GetLegendWidth(0), 0.5f);
    Spin(*dialog, 2249, false);
    EXPECT_EQ(dialog->GetDlgItemText(2248), "0.0");
    EXPECT_FLOAT_EQ(mark->GetLegendWidth(0), 0);

    static_cast<ui::Button*>(dialog->GetDlgItem(2246))->UserClick();
    EXPECT_FALSE(mark->GetCurveVisible(0));
    static_cast<ui::Button*>(dialog->GetDlgItem(ui::IDOK))->UserClick();
    // OK only hides the dialog; the object is still there to be asked.
    EXPECT_FALSE(dialog->IsWindowVisible());
}

// A line width or marker size is a number not below zero: another text
// changes nothing while typed, and leaving the field with it says so and
// shows the size again.
TEST_F(EditCurveDialog, ASizeThatIsNoNumberOrBelowZeroIsRefused) {
    auto mark = MakeChart(DispLoad());
    // Sizes their fields round: showing them again must not store the rounded text.
    mark->ModfiyCurveLineWidth(0, 0.26f);
    // Shown with two decimals this is 1.25, because the nearest float lies just below 1.255.
    mark->SetSymboSize(1.255f);
    CDlgOperateCurve* dialog = Open(*mark);
    ASSERT_NE(dialog, nullptr);
    const struct {
        int edit;
        const char* shown;
    } fields[] = {{2248, "0.3"}, {2242, "1.25"}};
    for (const auto& f : fields) {
        // Trailing letters, hexadecimal, plain text, a value too large for a double, a negative
        // number and an empty field are each refused.
        for (const char* typed : {"3s", "0x10", "abc", "1e999", "-1", ""}) {
            SCOPED_TRACE(std::to_string(f.edit) + " " + typed);
            // The field needs the focus first, or moving it to the name field below would not
            // count as leaving this one.
            dialog->GetDlgItem(f.edit)->SetFocus();
            Type(*dialog, f.edit, typed);
            EXPECT_FLOAT_EQ(mark->GetLegendWidth(0), 0.26f);
            EXPECT_FLOAT_EQ(mark->GetSymboSize(), 1.255f);
            // Cleared after typing, so the single message counted below comes from leaving the
            // field.
            driver_.ClearMessageBoxes();
            dialog->GetDlgItem(2247)->SetFocus();
            ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
            EXPECT_EQ(driver_.MessageBoxes()[0].text, "请输入一个数字。");
            EXPECT_EQ(dialog->GetDlgItemText(f.edit), f.shown);
        }
    }
    // Zero itself is allowed; only values below it are refused.
    Type(*dialog, 2248, "0");
    EXPECT_FLOAT_EQ(mark->GetLegendWidth(0), 0);
    Type(*dialog, 2242, "2.25");
    EXPECT_FLOAT_EQ(mark->GetSymboSize(), 2.25f);
}

TEST_F(EditCurveDialog, AChartWithoutATableOpensWithEmptyLists) {
    CKqMarkCurvePlotting bare(&view_);
    CDlgOperateCurve* dialog = Open(bare);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(List(*dialog, 2236).GetCount(), 0);
    // With no table the column lists hold just their empty entry.
    for (int id : {3015, 3019, 2052}) EXPECT_EQ(List(*dialog, id).GetCount(), 1) << id;
    // Typing series or a name with no table behind them must leave the chart without any named
    // series.
    Type(*dialog, 2185, "a:b");
    Type(*dialog, 2247, "name");
    EXPECT_TRUE(bare.GetCurveNames().empty());
}

}  // namespace
}  // namespace output_test
