// The screen layer on a real display (run under xvfb-run): the
// demonstration frame, its 3D canvas, and the sample dialog driven as a
// user would through the widgets' own events.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <set>

#include "demo_app.h"
#include "mesh_view.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/edit.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/resources.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_model.h"
#include "platform/scene/view/camera_operators.h"
#include "platform/wx/scene_view_window.h"
#include "platform/wx/screen.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screenshot.h"

namespace plat::wx {
namespace {

using demo::DemoFrame;

class ScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "plat_wx_tests";
    static char* argv[] = {name, nullptr};
    screen_ = new Screen(argc, argv);
    std::string error;
    if (screen_->IsReady()) {
      ASSERT_TRUE(demo::LoadResources(WX_DEMO_RESOURCES, &error)) << error;
    }
  }
  static void TearDownTestSuite() {
    delete screen_;
    screen_ = nullptr;
  }
  void SetUp() override {
    if (!screen_->IsReady()) GTEST_SKIP() << "no display";
    ui::Desktop::Get().ClearProblems();
  }
  // Docks a pane of properties at the frame's right and gives its grid's
  // widget once the grid is shown and settled; null when it never shows.
  template <class Pane>
  wxWindow* DockedGrid(DemoFrame& frame, Pane& pane) {
    if (!pane.Create("属性 Properties", &frame, ui::Rect::FromSize(0, 0, 300, 240), true, 0,
                     ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_RIGHT)) {
      return nullptr;
    }
    frame.DockPane(&pane);
    if (!screen_->ProcessEventsUntil([&] { return screen_->IsShownOnScreen(pane.grid); }, 3000)) return nullptr;
    screen_->ProcessEventsFor(300);
    return static_cast<wxWindow*>(screen_->NativeWidget(pane.grid));
  }
  void TearDown() override {
    if (screen_->IsReady()) {
      EXPECT_TRUE(ui::Desktop::Get().Problems().empty()) << ui::Desktop::Get().Problems().front();
    }
  }

  template <class Widget>
  static Widget* WidgetOf(const ui::Window& window) {
    return dynamic_cast<Widget*>(static_cast<wxWindow*>(screen_->NativeWidget(window)));
  }

  // The fields of each line of the control listing (a last empty one too).
  static std::vector<std::vector<std::string>> ListingLines() {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(screen_->ListControls());
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string>& fields = lines.emplace_back();
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      if (!line.empty() && line.back() == '\t') fields.emplace_back();
    }
    return lines;
  }
  // The listed controls of a kind, by label: the listing's fields of each.
  static std::map<std::string, std::vector<std::string>> ListedByLabel(const std::string& kind) {
    std::map<std::string, std::vector<std::string>> controls;
    for (std::vector<std::string>& fields : ListingLines()) {
      if (fields.size() >= 10 && fields[0] == "control" && fields[1] == kind) controls[fields[3]] = fields;
    }
    return controls;
  }
  // The place on the screen in a control's listed fields.
  static wxRect PlaceOf(const std::vector<std::string>& fields) {
    return wxRect(std::stoi(fields[4]), std::stoi(fields[5]), std::stoi(fields[6]), std::stoi(fields[7]));
  }

  // A page of twelve panels of six long buttons, too wide for the window,
  // shown; its first minimised panel (none when nothing is minimised). The
  // buttons run `demo::ID_FIT`, or each its own command from `firstId` on.
  static wxRibbonPanel* ShowWidePage(DemoFrame& frame, ui::RibbonCategory*& wide, int firstId = 0) {
    wide = frame.Ribbon().AddCategory("Wide");
    for (int p = 0; p < 12; ++p) {
      ui::RibbonPanel* panel = wide->AddPanel("Panel " + std::to_string(p));
      for (int b = 0; b < 6; ++b) {
        const int id = firstId == 0 ? demo::ID_FIT : firstId + p * 6 + b;
        panel->Add(std::make_unique<ui::RibbonElement>(ui::RibbonElementKind::Button, id,
                                                       "A long button label " + std::to_string(b)));
      }
    }
    if (!frame.Ribbon().SetActiveCategory(wide)) return nullptr;
    auto* bar = WidgetOf<wxRibbonBar>(frame.Ribbon());
    if (bar == nullptr || !screen_->ProcessEventsUntil(
                              [&] { return bar->GetActivePage() >= 0 && bar->GetPage(bar->GetActivePage())->GetLabel() == "Wide"; },
                              5000)) {
      return nullptr;
    }
    screen_->ProcessEventsFor(300);
    for (wxWindow* child : bar->GetPage(bar->GetActivePage())->GetChildren()) {
      auto* panel = dynamic_cast<wxRibbonPanel*>(child);
      if (panel != nullptr && panel->IsMinimised()) return panel;
    }
    return nullptr;
  }
  static std::set<std::uint32_t> Colours(const img::Image& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 3) {
      for (int x = 0; x < image.width; x += 3) {
        const std::uint8_t* p = image.Pixel(x, y);
        colours.insert(static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)));
      }
    }
    return colours;
  }

  static Screen* screen_;
};

Screen* ScreenTest::screen_ = nullptr;

TEST_F(ScreenTest, DemonstrationShowsRibbonPaneStatusAndMesh) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return frame.View().FramesRendered() > 0; }, 10000));
  screen_->ProcessEventsFor(300);

  EXPECT_NE(screen_->ShownText(frame.Ribbon()).find("主页 Home"), std::string::npos);
  img::Save(screen_->Capture(frame), testsupport::ScreenshotPath("wx_frame"));
  EXPECT_TRUE(screen_->IsShownOnScreen(frame.Tree()));
  EXPECT_TRUE(screen_->IsShownOnScreen(frame.Pane()));
  // The view fills the middle: the model's rectangle follows the screen.
  EXPECT_GT(frame.View().GetRect().Width(), 300);
  EXPECT_GT(frame.View().GetRect().Height(), 200);

  const img::Image shot = screen_->Capture(frame.View());
  ASSERT_FALSE(shot.empty());
  img::Save(shot, testsupport::ScreenshotPath("wx_canvas"));
  // A coloured mesh, not a blank area: many colours, and the rainbow's ends.
  const std::set<std::uint32_t> colours = Colours(shot);
  EXPECT_GT(colours.size(), 50u);

  // The status bar's progress moves with its timer; its text shows frames.
  const int before = frame.Status().FindByIDAs<ui::RibbonProgressBar>(demo::ID_STATUS_PROGRESS)->GetPos();
  screen_->ProcessEventsFor(400);
  EXPECT_NE(frame.Status().FindByIDAs<ui::RibbonProgressBar>(demo::ID_STATUS_PROGRESS)->GetPos(), before);
  EXPECT_NE(screen_->ShownText(frame.Status()).find("Frame"), std::string::npos);
}

TEST_F(ScreenTest, RibbonAndStatusBarShowWhatIsAddedLater) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  screen_->ProcessEventsFor(200);
  frame.Ribbon().AddCategory("Later");
  frame.Status().AddElement(std::make_unique<ui::RibbonStatusBarPane>(9001, "Added pane"), "Added");
  EXPECT_TRUE(screen_->ProcessEventsUntil(
      [&] {
        return screen_->ShownText(frame.Ribbon()).find("Later") != std::string::npos &&
               screen_->ShownText(frame.Status()).find("Added pane") != std::string::npos;
      },
      5000));
}

// A tab chosen in the model opens on the screen; its panel is as wide as
// its label; a button shows the drawing of its command number, in colour
// when its command can run and greyed when it cannot.
TEST_F(ScreenTest, TheOpenTabPanelLabelsAndButtonDrawingsFollowTheModel) {
  const std::filesystem::path drawing = std::filesystem::temp_directory_path() / "plat_wx_tests_button.svg";
  std::ofstream(drawing) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)"
                         << R"(<rect x="2" y="2" width="28" height="28" fill="#ff00ff"/></svg>)";
  ui::ResourceModule& drawings = ui::Desktop::Get().GetResources().AddModule("drawings");
  drawings.AddBitmap(demo::ID_FIT, {drawing, {}});
  drawings.AddBitmap(9100, {drawing, {}});  // a command nothing handles
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  screen_->ProcessEventsFor(200);
  ui::RibbonCategory* wide = frame.Ribbon().AddCategory("Wide");
  const std::string label = "A panel label much wider than what the panel holds";
  ui::RibbonPanel* panel = wide->AddPanel(label);
  panel->Add(std::make_unique<ui::RibbonElement>(ui::RibbonElementKind::Button, demo::ID_FIT, "Go"));
  panel->Add(std::make_unique<ui::RibbonElement>(ui::RibbonElementKind::Button, 9100, "Stop"));
  ASSERT_TRUE(frame.Ribbon().SetActiveCategory(wide));
  auto* bar = WidgetOf<wxRibbonBar>(frame.Ribbon());
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(screen_->ProcessEventsUntil(
      [&] { return bar->GetActivePage() >= 0 && bar->GetPage(bar->GetActivePage())->GetLabel() == "Wide"; }, 5000));
  screen_->ProcessEventsFor(300);
  wxRibbonPage* page = bar->GetPage(bar->GetActivePage());
  ASSERT_NE(page, nullptr);
  wxRibbonPanel* shown = nullptr;
  for (wxWindow* child : page->GetChildren()) {
    if (auto* candidate = dynamic_cast<wxRibbonPanel*>(child)) shown = candidate;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_GE(shown->GetSize().x, shown->GetTextExtent(label).x);
  const img::Image shot = screen_->Capture(frame.Ribbon());
  int magenta = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const std::uint8_t* p = shot.Pixel(x, y);
      magenta += p[0] == 255 && p[1] == 0 && p[2] == 255;
    }
  }
  // A small button's square is 14 pixels a side.
  EXPECT_GT(magenta, 150) << "the drawing of the button whose command runs";
  EXPECT_LT(magenta, 300) << "the button whose command cannot run is greyed";
  // The user's tab is the model's; the application menu's page stays open.
  const auto choose = [&](size_t index) {
    bar->SetActivePage(index);
    wxRibbonBarEvent changed(wxEVT_RIBBONBAR_PAGE_CHANGED, bar->GetId(), bar->GetPage(index));
    changed.SetEventObject(bar);
    bar->ProcessWindowEvent(changed);
    screen_->ProcessEventsFor(200);
  };
  const size_t first = bar->GetPageCount() - static_cast<size_t>(frame.Ribbon().GetCategoryCount());
  choose(first);
  EXPECT_EQ(frame.Ribbon().GetActiveCategory(), frame.Ribbon().GetCategory(0));
  if (first > 0) {
    choose(0);
    EXPECT_EQ(bar->GetActivePage(), 0);
    EXPECT_EQ(frame.Ribbon().GetActiveCategory(), frame.Ribbon().GetCategory(0));
  }
  std::filesystem::remove(drawing);
}

