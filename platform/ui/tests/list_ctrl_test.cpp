// List controls: rows and columns, states and their notifications, the
// mouse and keyboard handling, hit tests and custom drawing.
#include <gtest/gtest.h>

#include "platform/ui/keys.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/user_input.h"
#include "ui_test_fixture.h"

namespace plat::ui {
namespace {

using testing::RecordingParent;
using testing::UiTest;

// Fixture with a small report list under a parent that writes down the notifications it gets.
// Tests act on the list through its own calls or through simulated mouse and keys, then compare
// the list's state with the codes and items the parent recorded.
class ListTest : public UiTest {
 protected:
  ListTest() {
    list.Create(&parent, 1150, {0, 0, 300, 200}, WS_CHILD | WS_VISIBLE | LVS_REPORT);
    // The widths asked for are above each heading's minimum (two Chinese characters take 24 and
    // the margins 12, so 36), so they stay 40, 100 and 100. The drawing test counts on the
    // resulting left edges 0, 40 and 140.
    list.InsertColumn(0, "状态", LVCFMT_LEFT, 40);
    list.InsertColumn(1, "组名", LVCFMT_LEFT, 100);
    list.InsertColumn(2, "名称", LVCFMT_LEFT, 100);
    for (int i = 0; i < 5; ++i) {
      // Column 0 stays blank. Column 1 and the item data (100 to 104) differ per row, so a row can
      // be recognised after its index has moved.
      list.InsertItem(i, "");
      list.SetItemText(i, 1, "g" + std::to_string(i));
      list.SetItemData(i, 100 + i);
    }
    // Filling the list has already notified the parent; forgetting that lets each test compare the
    // whole list of codes.
    parent.codes.clear();
    parent.items.clear();
  }

  // The middle of a cell.
  Point Cell(int item, int subItem) const {
    // The bounds of sub-item 0 cover the whole row, so its right edge is cut back to the column's
    // width. Without that the centre would fall in a later column instead of at x = 20.
    Rect r;
    list.GetSubItemRect(item, subItem, LVIR_BOUNDS, &r);
    if (subItem == 0) r.right = list.GetColumnWidth(0);
    return r.Center();
  }

  // Starts before the first row and passes each row found back in as the next starting point until
  // a negative index ends the walk. The order is the one the list hands out, not sorted here.
  std::vector<int> Selected() const {
    std::vector<int> rows;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) rows.push_back(i);
    return rows;
  }

  // Declared before the list, so it is built first and is still there while the list is destroyed.
  RecordingParent parent;
  ListCtrl list;
};

// The headless painter measures 6 pixels a character cell (two for a
// Chinese character); a heading takes 12 more for its margins.
TEST_F(ListTest, AColumnIsNeverNarrowerThanItsHeading) {
  struct Case {
    const char* heading;
    int width;
    int expected;
  };
  // The result is the larger of the width asked for and the heading's own. "State" needs 5 * 6 +
  // 12 = 42, so 40 grows to 42; "Group Name" needs 72, so 80 stays and 50 grows. With -1 the
  // heading alone decides: 4 * 6 + 12 = 36.
  const Case cases[] = {{"状态", 40, 40}, {"State", 40, 42}, {"Group Name", 80, 80}, {"Group Name", 50, 72}, {"Name", -1, 36}};
  ListCtrl columns;
  columns.Create(&parent, 1151, {0, 0, 300, 200}, WS_CHILD | WS_VISIBLE | LVS_REPORT);
  for (const Case& c : cases) {
    // Inserting at the current count appends, so the columns of earlier cases keep their indexes.
    const int column = columns.InsertColumn(columns.GetColumnCount(), c.heading, LVCFMT_LEFT, c.width);
    EXPECT_EQ(columns.GetColumnWidth(column), c.expected) << c.heading << " " << c.width;
  }
  // Column 1 is "State", inserted at 42. The minimum applies on insertion only, so 20 is taken as
  // given.
  EXPECT_TRUE(columns.SetColumnWidth(1, 20)) << "the program may still narrow a column later";
  EXPECT_EQ(columns.GetColumnWidth(1), 20);
}

TEST_F(ListTest, RowsKeepTheirTextsAndDataWhenOthersComeAndGo) {
  // Rows from index 2 on move down by one, and their texts and data move with them: "g2" with data
  // 102 is now row 3, and the new row has blank texts.
  EXPECT_EQ(list.InsertItem(2, "new"), 2);
  EXPECT_EQ(list.GetItemCount(), 6);
  EXPECT_EQ(list.GetItemText(3, 1), "g2");
  EXPECT_EQ(list.GetItemData(3), 102u);
  EXPECT_EQ(list.GetItemText(2, 1), "");
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemText(0, 1), "g1");
  // After the deletion the rows are g1, new, g2, g3, g4, so data 104 is back at index 4.
  EXPECT_EQ(list.FindItemByData(104), 4);
  // Rows and columns out of range are refused, and reading one gives an empty text. The codes
  // compared at the end show that the refused calls notify nobody.
  EXPECT_FALSE(list.SetItemText(9, 0, "x"));
  EXPECT_FALSE(list.SetItemText(0, 3, "no such column"));
  EXPECT_EQ(list.GetItemText(-1, 0), "");
  EXPECT_EQ(parent.codes, (std::vector<int>{LVN_INSERTITEM, LVN_DELETEITEM}));
}

