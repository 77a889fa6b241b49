// The rock-bolt dialog run headless: reading through the file dialog, the
// group filter, the ratio, the bulbs and context commands of the bolt list,
// the property dialog and the report's save dialog.
#include <gtest/gtest.h>

#include "foundation/com_function.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "mesh/tests/mesh_fixture.h"
#include "platform/scene/kit.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/user_input.h"
#include "setup/anchor_bar.h"
#include "setup/anchor_table.h"
#include "setup/dlg_anchor_bar_support.h"

namespace scene = plat::scene;
namespace ui = plat::ui;

namespace {

// Opens the dialog on the fixture's data set before each test. User answers are queued in the
// driver first and consumed while a command runs, so the helpers queue before they send or click.
class AnchorBarDialog : public mesh_test::MeshFixture {
protected:
    AnchorBarDialog() {
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        // The scene starts empty and the data set gets its own segment before the dialog opens,
        // because the bolts are drawn below that segment.
        scene::ResetDefaultDatabase();
        file_->SetKey(scene::Create_Segment("/FileObj_1"));
        app_.getUIManager()->ShowAnchorBarDlg();
        dialog_ = app_.getUIManager()->GetAnchorBarDlg();
    }

    std::filesystem::path BoltFile(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_.path() / name;
        mesh_test::WriteFile(path, text);
        return path;
    }
    // The path must be queued before the command is sent: SendMessage returns only after the
    // handler, and with it the file dialog, has finished.
    void Read(const std::filesystem::path& path) {
        driver_.QueueFiles({path});
        dialog_->SendMessage(ui::WM_COMMAND, 32932, 0);
    }
    const std::vector<CAnchorBar*>& Bolts() const { return file_->GetAnchorBarCol()->GetAnchorBars(); }
    ui::ComboBox& Groups() { return *static_cast<ui::ComboBox*>(dialog_->GetDlgItem(2043)); }
    std::vector<std::string> GroupTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < Groups().GetCount(); ++i) texts.push_back(Groups().GetLBText(i));
        return texts;
    }
    // The drawn geometry of a bolt: its type and, for a cylinder, its radius.
    static std::pair<std::string, float> Drawn(const CAnchorBar& bolt) {
        // The pair starts as an empty type and radius 0, so a bolt without geometry gives an empty
        // type and a line gives radius 0. With several geometries the last one found would win.
        std::pair<std::string, float> drawn;
        scene::Begin_Contents_Search(scene::Show_Segment(bolt.GetKey()), "geometry");
        scene::Key key = scene::kNoKey;
        while (scene::Find_Contents(drawn.first, key)) {
            scene::Point a, b;
            std::string caps;
            if (drawn.first == "cylinder") scene::Show_Cylinder(key, a, b, drawn.second, caps);
        }
        scene::End_Contents_Search();
        return drawn;
    }
    ui::Point Cell(int row, int column) const {
        ui::Rect cell;
        dialog_->GetList().GetSubItemRect(row, column, ui::LVIR_BOUNDS, &cell);
        // The bounds of column 0 span the whole row, so the right edge is cut back to the column.
        // With columns of 40, 80 and 120 the centre would otherwise lie at 120 instead of 20, and
        // a click would miss the bulb.
        if (column == 0) cell.right = cell.left + dialog_->GetList().GetColumnWidth(0);
        return cell.Center();
    }
    std::vector<int> Selected() const {
        std::vector<int> rows;
        dialog_->GetList().GetSelectedItems(rows);
        return rows;
    }
    void Select(std::initializer_list<int> rows) {
        CAnchorBarListCtrl& list = dialog_->GetList();
        // Row -1 addresses all rows, so the old selection is cleared before the new one is set.
        list.SetItemState(-1, 0, ui::LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    }
    // The menu choice is queued before the right click that opens the menu. The click lands in
    // column 1, away from the bulb, and pumping the messages delivers a command that the menu has
    // posted.
    void Choose(int command, int row) {
        driver_.QueueMenuChoice(command);
        ui::user::RightClick(dialog_->GetList(), Cell(row, 1));
        ui::Desktop::Get().PumpMessages();
    }

    mesh_test::ScratchFolder folder_;
    CDlgAnchorBarSupport* dialog_ = nullptr;
};

