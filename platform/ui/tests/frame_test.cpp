// Frame pieces: the ribbon loaded from resources, its look-ups and update
// rules, the routing of its commands, the status bar, docking panes and a
// tabbed output pane.
#include <gtest/gtest.h>

#include "platform/ui/dock_pane.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/list_box.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_ctrl.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/user_input.h"
#include "ui_test_fixture.h"

namespace plat::ui {
namespace {

using testing::UiTest;

// GoogleTest builds a new fixture for each test, so the command handlers, panes and ribbon changes
// made on these two members in one test are not seen by the next.
class FrameTest : public UiTest {
 protected:
  FrameTest() {
    LoadSample();
    // The size matters to later tests: the docking test computes its rectangles from a width of
    // 1200 and a height of 800, and the placement test expects to get back to exactly this
    // rectangle.
    frame.CreateFrame("Morvane", {0, 0, 1200, 800});
    frame.ShowWindow(SW_SHOW);
    ribbon.Create(&frame, 0xE803, {}, WS_CHILD | WS_VISIBLE);
    frame.SetRibbonBar(&ribbon);
    // This has to be an EXPECT, because the fatal ASSERT macros return from the function and
    // cannot be used in a constructor. A failed load therefore shows up here, but the test body
    // still runs.
    EXPECT_TRUE(ribbon.LoadFromResource(307));
  }

  // The frame is declared before the ribbon, so it is destroyed after it, and the ribbon's parent
  // outlives the ribbon.
  FrameWindow frame;
  RibbonBar ribbon;
};

TEST_F(FrameTest, TheRibbonComesFromItsResource) {
  EXPECT_EQ(ribbon.GetCategoryCount(), 2);
  EXPECT_EQ(ribbon.GetMainCategory(), "文件");
  EXPECT_EQ(ribbon.GetMainItems().size(), 2u);
  EXPECT_EQ(ribbon.GetMainBottomItems()[0]->GetID(), 57665);
  EXPECT_EQ(ribbon.GetRecentLabel(), "最近使用的文档");
  // A quick-access button has its own text, or that of the ribbon's
  // element of its number, which is the one found by the number.
  const auto& quick = ribbon.GetQuickAccessElements();
  std::vector<int> commands;
  for (const auto& button : quick) commands.push_back(button->GetID());
  // The order counts, since other checks address these buttons by position: 57601 is at 1 and
  // 32776 at 2.
  EXPECT_EQ(commands, (std::vector<int>{57600, 57601, 32776}));
  EXPECT_EQ(quick[0]->GetText(), "新建");
  EXPECT_EQ(quick[1]->GetText(), "打开(&O)...");
  // Two elements carry 57601, a quick-access button and a main item. The look-up by number returns
  // the main item, so code that wants the button has to go through the quick-access list.
  EXPECT_EQ(ribbon.FindByID(57601), ribbon.GetMainItems()[0].get());
  EXPECT_EQ(quick[1]->GetParentRibbonBar(), &ribbon);
  EXPECT_EQ(ribbon.GetTabElements()[0]->GetKeys(), "S");
  // Menu items of a button are found by number too.
  RibbonElement* fromFile = ribbon.FindByID(32841);
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->GetParentElement()->GetID(), 32820);
  EXPECT_EQ(fromFile->GetParentPanel()->GetName(), "结构单元");
  EXPECT_EQ(fromFile->GetParentRibbonBar(), &ribbon);
  auto* edit = ribbon.FindByIDAs<RibbonEdit>(32920);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetEditText(), "60");
  EXPECT_EQ(edit->GetWidth(), 65);
  // Both kinds of combo box come from the resource: 32962 only offers its list, while 32861 also
  // has an edit box. The typed look-up gives null both for an absent number and for an element of
  // another type.
  EXPECT_EQ(ribbon.FindByIDAs<RibbonComboBox>(32962)->HasEditBox(), false);
  EXPECT_EQ(ribbon.FindByIDAs<RibbonComboBox>(32861)->HasEditBox(), true);
  EXPECT_EQ(ribbon.FindByIDAs<RibbonComboBox>(32920), nullptr);  // not a combo box
  EXPECT_EQ(ribbon.FindByID(12345), nullptr);
  EXPECT_FALSE(ribbon.LoadFromResource(308));  // absent: the ribbon stays
  // The failed load must leave the earlier resource number in place as well as the content.
  EXPECT_EQ(ribbon.GetResourceId(), 307);
}

