// The probe dialog run headless from the UI manager: typed probes with their
// checks, names and colours, the lists' bulbs and context commands, reading
// request files and point tables through the dialog, the outputs through
// their save dialogs, and probes drawn again after other results are loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "files/tests/drawing_fixture.h"
#include "frame/system_config.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "output/dlg_output_bl.h"
#include "output/probe_drawing.h"
#include "platform/scene/kit.h"
#include "platform/system/text_file.h"
#include "platform/ui/button.h"
#include "platform/ui/color_button.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/styles.h"
#include "platform/ui/tab_ctrl.h"
#include "platform/ui/user_input.h"
#include "setup/anchor_bar_param.h"
#include "testsupport/scratch_folder.h"

namespace fs = std::filesystem;
namespace scene = plat::scene;
namespace ui = plat::ui;

namespace {

// The field is linear in x and y, so interpolating between nodes gives back the same values and a
// test can name the expected result at a probe point exactly: at (3, 0.5) it is 6 + 1.5 + 1 = 8.5.
// z plays no part.
double Field(const MPoint3& p) { return 2 * p.x + 3 * p.y + 1; }

// Reading stops at the first word that is no number, so a heading such as "X Y Z T " gives an
// empty list and a broken row a short one. Callers check the size before they index.
std::vector<double> Numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> numbers;
    for (double value; in >> value;) numbers.push_back(value);
    return numbers;
}

// Drives the dialog as a user would: the helpers type into edits, show a tab, click buttons and
// pick context commands, then read back the lists, the message boxes and the scene. Each test
// starts with one plate of length 10 and no dialog, since the dialog is made by the first call
// that reaches Open().
class ProbeDialog : public drawing_test::DrawingFixture {
protected:
    ProbeDialog() {
        std::string error;
        // The dialog's texts and controls come from these resources, so they are loaded before a
        // test can open it.
        EXPECT_TRUE(LoadTqResources(LIBRARY_RES_DIR, &error)) << error;
        // The display parameters are one shared instance whose radii follow the document. Without
        // the reset, a test would see the sizes or the solid setting left by the test before it.
        CAnchorBarParam::ResetInstance();
        LoadPlates({10});
    }
    // The dialog goes before the document and its segments.
    ~ProbeDialog() override {
        app_.getUIManager()->ClearUI();
        CAnchorBarParam::ResetInstance();
    }

    // One flat data set per length: a row of unit squares with the field "T".
    void LoadPlates(const std::vector<int>& lengths) {
        // Earlier data sets go first, so the document holds just the given lengths, in their
        // order. The fixture's file, cell and element pointers move on with each pass and end at
        // the last plate: after {10, 4} they refer to the one of length 4.
        document_.ClearFile();
        for (int n : lengths) {
            file_ = document_.AppendFileObjToList(document_.BuildFile("plate" + std::to_string(n) + ".3dtirn"));
            file_->SetModeType(TIRN_MODE_2D);
            cells_ = file_->GetCellTable();
            elements_ = file_->GetElementTable();
            cells_->SetCellSize(kSlots);
            elements_->SetElementSize(kSlots);
            AddPlate(n);
            // Field is evaluated at the node positions, so the stored variable and the expected
            // values in the tests come from the same formula.
            AddNodeVariable("T", [](const CCell& c) { return Field(c.GetCellPoint()); });
            Complete();
        }
    }
    // Shows the dialog, making it if there is none, and returns it. The reference holds until
    // ClearUI(), after which the next call makes a new dialog; references to pages, lists or
    // controls of the old one must not be used any more.
    CDlgOutPutBL& Open() {
        app_.getUIManager()->ShowOutPutBLDlg();
        return *app_.getUIManager()->GetOutPutBLDlg();
    }
    // Hidden pages take no clicks: the tab of the page is shown first.
    void ShowTab(int index) { static_cast<ui::TabCtrl*>(Open().GetDlgItem(1225))->UserSelect(index); }
    // Both page helpers go through Open(), so they also work straight after ClearUI(), and a
    // dialog that was hidden becomes visible again.
    CDlgOutPutBLDFLine& LinePage() { return Open().GetLinePage(); }
    CDlgOutPutBLByPoint& PointPage() { return Open().GetPointPage(); }