TEST_F(ListTest, StateChangesAreToldBeforeAndAfterAndMayBeRefused) {
  EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(parent.codes, (std::vector<int>{LVN_ITEMCHANGING, LVN_ITEMCHANGED}));
  // Answering LVN_ITEMCHANGING with a nonzero value refuses the change. The answer is installed
  // only after row 1 was selected, so that row shows that a refusal leaves other rows alone.
  parent.answer = [](NotifyHeader& n) -> LResult { return n.code == LVN_ITEMCHANGING ? 1 : 0; };
  EXPECT_FALSE(list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), 0u);
  EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), LVIS_SELECTED);
}

TEST_F(ListTest, TheSelectedRowsComeInAscendingOrder) {
  EXPECT_TRUE(Selected().empty());
  // Selecting through SetItemState adds to the selection in a list without LVS_SINGLESEL. The rows
  // are chosen out of order so that the result cannot be ascending by chance.
  for (int row : {4, 1, 3}) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(list.GetSelectedCount(), 3);
  // Index -1 addresses all rows at once; state 0 under the mask LVIS_SELECTED clears just that
  // bit.
  list.SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), 0);
}

TEST_F(ListTest, ASingleSelectionListKeepsOneSelectedRow) {
  // The style is added to a list that already exists, and the program's own SetItemState must then
  // drop the earlier row, not just a user's click.
  list.ModifyStyle(0, LVS_SINGLESEL);
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(Selected(), (std::vector<int>{3}));
}

TEST_F(ListTest, ClicksSelectAsTheUserExpects) {
  // Needed because the clicks below land in columns 1 and 2, which do not hit a row without full
  // row selection.
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  user::Click(list, Cell(1, 2));
  EXPECT_EQ(Selected(), (std::vector<int>{1}));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
  EXPECT_EQ(Window::GetFocus(), &list);
  // The key state belongs to the desktop and not to the click, so it must be released afterwards
  // or the following clicks would count as control clicks too.
  Desktop::Get().Keys().SetDown(VK_CONTROL, true);
  user::Click(list, Cell(3, 1));
  Desktop::Get().Keys().SetDown(VK_CONTROL, false);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
  // Shift selects from the row of the last plain or control click, here row 3, to the clicked row
  // 4. Row 1 is not in that range and loses its selection.
  Desktop::Get().Keys().SetDown(VK_SHIFT, true);
  user::Click(list, Cell(4, 1));
  Desktop::Get().Keys().SetDown(VK_SHIFT, false);
  EXPECT_EQ(Selected(), (std::vector<int>{3, 4}));
  user::Click(list, {10, 190});  // below the rows
  EXPECT_TRUE(Selected().empty());
  // Guards the call to back() below, which is undefined on an empty vector.
  ASSERT_FALSE(parent.items.empty());
  EXPECT_EQ(parent.codes.back(), NM_CLICK);
  // A click that hits no row is still told to the parent, with -1 as the item.
  EXPECT_EQ(parent.items.back()[0], -1);
}

TEST_F(ListTest, WithoutFullRowSelectionOnlyTheFirstColumnHitsARow) {
  unsigned flags = 0;
  EXPECT_EQ(list.HitTest(Cell(2, 1), &flags), -1);
  EXPECT_EQ(list.HitTest(Cell(2, 0), &flags), 2);
  EXPECT_EQ(flags, LVHT_ONITEMLABEL);
  // SubItemHitTest finds the cell in any column even without full row selection; only HitTest
  // depends on the style.
  ListHitTestInfo info;
  info.pt = Cell(2, 2);
  EXPECT_EQ(list.SubItemHitTest(info), 2);
  EXPECT_EQ(info.iSubItem, 2);
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  EXPECT_EQ(list.HitTest(Cell(2, 1)), 2);
  // Column 0's bounds are the whole row, as on the platform.
  Rect row;
  Rect first;
  list.GetItemRect(2, &row, LVIR_BOUNDS);
  list.GetSubItemRect(2, 0, LVIR_BOUNDS, &first);
  EXPECT_EQ(first, row);
}

