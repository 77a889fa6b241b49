// The list of solved bolt lines in the bolt contour dialog: its bulbs and its
// context commands, which act on the lines of the current data set and list
// every line again after a group command.
#include <gtest/gtest.h>

#include <memory>

#include "display/dlg_anchor_contour.h"
#include "frame/tq_resources.h"
#include "mesh/tests/mesh_fixture.h"
#include "platform/scene/kit.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/styles.h"
#include "platform/ui/user_input.h"
#include "setup/anchor_line_list_ctrl.h"
#include "setup/anchor_table.h"

namespace scene = plat::scene;
namespace ui = plat::ui;

namespace {

// Four bolt lines in alternating groups are shown in the dialog's list, and the tests work the
// list as a user would, by its group box, its context menu and its bulbs. The result is read from
// the visible flags of the data set's lines, not from the list, because a command may change lines
// that aren't listed. The resources and the bolt lines have to be in place before the dialog is
// created.
class BoltResultList : public mesh_test::MeshFixture {
protected:
    BoltResultList() {
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        scene::ResetDefaultDatabase();
        file_->SetKey(scene::Create_Segment("/FileObj_1"));
        for (int group : {1, 2, 1, 2}) file_->GetAnchorTable()->ReadBoltLine("0 0 0 4 0 0 1 " + std::to_string(group) + " 0.05");
        dialog_ = std::make_unique<CDlgAnchorContour>();
        EXPECT_TRUE(dialog_->Create(CDlgAnchorContour::kTemplate));
        dialog_->ShowWindow(ui::SW_SHOW);
    }
    ~BoltResultList() override {
        // The window goes before the desktop is reset, while the desktop it belongs to is still in
        // order.
        dialog_->DestroyWindow();
        ui::Desktop::Get().Reset();
    }

    CAnchorLineListCtrl& List() { return dialog_->GetList(); }
    std::vector<bool> Visible() const {
        std::vector<bool> visible;
        for (const CAnchorLine* line : file_->GetAnchorTable()->GetLines()) visible.push_back(line->visible);
        return visible;
    }
    ui::Point Cell(int row, int column) {
        ui::Rect cell;
        List().GetSubItemRect(row, column, ui::LVIR_BOUNDS, &cell);
        // For column 0 the bounds cover the whole row, so the right edge is cut to the column's
        // width. Without this the centre would miss the bulb.
        if (column == 0) cell.right = cell.left + List().GetColumnWidth(0);
        return cell.Center();
    }
    void Select(std::initializer_list<int> rows) {
        // Index -1 addresses all rows, which clears the old selection first.
        List().SetItemState(-1, 0, ui::LVIS_SELECTED);
        for (int row : rows) List().SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    }
    void Choose(int command, int row) {
        // The choice is queued before the click, so that the menu finds its answer when it opens.
        driver_.QueueMenuChoice(command);
        ui::user::RightClick(List(), Cell(row, 1));
        ui::Desktop::Get().PumpMessages();
    }
    void ListGroup(int entry) {
        static_cast<ui::ComboBox*>(dialog_->GetDlgItem(2043))->UserSelect(entry);
    }

    std::unique_ptr<CDlgAnchorContour> dialog_;
};

TEST_F(BoltResultList, GroupCommandsActOnEveryLineAndListThemAllAgain) {
    ASSERT_EQ(List().GetItemCount(), 4);
    // Listing one group also hides the lines of the other.
    ListGroup(0);  // group 1 only: lines 1 and 3
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, true, false}));

    Select({0});
    // The two lines of group 2 aren't listed at this moment, yet they are shown too.
    Choose(32780, 0);  // show all
    EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(List().GetItemCount(), 4) << "a group command lists every line again";

    Select({1});
    Choose(32778, 1);  // hide the group of line 2
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, true, false}));
    Select({0});
    Choose(32779, 0);  // show group 1 only
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, true, false}));
    Select({1});
    Choose(32779, 1);  // show group 2 only
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false, true}));

    Select({1, 2});
    Choose(32776, 2);  // show the selected
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, true, true}));
    Choose(32777, 2);  // hide the selected
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(List().GetItemCount(), 4);
}

TEST_F(BoltResultList, TheBulbOfARowShowsOrHidesItsLineAlone) {
    ui::user::Click(List(), Cell(2, 0));
    EXPECT_EQ(Visible(), (std::vector<bool>{true, true, false, true}));
    ui::user::Click(List(), Cell(2, 0));
    EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true, true}));
}

}  // namespace