    // The id must belong to a button, as the cast is unchecked, and the page must be the one
    // showing or the click does nothing.
    static void Click(ui::Window& page, int id) { static_cast<ui::Button*>(page.GetDlgItem(id))->UserClick(); }
    // Fills the line page and presses Create. The texts are the start's x, y, z and then the end's
    // x, y, z; all six must be given because they are indexed without a check. They are passed as
    // typed text so that empty and malformed input can be tried too.
    void TypeLine(const std::vector<std::string>& texts, const std::string& count) {
        const int ids[] = {1207, 1208, 1209, 1210, 1211, 1212};
        for (int i = 0; i < 6; ++i) LinePage().SetDlgItemText(ids[i], texts[i]);
        LinePage().SetDlgItemText(1226, count);
        ShowTab(0);
        Click(LinePage(), 1216);
    }
    // Only x and y are typed, which is enough for flat data sets. std::to_string writes fixed
    // notation with six decimals, so 0.5 is typed as "0.500000" and very large values as a long
    // row of digits without an exponent.
    void TypePoint(double x, double y) {
        PointPage().SetDlgItemText(1218, std::to_string(x));
        PointPage().SetDlgItemText(1219, std::to_string(y));
        ShowTab(1);
        Click(PointPage(), 1223);
    }
    static ui::Point Cell(CListCtrlBase& list, int row, int column) {
        ui::Rect cell;
        list.GetSubItemRect(row, column, ui::LVIR_BOUNDS, &cell);
        // For column 0 the bounds cover the whole row, so the right edge is cut back to the
        // column's width. Otherwise the centre would fall in another column and a click meant for
        // the bulb would miss it.
        if (column == 0) cell.right = cell.left + list.GetColumnWidth(0);
        return cell.Center();
    }
    static void Select(CListCtrlBase& list, std::initializer_list<int> rows) {
        // Row -1 addresses all rows, so the old selection is gone before the wanted rows are
        // selected one by one.
        list.SetItemState(-1, 0, ui::LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    }
    // Runs a context command on the given rows, of which there must be at least one, as the click
    // goes to the first. The list's page has to be showing. The click lands in the name column,
    // away from the bulbs.
    void Choose(CListCtrlBase& list, int command, std::initializer_list<int> rows) {
        Select(list, rows);
        // The answer is queued first because the menu opens during the right click and takes its
        // choice from the queue.
        driver_.QueueMenuChoice(command);
        ui::user::RightClick(list, Cell(list, *rows.begin(), 1));
        // The chosen command takes effect when the messages are pumped, so the results can be read
        // only after this call.
        ui::Desktop::Get().PumpMessages();
    }
    std::vector<std::string> Names(CListCtrlBase& list) {
        std::vector<std::string> names;
        for (int row = 0; row < list.GetItemCount(); ++row) names.push_back(list.GetItemText(row, 1));
        return names;
    }
    // Reads the bulbs from what the list draws and not from its records: each recorded call starts
    // with "bitmap ", seven characters, and the three after it are the bitmap's number. 363 is the
    // bulb of a shown probe, 364 that of a hidden one.
    std::vector<std::string> Bulbs(CListCtrlBase& list) {
        ui::RecordingPainter painter;
        list.CustomDrawPass(&painter, [](const ui::ListCellDraw&) {});
        std::vector<std::string> bulbs;
        for (const std::string& call : painter.CallsStartingWith("bitmap")) bulbs.push_back(call.substr(7, 3));
        return bulbs;
    }
    // Opens the probe's segment, then the named child, and reads the child's own visibility. Each
    // open is matched by a close; one left open would change where later scene calls work.
    static std::string Visibility(scene::Key key, const char* child) {
        scene::Open_Segment_By_Key(key);
        scene::Open_Segment(child);
        std::string visibility = scene::Show_Visibility();
        scene::Close_Segment();
        scene::Close_Segment();
        return visibility;
    }
    // A file that can't be read fails the test but still returns an empty list, so callers that
    // index rows check the count with an ASSERT first.
    std::vector<std::string> Lines(const fs::path& path) {
        const auto lines = plat::sys::ReadLines(path);
        EXPECT_TRUE(lines) << path;
        return lines ? *lines : std::vector<std::string>{};
    }

    testsupport::ScratchFolder folder_;
};

TEST_F(ProbeDialog, MadeOnceWithTwoPagesAndTheirEnglishOrChineseTexts) {
    CDlgOutPutBL& dialog = Open();
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetWindowText(), "Output variable");
    ASSERT_NE(dialog.GetMenu(), nullptr);
    EXPECT_EQ(dialog.GetMenu()->GetSubMenu(0)->GetMenuString(0, ui::MF_BYPOSITION), "Read");
    auto& tab = *static_cast<ui::TabCtrl*>(dialog.GetDlgItem(1225));
    EXPECT_EQ(tab.GetItemText(0), "Line");
    EXPECT_EQ(tab.GetItemText(1), "Point");
    EXPECT_TRUE(dialog.GetLinePage().IsWindowVisible());
    EXPECT_FALSE(dialog.GetPointPage().IsWindowVisible());
    EXPECT_EQ(dialog.GetLinePage().GetList().GetColumnText(0), "State");
    const std::pair<int, const char*> lineCaptions[] = {
        {2145, "Divided Line"}, {2146, "Start"}, {2147, "End"},       {2148, "Divisions"}, {2149, "Increment"},
        {1054, "Modify"},       {2053, "Multiple files"}, {2134, "Color setting"}, {1216, "Create"}, {3, "Output"}};
    for (const auto& [id, text] : lineCaptions) EXPECT_EQ(dialog.GetLinePage().GetDlgItemText(id), text) << id;
    EXPECT_EQ(dialog.GetPointPage().GetDlgItemText(1224), "Output");