TEST_F(ListTest, CheckBoxesToggleOnTheirStateImage) {
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  EXPECT_FALSE(list.GetCheck(0));
  ListHitTestInfo info;
  // A point close to the row's left edge lies on the state image. The flag is checked before the
  // click, so a changed layout fails there and not in the check box assertions.
  info.pt = {4, Cell(0, 0).y};
  list.SubItemHitTest(info);
  EXPECT_EQ(info.flags, LVHT_ONITEMSTATEICON);
  user::Click(list, info.pt);
  EXPECT_TRUE(list.GetCheck(0));
  EXPECT_TRUE(Selected().empty());  // the check box does not select
  // The space key toggles the focused row, so row 0 is given the focus by hand. KeyPress names no
  // window; the key reaches the list through the keyboard focus the click gave it.
  list.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
  user::KeyPress(VK_SPACE);
  EXPECT_FALSE(list.GetCheck(0));
}

TEST_F(ListTest, KeysMoveTheSelectionAndTellTheParentFirst) {
  list.SetFocus();
  // No row has the focus yet, so the first press goes to row 0 and not to row 1. Two more reach
  // row 2, and End goes to the last row, 4.
  user::KeyPress(VK_DOWN);
  EXPECT_EQ(Selected(), (std::vector<int>{0}));
  user::KeyPress(VK_DOWN);
  user::KeyPress(VK_DOWN);
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  user::KeyPress(VK_END);
  EXPECT_EQ(Selected(), (std::vector<int>{4}));
  // Four presses, four LVN_KEYDOWN codes: each key is told once.
  EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), LVN_KEYDOWN), 4);
}

TEST_F(ListTest, ARightClickSelectsAndAsksForTheMenu) {
  // The menu request arrives as a virtual call and not as a notification code, so a parent of its
  // own counts it. It is declared before the list and so outlives it.
  struct MenuAsker : RecordingParent {
    int menus = 0;
    void OnContextMenu(Window*, Point) override { ++menus; }
  } asker;
  ListCtrl rows;
  rows.Create(&asker, 7, {0, 0, 300, 200}, WS_CHILD | WS_VISIBLE | LVS_REPORT);
  rows.InsertColumn(0, "a", LVCFMT_LEFT, 100);
  rows.InsertItem(0, "x");
  rows.InsertItem(1, "y");
  Rect r;
  // The list has no full row selection, so the click must land on the label to hit row 1.
  rows.GetItemRect(1, &r, LVIR_LABEL);
  user::RightClick(rows, r.Center());
  EXPECT_EQ(rows.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(asker.codes.back(), NM_RCLICK);
  EXPECT_EQ(asker.menus, 1);
}

TEST_F(ListTest, DeletingAllRowsTellsTheParentPerRowUnlessItAnswersForAll) {
  // The parent gives no special answer here, so each of the five rows is told separately.
  list.DeleteAllItems();
  EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), LVN_DELETEITEM), 5);
  for (int i = 0; i < 3; ++i) list.InsertItem(i, "r");
  parent.codes.clear();
  // A nonzero answer to LVN_DELETEALLITEMS stops the notifications per row but not the deletion:
  // the list is still empty afterwards.
  parent.answer = [](NotifyHeader& n) -> LResult { return n.code == LVN_DELETEALLITEMS ? 1 : 0; };
  list.DeleteAllItems();
  EXPECT_EQ(parent.codes, (std::vector<int>{LVN_DELETEALLITEMS}));
  EXPECT_EQ(list.GetItemCount(), 0);
}