// A panel minimised on a page wider than the window drops its content down
// whole each time it is clicked, not only the first (the toolkit measured
// the content again after it had come back hidden: the window opened as
// small as the minimised button, with nothing to click in it).
TEST_F(ScreenTest, AMinimisedPanelDropsItsWholeContentDownEveryTime) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  screen_->ProcessEventsFor(200);
  ui::RibbonCategory* wide = nullptr;
  wxRibbonPanel* minimised = ShowWidePage(frame, wide);
  ASSERT_NE(minimised, nullptr) << "no panel of the wide page is minimised";
  wxUIActionSimulator input;
  input.MouseMove(minimised->GetScreenRect().GetPosition() + minimised->GetSize() / 2);
  screen_->ProcessEventsFor(100);
  const auto dropDown = [&] {
    input.MouseClick();
    EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return minimised->GetExpandedPanel() != nullptr; }, 3000));
    screen_->ProcessEventsFor(300);
    wxRibbonPanel* expanded = minimised->GetExpandedPanel();
    return expanded != nullptr ? expanded->GetParent()->GetClientSize() : wxSize();
  };
  const wxSize first = dropDown();
  EXPECT_GT(first.x, minimised->GetSize().x) << "the content is wider than the minimised button";
  for (int again = 0; again < 2; ++again) {
    // Closed as when another window is activated.
    minimised->HideExpanded();
    ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return minimised->GetExpandedPanel() == nullptr; }, 3000));
    screen_->ProcessEventsFor(300);
    EXPECT_EQ(dropDown(), first) << "opened again, " << again + 1;
  }
  // Dropped down again, the window opens at once at that size, not small
  // and grown after: read as the click is answered, before anything else.
  minimised->HideExpanded();
  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return minimised->GetExpandedPanel() == nullptr; }, 3000));
  screen_->ProcessEventsFor(300);
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetEventObject(minimised);
  minimised->GetEventHandler()->ProcessEvent(click);
  wxRibbonPanel* expanded = minimised->GetExpandedPanel();
  ASSERT_NE(expanded, nullptr);
  EXPECT_EQ(expanded->GetParent()->GetClientSize(), first) << "as it opens";
  EXPECT_EQ(expanded->GetSize(), first);
  screen_->ProcessEventsFor(300);
  EXPECT_EQ(expanded->GetParent()->GetClientSize(), first) << "once shown";
  minimised->HideExpanded();
}

// The window a minimised panel drops down, closed by the window manager,
// gives the panel its content back: destroyed with the window, the buttons
// the ribbon still updated were freed memory (as when the window was
// closed while another one had the focus).
TEST_F(ScreenTest, AMinimisedPanelsWindowClosedByTheWindowManagerGivesItsButtonsBack) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  screen_->ProcessEventsFor(200);
  ui::RibbonCategory* wide = nullptr;
  wxRibbonPanel* minimised = ShowWidePage(frame, wide);
  ASSERT_NE(minimised, nullptr) << "no panel of the wide page is minimised";
  const auto buttonBars = [&] {
    int count = 0;
    for (wxWindow* child : minimised->GetChildren()) count += dynamic_cast<wxRibbonButtonBar*>(child) != nullptr;
    return count;
  };
  const int before = buttonBars();
  ASSERT_GT(before, 0);
  ASSERT_TRUE(minimised->ShowExpanded());
  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return minimised->GetExpandedPanel() != nullptr; }, 3000));
  screen_->ProcessEventsFor(300);
  EXPECT_EQ(buttonBars(), 0) << "the content moved into the dropped-down window";

  wxGetTopLevelParent(minimised->GetExpandedPanel())->Close();
  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return minimised->GetExpandedPanel() == nullptr; }, 3000));
  EXPECT_EQ(buttonBars(), before);
  // The ribbon goes on showing the buttons' states on idle.
  wide->GetPanel(0)->GetElement(0)->SetDisabled(true);
  screen_->ProcessEventsFor(300);
}

// A button of a minimised panel, chosen in the window the panel drops
// down by real clicks, runs its command once, as in the panel, and the
// window goes up so the view is free for the command (the window stayed
// over it); Escape closes the window too (it was ignored).
TEST_F(ScreenTest, AMinimisedPanelsButtonRunsItsCommandOnceAndTheDropDownGoesUp) {
  constexpr int kFirst = 9200;
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  std::map<int, int> runs;
  frame.Map().OnCommandRange(kFirst, kFirst + 99, [&](int id) { ++runs[id]; });
  screen_->ProcessEventsFor(200);
  ui::RibbonCategory* wide = nullptr;
  wxRibbonPanel* minimised = ShowWidePage(frame, wide, kFirst);
  ASSERT_NE(minimised, nullptr) << "no panel of the wide page is minimised";
  wxUIActionSimulator input;
  // The small buttons of the window dropped down, each on a bar of its own.
  const auto dropDown = [&] {
    std::vector<wxRibbonButtonBar*> bars;
    input.MouseMove(minimised->GetScreenRect().GetPosition() + minimised->GetSize() / 2);
    screen_->ProcessEventsFor(100);
    input.MouseClick();
    if (!screen_->ProcessEventsUntil([&] { return minimised->GetExpandedPanel() != nullptr; }, 3000)) return bars;
    screen_->ProcessEventsFor(300);
    for (wxWindow* child : minimised->GetExpandedPanel()->GetChildren()) {
      if (auto* buttons = dynamic_cast<wxRibbonButtonBar*>(child)) bars.push_back(buttons);
    }
    return bars;
  };
  for (const size_t position : {size_t{4}, size_t{0}}) {
    SCOPED_TRACE("button " + std::to_string(position));
    const std::vector<wxRibbonButtonBar*> bars = dropDown();
    ASSERT_GT(bars.size(), position) << "the panel drops its buttons down";
    wxRibbonButtonBar* buttons = bars[position];
    wxRibbonButtonBarButtonBase* button = buttons->GetItem(0);
    const auto* element = static_cast<const ui::RibbonElement*>(buttons->GetItemClientData(button));
    ASSERT_NE(element, nullptr);
    const wxRect place = buttons->GetItemRect(buttons->GetItemId(button));
    input.MouseMove(buttons->ClientToScreen(place.GetPosition() + place.GetSize() / 2));
    screen_->ProcessEventsFor(200);
    const std::map<int, int> before = runs;
    input.MouseClick();
    EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return minimised->GetExpandedPanel() == nullptr; }, 2000))
        << "the dropped-down window goes up once its button is pressed";
    screen_->ProcessEventsFor(200);
    std::map<int, int> expected = before;
    ++expected[element->GetID()];
    EXPECT_EQ(runs, expected) << "the button's own command, once";
    if (minimised->GetExpandedPanel() != nullptr) minimised->HideExpanded();
    screen_->ProcessEventsFor(200);
  }
  ASSERT_FALSE(dropDown().empty());
  input.Char(WXK_ESCAPE);
  EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return minimised->GetExpandedPanel() == nullptr; }, 2000))
      << "Escape closes the dropped-down window";
  EXPECT_EQ(runs.size(), 2u) << "Escape runs nothing";
}