    // A flat data set: both z edits hold 0 and are disabled.
    CDlgOutPutBLDFLine& line = dialog.GetLinePage();
    EXPECT_EQ(line.GetDlgItemText(1209), "0");
    EXPECT_FALSE(line.GetDlgItem(1212)->IsWindowEnabled());
    // These are the starting values of a fresh page: end x 1, ten divisions, and an increment of 5
    // that can't be edited until "Modify" (1054) is ticked.
    EXPECT_EQ(line.GetDlgItemText(1210), "1");
    EXPECT_EQ(line.GetDlgItemText(1226), "10");
    EXPECT_EQ(line.GetDlgItemText(1228), "5");
    EXPECT_FALSE(line.GetDlgItem(1228)->IsWindowEnabled());
    auto& colour = *static_cast<ui::ColorButton*>(line.GetDlgItem(1213));
    EXPECT_TRUE(colour.HasOtherButton());
    EXPECT_FALSE(colour.HasAutomaticButton());

    dialog.ShowWindow(ui::SW_HIDE);
    // Showing after hiding must give the same object, not a second dialog, so the probes it holds
    // live on while it is hidden.
    EXPECT_EQ(&Open(), &dialog);
    EXPECT_TRUE(dialog.IsWindowVisible());

    // The English dialog is destroyed before the language changes, so the texts below are those of
    // a newly made one. From here on, the references taken above are no longer valid.
    app_.getUIManager()->ClearUI();
    CSystemConfig::GetInstance()->SetLanguage("CHS");
    CDlgOutPutBL& chinese = Open();
    EXPECT_EQ(chinese.GetWindowText(), "输出变量");
    EXPECT_EQ(chinese.GetMenu()->GetSubMenu(0)->GetMenuString(0, ui::MF_BYPOSITION), "读取");
    EXPECT_EQ(static_cast<ui::TabCtrl*>(chinese.GetDlgItem(1225))->GetItemText(0), "直线");
    EXPECT_EQ(chinese.GetPointPage().GetList().GetColumnText(1), "名称");
    EXPECT_EQ(chinese.GetLinePage().GetDlgItemText(2145), "等分直线");
}

TEST_F(ProbeDialog, CreateRefusesEmptyEditsInOrderEqualEndsAndBadCounts) {
    const std::vector<std::string> good = {"0", "0.5", "0", "10", "0.5", "0"};
    const char* messages[] = {"起点的x坐标不能为空,请填写正确数值!", "起点的y坐标不能为空,请填写正确数值!",
                              "起点的z坐标不能为空,请填写正确数值!", "终点的x坐标不能为空,请填写正确数值!",
                              "终点的y坐标不能为空,请填写正确数值!", "终点的z坐标不能为空,请填写正确数值!"};
    // Each pass empties the edits from one position to the end and expects a single message. With
    // empty = 0 all six are blank and only the start's x is named; with empty = 5 only the end's z
    // is left to complain about. This fixes both the order of the checks and the stop at the
    // first.
    for (int empty = 0; empty < 6; ++empty) {
        std::vector<std::string> texts = good;
        for (int i = empty; i < 6; ++i) texts[i].clear();  // the first empty one speaks
        // The driver collects message boxes over the whole test, so they are cleared before each
        // attempt and the comparison covers that attempt alone.
        driver_.ClearMessageBoxes();
        TypeLine(texts, "10");
        ASSERT_EQ(MessageBoxTexts(), std::vector<std::string>{messages[empty]}) << empty;
    }
    // These inputs are readable numbers that the line's check turns down. As a negative count is
    // taken by its size, -2147483648 becomes 2147483648, which doesn't fit a 32-bit int; it has to
    // be compared with the limit in a wider type and not wrap round to a negative value.
    const struct {
        std::vector<std::string> texts;
        std::string count;
        const char* message;
    } refused[] = {
        {{"1", "0.5", "0", "1", "0.5", "0"}, "10", "起点-终点坐标相同，请输入正确的参数!"},
        {good, "0", "等分间距数据不正确!"},
        {good, "10001", "等分间距数据不正确!"},
        {good, "-2147483648", "等分间距数据不正确!"},
    };
    for (const auto& row : refused) {
        driver_.ClearMessageBoxes();
        TypeLine(row.texts, row.count);
        EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{row.message}) << row.count;
    }
    // Coordinates and a count that are no number, whole for the count, by the number rule.
    const struct {
        std::vector<std::string> texts;
        std::string count;
        const char* message;
    } notNumbers[] = {
        {good, "3s", "请输入一个整数。"},
        {good, "abc", "请输入一个整数。"},
        {good, "1.5", "请输入一个整数。"},
        {{"0", "0.5", "0", "5e9x", "0.5", "0"}, "10", "请输入一个数字。"},
        {{"3s", "0.5", "0", "10", "0.5", "0"}, "10", "请输入一个数字。"},
        {good, "-9223372036854775808", "等分间距数据不正确!"},
    };
    for (const auto& row : notNumbers) {
        driver_.ClearMessageBoxes();
        TypeLine(row.texts, row.count);
        EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{row.message}) << row.count;
    }
    // None of the refusals above may leave a half-made line behind, which also makes the next
    // successful Create the first entry.
    EXPECT_TRUE(LinePage().GetLines().empty());

    driver_.ClearMessageBoxes();
    TypeLine(good, "-3");  // typed negative counts are taken by size
    ASSERT_EQ(LinePage().GetLines().size(), 1u);
    EXPECT_TRUE(MessageBoxTexts().empty());
    const OutPutBLLineData& line = *LinePage().GetLines()[0];
    EXPECT_EQ(line.divisionCount, 3);
    // Coordinates are kept in single precision, hence the cast through float; 0.5 itself is exact
    // in both.
    EXPECT_EQ(line.start.y, static_cast<double>(0.5f));
    EXPECT_EQ(line.end.x, 10.0);

    // Without a current data set the edits start empty: Create asks for x.
    app_.getUIManager()->ClearUI();
    // The dialog is cleared before the document is swapped, so the one opened next fills its edits
    // with no data set to go by.
    CTqDocument empty;
    app_.setActiveDocument(&empty);
    driver_.ClearMessageBoxes();
    // A new dialog shows the line page, so no tab is needed before this click; the point page
    // needs its tab. Both pages ask for x with the same words, which is why the first message is
    // expected twice.
    Click(LinePage(), 1216);
    ShowTab(1);
    Click(PointPage(), 1223);
    EXPECT_EQ(MessageBoxTexts(), (std::vector<std::string>{messages[0], messages[0]}));
    // The dialog made for the empty document goes first, and the fixture's document is made active
    // again before the local one leaves scope.
    app_.getUIManager()->ClearUI();
    app_.setActiveDocument(&document_);
}