TEST_F(FrameTest, TheOpenTabIsTheFirstUntilAnotherIsChosenAndALoadOpensTheFirstAgain) {
  EXPECT_EQ(ribbon.GetActiveCategory(), ribbon.GetCategory(0));
  EXPECT_TRUE(ribbon.SetActiveCategory(ribbon.GetCategory(1)));
  EXPECT_EQ(ribbon.GetActiveCategory(), ribbon.GetCategory(1));
  // A category of a second ribbon is a valid pointer but not one of this ribbon's own. Like null,
  // it is refused, and the tab chosen before stays open.
  RibbonBar other;
  RibbonCategory* foreign = other.AddCategory("其他");
  EXPECT_FALSE(ribbon.SetActiveCategory(foreign));
  EXPECT_FALSE(ribbon.SetActiveCategory(nullptr));
  EXPECT_EQ(ribbon.GetActiveCategory(), ribbon.GetCategory(1));
  // Category 1 is open at this point, so finding category 0 open afterwards shows that the load
  // itself resets the choice.
  ASSERT_TRUE(ribbon.LoadFromResource(307));
  EXPECT_EQ(ribbon.GetActiveCategory(), ribbon.GetCategory(0));
  ribbon.RemoveAll();
  EXPECT_EQ(ribbon.GetActiveCategory(), nullptr);
}

TEST_F(FrameTest, PanelsAreFoundByNameFromTheLastOfACategory) {
  RibbonCategory* extra = ribbon.AddCategory("额外");
  RibbonPanel* first = extra->AddPanel("Effects");
  RibbonPanel* second = extra->AddPanel("EFFECTS");
  // Case is ignored, so "effects" matches both panels, and the one added last wins.
  EXPECT_EQ(ribbon.FindPanel("effects"), second);
  EXPECT_NE(first, second);
  RibbonPanel* unit = ribbon.FindPanel("结构单元");
  ASSERT_NE(unit, nullptr);
  // Removing from the last to the first keeps the positions still to visit.
  const std::string flags = "101";
  // The smaller of the two lengths bounds the loop, so neither the flags nor the panel is read
  // past its end. With "101", positions 2 and 0 stay and position 1 goes, which leaves two
  // elements and moves 32822 from position 2 to 1.
  for (int i = std::min<int>(flags.size(), unit->GetCount()) - 1; i >= 0; --i) {
    if (flags[static_cast<std::size_t>(i)] == '0') unit->Remove(i);
  }
  EXPECT_EQ(unit->GetCount(), 2);
  EXPECT_EQ(unit->GetElement(1)->GetID(), 32822);
  EXPECT_EQ(ribbon.FindByID(32841), nullptr);  // went with its button
}

// An active view with one command handler, which counts its calls. Tests use it to see whether a
// command reached the view or the frame, and as the window that fills the space left by the panes.
class View : public Window {
 public:
  int nodeMode = 0;
  View() {
    Map().OnCommand(32779, [this] { ++nodeMode; });
  }
};

TEST_F(FrameTest, UpdateHandlersDecideTheLookAndElementsWithoutHandlersAreDisabled) {
  View view;
  view.Create(&frame, 0xE900, {});
  frame.SetActiveView(&view);
  // The range handler captures this variable by reference, so changing it and updating again moves
  // the radio mark without registering anything new.
  int look = 216;
  frame.Map().OnUpdateCommandUI(32837, [](CmdUI& ui) { ui.SetCheck(1); });
  frame.Map().OnUpdateCommandUI(32956, [](CmdUI& ui) { ui.Enable(false); });
  // One handler serves both numbers and is called for each. With look at 216, the call for 215
  // clears its mark and the call for 216 sets it, so exactly one is marked.
  frame.Map().OnUpdateCommandUIRange(215, 216, [&](CmdUI& ui) { ui.SetRadio(ui.m_nID == look); });
  // An empty command handler is enough: an element with a command handler but no update handler is
  // enabled, whatever the handler does.
  frame.Map().OnCommand(57601, [] {});
  CommandMap document;
  document.Map().OnCommand(32957, [] {});
  frame.AddCommandTarget(&document);
  frame.UpdateCommandUI();
  EXPECT_FALSE(ribbon.FindByID(32779)->IsDisabled());  // the view answers it
  EXPECT_TRUE(ribbon.FindByID(32837)->IsChecked());
  // SetCheck marks the element without making it a radio item; only SetRadio, used for 215 and
  // 216, does that.
  EXPECT_FALSE(ribbon.FindByID(32837)->IsRadio());
  EXPECT_TRUE(ribbon.FindByID(32956)->IsDisabled());
  EXPECT_FALSE(ribbon.FindByID(32957)->IsDisabled());  // the document answers it
  EXPECT_FALSE(ribbon.FindByID(57601)->IsDisabled());
  EXPECT_TRUE(ribbon.FindByID(32776)->IsDisabled());   // no handler anywhere
  // The quick-access buttons follow the same handlers.
  EXPECT_FALSE(ribbon.GetQuickAccessElements()[1]->IsDisabled());
  EXPECT_TRUE(ribbon.GetQuickAccessElements()[2]->IsDisabled());
  EXPECT_TRUE(ribbon.FindByID(216)->IsChecked());
  EXPECT_TRUE(ribbon.FindByID(216)->IsRadio());
  EXPECT_FALSE(ribbon.FindByID(215)->IsChecked());
  look = 215;
  frame.UpdateCommandUI();
  EXPECT_TRUE(ribbon.FindByID(215)->IsChecked());
  EXPECT_FALSE(ribbon.FindByID(216)->IsChecked());
}