// A ribbon edit's spin buttons step its value, and the two together are
// narrower than the toolkit's spin control.
TEST_F(ScreenTest, ARibbonEditStepsWithItsTwoNarrowSpinButtons) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  screen_->ProcessEventsFor(200);
  auto* edit = frame.Ribbon().FindByIDAs<ui::RibbonEdit>(demo::ID_ANGLE);
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(edit->GetEditText(), "30");
  wxTextCtrl* text = nullptr;
  std::function<void(wxWindow*)> find = [&](wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
      if (auto* candidate = dynamic_cast<wxTextCtrl*>(child); candidate != nullptr && candidate->GetValue() == "30") {
        text = candidate;
      }
      find(child);
    }
  };
  find(WidgetOf<wxRibbonBar>(frame.Ribbon()));
  ASSERT_NE(text, nullptr);
  // The buttons follow the edit among its panel's children: minus, plus.
  std::vector<wxRibbonButtonBar*> spins;
  const wxWindowList& siblings = text->GetParent()->GetChildren();
  for (auto it = siblings.Find(text)->GetNext(); it != nullptr && spins.size() < 2; it = it->GetNext()) {
    if (auto* spin = dynamic_cast<wxRibbonButtonBar*>(it->GetData())) spins.push_back(spin);
  }
  ASSERT_EQ(spins.size(), 2u);
  const auto press = [&](wxRibbonButtonBar* spin) {
    wxRibbonButtonBarButtonBase* button = spin->GetItem(0);
    wxRibbonButtonBarEvent event(wxEVT_RIBBONBUTTONBAR_CLICKED, spin->GetItemId(button), spin, button);
    event.SetEventObject(spin);
    spin->ProcessWindowEvent(event);
    screen_->ProcessEventsFor(100);
  };
  press(spins[1]);
  press(spins[1]);
  press(spins[0]);
  EXPECT_EQ(edit->GetEditText(), "31");
  EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return text->GetValue() == "31"; }, 2000));
  EXPECT_LT(spins[0]->GetSize().x + spins[1]->GetSize().x, 60);
}

// The labels of the recent files' buttons on the application menu's page,
// as their elements give them, and the pages' panels.
struct RecentFilesShown {
  std::vector<std::string> labels;
  std::vector<wxWindow*> otherPanels;
};

RecentFilesShown ShownRecentFiles(wxRibbonBar* bar) {
  RecentFilesShown shown;
  for (size_t p = 0; p < bar->GetPageCount(); ++p) {
    for (wxWindow* panel : bar->GetPage(p)->GetChildren()) {
      bool recent = false;
      for (wxWindow* child : panel->GetChildren()) {
        auto* buttons = dynamic_cast<wxRibbonButtonBar*>(child);
        if (buttons == nullptr || buttons->GetButtonCount() != 1) continue;
        const auto* element = static_cast<const ui::RibbonElement*>(buttons->GetItemClientData(buttons->GetItem(0)));
        if (element == nullptr || element->GetID() < ui::RibbonBar::kFirstRecentFileCommand) continue;
        shown.labels.push_back(element->GetText());
        recent = true;
      }
      if (!recent) shown.otherPanels.push_back(panel);
    }
  }
  return shown;
}

// Opening a file changes the list of recent files: only their panel is
// made anew, the rest of the ribbon stays as it is; a change of the
// ribbon's shape still makes it all anew.
TEST_F(ScreenTest, ANewListOfRecentFilesMakesOnlyItsPanelAnew) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  frame.Ribbon().SetRecentFiles("Recent", 300);
  frame.Ribbon().SetRecentFileNames({"a.3dtirn"});
  auto* bar = WidgetOf<wxRibbonBar>(frame.Ribbon());
  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return ShownRecentFiles(bar).labels.size() == 1; }, 5000));
  const RecentFilesShown before = ShownRecentFiles(bar);
  for (const std::vector<std::string>& names :
       {std::vector<std::string>{"b.3dtirn", "a.3dtirn"}, {"c.3dtirn", "b.3dtirn", "a.3dtirn"}, {"c.3dtirn"}}) {
    frame.Ribbon().SetRecentFileNames(names);
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < names.size(); ++i) labels.push_back(std::to_string(i + 1) + " " + names[i]);
    EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return ShownRecentFiles(bar).labels == labels; }, 5000)) << labels[0];
    screen_->ProcessEventsFor(100);  // idle times bring the buttons up to their elements
    EXPECT_EQ(ShownRecentFiles(bar).otherPanels, before.otherPanels) << "the rest of the ribbon was made anew";
  }
  frame.Ribbon().AddCategory("Later");
  frame.Ribbon().SetRecentFileNames({"d.3dtirn"});
  EXPECT_TRUE(screen_->ProcessEventsUntil(
      [&] {
        return screen_->ShownText(frame.Ribbon()).find("Later") != std::string::npos &&
               ShownRecentFiles(bar).labels == std::vector<std::string>{"1 d.3dtirn"};
      },
      5000));
}

// Opening a recent file renews the list, so the element its button showed
// is gone by the time the click's handler ends; its widget must not be
// brought up to the freed element (the sanitizer build reads that as a use
// after free), and the new list is shown.
TEST_F(ScreenTest, ARecentFileWhoseOpeningRenewsTheListLeavesItsButtonAlone) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  struct Opener : ui::CommandTarget {
    ui::RibbonBar* ribbon = nullptr;
    int opened = 0;
    bool OnCmdMsg(int id, int code, ui::CmdUI* update, bool run) override {
      if (id != ui::RibbonBar::kFirstRecentFileCommand + 1) return false;
      if (code == ui::CN_UPDATE_COMMAND_UI) {
        if (update != nullptr && run) update->Enable(true);
      } else if (run) {
        ++opened;
        ribbon->SetRecentFileNames({"b.3dtirn", "a.3dtirn"});
      }
      return true;
    }
  } opener;
  opener.ribbon = &frame.Ribbon();
  frame.Ribbon().SetCommandTarget(&opener);
  frame.Ribbon().SetRecentFiles("Recent", 300);
  frame.Ribbon().SetRecentFileNames({"a.3dtirn", "b.3dtirn"});
  auto* bar = WidgetOf<wxRibbonBar>(frame.Ribbon());
  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return ShownRecentFiles(bar).labels.size() == 2; }, 5000));
  wxRibbonButtonBar* second = nullptr;
  for (size_t p = 0; p < bar->GetPageCount(); ++p) {
    for (wxWindow* panel : bar->GetPage(p)->GetChildren()) {
      for (wxWindow* child : panel->GetChildren()) {
        auto* buttons = dynamic_cast<wxRibbonButtonBar*>(child);
        if (buttons == nullptr || buttons->GetButtonCount() != 1) continue;
        const auto* element = static_cast<const ui::RibbonElement*>(buttons->GetItemClientData(buttons->GetItem(0)));
        if (element != nullptr && element->GetText() == "2 b.3dtirn") second = buttons;
      }
    }
  }
  ASSERT_NE(second, nullptr);
  bool gone = false;
  second->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& destroyed) {
    if (destroyed.GetEventObject() == second) gone = true;
    destroyed.Skip();
  });
  // The frame's idle updates disable what it has no entry for.
  frame.Ribbon().UpdateCommandUI(opener);
  wxRibbonButtonBarButtonBase* button = second->GetItem(0);
  wxRibbonButtonBarEvent event(wxEVT_RIBBONBUTTONBAR_CLICKED, second->GetItemId(button), second, button);
  event.SetEventObject(second);
  second->ProcessWindowEvent(event);
  EXPECT_EQ(opener.opened, 1);
  // Until the panel is made anew at idle its buttons hold the freed
  // elements, which the listing would read.
  EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return gone; }, 20000));
  EXPECT_EQ(ShownRecentFiles(bar).labels, (std::vector<std::string>{"1 b.3dtirn", "2 a.3dtirn"}));
  frame.Ribbon().SetCommandTarget(nullptr);
}

// The narrowest a ribbon box may be: every entry shown whole beside the
// box's button.
bool ShowsEveryEntryWhole(wxWindow* window) {
  if (auto* choice = dynamic_cast<wxChoice*>(window)) {
    for (unsigned i = 0; i < choice->GetCount(); ++i) {
      if (choice->GetSize().x < choice->GetSizeFromTextSize(choice->GetTextExtent(choice->GetString(i)).x).x) {
        return false;
      }
    }
  }
  for (wxWindow* child : window->GetChildren()) {
    if (!ShowsEveryEntryWhole(child)) return false;
  }
  return true;
}

TEST_F(ScreenTest, RibbonBoxesShowTheirLongestEntryAlsoWhenEntriesComeLater) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  screen_->ProcessEventsFor(200);
  auto* bar = static_cast<wxWindow*>(screen_->NativeWidget(frame.Ribbon()));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(ShowsEveryEntryWhole(bar));
  auto* projection = frame.Ribbon().FindByIDAs<ui::RibbonComboBox>(32804);
  ASSERT_NE(projection, nullptr);
  projection->AddItem("A projection with a much longer name than any before");
  EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return ShowsEveryEntryWhole(bar); }, 5000));
}

// A pane that makes its child while it is being created, as panes do.
class PaneWithChild : public ui::DockablePane {
 public:
  ui::TreeCtrl tree;

 protected:
  int OnCreate(const ui::CreateParams& params) override {
    if (DockablePane::OnCreate(params) == -1) return -1;
    tree.Create(this, 7, ui::Rect::FromSize(0, 0, 150, 200), ui::WS_CHILD | ui::WS_VISIBLE);
    tree.InsertItem("子项 Child");
    return 0;
  }
};