// A coordinate of either page is a number within a float, by the number
// rule: else the message, no probe, the text kept for mending and the
// focus on it. A negative coordinate is a coordinate.
TEST_F(ProbeDialog, CoordinatesThatAreNoFloatNumberAreRefused) {
    // The texts fail for different reasons: "3s", "abc" and "5e9x" hold letters that are no part
    // of a number, "0x10" is hexadecimal, "1e999" is beyond a double, and "1e39" fits a double but
    // not a float, whose limit is about 3.4e38.
    for (const char* typed : {"3s", "0x10", "abc", "1e999", "1e39", "5e9x"}) {
        SCOPED_TRACE(typed);
        driver_.ClearMessageBoxes();
        // x is valid, so the message, the kept text and the focus can be due only to y. On the
        // line page below, the bad text goes into the end's x, edit 1210.
        PointPage().SetDlgItemText(1218, "1");
        PointPage().SetDlgItemText(1219, typed);
        ShowTab(1);
        Click(PointPage(), 1223);
        EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"请输入一个数字。"});
        EXPECT_EQ(PointPage().GetDlgItemText(1219), typed);
        EXPECT_EQ(ui::Window::GetFocus(), PointPage().GetDlgItem(1219));
        EXPECT_TRUE(PointPage().GetList().GetPoints().empty());

        driver_.ClearMessageBoxes();
        TypeLine({"0", "0.5", "0", typed, "0.5", "0"}, "10");
        EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"请输入一个数字。"});
        EXPECT_EQ(ui::Window::GetFocus(), LinePage().GetDlgItem(1210));
        EXPECT_TRUE(LinePage().GetLines().empty());
    }
    driver_.ClearMessageBoxes();
    TypePoint(-1, -3e38);
    EXPECT_TRUE(MessageBoxTexts().empty());
    ASSERT_EQ(PointPage().GetList().GetPoints().size(), 1u);
    EXPECT_EQ(PointPage().GetList().GetPoints()[0]->point.x, -1.0);
    // -3e38 lies inside the float range but is rounded when stored, so the expected value takes
    // the same way through float.
    EXPECT_EQ(PointPage().GetList().GetPoints()[0]->point.y, static_cast<double>(-3e38f));
}

TEST_F(ProbeDialog, NamesAndColoursFollowTheProbesMade) {
    const std::vector<std::string> ends = {"0", "0.5", "0", "10", "0.5", "0"};
    for (int i = 0; i < 3; ++i) TypeLine(ends, "10");
    COutPutBLLineListCtrl& lines = LinePage().GetList();
    EXPECT_EQ(Names(lines), (std::vector<std::string>{"直线1", "直线2", "直线3"}));
    std::vector<std::uint32_t> colours;
    for (const OutPutBLLineData* line : LinePage().GetLines()) colours.push_back(line->lineColour);
    // Colours hold red in the low byte, so the lines come out blue, cyan and green, and the button
    // already offers the next one, yellow (0xFFFF), for the fourth.
    EXPECT_EQ(colours, (std::vector<std::uint32_t>{0xFF0000, 0xFFFF00, 0xFF00}));
    EXPECT_EQ(static_cast<ui::ColorButton*>(LinePage().GetDlgItem(1213))->GetColor(), 0xFFFFu);

    // Command 32936 deletes the selected rows. One line is left, so the next is numbered 1 + 1 = 2
    // and stands after "直线3". By the same rule a line's name can occur twice, so names must not be
    // used to identify lines.
    Choose(lines, 32936, {0, 1});
    TypeLine(ends, "10");
    EXPECT_EQ(Names(lines), (std::vector<std::string>{"直线3", "直线2"})) << "the number of lines plus one";

    COutPutBLPointListCtrl& points = PointPage().GetList();
    TypePoint(1, 0.5);
    // A picked colour is used once, then the button is red again.
    static_cast<ui::ColorButton*>(PointPage().GetDlgItem(1221))->UserChooseColor(0xFF00);
    TypePoint(2, 0.5);
    // Deleting Point1 leaves one point. Counting as the lines do would give "Point2" again; the
    // points keep a running number and go on to Point3.
    Choose(points, 32936, {0});
    TypePoint(3, 0.5);
    EXPECT_EQ(Names(points), (std::vector<std::string>{"Point2", "Point3"})) << "point numbers never repeat";
    EXPECT_EQ(points.GetPoints()[0]->colour, 0xFF00u);
    EXPECT_EQ(points.GetPoints()[1]->colour, 0xFFu);
}

