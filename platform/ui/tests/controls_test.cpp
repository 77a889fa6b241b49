// The smaller controls and the desktop's services: buttons and radio
// groups, combo and list boxes, spins, sliders, tabs, progress bars,
// timers, posted messages, popup menus, cursors, the key state, and a
// custom window that paints and follows the mouse.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/color_button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/cursor.h"
#include "platform/ui/edit.h"
#include "platform/ui/keys.h"
#include "platform/ui/list_box.h"
#include "platform/ui/menu.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/tab_ctrl.h"
#include "platform/ui/user_input.h"
#include "ui_test_fixture.h"

namespace plat::ui {
namespace {

using testing::RecordingParent;
using testing::UiTest;

// Exercises the smaller controls one at a time, and the desktop's timers, message queue, menus,
// cursors and key state. A test creates a control under a parent that records what it is told,
// then acts either as the program, through calls such as SetPos, or as the user, through the User
// methods and the user:: helpers. It compares the control's state with the parent's lists:
// commands, notification codes and scroll messages. Much of what is checked is the difference
// between the two roles, since a slider, tab or combo box moved by the program stays silent. The
// small window classes further down show handlers added through Map() and through overrides.
class ControlsTest : public UiTest {
 protected:
  // A member of the fixture, so it outlives the controls that the test bodies hold as locals, and
  // each test starts with empty records.
  RecordingParent parent;
};

TEST_F(ControlsTest, AutomaticRadioButtonsTakeTheCheckFromTheirGroupOnly) {
  Button a, b, c, d;
  // WS_GROUP opens a group that runs until the next control with that style, so a and b form one
  // group and c and d another.
  a.Create(&parent, 1, {0, 0, 50, 10}, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON);
  b.Create(&parent, 2, {0, 20, 50, 30}, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON);
  c.Create(&parent, 3, {0, 40, 50, 50}, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON);
  d.Create(&parent, 4, {0, 60, 50, 70}, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON);
  a.SetCheck(BST_CHECKED);
  c.SetCheck(BST_CHECKED);
  // Both groups have a checked button by now, so this one click can show that a is cleared and c
  // is left alone.
  b.UserClick();
  EXPECT_EQ(a.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(b.GetCheck(), BST_CHECKED);
  EXPECT_EQ(c.GetCheck(), BST_CHECKED);  // another group
  // One command in all: neither the two SetCheck calls nor the clearing of a tells the parent
  // anything.
  EXPECT_EQ(parent.commands, (std::vector<int>{BN_CLICKED}));
  EXPECT_EQ(parent.GetCheckedRadioButton(1, 2), 2);
  // Checks id 1 and clears the rest of the range 1 to 2, which takes the check from b.
  parent.CheckRadioButton(1, 2, 1);
  EXPECT_EQ(b.GetCheck(), BST_UNCHECKED);
}

TEST_F(ControlsTest, CheckBoxesToggleAndDisabledButtonsTakeNoClick) {
  Button check, three, push;
  check.Create(&parent, 1, {0, 0, 50, 10}, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX);
  three.Create(&parent, 2, {0, 20, 50, 30}, WS_CHILD | WS_VISIBLE | BS_AUTO3STATE);
  push.Create(&parent, 3, {0, 40, 50, 60}, WS_CHILD | WS_VISIBLE | WS_DISABLED);
  check.UserClick();
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  check.UserClick();
  EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
  // A three-state box goes from unchecked to checked to indeterminate, so two clicks are needed.
  three.UserClick();
  three.UserClick();
  EXPECT_EQ(three.GetCheck(), BST_INDETERMINATE);
  push.UserClick();
  // Two clicks on each of the two boxes make four; the click on the disabled button adds none.
  EXPECT_EQ(parent.commands.size(), 4u);
  // A press shows the button pushed until the release.
  push.EnableWindow(true);
  user::MouseDown(push, {5, 5});
  EXPECT_NE(push.GetState() & BST_PUSHED, 0u);
  user::MouseUp(push, {100, 100});  // released outside: no click
  EXPECT_EQ(push.GetState() & BST_PUSHED, 0u);
  EXPECT_EQ(parent.commands.size(), 4u);
}

TEST_F(ControlsTest, ComboBoxesSortFindAndSelectAsThePlatformDoes) {
  ComboBox combo;
  combo.Create(&parent, 1045, {0, 0, 100, 14}, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT);
  // CBS_SORT places each string as it is added, so the order becomes dx, Dz, Node Num, Sxx, sxy
  // with indexes 0 to 4.
  for (const char* text : {"Sxx", "sxy", "Node Num", "Dz", "dx"}) combo.AddString(text);
  EXPECT_EQ(combo.GetLBText(0), "dx");  // without regard to case
  EXPECT_EQ(combo.GetLBText(1), "Dz");
  // The search matches a prefix and begins after the given index; -1 starts at the top. "S" fits
  // both Sxx at 3 and sxy at 4, so the start decides which is found.
  EXPECT_EQ(combo.FindString(-1, "S"), 3);
  EXPECT_EQ(combo.FindString(3, "s"), 4);
  EXPECT_EQ(combo.FindString(4, "s"), 3);  // wraps round
  EXPECT_EQ(combo.FindStringExact(-1, "SXY"), 4);
  EXPECT_EQ(combo.FindString(-1, "zz"), CB_ERR);
  // Index 2 is "Node Num" after sorting, so the data is tied to that item and read back through
  // the selection below.
  combo.SetItemData(2, 77);
  EXPECT_EQ(combo.SelectString(-1, "node"), 2);
  EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 77u);
  EXPECT_EQ(combo.GetWindowText(), "Node Num");
  EXPECT_TRUE(parent.commands.empty());  // set by the program: silent
  combo.UserSelect(0);
  // The user's choice brings the focus first and then the two selection messages, in this order.
  EXPECT_EQ(parent.commands, (std::vector<int>{CBN_SETFOCUS, CBN_SELCHANGE, CBN_SELENDOK}));
  // DeleteString returns the number of items left, 5 - 1 = 4. The deleted item was the selected
  // one, so the selection is gone as well.
  EXPECT_EQ(combo.DeleteString(0), 4);
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(combo.SetCurSel(9), CB_ERR);
}

TEST_F(ControlsTest, ADropDownComboHasAnEditText) {
  ComboBox combo;
  combo.Create(&parent, 1011, {0, 0, 100, 14}, WS_CHILD | WS_VISIBLE | CBS_DROPDOWN);
  combo.AddString("宋体");
  // A CBS_DROPDOWN combo accepts text that is not in its list; no item is selected then.
  combo.SetWindowText("Arial");
  EXPECT_EQ(combo.GetWindowText(), "Arial");
  EXPECT_EQ(combo.GetCurSel(), -1);
  combo.UserSelect(0);
  EXPECT_EQ(combo.GetWindowText(), "宋体");
  // Typing replaces the text of the chosen item and so drops the selection made just before.
  EXPECT_TRUE(combo.UserType("Times"));
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(parent.commands.back(), CBN_EDITCHANGE);
}

TEST_F(ControlsTest, ListBoxesSelectSinglyOrInRanges) {
  ListBox single, extended;
  single.Create(&parent, 1, {0, 0, 100, 100}, WS_CHILD | WS_VISIBLE | LBS_NOTIFY);
  extended.Create(&parent, 2, {0, 0, 100, 100}, WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_EXTENDEDSEL);
  for (const char* t : {"a", "b", "c", "d"}) {
    single.AddString(t);
    extended.AddString(t);
  }
  single.UserSelect(2);
  EXPECT_EQ(single.GetCurSel(), 2);
  // The count is defined for lists with multiple selection; a single-selection list answers
  // LB_ERR, not 1.
  EXPECT_EQ(single.GetSelCount(), LB_ERR);
  extended.UserSelect(1);
  // Shift selects from the item last clicked, 1, up to 3.
  extended.UserSelect(3, MK_SHIFT);
  EXPECT_EQ(extended.GetSelItems(), (std::vector<int>{1, 2, 3}));
  // Control toggles item 2 alone and leaves the others as they were.
  extended.UserSelect(2, MK_CONTROL);
  EXPECT_EQ(extended.GetSelItems(), (std::vector<int>{1, 3}));
  extended.UserDoubleClick(0);
  EXPECT_EQ(parent.commands.back(), LBN_DBLCLK);
  // One from the single list, three from the clicks on the extended list, and one more because the
  // double click also selects.
  EXPECT_EQ(std::count(parent.commands.begin(), parent.commands.end(), LBN_SELCHANGE), 5);
}

TEST_F(ControlsTest, TypedCharactersReachAnEditUnlessItsStyleRefusesThem) {
  struct Case {
    Style style;
    unsigned typed;
    const char* text;
  };
  // '/' and ':' are the neighbours of '0' and '9' in ASCII, so they test both ends of the digit
  // check. 0x1F is the last control character before the space.
  const Case cases[] = {{0, 'a', "a"},          {0, '7', "7"},          {ES_NUMBER, '7', "7"},
                        {ES_NUMBER, 'a', ""},   {ES_NUMBER, '/', ""},   {ES_NUMBER, ':', ""},
                        {ES_READONLY, 'a', ""}, {0, 0x1F, ""}};
  for (const Case& c : cases) {
    Edit edit;
    edit.Create(&parent, 1001, {0, 0, 60, 14}, WS_CHILD | WS_VISIBLE | c.style);
    // user::Char names no window: the character goes to whichever has the focus.
    edit.SetFocus();
    user::Char(c.typed);
    EXPECT_EQ(edit.GetWindowText(), c.text) << "style " << c.style << " typed " << c.typed;
  }
}

// Centred over its owner once the owner exists; before that, and without an
// owner, over the screen.
TEST_F(ControlsTest, AWindowCentresOverItsOwnerOnlyOnceTheOwnerIsCreated) {
  const Size screen = driver.ScreenSize();
  const Point screenCentre{screen.cx / 2, screen.cy / 2};
  Window created;
  created.Create(nullptr, 0, {100, 100, 300, 200}, WS_OVERLAPPED);
  // Constructed without Create, so there is a Window object but no window to centre on.
  const Window notCreated;
  struct Case {
    const char* name;
    const Window* owner;
    Point centre;
  };
  // The owner's rectangle {100, 100, 300, 200} has its centre at (200, 150).
  const Case cases[] = {{"created owner", &created, {200, 150}},
                        {"owner not yet created", &notCreated, screenCentre},
                        {"no owner", nullptr, screenCentre}};
  for (const Case& c : cases) {
    Window window;
    window.Create(nullptr, 0, {0, 0, 40, 20}, WS_OVERLAPPED);
    window.CenterWindow(c.owner);
    EXPECT_EQ(window.GetWindowRect().Center(), c.centre) << c.name;
  }
}

TEST_F(ControlsTest, ASpinReportsItsStepFirstAndMayBeRefused) {
  Edit buddy;
  SpinButtonCtrl spin;
  buddy.Create(&parent, 1047, {0, 0, 60, 14});
  // UDS_AUTOBUDDY takes the control created just before as the buddy, so the edit has to be
  // created first. UDS_SETBUDDYINT writes the position into its text.
  spin.Create(&parent, 1131, {60, 0, 70, 14}, WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT);
  EXPECT_EQ(spin.GetBuddy(), &buddy);
  std::vector<int> deltas;
  // The parent is asked before the position changes, and a nonzero answer refuses the step.
  parent.answer = [&](NotifyHeader& n) -> LResult {
    deltas.push_back(static_cast<UpDownNotify&>(n).iDelta);
    return deltas.size() == 3 ? 1 : 0;  // the third step is refused
  };
  spin.SetPos(50);
  spin.UserClickUp();  // the default range runs from 100 down to 0
  EXPECT_EQ(spin.GetPos(), 49);
  EXPECT_EQ(buddy.GetWindowText(), "49");
  // With the range now rising, up adds 1: 49 becomes 50, and the next step is refused, so the
  // position stays at 50.
  spin.SetRange(0, 100);
  spin.UserClickUp();
  spin.UserClickUp();
  // The refused step is listed too, because it was reported before the parent answered.
  EXPECT_EQ(deltas, (std::vector<int>{-1, 1, 1}));
  EXPECT_EQ(spin.GetPos(), 50);
  // The first scroll record is already the user's step to 49, so SetPos(50) sent none.
  EXPECT_EQ(parent.scrolls.front(), std::make_pair(SB_THUMBPOSITION, 49));
}

TEST_F(ControlsTest, ASliderMovedByTheUserTellsItsParentButNotWhenMovedInCode) {
  SliderCtrl slider;
  slider.Create(&parent, 1042, {0, 0, 216, 20});
  slider.SetRange(0, 200);
  // Beyond the range of 0 to 200, so the position is held at 200.
  slider.SetPos(300);
  EXPECT_EQ(slider.GetPos(), 200);
  EXPECT_TRUE(parent.scrolls.empty());
  slider.UserMoveTo(40);
  EXPECT_EQ(parent.scrolls, (std::vector<std::pair<int, int>>{{SB_THUMBTRACK, 40}, {SB_THUMBPOSITION, 40}, {SB_ENDSCROLL, 40}}));
  // Dragging the thumb with the mouse.
  parent.scrolls.clear();
  const Point thumb = slider.GetThumbRect().Center();
  user::MouseDown(slider, thumb);
  // x = 108 is the middle of the 216 wide slider, which stands for 100 in the range 0 to 200.
  user::MouseMove(slider, {108, thumb.y});
  user::MouseUp(slider, {108, thumb.y});
  EXPECT_EQ(slider.GetPos(), 100);
  EXPECT_EQ(parent.scrolls.back(), std::make_pair(SB_ENDSCROLL, 100));
  EXPECT_EQ(parent.codes.back(), NM_RELEASEDCAPTURE);
}

// The property grid's slider: it draws its own channel and lets the
// standard thumb be drawn.
class OwnChannelSlider : public SliderCtrl {
 public:
  // The notification is reflected: the slider answers its own NM_CUSTOMDRAW, so the parent does
  // not see it, as the empty parent.codes in the test confirms.
  OwnChannelSlider() {
    Map().OnNotifyReflect(NM_CUSTOMDRAW, [](NotifyHeader& header, LResult& result) {
      auto& draw = static_cast<CustomDrawNotify&>(header);
      result = CDRF_DODEFAULT;
      // The answer at the prepaint stage asks for a notification per part; without it the item
      // stage handled on the next line would not come.
      if (draw.dwDrawStage == CDDS_PREPAINT) result = CDRF_NOTIFYITEMDRAW;
      if (draw.dwDrawStage == CDDS_ITEMPREPAINT && draw.dwItemSpec == TBCD_CHANNEL) result = CDRF_SKIPDEFAULT;
    });
  }
};

TEST_F(ControlsTest, ASliderAsksForEachPartWhenCustomDrawn) {
  OwnChannelSlider slider;
  slider.Create(&parent, 110, {0, 0, 116, 20}, WS_CHILD | WS_VISIBLE | TBS_NOTICKS);
  slider.SetPos(50);
  std::vector<unsigned> parts;
  slider.CustomDrawPass(nullptr, [&](unsigned part, const Rect&) { parts.push_back(part); });
  // The thumb is the one part left to default drawing: the channel is skipped by the handler and
  // TBS_NOTICKS removes the ticks.
  EXPECT_EQ(parts, (std::vector<unsigned>{TBCD_THUMB}));
  EXPECT_EQ(slider.GetThumbRect().Center().x, 58);
  EXPECT_TRUE(parent.codes.empty());
}

TEST_F(ControlsTest, TabsChangeSilentlyInCodeAndAskTheParentForTheUser) {
  TabCtrl tabs;
  tabs.Create(&parent, 2032, {0, 0, 300, 200});
  tabs.InsertItem(0, "颜色表");
  tabs.InsertItem(1, "数值");
  tabs.InsertItem(2, "颜色条");
  // The first tab inserted is selected without a SetCurSel call.
  EXPECT_EQ(tabs.GetCurSel(), 0);
  tabs.SetCurSel(2);
  EXPECT_TRUE(parent.codes.empty());
  // A nonzero answer to TCN_SELCHANGING refuses the change, so the user's choice of tab 1 leaves
  // tab 2 selected.
  parent.answer = [](NotifyHeader& n) -> LResult { return n.code == TCN_SELCHANGING ? 1 : 0; };
  tabs.UserSelect(1);
  EXPECT_EQ(tabs.GetCurSel(), 2);
  parent.answer = nullptr;
  Rect second;
  tabs.GetItemRect(1, &second);
  user::Click(tabs, second.Center());
  EXPECT_EQ(tabs.GetCurSel(), 1);
  EXPECT_EQ(parent.codes.back(), TCN_SELCHANGE);
}

TEST_F(ControlsTest, ProgressBarsStayInRangeAndWrapWhenStepped) {
  ProgressCtrl progress;
  progress.SetRange(0, 100);
  progress.SetPos(150);
  EXPECT_EQ(progress.GetPos(), 100);
  progress.SetPos(95);
  progress.SetStep(10);
  // 95 + 10 = 105 passes the end at 100 and wraps round to 5, whereas SetPos above stops at the
  // end.
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 5);
}

TEST_F(ControlsTest, ColorButtonsTellEveryPick) {
  ColorButton button;
  button.Create(&parent, 3004, {0, 0, 50, 14});
  button.EnableOtherButton("其他...");
  button.UserChooseColor(Rgb(255, 0, 0));
  driver.QueueColor(Rgb(0, 0, 255));
  button.UserChooseOther();
  // An empty optional in the queue stands for a user who cancels the colour dialog.
  driver.QueueColor(std::nullopt);
  button.UserChooseOther();  // cancelled: nothing
  EXPECT_EQ(button.GetColor(), Rgb(0, 0, 255));
  EXPECT_EQ(std::count(parent.commands.begin(), parent.commands.end(), BN_CLICKED), 2);
  // The dialog opens on the button's current colour, the red picked just before.
  EXPECT_EQ(driver.ColorDialogs()[0].initial, Rgb(255, 0, 0));
}

// ----- Desktop services -----

class Ticker : public Window {
 public:
  // Timer ids in the order they fired.
  std::vector<unsigned> ticks;
  std::vector<LParam> posted;
  Ticker() {
    // Keeps the LParam of each message, so a test can tell which posts arrived and in what order.
    Map().OnMessage(WM_USER + 1002, [this](WParam, LParam l) -> LResult {
      posted.push_back(l);
      return 0;
    });
  }