TEST_F(AnchorBarDialog, MadeOnceAndOnlyWithACurrentDataSet) {
    ASSERT_NE(dialog_, nullptr);
    EXPECT_TRUE(dialog_->IsWindowVisible());
    // The sandbox's language is not "CHS": English captions and menu bar 2038.
    EXPECT_EQ(dialog_->GetWindowText(), "Anchor Bolt");
    EXPECT_EQ(dialog_->GetList().GetColumnText(1), "Group Name");
    ASSERT_NE(dialog_->GetMenu(), nullptr);
    EXPECT_EQ(dialog_->GetMenu()->GetSubMenu(0)->GetMenuString(0, ui::MF_BYPOSITION), "Read");
    app_.getUIManager()->ShowAnchorBarDlg();
    EXPECT_EQ(app_.getUIManager()->GetAnchorBarDlg(), dialog_);

    // A second manager is needed because the fixture's manager already holds a dialog. With a
    // document that has no data set, nothing may be created.
    CTqDocument empty;
    CTqUIManager manager;
    app_.setActiveDocument(&empty);
    manager.ShowAnchorBarDlg();
    EXPECT_EQ(manager.GetAnchorBarDlg(), nullptr);
    // The empty document is local to this test, so the fixture's document has to be made active
    // again before it goes out of scope.
    app_.setActiveDocument(&document_);
}

TEST_F(AnchorBarDialog, ReadingTwiceKeepsOneSetAndAMalformedFileChangesNothing) {
    // The first row gives one kind and two bolts. Next comes the kind row, whose last number is
    // the radius, then one row per bolt: number, kind, start point and end point.
    const auto path = BoltFile("bolts.txt", "1 2\n1 2.0e11 0.025\n1 1 0 0 0 1 0 0\n2 1 0 1 0 1 1 0\n");
    Read(path);
    Read(path);
    ASSERT_EQ(Bolts().size(), 2u);
    EXPECT_EQ(dialog_->GetList().GetItemCount(), 2);
    EXPECT_EQ(dialog_->GetList().GetItemText(1, 2), "锚杆2") << "named as the same bolt in a result";
    EXPECT_EQ(GroupTexts(), (std::vector<std::string>{"1", "All"}));
    // Index 1 is "All", so after a read no group filter is in force and both bolts are listed.
    EXPECT_EQ(Groups().GetCurSel(), 1);
    EXPECT_EQ(Drawn(*Bolts()[0]).first, "line") << "the first apply uses the ratio text 0";
    EXPECT_EQ(CComFunction::GetValueFromRegistry("boltPath"), (folder_.path() / "").string());
    EXPECT_EQ(driver_.FileDialogs().back().flags, 0x806u);
    EXPECT_EQ(driver_.FileDialogs().back().title, "读取锚杆文件");

    // This file breaks two rules at once: its bolt names kind 3 although one kind is defined, and
    // the second promised bolt row is absent. One message is expected, and the bolts and the
    // stored text must stay those of the earlier read.
    Read(BoltFile("broken.txt", "1 2\n1 2.0e11 0.025\n1 3 0 0 0 1 0 0\n"));
    ASSERT_EQ(MessageBoxTexts(), std::vector<std::string>{CDlgAnchorBarSupport::kFormatMessage});
    EXPECT_EQ(Bolts().size(), 2u);
    EXPECT_EQ(file_->GetAnchorFileInfo(), "1 2\n1 2.0e11 0.025\n1 1 0 0 0 1 0 0\n2 1 0 1 0 1 1 0\n");
}