// An element sends its command only from a ribbon and only with an id: one
// not yet placed on a ribbon, or a menu item without an id, does nothing.
TEST_F(FrameTest, ElementsOffTheRibbonOrWithoutAnIdSendNothing) {
  int sent = 0;
  frame.Map().OnCommand(32779, [&] { ++sent; });
  // A handler for 0 is registered so that a command sent without an id would be counted instead of
  // passing unnoticed.
  frame.Map().OnCommand(0, [&] { ++sent; });
  // It uses the number of a command that has a handler, so the only reason for its silence is that
  // it sits on no ribbon.
  RibbonElement loose(RibbonElementKind::Button, 32779, "loose");
  loose.UserClick();
  RibbonElement* withoutId =
      ribbon.FindByID(32779)->AddSubItem(std::make_unique<RibbonElement>(RibbonElementKind::Button, 0, "no id"));
  // The item does have a host, so the missing id alone explains why its click sends nothing.
  ASSERT_NE(withoutId->GetHost(), nullptr);
  withoutId->UserClick();
  EXPECT_EQ(sent, 0);
}

TEST_F(FrameTest, PressedElementsSendTheirCommandsThroughTheFrame) {
  View view;
  view.Create(&frame, 0xE900, {});
  frame.SetActiveView(&view);
  int frameSaw = 0;
  int edits = 0;
  int selections = 0;
  // The frame handles the same number as the view, so a count of 0 here proves that the command
  // stops at the first target that answers it.
  frame.Map().OnCommand(32779, [&] { ++frameSaw; });
  frame.Map().OnCommand(32920, [&] { ++edits; });
  frame.Map().OnCommand(32962, [&] { ++selections; });
  ribbon.FindByID(32779)->UserClick();
  EXPECT_EQ(view.nodeMode, 1);  // the view answers first
  EXPECT_EQ(frameSaw, 0);
  ribbon.FindByID(32956)->SetDisabled(true);
  ribbon.FindByID(32956)->UserClick();  // a disabled element does nothing
  auto* edit = ribbon.FindByIDAs<RibbonEdit>(32920);
  edit->UserType("150");
  EXPECT_EQ(edit->GetEditText(), "150");  // the handler decides what to do with it
  // Setting the text from code sends no command. The two edits counted below are the typing and
  // the spin.
  edit->SetEditText("99");
  // Spinning keeps to the edit's range: 99 + 5 would be 104 but ends at 100. Typed text is not
  // limited this way, as the 150 above shows, so a handler must check it itself.
  edit->UserSpin(+5);
  EXPECT_EQ(edit->GetEditText(), "100");
  auto* files = ribbon.FindByIDAs<RibbonComboBox>(32962);
  files->AddItem("1/2");
  files->AddItem("2/2");
  // The user's selection sends the command once, while the two AddItem calls before it send none.
  // The shown text follows the selected item.
  files->UserSelect(1);
  EXPECT_EQ(files->GetCurSel(), 1);
  EXPECT_EQ(files->GetEditText(), "2/2");
  EXPECT_EQ(edits, 2);
  EXPECT_EQ(selections, 1);
}

