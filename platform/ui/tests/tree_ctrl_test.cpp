// Tree controls: items and walks, the caret and its notifications, user
// and program expansion, hit tests, label editing, deletion, check boxes,
// keys and custom drawing; and a derived tree replacing a handler.
#include <gtest/gtest.h>

#include "platform/ui/edit.h"
#include "platform/ui/keys.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/user_input.h"
#include "ui_test_fixture.h"

namespace plat::ui {
namespace {

using testing::RecordingParent;
using testing::UiTest;

// Every test starts from the same five items: pre holds model and load, load holds staticLoad, and
// post stands beside pre. The constructor leaves pre open and load closed, so staticLoad starts
// hidden. The tree is declared after its parent and is therefore destroyed before it.
class TreeTest : public UiTest {
 protected:
  TreeTest() {
    tree.Create(&parent, 32947, {0, 0, 200, 300},
                WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
    pre = tree.InsertItem("前处理", 0, 0);
    model = tree.InsertItem("导入模型", 1, 1, pre);
    load = tree.InsertItem("荷载", 1, 1, pre);
    staticLoad = tree.InsertItem("一般静力问题", 3, 3, load);
    post = tree.InsertItem("后处理", 0, 0);
    tree.SetItemData(load, 206);
    tree.SetItemData(staticLoad, 207);
    tree.Expand(pre, TVE_EXPAND);
    // Building the items may already have sent notices; clearing them here lets the tests compare
    // the whole list of codes with what they caused themselves.
    parent.codes.clear();
  }

  // Derives a click point from the label rectangle, at half the row's height. With a label
  // starting at x = 40, the button point is x = 30, and any other part gives x = 42. The hit test
  // case below checks that both offsets land on the part they are meant for.
  Point Part(TreeItem item, unsigned part) const {
    Rect label;
    tree.GetItemRect(item, &label, true);
    const int y = label.top + label.Height() / 2;
    if (part == TVHT_ONITEMBUTTON) return {label.left - 10, y};
    return {label.left + 2, y};
  }

  RecordingParent parent;
  TreeCtrl tree;
  TreeItem pre, model, load, staticLoad, post;
};

TEST_F(TreeTest, WalksFollowTheItemsAndTheExpansion) {
  EXPECT_EQ(tree.GetCount(), 5u);
  EXPECT_EQ(tree.GetRootItem(), pre);
  EXPECT_EQ(tree.GetChildItem(pre), model);
  EXPECT_EQ(tree.GetNextSiblingItem(model), load);
  EXPECT_EQ(tree.GetPrevSiblingItem(load), model);
  EXPECT_EQ(tree.GetParentItem(staticLoad), load);
  EXPECT_EQ(tree.GetItemData(staticLoad), 207u);
  // "荷载" is closed: its child is not visible.
  std::vector<TreeItem> visible;
  // The walk ends on null after the last visible item. It enters pre, which is open, and steps
  // over the child of load, which is closed.
  for (TreeItem i = tree.GetFirstVisibleItem(); i != nullptr; i = tree.GetNextVisibleItem(i)) visible.push_back(i);
  EXPECT_EQ(visible, (std::vector<TreeItem>{pre, model, load, post}));
  EXPECT_EQ(tree.GetPrevVisibleItem(post), load);
  EXPECT_TRUE(tree.ItemHasChildren(load));
  // Levels count from 0 at the root: pre is 0, load 1, staticLoad 2.
  EXPECT_EQ(tree.GetItemLevel(staticLoad), 2);
}

TEST_F(TreeTest, TheCaretChangeIsToldAndMayBeRefused) {
  EXPECT_TRUE(tree.SelectItem(model));
  EXPECT_EQ(parent.codes, (std::vector<int>{TVN_SELCHANGING, TVN_SELCHANGED}));
  EXPECT_EQ(tree.GetSelectedItem(), model);
  EXPECT_EQ(tree.GetItemState(model, TVIS_SELECTED), TVIS_SELECTED);
  // A nonzero answer to TVN_SELCHANGING vetoes the change, so SelectItem returns false and the
  // caret stays on model.
  parent.answer = [](NotifyHeader& n) -> LResult { return n.code == TVN_SELCHANGING ? 1 : 0; };
  EXPECT_FALSE(tree.SelectItem(post));
  EXPECT_EQ(tree.GetSelectedItem(), model);
  // The veto has to go first, or the next selection would be refused as well.
  parent.answer = nullptr;
  // Selecting a hidden item opens its parents.
  EXPECT_TRUE(tree.SelectItem(staticLoad));
  EXPECT_NE(tree.GetItemState(load, TVIS_EXPANDED), 0u);
  EXPECT_EQ(tree.GetItemState(model, TVIS_SELECTED), 0u);
}

// Expansion by the program is silent, while a click on the button is told before and after. The
// first click closes load, which Expand had opened.
TEST_F(TreeTest, OnlyTheUsersExpansionIsTold) {
  tree.Expand(load, TVE_EXPAND);
  EXPECT_TRUE(parent.codes.empty());
  user::Click(tree, Part(load, TVHT_ONITEMBUTTON));
  EXPECT_EQ(tree.GetItemState(load, TVIS_EXPANDED), 0u);
  // The click also brings the focus to the tree, so NM_SETFOCUS comes first; NM_CLICK follows once
  // the expansion is done.
  EXPECT_EQ(parent.codes, (std::vector<int>{NM_SETFOCUS, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, NM_CLICK}));
  parent.answer = [](NotifyHeader& n) -> LResult { return n.code == TVN_ITEMEXPANDING ? 1 : 0; };
  user::Click(tree, Part(load, TVHT_ONITEMBUTTON));
  EXPECT_EQ(tree.GetItemState(load, TVIS_EXPANDED), 0u);  // refused
}

// Selecting staticLoad opens load on the way, so collapsing pre hides the selected item two levels
// down. The caret must not stay on a hidden item and goes to the one that was collapsed.
TEST_F(TreeTest, CollapsingAroundTheCaretMovesItToTheCollapsedItem) {
  tree.SelectItem(staticLoad);
  tree.Expand(pre, TVE_COLLAPSE);
  EXPECT_EQ(tree.GetSelectedItem(), pre);
}

TEST_F(TreeTest, HitTestsNameThePartUnderThePoint) {
  unsigned flags = 0;
  EXPECT_EQ(tree.HitTest(Part(load, TVHT_ONITEMLABEL), &flags), load);
  EXPECT_EQ(flags, TVHT_ONITEMLABEL);
  EXPECT_EQ(tree.HitTest(Part(load, TVHT_ONITEMBUTTON), &flags), load);
  EXPECT_EQ(flags, TVHT_ONITEMBUTTON);
  Rect label;
  tree.GetItemRect(load, &label, true);
  EXPECT_EQ(tree.HitTest({label.right + 5, label.top + 2}, &flags), load);
  EXPECT_EQ(flags, TVHT_ONITEMRIGHT);
  // The four visible rows end above y = 290, so this point belongs to no item.
  EXPECT_EQ(tree.HitTest({5, 290}, &flags), nullptr);
  EXPECT_EQ(flags, TVHT_NOWHERE);
  tree.SetItemHeight(30);
  // Passing false asks for the whole row instead of the label. With rows 30 high, pre covers 0 to
  // 30 and model, the second row, starts at 30.
  tree.GetItemRect(model, &label, false);
  EXPECT_EQ(label.top, 30);
  EXPECT_EQ(label.Height(), 30);
}

// The click comes first because it gives the tree the focus, and KeyPress names no target window.
// The five key presses below account for the five TVN_KEYDOWN notices.
TEST_F(TreeTest, ClicksAndKeysMoveTheCaret) {
  user::Click(tree, Part(model, TVHT_ONITEMLABEL));
  EXPECT_EQ(tree.GetSelectedItem(), model);
  user::KeyPress(VK_DOWN);
  EXPECT_EQ(tree.GetSelectedItem(), load);
  user::KeyPress(VK_RIGHT);  // opens
  EXPECT_EQ(tree.GetSelectedItem(), load);
  EXPECT_NE(tree.GetItemState(load, TVIS_EXPANDED), 0u);
  user::KeyPress(VK_RIGHT);  // into the first child
  EXPECT_EQ(tree.GetSelectedItem(), staticLoad);
  user::KeyPress(VK_LEFT);  // back to the parent
  EXPECT_EQ(tree.GetSelectedItem(), load);
  user::KeyPress(VK_HOME);
  EXPECT_EQ(tree.GetSelectedItem(), pre);
  EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), TVN_KEYDOWN), 5);
}