TEST_F(ProbeDialog, SpinStepsTheCountByTheIncrement) {
    CDlgOutPutBLDFLine& page = LinePage();
    auto& spin = *static_cast<ui::SpinButtonCtrl*>(page.GetDlgItem(1131));
    spin.UserClickUp();
    // The page starts with count 10 and increment 5, so one click up gives 15.
    EXPECT_EQ(page.GetDlgItemText(1226), "15") << "the disabled increment still counts";
    page.CheckDlgButton(1054, 1);
    // Setting the check mark from code sends no notice, so the page is told by hand, as a click
    // would do; this is what enables the increment edit.
    page.SendMessage(ui::WM_COMMAND, 1054, 0);
    EXPECT_TRUE(page.GetDlgItem(1228)->IsWindowEnabled());
    page.SetDlgItemText(1228, "2");
    spin.UserClickDown();
    spin.UserClickDown();
    // Two steps down by the new increment of 2: 15 - 2 - 2 = 11.
    EXPECT_EQ(page.GetDlgItemText(1226), "11");
}

// A count or an increment that is no whole number steps nothing: the
// integer message in the interface language, the count as it was typed.
TEST_F(ProbeDialog, TheSpinRefusesACountOrIncrementThatIsNoWholeNumber) {
    struct Case {
        int field;
        const char* typed;
    };
    const Case cases[] = {{1226, "3s"}, {1226, "abc"}, {1226, ""},    {1226, "2.5"},
                          {1226, "1e2"}, {1228, "3s"},  {1228, "0x10"}, {1228, ""}};
    for (const char* language : {"CHS", "ENG"}) {
        // The dialog is not made again here, so the message has to follow the language set at the
        // moment of the click and not the one the dialog was made in.
        CSystemConfig::GetInstance()->SetLanguage(language);
        const std::string message = std::string(language) == "CHS" ? "请输入一个整数。" : "Please enter an integer.";
        for (const Case& c : cases) {
            CDlgOutPutBLDFLine& page = LinePage();
            // Both edits get good values before one is spoiled, so a case never inherits the bad
            // text of the case before.
            page.SetDlgItemText(1226, "10");
            page.SetDlgItemText(1228, "5");
            page.SetDlgItemText(c.field, c.typed);
            driver_.ClearMessageBoxes();
            static_cast<ui::SpinButtonCtrl*>(page.GetDlgItem(1131))->UserClickUp();
            // A bad count stays as typed, for mending; with a bad increment the good count stays
            // at 10.
            EXPECT_EQ(page.GetDlgItemText(1226), c.field == 1226 ? c.typed : "10") << c.typed;
            EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{message}) << language << " " << c.typed;
        }
    }
    // The language is a shared setting that outlives the test, so it is put back for those that
    // follow.
    CSystemConfig::GetInstance()->SetLanguage("CHS");
}