 protected:
  void OnTimer(unsigned id) override { ticks.push_back(id); }
};

TEST_F(ControlsTest, TimersTickWhenTheClockMovesAndStopWithTheirWindow) {
  Ticker window;
  window.Create(&parent, 1, {0, 0, 10, 10});
  EXPECT_EQ(window.SetTimer(1, 1000), 1u);
  window.SetTimer(2, 400);
  driver.AdvanceTime(999);
  // By 999 the timer of 400 has fired at 400 and 800, while the one of 1000 is still one unit
  // short.
  EXPECT_EQ(window.ticks, (std::vector<unsigned>{2, 2}));
  driver.AdvanceTime(1);
  EXPECT_EQ(window.ticks.back(), 1u);
  EXPECT_TRUE(window.KillTimer(2));
  EXPECT_FALSE(window.KillTimer(2));
  driver.AdvanceTime(2000);
  // The clock moves from 1000 to 3000, so timer 1 fires at 2000 and 3000; timer 2 has been killed
  // and adds nothing.
  EXPECT_EQ(window.ticks, (std::vector<unsigned>{2, 2, 1, 1, 1}));
  window.DestroyWindow();
  driver.AdvanceTime(5000);
  EXPECT_EQ(window.ticks.size(), 5u);
  EXPECT_EQ(window.SetTimer(1, 10), 0u);  // no window, no timer
}

TEST_F(ControlsTest, PostedMessagesWaitForThePumpAndDieWithTheirWindow) {
  Ticker window, other;
  window.Create(&parent, 1, {0, 0, 10, 10});
  other.Create(&parent, 2, {0, 0, 10, 10});
  window.PostMessage(WM_USER + 1002, 0, 1);
  // Posted between the two messages for the first window, so dropping it must not disturb their
  // order.
  other.PostMessage(WM_USER + 1002, 0, 2);
  window.PostMessage(WM_USER + 1002, 0, 3);
  EXPECT_TRUE(window.posted.empty());
  other.DestroyWindow();
  // Returns the number delivered: two of the three, since the message for the destroyed window is
  // gone.
  EXPECT_EQ(Desktop::Get().PumpMessages(), 2u);
  EXPECT_EQ(window.posted, (std::vector<LParam>{1, 3}));
  EXPECT_FALSE(other.PostMessage(WM_USER + 1002));
}

TEST_F(ControlsTest, PopupMenusSendTheChosenCommandToTheirOwner) {
  LoadSample();
  auto menu = Menu::Load(374);
  ASSERT_NE(menu, nullptr);
  Menu* popup = menu->GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->RemoveMenu(32800, MF_BYCOMMAND));  // found in the nested popup
  EXPECT_FALSE(popup->RemoveMenu(32800, MF_BYCOMMAND));
  EXPECT_TRUE(popup->RemoveMenu(4055, MF_BYCOMMAND));
  driver.QueueMenuChoice(32949);
  EXPECT_NE(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 100, 200, &parent), 0);
  ASSERT_EQ(driver.PopupMenus().size(), 1u);
  EXPECT_EQ(driver.PopupMenus()[0].commands, (std::vector<int>{4178, 32949}));
  EXPECT_EQ(driver.PopupMenus()[0].screen, (Point{100, 200}));
  int chosen = 0;
  // The handler is added after the menu has closed and still runs, because the command waits in
  // the queue until the pump.
  parent.Map().OnCommand(32949, [&] { chosen = 32949; });
  EXPECT_EQ(chosen, 0);  // posted, not sent
  Desktop::Get().PumpMessages();
  EXPECT_EQ(chosen, 32949);
  // A grayed command is no choice; TPM_RETURNCMD answers without sending.
  popup->EnableMenuItem(4178, MF_BYCOMMAND | MF_GRAYED);
  driver.QueueMenuChoice(4178);
  EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &parent), 0);
  driver.QueueMenuChoice(32949);
  EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &parent), 32949);
  // Neither of the two TPM_RETURNCMD calls has left a command in the queue.
  EXPECT_EQ(Desktop::Get().PendingMessages(), 0u);
  // Loading gives a copy: the resource keeps its items.
  EXPECT_EQ(Menu::Load(374)->GetSubMenu(0)->GetMenuItemCount(), 4);
}