TEST_F(ScreenTest, ChildrenMadeWhileTheirParentIsCreatedAreShown) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  PaneWithChild pane;
  ASSERT_TRUE(pane.Create("窗格 Pane", &frame, ui::Rect::FromSize(0, 0, 160, 220), true, 0,
                          ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_RIGHT));
  frame.DockPane(&pane);
  EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return screen_->IsShownOnScreen(pane.tree); }, 3000));
}

// A pane whose grid is filled anew after every change, as the program's
// property pane is when a mark takes a new value.
class RefilledGridPane : public ui::DockablePane {
 public:
  ui::PropertyGridCtrl grid;
  std::vector<std::string> taken;

  RefilledGridPane() {
    Map().OnMessage(ui::WM_PROPERTY_CHANGED, [this](ui::WParam, ui::LParam item) -> ui::LResult {
      taken.push_back(ui::PropertyValueToText(reinterpret_cast<ui::PropertyGridProperty*>(item)->GetValue()));
      Fill(taken.back());
      return 0;
    });
  }
  void Fill(const std::string& text) {
    grid.RemoveAll();
    grid.AddProperty(std::make_unique<ui::PropertyGridProperty>("文字 Text", ui::PropertyValue{text}));
    grid.AddProperty(std::make_unique<ui::PropertyGridProperty>("备注 Note", ui::PropertyValue{std::string("-")}));
  }
  std::string Text() const { return ui::PropertyValueToText(grid.GetProperty(0)->GetValue()); }

 protected:
  int OnCreate(const ui::CreateParams& params) override {
    if (DockablePane::OnCreate(params) == -1) return -1;
    grid.Create(this, 8, ui::Rect::FromSize(0, 0, 280, 200), ui::WS_CHILD | ui::WS_VISIBLE);
    grid.EnableHeaderCtrl(false);
    grid.EnableDescriptionArea(false);
    Fill("old");
    return 0;
  }
};

// The in-place text box of a grid, driven by real X input: one or two
// clicks on the value (the box keeps the keys the grid was given on the
// click), typing, then each way of ending the edit. The grid is filled
// anew under the box when the value is taken (this crashed on Return).
TEST_F(ScreenTest, AGridsTextBoxEndsOnceHoweverItEndsAndSurvivesTheGridFilledAnew) {
  enum class End { Return, ClickOnAnotherRow, Escape, FilledAnewFirst };
  const struct {
    int clicks;
    End end;
    std::vector<std::string> taken;
    std::string shown;
  } cases[] = {
      {2, End::Return, {"new text"}, "new text"},
      {1, End::Return, {"new text"}, "new text"},
      {2, End::ClickOnAnotherRow, {"new text"}, "new text"},
      {2, End::Escape, {}, "old"},
      {2, End::FilledAnewFirst, {}, "by the program"},
  };
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.clicks) + " clicks, end " + std::to_string(static_cast<int>(c.end)));
    RefilledGridPane pane;
    wxWindow* grid = DockedGrid(frame, pane);
    ASSERT_NE(grid, nullptr);
    const auto at = [&](int row, bool value) {
      const ui::Rect rect = pane.grid.GetProperty(row)->GetRect();
      return grid->ClientToScreen(wxPoint(value ? pane.grid.GetPropertyColumnWidth() + 20 : 30, rect.top + rect.Height() / 2));
    };
    wxUIActionSimulator input;
    input.MouseMove(at(0, true));
    screen_->ProcessEventsFor(100);
    for (int click = 0; click < c.clicks; ++click) {
      input.MouseClick();
      screen_->ProcessEventsFor(300);
    }
    input.Char('a', wxMOD_CONTROL);
    input.Text("new text");
    screen_->ProcessEventsFor(300);
    switch (c.end) {
      case End::Return:
        input.Char(WXK_RETURN);
        break;
      case End::ClickOnAnotherRow:
        input.MouseMove(at(1, false));
        screen_->ProcessEventsFor(100);
        input.MouseClick();
        break;
      case End::Escape:
        input.Char(WXK_ESCAPE);
        break;
      case End::FilledAnewFirst:
        pane.Fill("by the program");
        screen_->ProcessEventsFor(100);
        input.Char(WXK_RETURN);
        break;
    }
    screen_->ProcessEventsFor(500);
    EXPECT_EQ(pane.taken, c.taken);
    EXPECT_EQ(pane.Text(), c.shown);
  }
}

// A grid row edited through an owner-drawn list of its own, as the marks'
// line types are.
class ListedRow : public ui::PropertyGridProperty {
 public:
  using PropertyGridProperty::PropertyGridProperty;
  std::vector<int> picked;
  bool OnEdit() override {
    const ui::Rect row = GetRect();
    return OpenComboBox({GetGrid()->GetPropertyColumnWidth(), row.top, row.right, row.top + 200}) != nullptr;
  }
  std::unique_ptr<ui::ComboBox> CreateCombo(ui::Window* parent, ui::Rect rect) override {
    auto combo = std::make_unique<ui::ComboBox>();
    if (!combo->Create(parent, 105, rect, ui::WS_CHILD | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST | ui::CBS_OWNERDRAWFIXED)) {
      return nullptr;
    }
    combo->Map().OnControlReflect(ui::CBN_SELCHANGE, [this, box = combo.get()] { picked.push_back(box->GetCurSel()); });
    return combo;
  }
};

class ListedRowPane : public ui::DockablePane {
 public:
  ui::PropertyGridCtrl grid;
  ListedRow* row = nullptr;

 protected:
  int OnCreate(const ui::CreateParams& params) override {
    if (DockablePane::OnCreate(params) == -1) return -1;
    grid.Create(this, 8, ui::Rect::FromSize(0, 0, 280, 200), ui::WS_CHILD | ui::WS_VISIBLE);
    grid.EnableHeaderCtrl(false);
    grid.EnableDescriptionArea(false);
    row = static_cast<ListedRow*>(grid.AddProperty(std::make_unique<ListedRow>("线型 Line type", ui::PropertyValue{std::string("solid")})));
    for (const char* name : {"solid", "dash", "dot"}) row->AddOption(name);
    return 0;
  }
};

// A row's list opened by a click is chosen from by the keyboard as by the
// mouse: Down goes to the next entry, Return takes it, Escape takes nothing
// (the pick of Return came after the list had closed up and ended the edit,
// and was lost).
TEST_F(ScreenTest, AGridRowsListIsChosenFromByTheKeyboard) {
  const struct {
    std::vector<int> keys;
    std::vector<int> picked;
  } cases[] = {
      {{WXK_DOWN, WXK_DOWN, WXK_RETURN}, {1}},
      {{WXK_DOWN, WXK_RETURN}, {0}},
      {{WXK_DOWN, WXK_ESCAPE}, {}},
  };
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.keys.size()) + " keys, the last " + std::to_string(c.keys.back()));
    ListedRowPane pane;
    wxWindow* grid = DockedGrid(frame, pane);
    ASSERT_NE(grid, nullptr);
    const ui::Rect rect = pane.row->GetRect();
    wxUIActionSimulator input;
    input.MouseMove(grid->ClientToScreen(wxPoint(pane.grid.GetPropertyColumnWidth() + 20, rect.top + rect.Height() / 2)));
    screen_->ProcessEventsFor(100);
    input.MouseClick();
    ASSERT_TRUE(screen_->ProcessEventsUntil(
        [&] { return pane.row->GetComboBox() != nullptr && pane.row->GetComboBox()->GetDroppedState(); }, 3000));
    screen_->ProcessEventsFor(300);
    for (const int key : c.keys) {
      input.Char(key);
      screen_->ProcessEventsFor(200);
    }
    screen_->ProcessEventsFor(300);
    EXPECT_EQ(pane.row->picked, c.picked);
    EXPECT_EQ(pane.row->GetComboBox(), nullptr) << "the list went with the keys";
  }
}

// A modeless dialog shown again while the view has the keys takes them: what
// is typed next goes into its first field, not to the window behind it.
TEST_F(ScreenTest, AModelessDialogShownAgainTakesTheKeys) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  demo::SampleDialog dialog(&frame);
  ASSERT_TRUE(dialog.Create(100, &frame));
  dialog.ShowWindow(ui::SW_SHOW);
  screen_->ProcessEventsFor(300);
  dialog.ShowWindow(ui::SW_HIDE);
  frame.View().SetFocus();
  screen_->ProcessEventsFor(300);
  dialog.ShowWindow(ui::SW_SHOW);
  auto* first = WidgetOf<wxWindow>(*dialog.GetNextDlgTabItem(nullptr));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return wxWindow::FindFocus() == first; }, 5000))
      << "the focus is on " << (wxWindow::FindFocus() != nullptr ? std::string(wxWindow::FindFocus()->GetName().utf8_str()) : "nothing");
  EXPECT_EQ(ui::Window::GetFocus(), dialog.GetNextDlgTabItem(nullptr));
  // Brought to the front by the window manager while the view has the keys.
  frame.View().SetFocus();
  screen_->ProcessEventsFor(100);
  auto* widget = static_cast<wxWindow*>(screen_->NativeWidget(dialog));
  wxActivateEvent activated(wxEVT_ACTIVATE, true, widget->GetId());
  activated.SetEventObject(widget);
  widget->GetEventHandler()->ProcessEvent(activated);
  EXPECT_EQ(ui::Window::GetFocus(), dialog.GetNextDlgTabItem(nullptr)) << "activated";
  dialog.DestroyWindow();
}