TEST_F(FrameTest, RecentFilesAreNumberedEntriesWhoseCommandsReachTheFrame) {
  std::vector<int> chosen;
  // Both ends of the range are included, so this covers four entries. Subtracting the first number
  // turns a command back into a zero-based position in the list, while the shown labels count from
  // 1.
  frame.Map().OnCommandRange(RibbonBar::kFirstRecentFileCommand, RibbonBar::kFirstRecentFileCommand + 3,
                             [&](int id) { chosen.push_back(id - RibbonBar::kFirstRecentFileCommand); });
  ribbon.SetRecentFileNames({"old.3dTIRN", "R&D.3dtirn"});
  ribbon.SetRecentFileNames({"new.3dTIRN", "R&D.3dtirn"});  // the list is replaced, not added to
  ASSERT_EQ(ribbon.GetRecentItems().size(), 2u);
  EXPECT_EQ(ribbon.GetRecentItems()[0]->GetText(), "1 new.3dTIRN");
  EXPECT_EQ(ribbon.GetRecentItems()[1]->GetText(), "2 R&&D.3dtirn");  // a file's "&" is no mnemonic
  ribbon.FindByID(RibbonBar::kFirstRecentFileCommand + 1)->UserClick();
  ribbon.GetRecentItems()[0]->UserClick();
  EXPECT_EQ(chosen, (std::vector<int>{1, 0}));

  // The same list again keeps its entries and tells no change (a shown bar
  // is not built anew); another order is another list.
  struct ContentChanges : HeadlessDriver {
    int count = 0;
    void WindowChanged(Window&, WindowChange change) override { count += change == WindowChange::Content ? 1 : 0; }
  } changes;
  // The desktop is handed the address of a local object, so the fixture's own driver has to be put
  // back before this test ends.
  Desktop::Get().SetDriver(&changes);
  // The address is kept because equal text would not tell a kept entry from a rebuilt one.
  const RibbonElement* first = ribbon.GetRecentItems()[0].get();
  ribbon.SetRecentFileNames({"new.3dTIRN", "R&D.3dtirn"});
  EXPECT_EQ(ribbon.GetRecentItems()[0].get(), first);
  EXPECT_EQ(changes.count, 0);
  ribbon.SetRecentFileNames({"R&D.3dtirn", "new.3dTIRN"});
  EXPECT_EQ(changes.count, 1);
  Desktop::Get().SetDriver(&driver);
  ASSERT_EQ(ribbon.GetRecentItems().size(), 2u);
  EXPECT_EQ(ribbon.GetRecentItems()[0]->GetText(), "1 R&&D.3dtirn");
  ribbon.SetRecentFileNames({"R&D.3dtirn"});
  ASSERT_EQ(ribbon.GetRecentItems().size(), 1u);
}

TEST_F(FrameTest, TheStatusBarHoldsPanesAProgressBarAndButtons) {
  StatusBar status;
  status.Create(&frame, 0xE801, {}, WS_CHILD | WS_VISIBLE);
  frame.SetStatusBar(&status);
  auto tip = std::make_unique<RibbonStatusBarPane>(120, "提示信息");
  tip->SetFixedTextWidth(600);
  // Ownership moves to the bar here, so the local pointer is empty afterwards and the pane is
  // reached through its number.
  status.AddElement(std::move(tip), "提示信息");
  auto progress = std::make_unique<RibbonProgressBar>(1000, 300, 25);
  progress->SetRange(0, 100);
  status.AddExtendedElement(std::move(progress), "进度条");
  auto group = std::make_unique<RibbonElement>(RibbonElementKind::ButtonsGroup, 0, "");
  // The button sits inside a group with id 0, yet the bar's look-up finds it by its own number and
  // its command reaches the frame.
  group->AddSubItem(std::make_unique<RibbonElement>(RibbonElementKind::Button, 32000, ""));
  status.AddExtendedElement(std::move(group), "显示/隐藏操作");
  status.FindByID(120)->SetText("打开完成!");
  EXPECT_EQ(status.FindByIDAs<RibbonStatusBarPane>(120)->GetFixedTextWidth(), 600);
  auto* bar = status.FindByIDAs<RibbonProgressBar>(1000);
  // A position outside the range is pulled to the nearest end: 140 becomes 100 with the range 0 to
  // 100.
  bar->SetPos(140);
  EXPECT_EQ(bar->GetPos(), 100);
  EXPECT_EQ(status.GetLabel(bar), "进度条");
  int sheet = 0;
  frame.Map().OnCommand(32000, [&] { ++sheet; });
  status.FindByID(32000)->UserClick();
  EXPECT_EQ(sheet, 1);
  frame.UpdateCommandUI();
  EXPECT_FALSE(status.FindByID(32000)->IsDisabled());
}