TEST_F(ControlsTest, CursorsAndTheWaitCursor) {
  LoadSample();
  EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_ARROW));
  EXPECT_FALSE(LoadCursor(2017).IsNull());
  EXPECT_TRUE(LoadCursor(2018).IsNull());
  // A cursor other than the arrow, so that restoring it can be told from falling back to the
  // default.
  SetCursor(LoadCursor(2017));
  {
    // The wait cursor lasts as long as this object; leaving the block puts the former cursor back.
    WaitCursor wait;
    EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_WAIT));
  }
  EXPECT_EQ(GetCursor(), LoadCursor(2017));
}

TEST_F(ControlsTest, TheKeyStateAnswersAsThePlatformDoes) {
  KeyState& keys = Desktop::Get().Keys();
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  keys.SetDown(VK_SHIFT, true);
  keys.SetToggled(VK_CAPITAL, true);
  // A key held down sets the top bit, which makes the short value negative; the toggle state is in
  // bit 0.
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  // Caps Lock is toggled as well but has no mouse flag, so MK_SHIFT stands alone.
  EXPECT_EQ(keys.MouseFlags(), MK_SHIFT);
  EXPECT_EQ(GetKeyState(-3), 0);  // a key that is none
  EXPECT_EQ(GetKeyState(999), 0);
}