// A result holds the bolts the solver installed: the dialog opened on it lists
// them under the names and groups the result gives them, and draws them.
TEST_F(AnchorBarDialog, OpenedOnAResultListsAndDrawsItsBolts) {
    CAnchorTable& table = *file_->GetAnchorTable();
    // Each line starts with the two end points and ends with the radius: the first runs from (0,
    // 0.5, 0) to (2, 0.5, 0) with radius 0.05. The checks below rely on these values.
    for (const char* header : {"0 0.5 0 2 0.5 0 0 2 0.05", "0.5 0 0 0.5 1 0 0 1 0.05"}) table.ReadBoltLine(header);
    app_.getUIManager()->ShowAnchorBarDlg();
    ASSERT_EQ(Bolts().size(), 2u);
    ASSERT_EQ(dialog_->GetList().GetItemCount(), 2);
    // List rows, bolts and table lines must share one order, since the same index is used for all
    // three.
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(dialog_->GetList().GetItemText(row, 2), table.GetLines()[static_cast<std::size_t>(row)]->name);
        EXPECT_EQ(Bolts()[static_cast<std::size_t>(row)]->GetGroupNumber(),
                  table.GetLines()[static_cast<std::size_t>(row)]->group);
    }
    EXPECT_DOUBLE_EQ(Bolts()[0]->GetRadius(), 0.05);
    EXPECT_DOUBLE_EQ(Bolts()[0]->GetEndPoint().x, 2.0);
    EXPECT_EQ(GroupTexts(), (std::vector<std::string>{"1", "2", "All"}));

    dialog_->SendMessage(ui::WM_COMMAND, 1154, 0);
    EXPECT_EQ(Drawn(*Bolts()[1]).first, "line") << "Apply draws the result's bolts";
    app_.getUIManager()->ShowAnchorBarDlg();
    EXPECT_EQ(Bolts().size(), 2u) << "opened again, the bolts are not taken twice";
}

TEST_F(AnchorBarDialog, GroupsSortAsTextAndFilterTheBolts) {
    // Ten kinds are generated so that kind 10 is a valid reference. The three bolts then fall into
    // groups 2, 10 and 1.
    Read(BoltFile("groups.txt", "10 3\n" + [] {
        std::string kinds;
        for (int k = 1; k <= 10; ++k) kinds += std::to_string(k) + " 2e11 0.1\n";
        return kinds;
    }() + "1 2 0 0 0 1 0 0\n2 10 0 1 0 1 1 0\n3 1 0 2 0 1 2 0\n"));
    // As text "10" sorts before "2", and "All" stays last. Index 1 below is therefore group 10,
    // and index 3 is "All".
    EXPECT_EQ(GroupTexts(), (std::vector<std::string>{"1", "10", "2", "All"}));
    Groups().UserSelect(1);
    EXPECT_EQ(dialog_->GetList().GetItemCount(), 1);
    EXPECT_EQ(dialog_->GetList().GetItemText(0, 1), "10");
    // The filter does more than shorten the list: it also switches the show state of the bolts
    // outside the chosen group.
    EXPECT_EQ(Bolts()[0]->IsShow(), 0);
    EXPECT_EQ(Bolts()[1]->IsShow(), 1);
    Groups().UserSelect(3);
    EXPECT_EQ(dialog_->GetList().GetItemCount(), 3);
    EXPECT_EQ(Bolts()[0]->IsShow(), 1);
}