TEST_F(ProbeDialog, BulbsClicksAndContextCommandsShowAndHideProbes) {
    TypeLine({"0", "0.5", "0", "10", "0.5", "0"}, "10");
    TypeLine({"0", "0.2", "0", "10", "0.2", "0"}, "5");
    COutPutBLLineListCtrl& lines = LinePage().GetList();
    const scene::Key first = LinePage().GetLines()[0]->key;
    // Thin lines: the segment shows, the division markers wait for "Show".
    EXPECT_NE(Visibility(first, "line").find("lines=on"), std::string::npos);
    EXPECT_NE(Visibility(first, "marker").find("markers=off"), std::string::npos);
    EXPECT_EQ(Bulbs(lines), (std::vector<std::string>{"363", "363"}));

    // A click on the bulb in column 0 hides the first line only; the second keeps its 363.
    ui::user::Click(lines, Cell(lines, 0, 0));
    EXPECT_FALSE(COutPutBLLineListCtrl::IsLineShow(first));
    EXPECT_EQ(Bulbs(lines), (std::vector<std::string>{"364", "363"}));
    EXPECT_EQ(lines.GetSelectedCount(), 0) << "a bulb click does not select";
    ui::user::Click(lines, Cell(lines, 1, 1));
    EXPECT_EQ(lines.SelectedRows(), std::vector<int>{1});

    // The line commands differ in the parts they leave visible: 32942 shows line and markers,
    // 32940 the line alone, 32939 the markers alone, and 32944 hides both. A line counts as shown
    // while at least one part is visible, so its bulb goes out only after 32944.
    Choose(lines, 32942, {0});
    EXPECT_NE(Visibility(first, "marker").find("markers=on"), std::string::npos);
    Choose(lines, 32940, {0});
    EXPECT_EQ(Visibility(first, "marker"), "everything=off");
    EXPECT_TRUE(COutPutBLLineListCtrl::IsLineShow(first));
    Choose(lines, 32939, {0, 1});
    EXPECT_EQ(Visibility(first, "line"), "everything=off");
    EXPECT_TRUE(COutPutBLLineListCtrl::IsLineShow(first)) << "markers alone count as shown";
    Choose(lines, 32944, {0, 1});
    EXPECT_EQ(Bulbs(lines), (std::vector<std::string>{"364", "364"}));

    TypePoint(1, 0.5);
    COutPutBLPointListCtrl& points = PointPage().GetList();
    const scene::Key point = points.GetPoints()[0]->key;
    driver_.QueueMenuChoice(32944);
    Select(points, {0});
    ui::user::RightClick(points, Cell(points, 0, 1));
    ASSERT_FALSE(driver_.PopupMenus().empty());
    // In this order the point menu offers show, hide, delete and output; 32939 and 32940 are
    // missing because a point has no separate line and markers.
    EXPECT_EQ(driver_.PopupMenus().back().commands, (std::vector<int>{32942, 32944, 32936, 32946}))
        << "the point list has no line commands";
    ui::Desktop::Get().PumpMessages();
    EXPECT_FALSE(IsPointShow(point));
    // The bulb works both ways: the point hidden by the command comes back with one click.
    ui::user::Click(points, Cell(points, 0, 0));
    EXPECT_TRUE(IsPointShow(point));
    EXPECT_EQ(Bulbs(points), std::vector<std::string>{"363"});
}

TEST_F(ProbeDialog, ReadsRequestFilesAndPointTablesThroughTheDialog) {
    CDlgOutPutBL& dialog = Open();
    const fs::path requests = folder_.path() / "requests.txt";
    // Of the five lines, the first is a good line request and the fourth a good point. The second
    // can be read, but its count of 0 fails the line's check and brings up the one message. The
    // third lacks its trailing comma and the last has no "=", so both are passed over silently.
    plat::sys::CrLfWriter(requests).Write(
        "BLOutPutLine=10,(0,0.5,0,),(10,0.5,0,)\n"
        "BLOutPutLine=0,(0,0,0,),(1,0,0,)\n"
        "BLOutPutPoint=1,2,3\n"
        "BLOutPutPoint=1.5,0.25,0,\n"
        "注释 BLOutPutLine 没有等号\n");
    driver_.QueueFiles({requests});
    // Command 32789 is the menu's "Read". What it reads depends on the tab showing: request files
    // on the line tab, point tables on the point tab.
    dialog.SendMessage(ui::WM_COMMAND, 32789, 0);
    ASSERT_EQ(dialog.GetLinePage().GetLines().size(), 1u);
    EXPECT_EQ(dialog.GetLinePage().GetLines()[0]->divisionCount, 10);
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"等分间距数据不正确!"});
    ASSERT_EQ(dialog.GetPointPage().GetList().GetPoints().size(), 1u);
    EXPECT_EQ(dialog.GetPointPage().GetList().GetPoints()[0]->point.x, 1.5);
    EXPECT_EQ(driver_.FileDialogs().back().flags, 0x806u);

    // The point tab reads point tables, starting in the folder last used.
    auto& tab = *static_cast<ui::TabCtrl*>(dialog.GetDlgItem(1225));
    tab.UserSelect(1);
    EXPECT_EQ(dialog.GetCurrentTab(), 1);
    EXPECT_TRUE(dialog.GetPointPage().IsWindowVisible());
    const fs::path table = folder_.path() / "table.txt";
    // The row of nines stands before the switch line "1\t点表" and is skipped, and the last row has
    // a fourth field because of its trailing tab. Only (2, 0.5, 0) is added, behind the point
    // already read, so reading adds to the list and doesn't replace it.
    plat::sys::CrLfWriter(table).Write("9\t9\t9\n1\t点表\n2\t0.5\t0\n3\t0.5\t0\t\n");
    driver_.QueueFiles({table});
    dialog.SendMessage(ui::WM_COMMAND, 32789, 0);
    // Joining with an empty name adds the trailing separator that the dialog's folder carries.
    EXPECT_EQ(driver_.FileDialogs().back().initialFolder, folder_.path() / "");
    ASSERT_EQ(dialog.GetPointPage().GetList().GetPoints().size(), 2u);
    EXPECT_EQ(dialog.GetPointPage().GetList().GetPoints()[1]->point.x, 2.0);

    driver_.ClearMessageBoxes();
    // A file that doesn't exist is passed over without a word, whereas a path that exists but
    // can't be read brings up the message. Neither touches the points already in the list.
    dialog.ReadPointFile(folder_.path() / "missing.txt");
    EXPECT_TRUE(MessageBoxTexts().empty());
    dialog.ReadBLFile(folder_.path());  // there, but not a file that reads
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{CDlgOutPutBL::kReadFailedMessage});
    EXPECT_EQ(dialog.GetPointPage().GetList().GetPoints().size(), 2u);
}