// A window that paints with the painter and drags with the mouse, telling
// its parent with user messages as the colour-map control does.
class DragStrip : public Window {
 public:
  // The x of the line in client coordinates; a drag keeps it between 0 and the client width.
  int position = 20;

 protected:
  void OnPaint(Painter& painter) override {
    painter.FillRect(GetClientRect(), Rgb(255, 255, 255));
    painter.SetPen({PS_SOLID, 1, 0});
    painter.MoveTo({position, 0});
    painter.LineTo({position, GetClientRect().bottom});
  }
  void OnLButtonDown(unsigned, Point point) override {
    // The line can be grabbed up to 3 units to either side: with position 20, a press at 21 starts
    // a drag and one at 24 does not.
    if (std::abs(point.x - position) > 3) return;
    dragging_ = true;
    // The capture keeps moves and the release coming here when the mouse leaves the strip. Without
    // it a release outside would leave dragging_ set.
    SetCapture();
    GetParent()->SendMessage(WM_USER + 1, 0, 0);
  }
  void OnMouseMove(unsigned flags, Point point) override {
    if (!dragging_ || (flags & MK_LBUTTON) == 0) return;
    position = std::clamp(point.x, 0, GetClientRect().right);
    Invalidate();
  }
  void OnLButtonUp(unsigned, Point) override {
    if (!dragging_) return;
    dragging_ = false;
    ReleaseCapture();
    GetParent()->SendMessage(WM_USER + 2, 0, 0);
  }

