// The owner-drawn list base: the selected rows in order, the first-column
// hit test, and the colours it draws every cell in.
#include <gtest/gtest.h>

#include <algorithm>

#include "output/list_ctrl_base.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/styles.h"
#include "platform/ui/user_input.h"

namespace ui = plat::ui;

namespace {

// Exercises the list through its public calls, through simulated clicks and through a painter that
// records drawing calls as text. The fixture builds a small report list whose second column holds
// the row number, so a recorded text can be traced to its row. Selection is set by state or by
// mouse and read back with GetSelectedItems(), and the colours are counted in the recorded fill
// calls.
class ListBase : public ::testing::Test {
protected:
    ListBase() {
        ui::Desktop::Get().Reset();
        ui::Desktop::Get().SetDriver(&driver_);
        parent_.Create(nullptr, 0, {0, 0, 400, 300}, ui::WS_VISIBLE);
        list_.Create(&parent_, 1150, {0, 0, 300, 250}, ui::WS_CHILD | ui::WS_VISIBLE | ui::LVS_REPORT);
        list_.InsertColumn(0, "状态", ui::LVCFMT_LEFT, 40);
        list_.InsertColumn(1, "组名", ui::LVCFMT_LEFT, 80);
        for (int row = 0; row < 8; ++row) {
            list_.InsertItem(row, "");
            list_.SetItemText(row, 1, std::to_string(row));
        }
    }
    // Resets the desktop while driver_ still exists, as members are destroyed after this body.
    ~ListBase() override { ui::Desktop::Get().Reset(); }

    // The middle of a cell, in client pixels.
    ui::Point CellPoint(int row, int column) const {
        ui::Rect cell;
        list_.GetSubItemRect(row, column, ui::LVIR_BOUNDS, &cell);
        // Without this the middle would be at 60, half of 40 + 80, and so in the second column;
        // with it, it is at 20.
        if (column == 0) cell.right = list_.GetColumnWidth(0);  // column 0's bounds are the whole row
        return cell.Center();
    }

    ui::HeadlessDriver driver_;
    ui::Window parent_;
    CListCtrlBase list_;
};

TEST_F(ListBase, SelectedRowsComeInAscendingOrderAndAreAppended) {
    // The 99 stands for earlier content and shows that the call does not clear the vector.
    std::vector<int> rows{99};
    list_.GetSelectedItems(rows);
    EXPECT_EQ(rows, std::vector<int>{99}) << "no selection adds nothing";
    // Selected out of order, so ascending rows in the result cannot come from the order of
    // selection.
    for (int row : {4, 1, 7}) list_.SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    // Needed because the call appends; otherwise the 99 would stay in front.
    rows.clear();
    list_.GetSelectedItems(rows);
    EXPECT_EQ(rows, (std::vector<int>{1, 4, 7}));
}

TEST_F(ListBase, TheFirstColumnIsHitOnlyOnARow) {
    EXPECT_TRUE(list_.IsHitOnFirstColumn(CellPoint(2, 0)));
    EXPECT_FALSE(list_.IsHitOnFirstColumn(CellPoint(2, 1)));
    // The x of 20 is within the first column and the point is inside the list, so only the missing
    // row makes it fail.
    EXPECT_FALSE(list_.IsHitOnFirstColumn({20, 240})) << "below the last row";
}

TEST_F(ListBase, AClickSelectsAsInAPlainList) {
    // A click on the first column has to reach the normal selection as well as the hit test.
    ui::user::Click(list_, CellPoint(3, 0));
    std::vector<int> rows;
    list_.GetSelectedItems(rows);
    EXPECT_EQ(rows, std::vector<int>{3});
}

TEST_F(ListBase, EveryCellIsDrawnInTheListsOwnColours) {
    list_.SetItemState(1, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    ui::RecordingPainter painter;
    int defaults = 0;
    // The callback stands for the default drawing and counts the cells the list leaves to it.
    list_.CustomDrawPass(&painter, [&](const ui::ListCellDraw&) { ++defaults; });
    EXPECT_EQ(defaults, 0) << "the base draws every cell itself";
    const std::vector<std::string> fills = painter.CallsStartingWith("fill");
    // One fill for each cell: 8 rows of 2 columns.
    ASSERT_EQ(fills.size(), 16u);
    const auto count = [&](const std::string& colour) {
        return std::count_if(fills.begin(), fills.end(), [&](const std::string& call) { return call.find(colour) != std::string::npos; });
    };
    EXPECT_EQ(count("ff9933"), 2) << "both cells of the selected row in light blue";
    // The remaining cells, 16 less the 2 selected.
    EXPECT_EQ(count("ffffff"), 14);
    // The text of row 1's second cell: 5 pixels in, white.
    ui::Rect cell;
    list_.GetSubItemRect(1, 1, ui::LVIR_BOUNDS, &cell);
    const std::vector<std::string> texts = painter.CallsStartingWith("text");
    const std::string expected = "text " + std::to_string(cell.left + 5) + "," + std::to_string(cell.top);
    // Position and ending are compared, and what lies between is left open. The ending is white
    // followed by 1, the text the fixture gave row 1; the order of drawing does not matter.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& call) {
        return call.starts_with(expected) && call.ends_with(" ffffff 1");
    })) << ::testing::PrintToString(texts);
}

}  // namespace
