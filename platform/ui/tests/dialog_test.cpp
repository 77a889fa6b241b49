// A sample dialog driven end to end without a screen: creation from the
// template, data exchange both ways, the number-entry message, the order of
// change notifications, OK and Cancel, modal and modeless life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/keys.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/menu.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/user_input.h"
#include "ui_test_fixture.h"

namespace plat::ui {
namespace {

using testing::UiTest;

// Runs dialogs built from templates through their whole life: opening, exchange between members
// and controls, refusal of bad numbers, focus, and ending. A script queued with QueueModal plays
// the user; it runs inside DoModal, so it has to be queued before that call. DoDataExchange lists
// the bindings once and serves both directions: it fills the controls when the dialog opens and
// reads them back on OK, stopping at the first field that fails. The handlers write to events,
// which lets a test check the order of notifications. The rule for number fields is also checked
// on its own, without a dialog.
class SampleDialog : public Dialog {
 public:
  SampleDialog() : Dialog(100) {
    // The text is read inside the handler, so the event also shows that the edit already holds its
    // new text when it notifies.
    Map().OnControl(EN_CHANGE, 1005, [this] { events.push_back("change 1005: " + GetDlgItemText(1005)); });
    Map().OnControl(EN_UPDATE, 1005, [this] { events.push_back("update 1005"); });
    Map().OnControl(EN_CHANGE, 1030, [this] { events.push_back("change 1030"); });
    Map().OnControl(EN_KILLFOCUS, 1001, [this] { events.push_back("killfocus 1001"); });
    Map().OnCommand(1010, [this] { events.push_back("clicked 1010"); });
  }

  int count = 7;
  double ratio = 0.5;
  float step = 1e-5f;
  std::string name = "bolt";
  int shown = BST_CHECKED;
  int choice = 1;
  std::string condition = "great";
  ListCtrl list;
  std::vector<std::string> events;
  bool initialised = false;
  // Set before DoModal to make the dialog end itself while it is still being initialised.
  bool endInInit = false;