// A busy loop that asks for pending input sees an Escape pressed and let go
// between two of its looks, and no press after it was let go.
TEST_F(ScreenTest, AShortEscapeBetweenTwoLooksOfABusyLoopIsSeen) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  screen_->ProcessEventsFor(300);
  static_cast<wxWindow*>(screen_->NativeWidget(frame.View()))->SetFocus();
  screen_->ProcessEventsFor(100);
  wxUIActionSimulator input;
  input.Char(WXK_ESCAPE);
  bool seen = false;
  for (int look = 0; look < 100 && !seen; ++look) {
    wxMilliSleep(30);
    ui::Desktop::Get().ProcessPendingInput();
    seen = ui::GetKeyState(ui::VK_ESCAPE) < 0;
  }
  EXPECT_TRUE(seen);
  ui::Desktop::Get().ProcessPendingInput();
  EXPECT_FALSE(ui::GetKeyState(ui::VK_ESCAPE) < 0);
}

TEST_F(ScreenTest, CanvasOrbitsWithTheMouseAndKeepsItsLastFrame) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return frame.View().FramesRendered() > 0; }, 10000));
  screen_->ProcessEventsFor(200);
  const img::Image before = screen_->Capture(frame.View());
  const int frames = frame.View().FramesRendered();

  auto* canvas = static_cast<wxWindow*>(screen_->NativeWidget(frame.View()));
  ASSERT_NE(canvas, nullptr);
  auto mouse = [&](wxEventType type, int x, int y, bool down) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(down);
    event.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(event);
  };
  mouse(wxEVT_LEFT_DOWN, 200, 200, true);
  for (int step = 1; step <= 10; ++step) mouse(wxEVT_MOTION, 200 + 12 * step, 200, true);
  mouse(wxEVT_LEFT_UP, 320, 200, false);

  // Ten moves between two idle moments render far fewer than ten frames.
  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return frame.View().FramesRendered() > frames; }, 5000));
  screen_->ProcessEventsFor(500);
  EXPECT_LE(frame.View().FramesRendered() - frames, 4);

  const img::Image after = screen_->Capture(frame.View());
  ASSERT_EQ(after.width, before.width);
  int changed = 0;
  for (std::size_t i = 0; i < after.rgba.size(); i += 4) changed += after.rgba[i] != before.rgba[i] ? 1 : 0;
  EXPECT_GT(changed, after.width * after.height / 20) << "the mesh did not turn";
}

TEST_F(ScreenTest, SampleDialogShowsItsTextsAndTakesTheUsersInput) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  screen_->ProcessEventsFor(200);

  bool checked = false;
  screen_->CallSoon([&] {
    // The modal dialog is the last top-level window.
    auto* dialog = dynamic_cast<ui::Dialog*>(ui::Desktop::Get().TopLevelWindows().back());
    ASSERT_NE(dialog, nullptr);
    screen_->ProcessEventsFor(300);
    EXPECT_EQ(screen_->ShownText(*dialog), "示例对话框 Sample dialog");
    auto shown = [&](int id) { return screen_->ShownText(*dialog->GetDlgItem(id)); };
    EXPECT_EQ(shown(1001), "测试网格 test mesh");
    EXPECT_EQ(shown(1002), "40");
    EXPECT_EQ(shown(1010), "显示网格线 Show edges");
    EXPECT_EQ(shown(1020), "彩虹 Rainbow");
    EXPECT_EQ(shown(ui::IDOK), "确定 OK");
    EXPECT_EQ(shown(ui::IDCANCEL), "取消 Cancel");
    const img::Image shot = screen_->Capture(*dialog);
    ASSERT_FALSE(shot.empty());
    img::Save(shot, testsupport::ScreenshotPath("wx_dialog"));
    EXPECT_GT(Colours(shot).size(), 5u) << "the dialog shows nothing";
    // The template's size is the least size of the dialog.
    EXPECT_GE(dialog->GetRect().Width(), 200);

    // The user types a name, ticks the check box and presses OK.
    auto* nameBox = WidgetOf<wxTextCtrl>(*dialog->GetDlgItem(1001));
    ASSERT_NE(nameBox, nullptr);
    nameBox->SetValue(wxString::FromUTF8("岩石 rock"));
    EXPECT_EQ(dialog->GetDlgItemText(1001), "岩石 rock");
    auto* check = WidgetOf<wxCheckBox>(*dialog->GetDlgItem(1010));
    ASSERT_NE(check, nullptr);
    check->SetValue(true);
    wxCommandEvent ticked(wxEVT_CHECKBOX, check->GetId());
    ticked.SetEventObject(check);
    ticked.SetInt(1);
    check->ProcessWindowEvent(ticked);
    EXPECT_EQ(dialog->IsDlgButtonChecked(1010), ui::BST_CHECKED);
    // A change by the program shows at once.
    dialog->SetDlgItemText(1002, "64");
    EXPECT_EQ(shown(1002), "64");
    auto* ok = WidgetOf<wxButton>(*dialog->GetDlgItem(ui::IDOK));
    ASSERT_NE(ok, nullptr);
    wxCommandEvent pressed(wxEVT_BUTTON, ok->GetId());
    pressed.SetEventObject(ok);
    ok->ProcessWindowEvent(pressed);
    checked = true;
  });
  frame.OpenSampleDialog();
  EXPECT_TRUE(checked);
  EXPECT_EQ(frame.LastDialogResult(), ui::IDOK);
  EXPECT_TRUE(frame.View().Edges());
}

// A dialog opened from a window over the main one (a console) stands over
// that window: the toolkit's dialog is transient for the console's.
TEST_F(ScreenTest, ADialogOpenedFromAWindowOverTheMainOneIsTransientForIt) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  ui::Desktop::Get().SetMainWindow(&frame);
  ui::Window console;
  ASSERT_TRUE(console.Create(nullptr, 0, ui::Rect::FromSize(200, 200, 300, 200),
                             ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_VISIBLE));
  ui::Button play;
  ASSERT_TRUE(play.Create(&console, 7, ui::Rect::FromSize(10, 10, 100, 30), ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP));
  screen_->ProcessEventsFor(300);
  play.SetFocus();
  wxWindow* owner = nullptr;
  screen_->CallSoon([&] {
    auto* dialog = dynamic_cast<ui::Dialog*>(ui::Desktop::Get().TopLevelWindows().back());
    ASSERT_NE(dialog, nullptr);
    owner = static_cast<wxWindow*>(screen_->NativeWidget(*dialog))->GetParent();
    dialog->EndDialog(ui::IDCANCEL);
  });
  demo::SampleDialog opened;  // made with no owner, as most of the program's are
  opened.DoModal();
  EXPECT_EQ(owner, static_cast<wxWindow*>(screen_->NativeWidget(console)));
  ui::Desktop::Get().SetMainWindow(nullptr);
}