 private:
  // Set by a press that hit the line, so moves and releases after a press elsewhere change nothing
  // and send nothing.
  bool dragging_ = false;
};

TEST_F(ControlsTest, ACustomWindowPaintsAndFollowsTheMouseBeyondItsEdges) {
  std::vector<unsigned> messages;
  parent.Map().OnMessage(WM_USER + 1, [&](WParam, LParam) -> LResult { messages.push_back(WM_USER + 1); return 0; });
  parent.Map().OnMessage(WM_USER + 2, [&](WParam, LParam) -> LResult { messages.push_back(WM_USER + 2); return 0; });
  DragStrip strip;
  strip.Create(&parent, 122, {10, 10, 210, 40});
  user::MouseDown(strip, {21, 5});
  EXPECT_EQ(Window::GetCapture(), &strip);
  // The point is in the parent's coordinates. The strip starts at 10, so it sees x = 490 and
  // clamps it to its width, 210 - 10 = 200.
  user::MouseMove(parent, {500, 20});  // outside the strip, the capture still gets it
  user::MouseUp(parent, {500, 20});
  EXPECT_EQ(strip.position, 200);
  EXPECT_EQ(messages, (std::vector<unsigned>{WM_USER + 1, WM_USER + 2}));
  EXPECT_TRUE(strip.NeedsPaint());
  RecordingPainter painter;
  strip.Paint(painter);
  EXPECT_FALSE(strip.NeedsPaint());
  ASSERT_EQ(painter.Calls().size(), 2u);
  // The line runs the client height, 40 - 10 = 30. The pen is written as style 0 for PS_SOLID,
  // width 1 and black.
  EXPECT_EQ(painter.Calls()[1], "line 200,0 200,30 pen=0 1 000000");
  // Immediate drawing outside a paint goes through the driver's painter.
  EXPECT_NE(strip.GetPainter(), nullptr);
}