TEST_F(ProbeDialog, OutputsWriteTheFieldThroughTheirSaveDialogs) {
    LoadPlates({10, 4});
    TypeLine({"0", "0.5", "0", "10", "0.5", "0"}, "10");
    const fs::path path = folder_.path() / "new.txt";
    driver_.QueueFiles({path});
    Click(LinePage(), 3);
    ASSERT_FALSE(driver_.FileDialogs().empty());
    EXPECT_EQ(driver_.FileDialogs().back().flags, 0x6u) << "a new name is accepted";
    EXPECT_EQ(driver_.FileDialogs().back().title, "云图等分变量");
    const std::vector<std::string> rows = Lines(path);
    // The line gives 11 points on the plate of length 10, but only the 5 from x = 0 to 4 on the
    // shorter one: division points outside a data set are left out. The first data set's values
    // start at row 2.
    ASSERT_EQ(rows.size(), 2u + 11 + 5 + 1);
    EXPECT_EQ(rows[0], "X Y Z T ");
    for (int k = 0; k <= 10; ++k) {
        const std::vector<double> row = Numbers(rows[2 + k]);
        ASSERT_EQ(row.size(), 4u) << rows[2 + k];
        EXPECT_DOUBLE_EQ(row[0], k);
        // For k = 3 the fourth column should be 8.5. The small tolerance allows for rounding in
        // interpolation and in the written text.
        EXPECT_NEAR(row[3], Field({static_cast<double>(k), 0.5, 0}), 1e-9);
    }

    // One file per data set, named by data-set id for lines.
    LinePage().CheckDlgButton(2053, 1);
    driver_.QueueFiles({folder_.path() / "each.txt"});
    Click(LinePage(), 3);
    for (const CFileObject* file : document_.GetFileList()) {
        EXPECT_TRUE(fs::exists(folder_.path() / ("each_" + std::to_string(file->GetFileID()) + ".txt")));
    }

    // The selected lines over two data sets: all four blocks in the one file.
    TypeLine({"0", "0.25", "0", "4", "0.25", "0"}, "4");
    const fs::path selected = folder_.path() / "selected.txt";
    driver_.ClearMessageBoxes();
    driver_.QueueFiles({selected});
    ShowTab(0);
    // Box 2053 is still ticked, yet the context command writes the chosen file itself. Two
    // selected lines over two data sets make four blocks, each with its own heading, and that is
    // what the count below relies on.
    Choose(LinePage().GetList(), 32946, {0, 1});
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"生成成功!"});
    int headers = 0;
    for (const std::string& row : Lines(selected)) headers += row == "X Y Z T " ? 1 : 0;
    EXPECT_EQ(headers, 4);

    // Points: one file per data set named by position; an unwritable path is named.
    TypePoint(1, 0.5);
    PointPage().CheckDlgButton(2053, 1);
    driver_.QueueFiles({folder_.path() / "p.txt"});
    ShowTab(1);
    Click(PointPage(), 1224);
    EXPECT_EQ(driver_.FileDialogs().back().title, "点变量");
    // Point files are numbered by the data set's place in the list, starting at 1, so "p_2.txt"
    // belongs to the plate of length 4.
    EXPECT_EQ(Lines(folder_.path() / "p_2.txt").size(), 2u);
    driver_.ClearMessageBoxes();
    // The folder doesn't exist, so no file can be written there. Just one message is expected
    // although there are two data sets, and it names the numbered file that failed and not the
    // name chosen in the dialog.
    const fs::path unwritable = folder_.path() / "no such folder" / "p.txt";
    driver_.QueueFiles({unwritable});
    Click(PointPage(), 1224);
    const fs::path first = folder_.path() / "no such folder" / "p_1.txt";
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"无法写入文件: " + first.string()});
}

// In English every file dialog of the two pages is titled and filtered in English.
TEST_F(ProbeDialog, TheFileDialogsSpeakEnglishInEnglish) {
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    // The dialog is cleared so that the next one is made in English.
    app_.getUIManager()->ClearUI();
    TypeLine({"0", "0.5", "0", "10", "0.5", "0"}, "10");
    driver_.QueueFiles({folder_.path() / "line.txt"});
    Click(LinePage(), 3);
    TypePoint(1, 0.5);
    driver_.QueueFiles({folder_.path() / "point.txt"});
    ShowTab(1);
    Click(PointPage(), 1224);
    // No file is queued for this dialog; it is recorded all the same, which is all the title and
    // filter checks need.
    Open().SendMessage(ui::WM_COMMAND, 32789, 0);  // the menu's "Read"
    ASSERT_EQ(driver_.FileDialogs().size(), 3u);
    const std::string titles[] = {"Contour Variables along Lines", "Point Variables", "Open"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(driver_.FileDialogs()[i].title, titles[i]);
        for (const ui::FileFilter& filter : driver_.FileDialogs()[i].filters) {
            // In UTF-8 the common Chinese characters, U+4E00 to U+9FFF, begin with a byte from E4
            // to E9, so finding none of these bytes shows that no such text is left.
            EXPECT_EQ(filter.description.find_first_of("\xE4\xE5\xE6\xE7\xE8\xE9"), std::string::npos)
                << filter.description;
        }
    }
    app_.getUIManager()->ClearUI();
    CSystemConfig::GetInstance()->SetLanguage("CHS");
}