TEST_F(FrameTest, PanesDockShowHideAndShareTheFrame) {
  frame.EnableDocking(CBRS_ALIGN_ANY);
  DockablePane workflow, objects;
  ASSERT_TRUE(workflow.Create("Morvane主菜单", &frame, {0, 0, 200, 300}, true, 369,
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT | CBRS_FLOAT_MULTI));
  ASSERT_TRUE(objects.Create("对象", &frame, {0, 0, 300, 300}, true, 107, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT));
  workflow.EnableDocking(CBRS_ALIGN_ANY);
  objects.EnableDocking(CBRS_ALIGN_ANY);
  // With no side given, a pane docks where its creation style says: left for the first, right for
  // the second.
  EXPECT_TRUE(frame.DockPane(&workflow));
  EXPECT_TRUE(frame.DockPane(&objects));
  EXPECT_EQ(workflow.GetCurrentAlignment(), CBRS_ALIGN_LEFT);
  EXPECT_EQ(frame.GetPanesOnSide(CBRS_ALIGN_RIGHT), (std::vector<DockablePane*>{&objects}));
  View view;
  view.Create(&frame, 0xE900, {});
  frame.SetActiveView(&view);
  frame.RecalcLayout();
  // The top 120 units go to the ribbon. The panes keep their widths but are stretched to the
  // remaining height, 680 instead of 300. The right pane starts at 1200 - 300 = 900, and the view
  // gets what lies between, 200 to 900.
  EXPECT_EQ(workflow.GetRect(), (Rect{0, 120, 200, 800}));
  EXPECT_EQ(objects.GetRect(), (Rect{900, 120, 1200, 800}));
  EXPECT_EQ(view.GetRect(), (Rect{200, 120, 900, 800}));
  objects.ShowPane(false, false, false);
  EXPECT_FALSE(objects.IsPaneVisible());
  // The view's rectangle is read after a new layout, in which the hidden pane takes no room and
  // the view reaches the right edge at 1200.
  frame.RecalcLayout();
  EXPECT_EQ(view.GetRect().right, 1200);
  // A side given here overrides the one from the creation style.
  EXPECT_TRUE(frame.DockPane(&objects, CBRS_ALIGN_BOTTOM));
  // Destroying the window also takes the pane off the frame's list, so the frame keeps no pointer
  // to it.
  objects.DestroyWindow();
  EXPECT_EQ(frame.GetPanes(), (std::vector<DockablePane*>{&workflow}));
}

TEST_F(FrameTest, AnOutputPaneShowsItsPagesInTabs) {
  DockablePane output;
  output.Create("输出", &frame, {0, 0, 400, 200}, true, 108, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM);
  TabWindow tabs;
  tabs.Create(&output, 1, output.GetClientRect());
  ListBox lines, other;
  lines.Create(&tabs, 2, {}, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL);
  other.Create(&tabs, 3, {}, WS_CHILD | WS_VISIBLE);
  EXPECT_EQ(tabs.AddTab(&lines, "输出", 0), 0);
  EXPECT_EQ(tabs.AddTab(&other, "其他"), 1);
  lines.AddString("生成输出正显示在此处。");
  // Adding a second tab does not switch to it. Its list box stays hidden although it was created
  // with WS_VISIBLE, because the tab window decides which page is seen.
  EXPECT_EQ(tabs.GetActiveTab(), 0);
  EXPECT_TRUE(lines.IsWindowVisible());
  EXPECT_FALSE(other.IsWindowVisible());
  // The page gets the full width of 400, and 176 of the 200 units of height; the other 24 are left
  // for the tabs.
  EXPECT_EQ(lines.GetRect(), (Rect{0, 0, 400, 176}));
  tabs.SetActiveTab(1);
  EXPECT_FALSE(lines.IsWindowVisible());
  EXPECT_EQ(tabs.GetTabLabel(0), "输出");
}