TEST_F(AnchorBarDialog, RatioBySpinAndByOk) {
    Read(BoltFile("bolts.txt", "1 2\n1 2.0e11 0.025\n1 1 0 0 0 1 0 0\n2 1 0 1 0 1 1 0\n"));
    // One step up takes the ratio from 0 to 1 and redraws at once, without OK. The line becomes a
    // cylinder of radius 0.025 * 1.
    static_cast<ui::SpinButtonCtrl*>(dialog_->GetDlgItem(2039))->UserClickUp();
    EXPECT_EQ(dialog_->GetDlgItemText(2032), "1.000000");
    EXPECT_EQ(Drawn(*Bolts()[0]), (std::pair<std::string, float>{"cylinder", 0.025f}));

    // Setting the text alone is not expected to redraw. OK reads it, and the radius becomes 0.025
    // * 2 = 0.05.
    dialog_->SetDlgItemText(2032, "2");
    dialog_->SendMessage(ui::WM_COMMAND, 1154, 0);
    EXPECT_EQ(Drawn(*Bolts()[0]), (std::pair<std::string, float>{"cylinder", 0.05f})) << "OK applies the ratio typed last";
    EXPECT_FALSE(dialog_->IsWindowVisible());

    dialog_->ShowWindow(ui::SW_SHOW);
    // OK closed the dialog above, so it is shown again first. A rejected text must then leave it
    // open for correction.
    dialog_->SetDlgItemText(2042, "abc");
    dialog_->SendMessage(ui::WM_COMMAND, 1154, 0);
    ASSERT_EQ(MessageBoxTexts().size(), 1u) << "a growth that is not a number";
    EXPECT_TRUE(dialog_->IsWindowVisible());
}

TEST_F(AnchorBarDialog, BulbsAndContextCommands) {
    // Bolts 1 and 3 are in group 2, bolts 2 and 4 in group 1. Bolts() counts from 0, so Bolts()[0]
    // is bolt 1.
    Read(BoltFile("bolts.txt", "2 4\n1 2e11 0.1\n2 2e11 0.1\n1 2 0 0 0 1 0 0\n2 1 0 1 0 1 1 0\n3 2 0 2 0 1 2 0\n4 1 0 3 0 1 3 0\n"));
    CAnchorBarListCtrl& list = dialog_->GetList();
    // The selected row differs from the clicked one, so a bulb click that also selected would show
    // up as row 0 in the selection.
    Select({1});
    ui::user::Click(list, Cell(0, 0));
    EXPECT_EQ(Bolts()[0]->IsShow(), 0) << "the bulb hides the bolt";
    EXPECT_EQ(Selected(), std::vector<int>{1}) << "and leaves the selection";
    ui::RecordingPainter painter;
    list.CustomDrawPass(&painter, [](const ui::ListCellDraw&) {});
    const auto bulbs = painter.CallsStartingWith("bitmap");
    // One bitmap is painted per row. Row 0 was just hidden and gets bitmap 364; row 1 is still
    // shown and gets 363.
    ASSERT_EQ(bulbs.size(), 4u);
    EXPECT_NE(bulbs[0].find("364"), std::string::npos) << bulbs[0];
    EXPECT_NE(bulbs[1].find("363"), std::string::npos) << bulbs[1];

    Choose(32780, 1);  // show all
    EXPECT_EQ(Bolts()[0]->IsShow(), 1);
    EXPECT_EQ(driver_.PopupMenus().back().commands.front(), 32776) << "menu 366";

    // In the filtered list row 0 is bolt 2, so the group command that follows acts on group 1.
    Groups().UserSelect(0);  // only group 1 listed: bolts 2 and 4
    ASSERT_EQ(list.GetItemCount(), 2);
    Select({0});
    Choose(32778, 0);  // hide group 1
    EXPECT_EQ(list.GetItemCount(), 4) << "a group command lists every bolt again";
    EXPECT_EQ(Bolts()[1]->IsShow(), 0);
    EXPECT_EQ(Bolts()[3]->IsShow(), 0);
    // With every bolt listed again, row 0 is bolt 1 and the command acts on group 2. It has to
    // show bolts 1 and 3, which the filter had hidden, as well as hide the others.
    Choose(32779, 0);  // show group 2 only
    EXPECT_EQ(Bolts()[0]->IsShow(), 1);
    EXPECT_EQ(Bolts()[1]->IsShow(), 0);
    EXPECT_EQ(Bolts()[2]->IsShow(), 1);

    // The right click falls on row 3, which is part of the selection, so all three selected rows
    // must still be selected when the command runs.
    Select({0, 2, 3});
    Choose(32777, 3);  // hide the selected
    EXPECT_EQ(Bolts()[0]->IsShow() + Bolts()[2]->IsShow() + Bolts()[3]->IsShow(), 0);
    // Bolt 2 was not selected here; it is hidden because of the earlier group command.
    EXPECT_EQ(Bolts()[1]->IsShow(), 0);
    // Showing a single row proves that the command touches the selection only, since bolt 1 stays
    // hidden.
    Select({1});
    Choose(32776, 1);  // show the selected
    EXPECT_EQ(Bolts()[1]->IsShow(), 1);
    EXPECT_EQ(Bolts()[0]->IsShow(), 0);
}