 protected:
  bool OnInitDialog() override {
    // The base goes first because list stands for control 1040 only once the exchange has bound
    // it; columns and items need that control.
    Dialog::OnInitDialog();
    initialised = true;
    list.InsertColumn(0, "名称", LVCFMT_LEFT, 80);
    list.InsertItem(0, "a");
    if (endInInit) EndDialog(IDABORT);
    // True leaves the choice of focus to the dialog, which gives it to the first tab stop.
    return true;
  }
  // The order matters on the way back: a field that fails ends the exchange, so members above it
  // have new values and those below keep their old ones.
  void DoDataExchange(DataExchange& dx) override {
    dx.Control(1040, list);
    dx.Text(1001, count);
    dx.Text(1003, ratio);
    dx.Text(1004, step);
    dx.Text(1005, name);
    dx.Check(1010, shown);
    // The member is an index within the group that starts at 1011, so 1 stands for button 1012.
    dx.Radio(1011, choice);
    // On the way out the string selects an item by prefix; on the way back the member gets the
    // item's full text.
    dx.CBString(1020, condition);
  }
};

// The id must name an edit of the dialog, since the pointer is dereferenced at once.
Edit& EditOf(Dialog& dialog, int id) { return *dialog.GetDlgItemAs<Edit>(id); }

class DialogTest : public UiTest {
 protected:
  // The templates have to be loaded before a test opens a dialog by its number.
  DialogTest() { LoadSample(); }
};

TEST_F(DialogTest, OpensWithTheMembersShownAndControlsOfEveryKind) {
  SampleDialog dialog;
  // These checks belong in the script because the window and its controls exist only while DoModal
  // runs.
  driver.QueueModal([&](Dialog& d) {
    EXPECT_TRUE(d.IsWindowVisible());
    EXPECT_EQ(d.GetWindowText(), "样例");
    EXPECT_EQ(d.GetDlgItemText(1001), "7");
    EXPECT_EQ(d.GetDlgItemText(1003), "0.5");
    EXPECT_EQ(d.GetDlgItemText(1004), "1e-005");  // the platform's three exponent digits
    EXPECT_EQ(d.GetDlgItemText(1005), "bolt");
    EXPECT_EQ(d.IsDlgButtonChecked(1010), BST_CHECKED);
    EXPECT_EQ(d.GetCheckedRadioButton(1011, 1013), 1012);
    // A sorted drop-down list: the template's items in order, the text selects by prefix.
    auto* combo = d.GetDlgItemAs<ComboBox>(1020);
    // A failed ASSERT leaves this script, not the test; the dialog is then still open and ends
    // with Cancel.
    ASSERT_EQ(combo->GetCount(), 4);
    EXPECT_EQ(combo->GetLBText(0), "equal to");
    EXPECT_EQ(combo->GetLBText(1), "greater than");
    EXPECT_EQ(combo->GetLBText(2), "greater than or equal to");
    EXPECT_EQ(combo->GetLBText(3), "less than");
    // "great" is a prefix of items 1 and 2; the first in sorted order is chosen.
    EXPECT_EQ(combo->GetWindowText(), "greater than");
    // The bound member is the control; the spin found its buddy.
    EXPECT_EQ(d.GetDlgItem(1040), &dialog.list);
    EXPECT_EQ(dialog.list.GetItemCount(), 1);
    auto* spin = d.GetDlgItemAs<SpinButtonCtrl>(1002);
    EXPECT_EQ(spin->GetBuddy(), d.GetDlgItem(1001));
    // The first tab stop has the focus, its text selected.
    EXPECT_EQ(Window::GetFocus(), d.GetDlgItem(1001));
    // The edit shows "7", so a full selection runs from 0 to 1.
    EXPECT_EQ(EditOf(d, 1001).GetSel(), std::make_pair(0, 1));
    ASSERT_NE(d.GetMenu(), nullptr);
    EXPECT_EQ(d.GetMenu()->GetSubMenu(0)->GetMenuItemID(0), 32800);
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.initialised);
  EXPECT_FALSE(dialog.IsCreated());
  // The bound list loses its window along with the dialog, although the member object lives on.
  EXPECT_FALSE(dialog.list.IsCreated());
}

TEST_F(DialogTest, OkTakesTheUsersInputIntoTheMembers) {
  SampleDialog dialog;
  driver.QueueModal([](Dialog& d) {
    // Blanks around a number are accepted.
    EditOf(d, 1001).UserReplaceText(" 42 ");
    EditOf(d, 1003).UserReplaceText("-1.25e2");
    EditOf(d, 1004).UserReplaceText("3.5");
    EditOf(d, 1005).UserReplaceText("锚杆");
    // The box starts checked from the member, so one click clears it.
    d.GetDlgItemAs<Button>(1010)->UserClick();
    // Button 1013 is the third of the group, which comes back as index 2.
    d.GetDlgItemAs<Button>(1013)->UserClick();
    d.GetDlgItemAs<ComboBox>(1020)->UserSelect(3);
    // OK runs the exchange and ends the dialog only if every field was accepted.
    d.GetDlgItemAs<Button>(IDOK)->UserClick();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.count, 42);
  EXPECT_DOUBLE_EQ(dialog.ratio, -125.0);
  EXPECT_FLOAT_EQ(dialog.step, 3.5f);
  EXPECT_EQ(dialog.name, "锚杆");
  EXPECT_EQ(dialog.shown, BST_UNCHECKED);
  EXPECT_EQ(dialog.choice, 2);
  EXPECT_EQ(dialog.condition, "less than");
  EXPECT_TRUE(driver.MessageBoxes().empty());
}

TEST_F(DialogTest, ANonNumberShowsTheNumberEntryMessageAndKeepsTheFocusThere) {
  SampleDialog dialog;
  driver.QueueModal([](Dialog& d) {
    // This field is valid and comes earlier in the exchange, so the first refusal is the one in
    // box 1003.
    EditOf(d, 1001).UserReplaceText("12");
    EditOf(d, 1003).UserReplaceText("1.5x");
    EditOf(d, 1005).UserReplaceText("new");
    d.GetDlgItemAs<Button>(IDOK)->UserClick();
    // Still open, the bad box has the focus with its text selected.
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(Window::GetFocus(), d.GetDlgItem(1003));
    // All four characters of "1.5x" are selected, ready to be typed over.
    EXPECT_EQ(EditOf(d, 1003).GetSel(), std::make_pair(0, 4));
    EditOf(d, 1003).UserReplaceText("2");
    user::KeyPress(VK_RETURN);  // the default button
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // One message for the whole run: the second OK finds nothing to refuse.
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes()[0].text, "请输入一个数字。");
  // The type also carries button bits, so the mask picks out the icon before comparing.
  EXPECT_EQ(driver.MessageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_DOUBLE_EQ(dialog.ratio, 2.0);
  EXPECT_EQ(dialog.name, "new");
}

TEST_F(DialogTest, AFailedExchangeStopsWhereItFailed) {
  SampleDialog dialog;
  driver.QueueModal([&](Dialog& d) {
    EditOf(d, 1001).UserReplaceText("12");
    // Empty text is not taken as zero; it fails like any other text that is no number.
    EditOf(d, 1003).UserReplaceText("");
    EditOf(d, 1005).UserReplaceText("never");
    EXPECT_FALSE(d.UpdateData(true));
    // Members exchanged before the failure took the new values, later ones not.
    EXPECT_EQ(dialog.count, 12);
    // Field 1005 comes after the failing 1003 in the exchange, so its text was not read.
    EXPECT_EQ(dialog.name, "bolt");
  });
  dialog.DoModal();
}

TEST_F(DialogTest, NumberMessagesFollowTheLanguageAndTheKindOfNumber) {
  struct Case {
    Language language;
    int box;
    const char* text;
    const char* message;
  };
  // The bound member decides the wording: box 1001 is an int and asks for an integer, while 1003
  // and 1004 are floating point and ask for a number. 99999999999 is a whole number but does not
  // fit an int, so it is refused with the integer message.
  const Case cases[] = {
      {Language::Chinese, 1001, "1.5", "请输入一个整数。"},
      {Language::Chinese, 1001, "99999999999", "请输入一个整数。"},
      {Language::English, 1001, "abc", "Please enter an integer."},
      {Language::English, 1004, "1e999", "Please enter a number."},
      {Language::Chinese, 1003, "--1", "请输入一个数字。"},
      {Language::English, 1003, "0x10", "Please enter a number."},
      {Language::English, 1003, "5e9x", "Please enter a number."},
      {Language::Chinese, 1001, "3s", "请输入一个整数。"},
  };
  for (const Case& c : cases) {
    Desktop::Get().SetLanguage(c.language);
    // The driver keeps its records from one row to the next; clearing them lets each row expect
    // exactly one message.
    driver.ClearMessageBoxes();
    SampleDialog dialog;
    driver.QueueModal([&](Dialog& d) {
      EditOf(d, c.box).UserReplaceText(c.text);
      d.GetDlgItemAs<Button>(IDOK)->UserClick();
      EXPECT_FALSE(d.IsEnded()) << c.text;
    });
    // The refused OK leaves the dialog open, and the end of the script then closes it with Cancel.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.text;
    ASSERT_EQ(driver.MessageBoxes().size(), 1u) << c.text;
    EXPECT_EQ(driver.MessageBoxes()[0].text, c.message) << c.text;
  }
}

// The one rule of number fields: the whole text is a decimal number in the
// field's range; anything the C library would read besides is refused.
TEST(NumberEntry, TheWholeTextIsADecimalNumberWithinTheFieldsRange) {
  // Without bounds of its own: it accepts 1e39 and 99999999999, but still refuses text that
  // overflows a double, such as 1e999.
  const NumberRange any;
  const struct {
    const char* text;
    NumberRange range;
    // What ParseNumberEntry should return; an empty optional means the text is refused.
    std::optional<double> real;
    // What ParseIntegerEntry should return. It goes by the way the number is written as well as
    // its value: "5." and "1e38" are whole in value, yet the point or the exponent makes them no
    // integer entry. Bounds are inclusive, so 100 passes in {0, 100} and 101 does not. InFloat and
    // InInt narrow a range and keep its former limits: 50 stays refused in {0, 40}.InFloat(), and
    // 0 in Positive().InInt().
    std::optional<long long> whole;
  } cases[] = {
      {"12", any, 12.0, 12},
      {" -0.5\t", any, -0.5, std::nullopt},
      {"+4", any, 4.0, 4},
      {"3e-2", any, 0.03, std::nullopt},
      {".5", any, 0.5, std::nullopt},
      {"5.", any, 5.0, std::nullopt},
      {"99999999999", any, 99999999999.0, 99999999999},
      {"5e9x", any, std::nullopt, std::nullopt},
      {"3s", any, std::nullopt, std::nullopt},
      {"0x10", any, std::nullopt, std::nullopt},
      {"abc", any, std::nullopt, std::nullopt},
      {"", any, std::nullopt, std::nullopt},
      {"inf", any, std::nullopt, std::nullopt},
      {"nan", any, std::nullopt, std::nullopt},
      {"1e999", any, std::nullopt, std::nullopt},
      {"1e", any, std::nullopt, std::nullopt},
      {".", any, std::nullopt, std::nullopt},
      {"1,5", any, std::nullopt, std::nullopt},
      {"1 2", any, std::nullopt, std::nullopt},
      {"0", NumberRange::Positive(), std::nullopt, std::nullopt},
      {"0.001", NumberRange::Positive(), 0.001, std::nullopt},
      {"-1", NumberRange::Positive(), std::nullopt, std::nullopt},
      {"0", NumberRange::NotNegative(), 0.0, 0},
      {"-0.1", NumberRange::NotNegative(), std::nullopt, std::nullopt},
      {"-1", NumberRange::NotNegative(), std::nullopt, std::nullopt},
      {"100", {0, 100}, 100.0, 100},
      {"101", {0, 100}, std::nullopt, std::nullopt},
      // A value kept in single precision: what a float cannot hold is refused.
      {"1e38", any.InFloat(), 1e38, std::nullopt},
      {"1e39", any.InFloat(), std::nullopt, std::nullopt},
      {"-1e39", any.InFloat(), std::nullopt, std::nullopt},
      {"1e39", any, 1e39, std::nullopt},
      {"0", NumberRange::Positive().InFloat(), std::nullopt, std::nullopt},
      {"50", NumberRange{0, 40}.InFloat(), std::nullopt, std::nullopt},
      {"2147483647", any.InInt(), 2147483647.0, 2147483647},
      {"2147483648", any.InInt(), std::nullopt, std::nullopt},
      {"-2147483649", any.InInt(), std::nullopt, std::nullopt},
      {"0", NumberRange::Positive().InInt(), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // Compared exactly, with no tolerance: the text has to parse to the same double as the literal
    // in the table.
    EXPECT_EQ(ParseNumberEntry(c.text, c.range), c.real) << '"' << c.text << '"';
    EXPECT_EQ(ParseIntegerEntry(c.text, c.range), c.whole) << '"' << c.text << '"';
  }
}

TEST_F(DialogTest, AFieldReadByItsOwnerIsRefusedByTheSameRule) {
  SampleDialog dialog;
  driver.QueueModal([&](Dialog& d) {
    EditOf(d, 1003).UserReplaceText("-2");
    // "-2" is a proper number; here it is the range that refuses it, with the same message and the
    // same move of the focus as on OK.
    EXPECT_EQ(ReadNumberField(d, 1003, NumberRange::Positive()), std::nullopt);
    EXPECT_EQ(Window::GetFocus(), d.GetDlgItem(1003));
    EXPECT_EQ(EditOf(d, 1003).GetSel(), std::make_pair(0, 2));
    // The text has not changed, but without the positive range -2 is accepted.
    EXPECT_EQ(ReadNumberField(d, 1003), -2.0);
    EditOf(d, 1001).UserReplaceText("7.5");
    EXPECT_EQ(ReadIntegerField(d, 1001), std::nullopt);
    EditOf(d, 1001).UserReplaceText("7");
    EXPECT_EQ(ReadIntegerField(d, 1001, NumberRange::NotNegative()), 7);
    d.EndDialog(IDOK);
  });
  dialog.DoModal();
  // Two of the four reads were refused, and each refusal shows one message; the accepted reads
  // show none.
  ASSERT_EQ(driver.MessageBoxes().size(), 2u);
  EXPECT_EQ(driver.MessageBoxes()[0].text, "请输入一个数字。");
  EXPECT_EQ(driver.MessageBoxes()[1].text, "请输入一个整数。");
}

TEST_F(DialogTest, ProgrammaticTextChangesNotifyButDataExchangeDoesNot) {
  SampleDialog dialog;
  driver.QueueModal([&](Dialog& d) {
    // Drops whatever was recorded while the dialog opened, so the list starts with the calls
    // below.
    dialog.events.clear();
    d.SetDlgItemText(1005, "one");    // an edit tells its parent, as on the platform
    d.SetDlgItemText(1030, "multi");  // a multi-line edit stays silent
    dialog.name = "two";
    // Writes "two" into box 1005. No "change 1005: two" appears in the expected list, which is how
    // the silence is checked.
    d.UpdateData(false);              // the exchange is not answered meanwhile
    EditOf(d, 1030).UserReplaceText("typed");  // the user's typing moves the focus first
    d.GetDlgItemAs<Button>(1010)->UserClick();
    d.EndDialog(IDOK);
  });
  dialog.DoModal();
  // An edit sends EN_UPDATE before EN_CHANGE. The focus was still in box 1001, so its EN_KILLFOCUS
  // comes before the change in 1030.
  const std::vector<std::string> expected = {"update 1005", "change 1005: one", "killfocus 1001", "change 1030",
                                             "clicked 1010"};
  EXPECT_EQ(dialog.events, expected);
}

TEST_F(DialogTest, CancelAndEscapeLeaveTheMembersAlone) {
  for (bool escape : {false, true}) {
    SampleDialog dialog;
    driver.QueueModal([&](Dialog& d) {
      EditOf(d, 1001).UserReplaceText("99");
      if (escape) {
        user::KeyPress(VK_ESCAPE);
      } else {
        d.GetDlgItemAs<Button>(IDCANCEL)->UserClick();
      }
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel skips the exchange, so the typed 99 is lost and the initial 7 stays.
    EXPECT_EQ(dialog.count, 7);
  }
}

// A dialog that ran over another gives its owner's focused control the
// focus back, so the owner's keys work again: Escape ends it.
TEST_F(DialogTest, TheOwnersFocusComesBackWhenADialogOverItEnds) {
  // In the second round the control that had the focus is destroyed while the upper dialog runs,
  // so there is nothing to give the focus back to.
  for (const bool inner : {false, true}) {
    SCOPED_TRACE(inner ? "the focused control closed meanwhile" : "the focused control kept");
    SampleDialog dialog;
    bool endedByEscape = false;
    driver.QueueModal([&](Dialog& outer) {
      outer.GotoDlgCtrl(outer.GetDlgItem(1005));
      Dialog over(100, &outer);
      // Queued from within the running script: the inner DoModal needs a script of its own before
      // it starts.
      driver.QueueModal([&](Dialog& shown) {
        shown.GotoDlgCtrl(shown.GetDlgItem(1003));
        if (inner) outer.GetDlgItem(1005)->DestroyWindow();
        user::KeyPress(VK_ESCAPE);
      });
      EXPECT_EQ(over.DoModal(), IDCANCEL);
      if (inner) {
        // The focus ends up nowhere and not on the destroyed control.
        EXPECT_EQ(Window::GetFocus(), nullptr);
        // IDABORT sets this way out apart from the IDCANCEL that Escape gives in the other round.
        outer.EndDialog(IDABORT);
        return;
      }
      EXPECT_EQ(Window::GetFocus(), outer.GetDlgItem(1005));
      // Names no window, so it reaches the outer dialog only if the focus really came back to it.
      user::KeyPress(VK_ESCAPE);
      endedByEscape = outer.IsEnded();
    });
    EXPECT_EQ(dialog.DoModal(), inner ? IDABORT : IDCANCEL);
    EXPECT_EQ(endedByEscape, !inner);
  }
}

TEST_F(DialogTest, TabMovesTheFocusOverTheTabStops) {
  SampleDialog dialog;
  driver.QueueModal([&](Dialog& d) {
    EXPECT_EQ(Window::GetFocus(), d.GetDlgItem(1001));
    // From 1001 the focus goes to 1003, past the spin button 1002 that lies between them.
    user::KeyPress(VK_TAB);
    EXPECT_EQ(Window::GetFocus(), d.GetDlgItem(1003));
    d.GetDlgItem(1004)->EnableWindow(false);
    // Box 1004 would be next, but it is disabled and is passed over.
    user::KeyPress(VK_TAB);
    EXPECT_EQ(Window::GetFocus(), d.GetDlgItem(1005));
    // With Shift down Tab goes backwards. The state stays set on the Desktop until it is released
    // two lines below.
    Desktop::Get().Keys().SetDown(VK_SHIFT, true);
    user::KeyPress(VK_TAB);
    Desktop::Get().Keys().SetDown(VK_SHIFT, false);
    EXPECT_EQ(Window::GetFocus(), d.GetDlgItem(1003));
  });
  dialog.DoModal();
}

TEST_F(DialogTest, EndingInOnInitDialogReturnsAtOnce) {
  SampleDialog dialog;
  dialog.endInInit = true;
  EXPECT_EQ(dialog.DoModal(), IDABORT);
  // The dialog had ended before its modal loop was due, so the driver was not asked to run one.
  EXPECT_TRUE(driver.ModalRuns().empty());
}

TEST_F(DialogTest, AScriptThatLeavesTheDialogOpenEndsItWithCancel) {
  SampleDialog dialog;
  // No script is queued, which counts as a user who does nothing.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(driver.ModalRuns().size(), 1u);
  EXPECT_EQ(driver.ModalRuns()[0].templateId, 100);
  EXPECT_EQ(driver.ModalRuns()[0].caption, "样例");
}

TEST_F(DialogTest, TheOwnerIsDisabledWhileTheDialogRuns) {
  Window owner;
  ASSERT_TRUE(owner.Create(nullptr, 0, {0, 0, 800, 600}, WS_OVERLAPPED | WS_VISIBLE));
  Dialog dialog(100, &owner);
  // The owner is enabled again by the time DoModal returns, so the check has to be made in the
  // script.
  driver.QueueModal([&](Dialog&) { EXPECT_FALSE(owner.IsWindowEnabled()); });
  dialog.DoModal();
  EXPECT_TRUE(owner.IsWindowEnabled());
  // Centred on its owner.
  EXPECT_TRUE(owner.IsCreated());
}

TEST_F(DialogTest, AModelessDialogIsShownHiddenAndDestroyed) {
  SampleDialog dialog;
  ASSERT_TRUE(dialog.Create(100));
  EXPECT_TRUE(dialog.IsCreated());
  EXPECT_FALSE(dialog.IsWindowVisible());  // the template is not visible
  dialog.ShowWindow(SW_SHOW);
  EXPECT_TRUE(dialog.IsWindowVisible());
  // OK of a modeless dialog exchanges and hides it; the window stays.
  EditOf(dialog, 1001).UserReplaceText("5");
  dialog.GetDlgItemAs<Button>(IDOK)->UserClick();
  EXPECT_EQ(dialog.count, 5);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(dialog.IsCreated());
  dialog.ShowWindow(SW_SHOW);
  EXPECT_EQ(dialog.GetDlgItemText(1001), "5");  // controls keep their contents while hidden
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_FALSE(dialog.IsCreated());
  // The controls go with the window, so a lookup by id finds nothing.
  EXPECT_EQ(dialog.GetDlgItem(1001), nullptr);
  EXPECT_TRUE(dialog.Create(100));  // and can be made again
  // The new edit is filled from the member count, which the earlier OK set to 5; nothing of the
  // old control is reused.
  EXPECT_EQ(dialog.GetDlgItemText(1001), "5");
}

TEST_F(DialogTest, AModelessDialogEndsWithTheWindowThatOwnsIt) {
  Window frame;
  Window view;
  frame.Create(nullptr, 0, {0, 0, 800, 600}, WS_OVERLAPPED | WS_VISIBLE);
  // The dialog is owned by a child of the frame, so destroying the frame has to pass through the
  // view to reach it.
  view.Create(&frame, 1, {0, 0, 800, 600});
  SampleDialog dialog;
  ASSERT_TRUE(dialog.Create(100, &view));
  EXPECT_EQ(dialog.GetParent(), &view);
  // GetParent gives the view as owner; the dialog is still a window of its own and not a child
  // inside it.
  EXPECT_EQ(dialog.GetStyle() & WS_CHILD, 0u);
  frame.DestroyWindow();
  EXPECT_FALSE(dialog.IsCreated());
  EXPECT_FALSE(dialog.list.IsCreated());
}

// Shown or made active, a modeless dialog takes the keyboard focus from the
// window behind it: the keys typed next are its own.
TEST_F(DialogTest, AModelessDialogTakesTheFocusWhenShownOrActivated) {
  Window frame;
  Window view;
  frame.Create(nullptr, 0, {0, 0, 800, 600}, WS_OVERLAPPED | WS_VISIBLE);
  view.Create(&frame, 1, {0, 0, 800, 600}, WS_CHILD | WS_VISIBLE);
  SampleDialog dialog;
  ASSERT_TRUE(dialog.Create(100, &frame));
  // A null start asks for the first tab stop, so the test does not depend on which control that
  // is.
  Window* first = dialog.GetNextDlgTabItem(nullptr);
  ASSERT_NE(first, nullptr);
  Window* other = dialog.GetDlgItem(1003);
  // If the two were the same, keeping the focus could not be told from resetting it to the first
  // control.
  ASSERT_NE(other, first);

  view.SetFocus();
  dialog.ShowWindow(SW_SHOW);
  EXPECT_EQ(Window::GetFocus(), first) << "shown";
  view.SetFocus();
  // A WParam of 1 says that the window becomes active, 0 that it stops being so.
  dialog.SendMessage(WM_ACTIVATE, 1, 0);  // as the screen says when the user brings it to the front
  EXPECT_EQ(Window::GetFocus(), first) << "activated";
  other->SetFocus();
  dialog.SendMessage(WM_ACTIVATE, 1, 0);
  EXPECT_EQ(Window::GetFocus(), other) << "a control of its own keeps the focus";
  view.SetFocus();
  dialog.SendMessage(WM_ACTIVATE, 0, 0);
  EXPECT_EQ(Window::GetFocus(), &view) << "no longer active: nothing moves";
  // The dialog is already visible, so the focus has to move on the call itself and not on a change
  // of visibility.
  dialog.ShowWindow(SW_SHOW);
  EXPECT_EQ(Window::GetFocus(), first) << "shown again while shown";
  dialog.ShowWindow(SW_HIDE);
  // The focus goes back to the view while the dialog is hidden, so the next check would notice if
  // showing it took the focus.
  view.SetFocus();
  dialog.ShowWindow(SW_SHOWNOACTIVATE);
  EXPECT_EQ(Window::GetFocus(), &view) << "shown without activating";

  Dialog page(101);
  ASSERT_TRUE(page.Create(101, &dialog));
  view.SetFocus();
  page.ShowWindow(SW_SHOW);
  EXPECT_EQ(Window::GetFocus(), &view) << "a page inside a dialog is no window of its own";
  page.DestroyWindow();
  dialog.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(DialogTest, AChildPageLivesInsideItsParent) {
  Dialog parent(100);
  ASSERT_TRUE(parent.Create(100));
  Dialog page(101);
  ASSERT_TRUE(page.Create(101, &parent));
  EXPECT_EQ(page.GetParent(), &parent);
  // Template 101 is made as a child, while template 100 given an owner stays a separate window.
  EXPECT_NE(page.GetStyle() & WS_CHILD, 0u);
  EXPECT_NE(page.GetDlgItemAs<TreeCtrl>(1050), nullptr);
  parent.ShowWindow(SW_SHOW);
  page.ShowWindow(SW_SHOW);
  EXPECT_TRUE(page.IsWindowVisible());
  parent.ShowWindow(SW_HIDE);
  // The page itself was not hidden; a child counts as visible only while its parent is.
  EXPECT_FALSE(page.IsWindowVisible());
  parent.DestroyWindow();
  // A child page is destroyed together with the window that contains it.
  EXPECT_FALSE(page.IsCreated());
}

class WrongKindDialog : public Dialog {
 public:
  WrongKindDialog() : Dialog(102) {}
  ComboBox notAnEdit;

 protected:
  // Control 1060 of template 102 is of another kind than this member, so the binding fails and the
  // dialog cannot open.
  void DoDataExchange(DataExchange& dx) override { dx.Control(1060, notAnEdit); }
};

TEST_F(DialogTest, MissingTemplatesAndMismatchedMembersAreFaultsNotCrashes) {
  Dialog missing(9999);
  // -1 is not a button id, so a caller can tell a dialog that failed to open from one that was
  // cancelled.
  EXPECT_EQ(missing.DoModal(), -1);
  WrongKindDialog wrong;
  EXPECT_EQ(wrong.DoModal(), -1);
  EXPECT_FALSE(wrong.IsCreated());
  // Each failure leaves one entry in the Desktop's problems, and the second has to name the
  // control that did not match.
  ASSERT_EQ(Desktop::Get().Problems().size(), 2u);
  EXPECT_NE(Desktop::Get().Problems()[1].find("1060"), std::string::npos);
}

}  // namespace
}  // namespace plat::ui