TEST(RecordingPainterTest, PixelsAreRecordedOnlyWhenTheBufferFitsItsSize) {
  RecordingPainter painter;
  painter.DrawPixels({0, 0, 40, 20}, 2, 1, std::vector<std::uint8_t>(8, 255));
  painter.DrawPixels({0, 0, 40, 20}, 2, 2, std::vector<std::uint8_t>(8, 255));  // four pixels short
  // An empty buffer does fit 0 x 0, yet there is no picture to draw, so nothing is recorded.
  painter.DrawPixels({0, 0, 40, 20}, 0, 0, {});
  EXPECT_EQ(painter.Calls(), (std::vector<std::string>{"pixels 2x1 0,0 40,20"}));
}

TEST_F(ControlsTest, FocusChangesReachBothWindows) {
  Edit first, second;
  first.Create(&parent, 1, {0, 0, 50, 14});
  second.Create(&parent, 2, {0, 20, 50, 34});
  first.SetFocus();
  second.SetFocus();
  // The window losing the focus reports before the one gaining it.
  EXPECT_EQ(parent.commands, (std::vector<int>{EN_SETFOCUS, EN_KILLFOCUS, EN_SETFOCUS}));
  second.ShowWindow(SW_HIDE);  // hiding the focus window takes the focus away
  EXPECT_EQ(Window::GetFocus(), nullptr);
  first.SetFocus();
  first.DestroyWindow();  // an ended window leaves no dangling focus
  EXPECT_EQ(Window::GetFocus(), nullptr);
}

}  // namespace
}  // namespace plat::ui