// A list that draws every cell itself, as the library's owner-drawn lists do.
class OwnDrawnList : public ListCtrl {
 public:
  // Enters a handler for the list's own NM_CUSTOMDRAW in its message map. The answer at each stage
  // decides whether the next finer stage is asked, so a cell is reached only after the control and
  // its row have both asked for more.
  OwnDrawnList() {
    Map().OnNotifyReflect(NM_CUSTOMDRAW, [this](NotifyHeader& header, LResult& result) {
      auto& draw = static_cast<CustomDrawNotify&>(header);
      // Set first, so a stage not treated below is drawn as usual.
      result = CDRF_DODEFAULT;
      if (draw.dwDrawStage == CDDS_PREPAINT || draw.dwDrawStage == CDDS_ITEMPREPAINT) {
        // The same answer serves two stages: for the whole control it asks to be called per row,
        // for a row it asks to be called per cell.
        result = CDRF_NOTIFYSUBITEMDRAW;
      } else if (draw.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        const auto row = static_cast<int>(draw.dwItemSpec);
        const bool selected = GetItemState(row, LVIS_SELECTED) != 0;
        if (draw.iSubItem == 0) {
          // Column 0 is painted here completely and skipped by the standard drawing. The other
          // columns only get a text colour and are still drawn by the list.
          draw.painter->FillRect(draw.rc, selected ? 0xFF9933 : 0xFFFFFF);
          result = CDRF_SKIPDEFAULT;
        } else {
          draw.clrText = selected ? 0xFFFFFF : 0;
        }
      }
    });
  }
};

TEST_F(ListTest, CustomDrawIsReflectedToTheListBeforeItsParent) {
  OwnDrawnList own;
  own.Create(&parent, 1227, {0, 0, 300, 200}, WS_CHILD | WS_VISIBLE | LVS_REPORT);
  own.InsertColumn(0, "a", LVCFMT_LEFT, 40);
  own.InsertColumn(1, "b", LVCFMT_LEFT, 60);
  own.InsertItem(0, "r0");
  own.InsertItem(1, "r1");
  own.SetItemText(1, 1, "text");
  own.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Inserting and selecting have notified the parent; only what the drawing pass sends may be
  // counted.
  parent.codes.clear();
  RecordingPainter painter;
  std::vector<ListCellDraw> cells;
  // The callback gets only the cells left to the standard drawing. Of two rows by two columns,
  // column 0 is skipped in both, so cells[0] is column 1 of row 0 and cells[1] is column 1 of the
  // selected row 1.
  own.CustomDrawPass(&painter, [&](const ListCellDraw& cell) { cells.push_back(cell); });
  EXPECT_TRUE(parent.codes.empty());  // the list answered itself
  ASSERT_EQ(cells.size(), 2u);        // column 0 of each row was drawn by the list
  EXPECT_EQ(cells[1].text, "text");
  EXPECT_EQ(cells[1].textColor, 0xFFFFFFu);
  EXPECT_EQ(cells[0].textColor, 0u);
  EXPECT_EQ(painter.CallsStartingWith("fill").size(), 2u);
  // The second fill belongs to row 1, which is selected and so gets the highlight colour.
  EXPECT_NE(painter.Calls()[1].find("ff9933"), std::string::npos);
}

TEST_F(ListTest, WithoutCustomDrawEveryCellIsDrawnInTheStandardColours) {
  std::vector<ListCellDraw> cells;
  list.CustomDrawPass(nullptr, [&](const ListCellDraw& cell) { cells.push_back(cell); });
  // Five rows by three columns, row after row, so index 4 is row 1, column 1.
  EXPECT_EQ(cells.size(), 15u);
  EXPECT_EQ(cells[4].text, "g1");
  EXPECT_EQ(cells[4].textColor, kDefaultColor);
  // The parent does not ask for the row stage, so the pass sends it nothing after the first
  // notification.
  EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), NM_CUSTOMDRAW), 1);  // only the control stage
}

// Each cell is drawn in its own column: the first one no wider than its
// column, the others side by side after it.
TEST_F(ListTest, EachCellIsDrawnWithinItsColumn) {
  std::vector<ListCellDraw> cells;
  list.CustomDrawPass(nullptr, [&](const ListCellDraw& cell) { cells.push_back(cell); });
  ASSERT_EQ(cells.size(), 15u);
  // Each left edge is the sum of the widths before it: 0, 40, 40 + 100.
  const int lefts[] = {0, 40, 140};
  const int widths[] = {40, 100, 100};
  for (const ListCellDraw& cell : cells) {
    Rect row;
    // Used only for the row's top: the whole row's bounds are wider than any one cell.
    ASSERT_TRUE(list.GetItemRect(cell.item, &row, LVIR_BOUNDS));
    EXPECT_EQ(cell.rect.left, lefts[cell.subItem]) << "row " << cell.item << " column " << cell.subItem;
    EXPECT_EQ(cell.rect.Width(), widths[cell.subItem]) << "row " << cell.item << " column " << cell.subItem;
    EXPECT_EQ(cell.rect.top, row.top) << "row " << cell.item << " column " << cell.subItem;
  }
}

}  // namespace
}  // namespace plat::ui