TEST_F(TreeTest, ADoubleClickOpensAndClosesUnlessTheParentAnswers) {
  user::DoubleClick(tree, Part(load, TVHT_ONITEMLABEL));
  EXPECT_NE(tree.GetItemState(load, TVIS_EXPANDED), 0u);
  parent.answer = [](NotifyHeader& n) -> LResult { return n.code == NM_DBLCLK ? 1 : 0; };
  // load is still open from the first double click. The nonzero answer to NM_DBLCLK suppresses the
  // toggle that would otherwise close it.
  user::DoubleClick(tree, Part(load, TVHT_ONITEMLABEL));
  EXPECT_NE(tree.GetItemState(load, TVIS_EXPANDED), 0u);
}

TEST_F(TreeTest, LabelEditsAreAcceptedRefusedOrCancelled) {
  Edit* edit = tree.EditLabel(model);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(Window::GetFocus(), edit);
  edit->UserReplaceText("新模型");
  user::KeyPress(VK_RETURN);
  EXPECT_EQ(tree.GetEditControl(), nullptr);
  EXPECT_EQ(tree.GetItemText(model), "导入模型");  // the parent answered 0: refused
  parent.answer = [](NotifyHeader& n) -> LResult { return n.code == TVN_ENDLABELEDIT ? 1 : 0; };
  tree.EditLabel(model)->UserReplaceText("新模型");
  tree.SetFocus();  // leaving the box takes the text
  EXPECT_EQ(tree.GetItemText(model), "新模型");
  // The parent still accepts finished edits here, so the old text survives because of Escape and
  // not because of a refusal.
  tree.EditLabel(model)->UserReplaceText("丢弃");
  user::KeyPress(VK_ESCAPE);
  EXPECT_EQ(tree.GetItemText(model), "新模型");
  // A nonzero answer to TVN_BEGINLABELEDIT stops the edit before a box exists, hence the null
  // result.
  parent.answer = [](NotifyHeader& n) -> LResult { return n.code == TVN_BEGINLABELEDIT ? 1 : 0; };
  EXPECT_EQ(tree.EditLabel(model), nullptr);
}