// The listing of controls names each shown control where the screen shows
// it, with its state: a dialog's controls, the ribbon's tabs and elements,
// the tree's items.
TEST_F(ScreenTest, TheListingOfControlsNamesEachControlWhereTheScreenShowsIt) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  screen_->ProcessEventsFor(300);
  // "kind\tnumber\tlabel" of each control line, with the rest of its fields.
  const auto lines = [] {
    std::map<std::string, std::vector<std::string>> controls;
    for (const std::vector<std::string>& fields : ListingLines()) {
      if (fields.size() == 11 && fields[0] == "control") controls[fields[1] + "\t" + fields[2] + "\t" + fields[3]] = fields;
      if (fields.size() == 7 && fields[0] == "window") controls["window\t" + fields[1]] = fields;
    }
    return controls;
  };

  auto shown = lines();
  ASSERT_TRUE(shown.count("ribbon tab\t1\t主页 Home")) << screen_->ListControls();
  EXPECT_EQ(shown["ribbon tab\t1\t主页 Home"][9], "1") << "the open page";
  ASSERT_TRUE(shown.count("ribbon button\t32801\t适合窗口 Fit"));
  const wxRect fit = PlaceOf(shown["ribbon button\t32801\t适合窗口 Fit"]);
  const wxWindow* ribbon = WidgetOf<wxWindow>(frame.Ribbon());
  ASSERT_NE(ribbon, nullptr);
  EXPECT_TRUE(wxRect(ribbon->GetScreenPosition(), ribbon->GetSize()).Contains(fit)) << "inside the ribbon";
  EXPECT_GT(fit.width, 20);
  EXPECT_EQ(shown["ribbon edit\t32805\t转角 Angle"].at(10), "30");
  EXPECT_TRUE(shown.count("ribbon check\t32803\t网格线 Edges"));
  EXPECT_TRUE(shown.count("ribbon combo\t32804\t投影 Projection"));
  ASSERT_TRUE(shown.count("tree item\t0\t模型 Model"));
  ASSERT_TRUE(shown.count("tree item\t0\t岩体 Rock mass"));
  EXPECT_LT(PlaceOf(shown["tree item\t0\t模型 Model"]).y, PlaceOf(shown["tree item\t0\t岩体 Rock mass"]).y);
  EXPECT_FALSE(shown.count("window\t示例对话框 Sample dialog"));

  // The status bar's texts, and its progress bars at their place in percent
  // of their range.
  auto progress = std::make_unique<ui::RibbonProgressBar>(9002, 120);
  progress->SetRange(100, 300);
  progress->SetPos(150);
  frame.Status().AddElement(std::make_unique<ui::RibbonStatusBarPane>(9001, "Listed pane"), "Listed");
  frame.Status().AddExtendedElement(std::move(progress), "Listed progress");
  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return lines().count("status text\t0\tListed pane") > 0; }, 5000))
      << screen_->ListControls();
  const wxWindow* status = WidgetOf<wxWindow>(frame.Status());
  ASSERT_NE(status, nullptr);
  const wxRect bar(status->GetScreenPosition(), status->GetSize());
  EXPECT_TRUE(bar.Contains(PlaceOf(lines()["status text\t0\tListed pane"])));
  std::vector<std::string> progressValues;
  std::istringstream listing(screen_->ListControls());
  for (std::string line; std::getline(listing, line);) {
    if (line.rfind("control\tstatus progress\t", 0) == 0) progressValues.push_back(line.substr(line.rfind('\t') + 1));
  }
  EXPECT_NE(std::find(progressValues.begin(), progressValues.end(), "25"), progressValues.end())
      << screen_->ListControls();

  bool listed = false;
  screen_->CallSoon([&] {
    auto* dialog = dynamic_cast<ui::Dialog*>(ui::Desktop::Get().TopLevelWindows().back());
    ASSERT_NE(dialog, nullptr);
    screen_->ProcessEventsFor(300);
    dialog->CheckDlgButton(1010, ui::BST_CHECKED);
    shown = lines();
    EXPECT_TRUE(shown.count("window\t示例对话框 Sample dialog"));
    EXPECT_EQ(shown["window\t示例对话框 Sample dialog"][6], std::to_string(dialog->GetTemplateId())) << "the dialog's template";
    EXPECT_NE(dialog->GetTemplateId(), 0);
    struct Expected {
      const char* key;
      const char* checked;
      const char* value;
    };
    for (const Expected& e : {Expected{"edit\t1001\t", "0", "测试网格 test mesh"}, Expected{"check\t1010\t显示网格线 Show edges", "1", ""},
                              Expected{"radio\t1011\t正交 Orthographic", "1", ""}, Expected{"radio\t1012\t透视 Perspective", "0", ""},
                              Expected{"combo\t1020\t", "0", "彩虹 Rainbow"}, Expected{"button\t1\t确定 OK", "0", ""}}) {
      SCOPED_TRACE(e.key);
      ASSERT_TRUE(shown.count(e.key));
      EXPECT_EQ(shown[e.key][9], e.checked);
      EXPECT_EQ(shown[e.key][10], e.value);
    }
    // Where the toolkit shows the OK button, on the screen.
    const wxWindow* ok = WidgetOf<wxWindow>(*dialog->GetDlgItem(ui::IDOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(PlaceOf(shown["button\t1\t确定 OK"]), wxRect(ok->GetScreenPosition(), ok->GetSize()));
    dialog->EndDialog(ui::IDCANCEL);
    listed = true;
  });
  frame.OpenSampleDialog();
  EXPECT_TRUE(listed);
}

// The elements beside the tabs stand at the right end of the tab row,
// drawn on it and listed as ribbon buttons; a click on a button runs its
// command, one on a menu button drops its menu down below it, where the
// chosen item of a choice is marked and a click on another runs that one.
TEST_F(ScreenTest, TheElementsBesideTheTabsStandAtTheRowsEndAndRunTheirCommands) {
  constexpr int kFirstLook = 9201, kSecondLook = 9202, kAbout = 9203;
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  auto style = std::make_unique<ui::RibbonElement>(ui::RibbonElementKind::Button, 0, "样式 Style");
  style->AddSubItem(std::make_unique<ui::RibbonElement>(ui::RibbonElementKind::Button, kFirstLook, "甲 First"));
  style->AddSubItem(std::make_unique<ui::RibbonElement>(ui::RibbonElementKind::Button, kSecondLook, "乙 Second"));
  frame.Ribbon().AddToTabs(std::move(style));
  frame.Ribbon().AddToTabs(std::make_unique<ui::RibbonElement>(ui::RibbonElementKind::Button, kAbout, "关于 &About"));
  int abouts = 0, look = kFirstLook;
  frame.Map().OnCommand(kAbout, [&] { ++abouts; });
  frame.Map().OnCommandRange(kFirstLook, kSecondLook, [&](int id) { look = id; });
  frame.Map().OnUpdateCommandUIRange(kFirstLook, kSecondLook, [&](ui::CmdUI& ui) { ui.SetRadio(ui.m_nID == look); });

  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return ListedByLabel("ribbon button").count("关于 About") > 0; }, 5000))
      << screen_->ListControls();
  screen_->ProcessEventsFor(300);
  auto buttons = ListedByLabel("ribbon button");
  ASSERT_TRUE(buttons.count("样式 Style"));
  EXPECT_EQ(buttons["关于 About"][2], std::to_string(kAbout));
  EXPECT_EQ(buttons["样式 Style"][2], "0");
  const wxRect about = PlaceOf(buttons["关于 About"]), styleButton = PlaceOf(buttons["样式 Style"]);
  const wxRect home = PlaceOf(ListedByLabel("ribbon tab").at("主页 Home"));
  const auto* bar = WidgetOf<wxRibbonBar>(frame.Ribbon());
  ASSERT_NE(bar, nullptr);
  const wxRect ribbon(bar->GetScreenPosition(), bar->GetSize());
  // In the tabs' row, after the tabs, the last one near the bar's right end.
  EXPECT_LT(about.GetTop(), home.GetBottom());
  EXPECT_GT(about.GetBottom(), home.GetTop());
  EXPECT_LE(about.GetBottom(), home.GetBottom() + 2);
  EXPECT_GT(styleButton.GetLeft(), home.GetRight());
  EXPECT_EQ(styleButton.GetRight() + 1, about.GetLeft()) << "side by side";
  EXPECT_GE(about.GetRight(), ribbon.GetRight() - 12);
  EXPECT_LE(about.GetRight(), ribbon.GetRight());
  EXPECT_GT(about.width, 30);

  // Their labels are drawn: dark text on the row's light ground.
  const img::Image shot = screen_->Capture(frame.Ribbon());
  ASSERT_FALSE(shot.empty());
  EXPECT_TRUE(img::Save(shot, testsupport::ScreenshotPath("wx_ribbon_tab_row")));
  const auto darkPixels = [&](const wxRect& onScreen) {
    const wxRect in(onScreen.GetPosition() - ribbon.GetPosition(), onScreen.GetSize());
    int dark = 0;
    for (int y = std::max(0, in.y); y < std::min(shot.height, in.GetBottom() + 1); ++y) {
      for (int x = std::max(0, in.x); x < std::min(shot.width, in.GetRight() + 1); ++x) {
        const std::uint8_t* p = shot.Pixel(x, y);
        dark += p[0] + p[1] + p[2] < 250;
      }
    }
    return dark;
  };
  EXPECT_GT(darkPixels(about), 40) << "the label of About";
  EXPECT_GT(darkPixels(styleButton), 40) << "the label of Style";

  // A click on About runs its command, once.
  wxUIActionSimulator input;
  input.MouseMove(about.GetPosition() + about.GetSize() / 2);
  screen_->ProcessEventsFor(100);
  input.MouseClick();
  EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return abouts > 0; }, 3000));
  screen_->ProcessEventsFor(200);
  EXPECT_EQ(abouts, 1);

  // The menu of Style: while it is open, the chosen item of the choice is
  // marked, and the one taken from the keyboard runs its command; with none
  // chosen (a look the menu does not offer) none is marked.
  struct MenuWatch : wxEventFilter {
    MenuWatch() { wxEvtHandler::AddFilter(this); }
    ~MenuWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
      if (event.GetEventType() == wxEVT_MENU_OPEN && static_cast<wxMenuEvent&>(event).GetMenu() != nullptr) {
        for (const wxMenuItem* item : static_cast<wxMenuEvent&>(event).GetMenu()->GetMenuItems()) {
          shown[item->GetItemLabelText().utf8_string()] =
              std::string(item->IsRadio() ? "radio" : "check") + (item->IsChecked() ? " on" : " off");
        }
      }
      return Event_Skip;
    }
    std::map<std::string, std::string> shown;  // by label: its kind and mark
  } menu;
  // Opens the menu with a click and, once it shows, gives it the keys.
  const auto openMenuOf = [&](const wxRect& button, std::vector<int> keys) {
    menu.shown.clear();
    wxTimer watch;
    int ticks = 0;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (menu.shown.empty() && ++ticks < 50) return;
      watch.Stop();
      // Not opened in time: Escape, so that the test ends either way.
      if (menu.shown.empty()) keys = {WXK_ESCAPE};
      for (const int key : keys) input.Char(key);
    });
    watch.Start(100);
    input.MouseMove(button.GetPosition() + button.GetSize() / 2);
    screen_->ProcessEventsFor(100);
    input.MouseClick();
    screen_->ProcessEventsUntil([&] { return !watch.IsRunning(); }, 8000);
    screen_->ProcessEventsFor(300);
    watch.Stop();
  };
  openMenuOf(styleButton, {WXK_DOWN, WXK_DOWN, WXK_RETURN});
  EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return look == kSecondLook; }, 3000)) << "the item chosen is taken";
  EXPECT_EQ(menu.shown, (std::map<std::string, std::string>{{"甲 First", "radio on"}, {"乙 Second", "radio off"}}));
  look = 0;
  openMenuOf(styleButton, {WXK_ESCAPE});
  EXPECT_EQ(menu.shown, (std::map<std::string, std::string>{{"甲 First", "check off"}, {"乙 Second", "check off"}}));
  EXPECT_EQ(look, 0) << "Escape takes nothing";
  EXPECT_EQ(abouts, 1);

  // A menu button in a panel drops its menu down in the same way.
  int view = 0;
  frame.Map().OnCommandRange(32810, 32811, [&](int id) { view = id; });
  ASSERT_TRUE(buttons.count("更多 More")) << screen_->ListControls();
  openMenuOf(PlaceOf(buttons["更多 More"]), {WXK_DOWN, WXK_RETURN});
  EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return view == 32810; }, 3000)) << "the panel's menu item is taken";
  EXPECT_EQ(menu.shown.count("顶视 Top"), 1u);

  // In a narrower window they stay at the row's end.
  wxWindow* window = wxGetTopLevelParent(const_cast<wxRibbonBar*>(bar));
  ASSERT_NE(window, nullptr);
  window->SetSize(window->GetSize() - wxSize(200, 0));
  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return bar->GetSize().x < ribbon.width - 100; }, 3000));
  screen_->ProcessEventsFor(300);
  const wxRect narrower(bar->GetScreenPosition(), bar->GetSize());
  const wxRect aboutThen = PlaceOf(ListedByLabel("ribbon button").at("关于 About"));
  EXPECT_GE(aboutThen.GetRight(), narrower.GetRight() - 12);
  EXPECT_LE(aboutThen.GetRight(), narrower.GetRight());
}