TEST_F(ProbeDialog, SelectedLinesWithoutDataSayNothingWasWritten) {
    TypeLine({"0", "0.5", "0", "10", "0.5", "0"}, "10");
    // The probe belongs to the dialog and outlives the data sets it was made with. The new data
    // set has no cells, so no block can be written, and the command must then leave no empty file
    // behind.
    document_.ClearFile();
    document_.AppendFileObjToList(document_.BuildFile("empty.3dtirn"));
    const fs::path path = folder_.path() / "selected.txt";
    driver_.ClearMessageBoxes();
    driver_.QueueFiles({path});
    Choose(LinePage().GetList(), 32946, {0});
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"没有可输出的数据,未生成文件!"});
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ProbeDialog, ProbesAreDrawnAgainAfterOtherResultsAreLoaded) {
    TypeLine({"0", "0.5", "0", "10", "0.5", "0"}, "10");
    TypePoint(1, 0.5);
    // The keys are copied as values before loading, since the old segments are replaced and only
    // their numbers are needed for comparison.
    const scene::Key oldLine = LinePage().GetLines()[0]->key;
    const scene::Key oldRoot = document_.GetRootKey();

    LoadPlates({6});
    ASSERT_NE(document_.GetRootKey(), oldRoot);
    // The dialog still holds the probes, but each has a new segment, so a key remembered from
    // before the load must not be used for it.
    const OutPutBLLineData& line = *LinePage().GetLines()[0];
    ASSERT_NE(line.key, oldLine);
    ASSERT_NE(line.key, scene::kNoKey);
    // A probe's segment lies two levels below the root, so the owner is asked for twice. This
    // shows that the probe hangs under the new model's tree.
    EXPECT_EQ(scene::Show_Owner_By_Key(scene::Show_Owner_By_Key(line.key)), document_.GetRootKey());
    EXPECT_TRUE(COutPutBLLineListCtrl::IsLineShow(line.key));
    const OutPutBLPointData& point = *PointPage().GetList().GetPoints()[0];
    ASSERT_NE(point.key, scene::kNoKey);
    EXPECT_EQ(scene::Show_Owner_By_Key(scene::Show_Owner_By_Key(point.key)), document_.GetRootKey());
    EXPECT_EQ(Bulbs(LinePage().GetList()), std::vector<std::string>{"363"});

    // A new model clears the dialogs: their probes and segments go with them.
    app_.getUIManager()->ClearUI();
    EXPECT_EQ(app_.getUIManager()->GetOutPutBLDlg(), nullptr);
}

TEST_F(ProbeDialog, BoltDisplayParametersSizeAndShapeTheProbes) {
    // |largest - smallest X| / 500 of the document's variables: the plate is 10 long.
    CAnchorBarParam& param = *CAnchorBarParam::GetInstance();
    EXPECT_FLOAT_EQ(param.m_fLineRadius, 10.0f / 500);
    EXPECT_FLOAT_EQ(param.m_fPointRadius, 10.0f / 500);
    EXPECT_EQ(param.m_nDrawSolid, 0);

    // Set before the line is created, because the display mode is applied when the probe is drawn.
    param.m_nDrawSolid = 1;
    TypeLine({"0", "0.5", "0", "10", "0.5", "0"}, "2");
    const scene::Key key = LinePage().GetLines()[0]->key;
    scene::Open_Segment_By_Key(key);
    scene::Open_Segment("marker");
    std::vector<std::string> kinds;
    scene::Begin_Contents_Search(".", "geometry");
    std::string type;
    scene::Key item = scene::kNoKey;
    while (scene::Find_Contents(type, item)) kinds.push_back(type);
    scene::End_Contents_Search();
    scene::Close_Segment();
    scene::Close_Segment();
    // Two divisions give three division points, start, middle and end, each drawn as a sphere in
    // solid display.
    EXPECT_EQ(kinds, (std::vector<std::string>(3, "sphere")));

    // The instance holds values worked out for the plate. After the reset, the next GetInstance()
    // works them out afresh, by then with the empty document active.
    CAnchorBarParam::ResetInstance();
    CTqDocument empty;
    app_.setActiveDocument(&empty);
    EXPECT_FLOAT_EQ(CAnchorBarParam::GetInstance()->m_fPointRadius, 8.0f) << "no data set: the defaults";
    // The local document is about to leave scope and must not stay the active one, since the
    // fixture's clean-up still runs afterwards.
    app_.setActiveDocument(&document_);
}

}  // namespace