TEST_F(TreeTest, DeletingABranchTellsEveryItemAndMovesTheCaret) {
  tree.SelectItem(staticLoad);
  // Selecting the hidden item also sent notices; they are dropped so that the count covers the
  // deletion alone. It is 2, for load and its child, and leaves 5 - 2 = 3 items.
  parent.codes.clear();
  EXPECT_TRUE(tree.DeleteItem(load));
  EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), TVN_DELETEITEM), 2);
  EXPECT_EQ(tree.GetSelectedItem(), model);  // the previous sibling of the deleted branch
  EXPECT_EQ(tree.GetCount(), 3u);
  EXPECT_FALSE(tree.IsValidItem(staticLoad));
  EXPECT_EQ(tree.GetItemText(staticLoad), "");  // a stale handle is refused, not followed
  EXPECT_FALSE(tree.DeleteItem(staticLoad));
}

TEST_F(TreeTest, CheckBoxesAreStateImages) {
  TreeCtrl checks;
  checks.Create(&parent, 2, {0, 0, 200, 200}, WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES);
  TreeItem a = checks.InsertItem("a");
  // The state image index sits in the bits from 12 up: index 1 is an unchecked box, index 2 a
  // checked one.
  EXPECT_EQ(checks.GetItemState(a, TVIS_STATEIMAGEMASK), 1u << 12);
  Rect label;
  checks.GetItemRect(a, &label, true);
  unsigned flags = 0;
  EXPECT_EQ(checks.HitTest({label.left - 8, label.top + 4}, &flags), a);
  EXPECT_EQ(flags, TVHT_ONITEMSTATEICON);
  user::Click(checks, {label.left - 8, label.top + 4});
  EXPECT_TRUE(checks.GetCheck(a));
  // Space toggles the item with the caret, so the item is selected explicitly before the key
  // press.
  checks.SelectItem(a);
  user::KeyPress(VK_SPACE);
  EXPECT_FALSE(checks.GetCheck(a));
}