// The workflow pane: a toolbar whose commands go to the pane, and a tip
// control fed with the mouse moves the pane sees.
class WorkflowPane : public DockablePane {
 public:
  ToolBar toolbar;
  ToolTipCtrl tips;
  int runs = 0;
  WorkflowPane() {
    Map().OnCommand(4181, [this] { ++runs; });
  }
  // Mouse moves over the toolbar pass through here too, which lets the tip control learn which
  // tool is under the mouse. The message is only observed, and the base class still decides what
  // happens to it.
  bool PreTranslateMessage(const Message& msg) override {
    if (msg.message == WM_MOUSEMOVE) tips.RelayEvent(msg);
    return DockablePane::PreTranslateMessage(msg);
  }

 protected:
  int OnCreate(const CreateParams&) override {
    toolbar.CreateEx(this, 4176);
    toolbar.LoadToolBar(4176, true);
    toolbar.SetPaneStyle(toolbar.GetPaneStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    // Both style changes start from the current style, so the tooltip bits set just before survive
    // while the gripper, dynamic sizing and borders are removed.
    toolbar.SetPaneStyle(toolbar.GetPaneStyle() & ~(CBRS_GRIPPER | CBRS_SIZE_DYNAMIC | CBRS_BORDER_ANY));
    toolbar.SetOwner(this);
    // Together with the owner set above, this sends button commands to the pane's own handlers
    // instead of through the frame.
    toolbar.SetRouteCommandsViaFrame(false);
    tips.Create(this);
    // The toolbar is registered as one tool, so the same tip belongs to its whole area and not to
    // single buttons.
    tips.AddTool(&toolbar, "求解");
    tips.SetDelayTime(200);
    tips.Activate(true);
    return 0;
  }
  // The toolbar takes the pane's full width but its own computed height, so it stays a strip at
  // the top however tall the pane is.
  void OnSize(unsigned, int cx, int) override {
    toolbar.MoveWindow({0, 0, cx, toolbar.CalcFixedLayout(false, true).cy});
  }
};

TEST_F(FrameTest, APaneToolbarSendsItsCommandsToThePaneAndShowsTips) {
  WorkflowPane pane;
  ASSERT_TRUE(pane.Create("Morvane主菜单", &frame, {0, 0, 200, 300}, true, 369, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
  EXPECT_EQ(pane.toolbar.GetCount(), 3);
  // The item between the two buttons has no command, but it takes a position, so the second button
  // is number 2.
  EXPECT_EQ(pane.toolbar.GetItemID(1), 0);
  // The mask picks two bits and expects only one of them, which checks at once that the gripper is
  // off and tooltips are on.
  EXPECT_EQ(pane.toolbar.GetPaneStyle() & (CBRS_GRIPPER | CBRS_TOOLTIPS), CBRS_TOOLTIPS);
  EXPECT_EQ(pane.toolbar.GetRect().Height(), 26);
  // The pane is passed as the target, so its handlers decide which buttons are enabled: 4181 is
  // handled there and 4182 is not.
  pane.toolbar.UpdateCommandUI(pane);
  EXPECT_FALSE(pane.toolbar.IsButtonDisabled(0));
  EXPECT_TRUE(pane.toolbar.IsButtonDisabled(2));  // 4182 has no handler
  pane.toolbar.UserClickButton(0);
  pane.toolbar.UserClickButton(2);
  EXPECT_EQ(pane.runs, 1);
  user::MouseMove(pane.toolbar, {5, 5});
  EXPECT_EQ(pane.tips.GetCurrentTool(), &pane.toolbar);
  EXPECT_EQ(pane.tips.GetToolText(&pane.toolbar), "求解");
  // The toolbar is 26 high, so a point 100 down lies on the bare pane, and the move clears the
  // current tool.
  user::MouseMove(pane, {5, 100});
  EXPECT_EQ(pane.tips.GetCurrentTool(), nullptr);
}

TEST_F(FrameTest, PlacementsRememberTheNormalPosition) {
  // The saved placement is a copy taken before the move, so it still holds the first rectangle
  // when it is applied at the end.
  WindowPlacement saved = frame.GetWindowPlacement();
  EXPECT_EQ(saved.showCmd, SW_SHOWNORMAL);
  // Negative coordinates and a size larger than the first one are taken as they are, without being
  // fitted to a screen.
  frame.SetWindowPlacement({SW_SHOWNORMAL, {-8, -120, 1928, 1088}});
  EXPECT_EQ(frame.GetRect(), (Rect{-8, -120, 1928, 1088}));
  frame.SetWindowPlacement(saved);
  EXPECT_EQ(frame.GetRect(), (Rect{0, 0, 1200, 800}));
}

}  // namespace
}  // namespace plat::ui