// The quick-access buttons stand at the left end of the tab row, before
// the tabs, rather than above the ribbon: the window's caption is the
// window manager's. A button shows the drawing of its command number, or
// its label where there is none; it is listed as a ribbon button by its
// number, a click runs its command once, and one its update handler
// disables runs nothing until the handler enables it.
TEST_F(ScreenTest, TheQuickAccessButtonsStandBeforeTheTabsAndRunTheirCommands) {
  constexpr int kOpen = 9301, kPrint = 9302, kSave = 9303;
  const std::filesystem::path drawing = std::filesystem::temp_directory_path() / "plat_wx_tests_quick_access.svg";
  std::ofstream(drawing) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)"
                         << R"(<rect x="2" y="2" width="28" height="28" fill="#ff00ff"/></svg>)";
  ui::Desktop::Get().GetResources().AddModule("quick access").AddBitmap(kOpen, {drawing, {}});
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{{kOpen, "打开 &Open"}, {kPrint, "印 Print"}, {kSave, "存 Save"}}) {
    frame.Ribbon().AddToQuickAccess(std::make_unique<ui::RibbonElement>(ui::RibbonElementKind::Button, id, text));
  }
  std::map<int, int> runs;
  bool saveAllowed = false;
  for (const int id : {kOpen, kPrint, kSave}) frame.Map().OnCommand(id, [&runs, id] { ++runs[id]; });
  frame.Map().OnUpdateCommandUI(kSave, [&](ui::CmdUI& ui) { ui.Enable(saveAllowed); });

  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return ListedByLabel("ribbon button").count("存 Save") > 0; }, 5000))
      << screen_->ListControls();
  screen_->ProcessEventsFor(300);
  auto buttons = ListedByLabel("ribbon button");
  ASSERT_TRUE(buttons.count("打开 Open") && buttons.count("印 Print"));
  EXPECT_EQ(buttons["打开 Open"][2], std::to_string(kOpen));
  EXPECT_EQ(buttons["印 Print"][2], std::to_string(kPrint));
  EXPECT_EQ(buttons["存 Save"][2], std::to_string(kSave));
  const wxRect open = PlaceOf(buttons["打开 Open"]), print = PlaceOf(buttons["印 Print"]), save = PlaceOf(buttons["存 Save"]);
  const auto* bar = WidgetOf<wxRibbonBar>(frame.Ribbon());
  ASSERT_NE(bar, nullptr);
  const wxRect ribbon(bar->GetScreenPosition(), bar->GetSize());
  int firstTab = ribbon.GetRight();
  for (const auto& [label, tab] : ListedByLabel("ribbon tab")) firstTab = std::min(firstTab, PlaceOf(tab).GetLeft());
  const wxRect home = PlaceOf(ListedByLabel("ribbon tab").at("主页 Home"));
  // In the tabs' row, in the order given, near the bar's left end and
  // before the first tab.
  for (const wxRect& button : {open, print, save}) {
    EXPECT_LT(button.GetTop(), home.GetBottom());
    EXPECT_GT(button.GetBottom(), home.GetTop());
    EXPECT_LE(button.GetBottom(), home.GetBottom() + 2);
  }
  EXPECT_LE(open.GetLeft(), ribbon.GetLeft() + 12);
  EXPECT_EQ(open.GetRight() + 1, print.GetLeft()) << "side by side";
  EXPECT_EQ(print.GetRight() + 1, save.GetLeft()) << "side by side";
  EXPECT_LT(save.GetRight(), firstTab);

  // The drawing of Open is shown, the labels of the others are written,
  // Save's greyed.
  const img::Image shot = screen_->Capture(frame.Ribbon());
  ASSERT_FALSE(shot.empty());
  EXPECT_TRUE(img::Save(shot, testsupport::ScreenshotPath("wx_ribbon_quick_access")));
  const auto count = [&](const wxRect& onScreen, const std::function<bool(const std::uint8_t*)>& counted) {
    const wxRect in(onScreen.GetPosition() - ribbon.GetPosition(), onScreen.GetSize());
    int found = 0;
    for (int y = std::max(0, in.y); y < std::min(shot.height, in.GetBottom() + 1); ++y) {
      for (int x = std::max(0, in.x); x < std::min(shot.width, in.GetRight() + 1); ++x) found += counted(shot.Pixel(x, y));
    }
    return found;
  };
  const auto magenta = [](const std::uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; };
  const auto dark = [](const std::uint8_t* p) { return p[0] + p[1] + p[2] < 250; };
  EXPECT_GT(count(open, magenta), 100) << "the drawing of Open";
  EXPECT_LT(open.width, 30) << "a picture, not a label";
  EXPECT_GT(count(print, dark), 40) << "the label of Print";
  EXPECT_EQ(count(save, dark), 0) << "Save is greyed";
  EXPECT_GT(save.width, 30) << "the label of Save";

  wxUIActionSimulator input;
  const auto click = [&](const wxRect& button) {
    input.MouseMove(button.GetPosition() + button.GetSize() / 2);
    screen_->ProcessEventsFor(100);
    input.MouseClick();
    screen_->ProcessEventsFor(300);
  };
  click(open);
  click(print);
  click(save);
  EXPECT_EQ(runs, (std::map<int, int>{{kOpen, 1}, {kPrint, 1}})) << "a disabled Save runs nothing";
  saveAllowed = true;
  screen_->ProcessEventsFor(300);
  click(save);
  EXPECT_EQ(runs, (std::map<int, int>{{kOpen, 1}, {kPrint, 1}, {kSave, 1}}));
  std::filesystem::remove(drawing);
}