// The workflow tree's look: an unfocused selection in white on blue with a frame.
class FramedSelectionTree : public TreeCtrl {
 public:
  FramedSelectionTree() {
    // The notice is reflected, so the tree handles its own drawing and the parent does not record
    // it.
    Map().OnNotifyReflect(NM_CUSTOMDRAW, [this](NotifyHeader& header, LResult& result) {
      auto& draw = static_cast<CustomDrawNotify&>(header);
      result = CDRF_DODEFAULT;
      const auto item = reinterpret_cast<TreeItem>(draw.dwItemSpec);
      const bool framed = (draw.uItemState & CDIS_SELECTED) != 0 && (draw.uItemState & CDIS_FOCUS) == 0;
      if (draw.dwDrawStage == CDDS_PREPAINT) {
        // Without this answer to the first stage the per-item stages below would not be sent.
        result = CDRF_NOTIFYITEMDRAW;
      } else if (draw.dwDrawStage == CDDS_ITEMPREPAINT && framed) {
        draw.clrText = 0xFFFFFF;
        draw.clrTextBk = 0xFF9933;
        // Asks for the item's post-paint stage, where the frame is drawn over the finished text.
        // The hollow brush there keeps the rectangle from covering it.
        result = CDRF_NOTIFYPOSTPAINT;
      } else if (draw.dwDrawStage == CDDS_ITEMPOSTPAINT && framed && draw.painter != nullptr) {
        Rect text;
        GetItemRect(item, &text, true);
        draw.painter->SetPen({PS_SOLID, 1, 0xFF9933});
        draw.painter->SetBrush(Brush::Hollow());
        draw.painter->DrawRectangle(text);
        result = CDRF_SKIPDEFAULT;
      }
    });
  }
  // A press on an item only remembers it; the release selects.
  TreeItem pressed = nullptr;

 protected:
  // A press on a label is kept from the base class, which would select at once. Other presses
  // still reach it, so buttons keep working.
  void OnLButtonDown(unsigned flags, Point point) override {
    unsigned where = 0;
    pressed = HitTest(point, &where);
    if ((where & TVHT_ONITEMLABEL) == 0) TreeCtrl::OnLButtonDown(flags, point);
  }
  // Selects the item that was pressed, wherever the release happens. Clearing the field means that
  // a release without a new press selects nothing.
  void OnLButtonUp(unsigned flags, Point point) override {
    if (pressed != nullptr) ChangeCaret(pressed, TVC_BYMOUSE);
    pressed = nullptr;
    TreeCtrl::OnLButtonUp(flags, point);
  }
};

TEST_F(TreeTest, ADerivedTreeDrawsAndSelectsItsOwnWay) {
  FramedSelectionTree own;
  own.Create(&parent, 3, {0, 0, 200, 200}, WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS);
  TreeItem a = own.InsertItem("a");
  TreeItem b = own.InsertItem("b");
  Rect label;
  own.GetItemRect(b, &label, true);
  user::MouseDown(own, label.Center());
  EXPECT_EQ(own.GetSelectedItem(), nullptr);
  user::MouseUp(own, label.Center());
  EXPECT_EQ(own.GetSelectedItem(), b);
  // The frame depends on CDIS_FOCUS being absent, so the focus has to leave before the drawing
  // pass.
  tree.SetFocus();  // the derived tree loses the focus
  RecordingPainter painter;
  std::vector<TreeItemDraw> items;
  own.CustomDrawPass(&painter, [&](const TreeItemDraw& d) { items.push_back(d); });
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].item, a);
  EXPECT_EQ(items[0].textColor, 0xFF000000u);
  EXPECT_EQ(items[1].textColor, 0xFFFFFFu);
  EXPECT_EQ(items[1].backColor, 0xFF9933u);
  // Only b is selected, so there is one frame. As b is also the last item, its frame is the last
  // call recorded.
  ASSERT_EQ(painter.CallsStartingWith("rectangle").size(), 1u);
  EXPECT_NE(painter.Calls().back().find("brush=hollow"), std::string::npos);
}

}  // namespace
}  // namespace plat::ui