TEST_F(AnchorBarDialog, PropertiesOfOneSelectedBolt) {
    Read(BoltFile("bolts.txt", "1 2\n1 2e11 0.1\n1 1 0 0 0 1 0 0\n2 1 0 1 0 1 1 0\n"));
    // The right click on row 1 keeps both rows selected, and the property command needs exactly
    // one.
    Select({0, 1});
    Choose(32946, 1);
    EXPECT_TRUE(driver_.ModalRuns().empty()) << "two rows: nothing";
    std::vector<std::string> texts;
    // The callback runs while the property dialog is open, so its controls must be read there and
    // the texts kept outside.
    driver_.QueueModal([&](ui::Dialog& properties) {
        texts.push_back(properties.GetDlgItemText(1472));
        auto* elements = static_cast<ui::ListBox*>(properties.GetDlgItem(1268));
        texts.push_back(elements->GetText(0));
        auto* points = static_cast<ui::ListBox*>(properties.GetDlgItem(1093));
        texts.push_back(points->GetText(0));
    });
    Select({1});
    Choose(32946, 1);
    // The counts are 0 because this test adds no elements that the bolt could cross.
    EXPECT_EQ(texts, (std::vector<std::string>{"Start:0.000000,1.000000,0.000000;End：1.000000,1.000000,0.000000",
                                              "Element Count:0", "Point Count:0"}));
}

TEST_F(AnchorBarDialog, TheReportMayBeSavedUnderANewName) {
    Read(BoltFile("bolts.txt", "1 1\n1 2e11 0.1\n1 1 0 0 0 1 0 0\n"));
    const std::filesystem::path report = folder_.path() / "new report.txt";
    // The question is answered with No and the report must still be written, to the path queued
    // next. Both answers have to be in place before the command is sent.
    driver_.QueueMessageBoxAnswer(ui::IDNO);
    driver_.QueueFiles({report});
    dialog_->SendMessage(ui::WM_COMMAND, 32933, 0);
    EXPECT_EQ(driver_.FileDialogs().back().flags, 0x806u) << "not \"file must exist\"";
    EXPECT_EQ(driver_.FileDialogs().back().fileName, "锚杆支护");
    EXPECT_TRUE(std::filesystem::exists(report));
    EXPECT_EQ(CComFunction::GetValueFromRegistry("boltSavePath"), (folder_.path() / "").string());
}

TEST_F(AnchorBarDialog, ListsForgetTheBoltsOfAClosedDataSet) {
    Read(BoltFile("bolts.txt", "1 2\n1 2e11 0.1\n1 1 0 0 0 1 0 0\n2 1 0 1 0 1 1 0\n"));
    CAnchorBarListCtrl& list = dialog_->GetList();
    Select({0, 1});
    // Removing the file ends the life of its bolts while the list still holds two selected rows
    // for them. Bolts() must not be called from here on, because it goes through file_.
    document_.RemoveFile(file_);
    file_ = nullptr;
    ui::RecordingPainter painter;
    // Painting skips the stale rows but does not remove them, which is why the click below still
    // finds a row 0 to hit.
    list.CustomDrawPass(&painter, [](const ui::ListCellDraw&) {});
    EXPECT_TRUE(painter.CallsStartingWith("bitmap").empty());
    ui::user::Click(list, Cell(0, 0));
    EXPECT_EQ(list.GetItemCount(), 0) << "the rows of the closed data set are gone";
}

}  // namespace