// A picture whose number is an icon's shows the icon, and a control alone
// against the right edge of its template stays at the right, as in an
// About box.
TEST_F(ScreenTest, APictureShowsTheIconOfItsNumberAndALoneButtonStaysAtTheRight) {
  const testsupport::ScratchFolder folder;
  ASSERT_TRUE(img::Save(img::Image::Filled(32, 32, 200, 30, 30, 255), folder / "icon.png"));
  std::string error;
  ASSERT_TRUE(ui::Desktop::Get().GetResources().AddModule("icon_picture").LoadText(
      "icon 7701 \"icon.png\"\n"
      "dialog 7700 {\n  caption \"关于 About\"\n  size 222 123\n"
      "  row {\n    picture 7702 image 7701\n    label 7703 \"示例 Sample, 1.0\"\n  }\n"
      "  row { button 7704 \"左 Left\"  button 7705 \"左二 Left 2\" }\n"
      "  row right { button 7706 \"右 Right\"  button 7707 \"右二 Right 2\" }\n"
      "  row right { defbutton 1 \"确定 OK\" }\n}\n",
      folder.path(), &error, "icon_picture.uires"))
      << error;
  ui::Dialog dialog(7700);
  bool checked = false;
  screen_->CallSoon([&] {
    screen_->ProcessEventsFor(300);
    const auto* picture = WidgetOf<wxStaticBitmap>(*dialog.GetDlgItem(7702));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetBitmap().GetSize(), wxSize(32, 32)) << "the icon";
    const auto* ok = WidgetOf<wxWindow>(*dialog.GetDlgItem(ui::IDOK));
    const auto* label = WidgetOf<wxWindow>(*dialog.GetDlgItem(7703));
    const auto* window = WidgetOf<wxWindow>(dialog);
    ASSERT_TRUE(ok != nullptr && label != nullptr && window != nullptr);
    EXPECT_GE(ok->GetRect().GetRight(), window->GetClientSize().x - 20) << "at the right";
    EXPECT_GT(ok->GetRect().GetLeft(), label->GetRect().GetLeft());
    // A row of several keeps its side too.
    const auto* left = WidgetOf<wxWindow>(*dialog.GetDlgItem(7704));
    const auto* right = WidgetOf<wxWindow>(*dialog.GetDlgItem(7707));
    ASSERT_TRUE(left != nullptr && right != nullptr);
    EXPECT_LE(left->GetRect().GetLeft(), 20) << "a row at the left";
    EXPECT_GE(right->GetRect().GetRight(), window->GetClientSize().x - 20) << "a row at the right";
    dialog.EndDialog(ui::IDOK);
    checked = true;
  });
  dialog.DoModal();
  EXPECT_TRUE(checked);
}

// Of the buttons of a choice only the chosen one is shown pressed, and the
// choice moves when its update handler says so.
TEST_F(ScreenTest, OnlyTheChosenButtonOfAChoiceIsShownPressed) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  int chosen = demo::ID_FIT;
  frame.Map().OnUpdateCommandUIRange(demo::ID_FIT, demo::ID_SAMPLE_DIALOG,
                                     [&](ui::CmdUI& ui) { ui.SetRadio(ui.m_nID == chosen); });
  // The "checked" field of each of the two buttons in the listing, as "fit dialog".
  const auto pressed = [] {
    std::string fit = "?";
    std::string dialog = "?";
    for (const std::vector<std::string>& fields : ListingLines()) {
      if (fields.size() < 10 || fields[0] != "control" || fields[1] != "ribbon button") continue;
      if (fields[2] == std::to_string(demo::ID_FIT)) fit = fields[9];
      if (fields[2] == std::to_string(demo::ID_SAMPLE_DIALOG)) dialog = fields[9];
    }
    return fit + " " + dialog;
  };
  EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return pressed() == "1 0"; }, 5000)) << pressed();
  chosen = demo::ID_SAMPLE_DIALOG;
  EXPECT_TRUE(screen_->ProcessEventsUntil([&] { return pressed() == "0 1"; }, 5000)) << pressed();
}

// A message box, which the toolkit shows outside its widget tree, is listed
// by its caption and text while it is on the screen, and no longer after.
TEST_F(ScreenTest, TheListingNamesAShownMessageBoxByItsCaptionAndText) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  std::string whileShown;
  screen_->CallSoon([&] {
    screen_->ProcessEventsFor(300);
    whileShown = screen_->ListControls();
    wxUIActionSimulator().Char(WXK_RETURN);
  });
  ui::ShowMessageBox("请输入一个数字。\tNumber", "标题 Caption", ui::MB_OK);
  EXPECT_NE(whileShown.find("window\t标题 Caption\t0\t0\t0\t0\t0\ncontrol\tmessage\t0\t请输入一个数字。\\tNumber\t"),
            std::string::npos)
      << whileShown;
  EXPECT_EQ(screen_->ListControls().find("control\tmessage"), std::string::npos) << "gone once closed";
}

TEST_F(ScreenTest, EscapeCancelsAModalDialogAndLettersInANumberBoxAreRefused) {
  DemoFrame frame;
  ASSERT_TRUE(frame.Build());
  screen_->CallSoon([&] {
    auto* dialog = dynamic_cast<ui::Dialog*>(ui::Desktop::Get().TopLevelWindows().back());
    ASSERT_NE(dialog, nullptr);
    auto* number = WidgetOf<wxTextCtrl>(*dialog->GetDlgItem(1002));
    ASSERT_NE(number, nullptr);
    number->SetValue("4x");
    EXPECT_EQ(dialog->GetDlgItemText(1002), "40");
    EXPECT_EQ(screen_->ShownText(*dialog->GetDlgItem(1002)), "40");
    auto* widget = static_cast<wxWindow*>(screen_->NativeWidget(*dialog));
    dialog->GetDlgItem(1001)->SetFocus();
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(widget);
    widget->ProcessWindowEvent(escape);
  });
  frame.OpenSampleDialog();
  EXPECT_EQ(frame.LastDialogResult(), ui::IDCANCEL);
}

// A key pressed right after a click that moved the focus, before the
// program had any idle time, goes to the control clicked: Right opens the
// tree item just selected.
TEST_F(ScreenTest, AKeyWaitingBehindAClickGoesToTheControlTheClickFocused) {
  ui::FrameWindow top;
  ASSERT_TRUE(top.CreateFrame("trees", ui::Rect::FromSize(50, 50, 400, 300)));
  ui::TreeCtrl first, second;
  ASSERT_TRUE(first.Create(&top, 1, ui::Rect::FromSize(0, 0, 200, 300), ui::WS_CHILD | ui::WS_VISIBLE | ui::TVS_HASBUTTONS));
  ASSERT_TRUE(second.Create(&top, 2, ui::Rect::FromSize(200, 0, 200, 300), ui::WS_CHILD | ui::WS_VISIBLE | ui::TVS_HASBUTTONS));
  first.InsertItem("a", first.InsertItem("group a"));
  const ui::TreeItem group = second.InsertItem("group b");
  second.InsertItem("b", group);
  top.ShowWindow(ui::SW_SHOW);
  auto* firstWidget = static_cast<wxWindow*>(screen_->NativeWidget(first));
  ASSERT_NE(firstWidget, nullptr);
  first.SetFocus();
  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return wxWindow::FindFocus() == firstWidget; }, 5000));

  // What the click on the second tree's item did to the model; no idle time yet.
  second.SelectItem(group);
  second.SetFocus();
  auto* widget = static_cast<wxWindow*>(screen_->NativeWidget(top));
  wxKeyEvent right(wxEVT_CHAR_HOOK);
  right.m_keyCode = WXK_RIGHT;
  right.SetEventObject(widget);
  widget->ProcessWindowEvent(right);
  EXPECT_NE(second.GetItemState(group, ui::TVIS_EXPANDED) & ui::TVIS_EXPANDED, 0u) << "the key went elsewhere";
  screen_->ProcessEventsFor(100);
  top.DestroyWindow();
}

}  // namespace
}  // namespace plat::wx

namespace plat::wx {
namespace {

// A view of platform/scene on the canvas: its frames show, and a drag goes
// to the view's orbit operator, which turns the camera.
TEST_F(ScreenTest, SceneViewWindowFeedsTheViewsOperators) {
  scene::Database database;
  scene::UseDatabase use(database);
  scene::HBaseModel model("wx_test_model");
  scene::Open_Segment_By_Key(model.GetModelKey());
  const std::vector<scene::Point> corners = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  scene::Set_Color("faces=red");
  scene::Insert_Polygon(static_cast<int>(corners.size()), corners.data());
  scene::Close_Segment();
  scene::HBaseView view(&model);
  view.Init();
  view.FitWorld();
  view.SetOperator(new scene::HOpCameraOrbit(&view));  // the view owns its operator

  ui::FrameWindow top;
  ASSERT_TRUE(top.CreateFrame("view", ui::Rect::FromSize(50, 50, 400, 300)));
  SceneViewWindow canvas;
  ASSERT_TRUE(canvas.Create(&top, 0, ui::Rect::FromSize(0, 0, 400, 300), ui::WS_CHILD | ui::WS_VISIBLE));
  canvas.SetView(&view);
  top.SetActiveView(&canvas);
  top.ShowWindow(ui::SW_SHOW);
  ASSERT_TRUE(screen_->ProcessEventsUntil([&] { return canvas.LastFrameMilliseconds() > 0; }, 10000));
  EXPECT_EQ(view.GetWindowWidth(), canvas.GetClientRect().Width());

  scene::HCamera before;
  view.GetCamera(before);
  auto* widget = static_cast<wxWindow*>(screen_->NativeWidget(canvas));
  ASSERT_NE(widget, nullptr);
  auto mouse = [&](wxEventType type, int x, int y, bool down) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(down);
    event.SetEventObject(widget);
    widget->GetEventHandler()->ProcessEvent(event);
  };
  mouse(wxEVT_LEFT_DOWN, 150, 150, true);
  mouse(wxEVT_MOTION, 190, 160, true);
  mouse(wxEVT_MOTION, 230, 170, true);
  mouse(wxEVT_LEFT_UP, 230, 170, false);
  scene::HCamera after;
  view.GetCamera(after);
  EXPECT_FALSE(after.position == before.position) << "the orbit operator did not turn the camera";
  screen_->ProcessEventsFor(200);
  canvas.SetView(nullptr);
  top.DestroyWindow();
}

}  // namespace
}  // namespace plat::wx
