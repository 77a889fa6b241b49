/*
 * Lists the shown windows and controls as tab-separated text and hands the list to another process
 * through a folder. A timer looks there for a request file; when one appears, a Lister walks the
 * widget tree, describing widgets from their model window where they have one and from the toolkit
 * otherwise. Open popup menus and message boxes do not come from that walk but from two globals,
 * which an event filter and the ListedMessageBox objects keep current. Everything relies on
 * running in the event loop's thread, as none of this state is locked.
 */
#include "control_query.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/ribbon/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/static_ctrl.h"
#include "platform/ui/tab_ctrl.h"
#include "platform/ui/tree_ctrl.h"
#include "dialog_menu_bar.h"
#include "frame.h"
#include "platform/wx/view_window.h"
#include "ribbon_tab_row.h"
#include "ribbon_widgets.h"
#include "screen_driver.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {

namespace fs = std::filesystem;

// Tabs part the fields and line ends the records, so neither may appear raw in a text. Backslashes
// are doubled to keep the escapes reversible: C:\new becomes C:\\new, which a reader cannot
// mistake for a line break. Carriage returns are dropped.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

// One "control" line before it is written. `checked` also stands for selected or active, and
// `value` depends on the kind: a text, a percentage, a position, or expanded and collapsed.
struct Control {
  Control(std::string kind_, int number_, std::string label_, wxRect place_, bool enabled_ = true)
      : kind(std::move(kind_)), number(number_), label(std::move(label_)), place(place_), enabled(enabled_) {}
  std::string kind;
  int number = 0;
  std::string label;
  wxRect place;  // on the screen
  bool enabled = true;
  bool checked = false;
  std::string value;
};

// Popup menus open now, as their open and close events tell: the toolkit
// shows them in windows of its own, outside the widget tree.
class OpenMenus : public wxEventFilter {
 public:
  // The toolkit keeps this object's address until RemoveFilter, so the object must stay where it
  // was built for as long as it is registered.
  OpenMenus() { wxEvtHandler::AddFilter(this); }
  ~OpenMenus() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MENU_OPEN || type == wxEVT_MENU_CLOSE) {
      // The cast relies on the type test above: these two event types are sent as wxMenuEvent.
      wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu();
      if (menu != nullptr && type == wxEVT_MENU_OPEN) menus_.insert(menu);
      if (menu != nullptr && type == wxEVT_MENU_CLOSE) menus_.erase(menu);
    }
    // Lets the event go on to its normal handlers; the filter just watches.
    return Event_Skip;
  }
  const std::set<wxMenu*>& Menus() const { return menus_; }

 private:
  // Borrowed pointers, valid between a menu's open and close events. The set orders them by
  // address, not by when they opened.
  std::set<wxMenu*> menus_;
};

// Points into the living QueryAnswerer; null without one, and then no popup menus are listed.
OpenMenus* g_openMenus = nullptr;

// Message boxes shown now, the newest last (one may open another).
std::vector<const ListedMessageBox*> g_messageBoxes;

// Where a menu item stands: the toolkit keeps a menu's items in its own
// widgets, whose places only its own library tells (looked up in the
// running program, as this toolkit build links it).
wxRect MenuItemPlace(const wxMenuItem& item) {
  // Must keep the layout of GTK's allocation rectangle, four ints in this order, because the
  // library writes straight into it.
  struct Allocation {
    int x, y, width, height;
  };
  using WindowOf = void* (*)(void*);
  using AllocationOf = void (*)(void*, Allocation*);
  using OriginOf = int (*)(void*, int*, int*);
  using Mapped = int (*)(void*);
  // The static lookups run once and search the libraries already loaded. A function that is not
  // found stays null and makes the place an empty rectangle instead of failing.
  static const auto windowOf = reinterpret_cast<WindowOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto allocationOf = reinterpret_cast<AllocationOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
  static const auto originOf = reinterpret_cast<OriginOf>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
  static const auto mapped = reinterpret_cast<Mapped>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
  void* widget = item.GetMenuItem();
  if (widget == nullptr || windowOf == nullptr || allocationOf == nullptr || originOf == nullptr || mapped == nullptr ||
      mapped(widget) == 0) {
    return {};
  }
  void* window = windowOf(widget);
  if (window == nullptr) return {};
  Allocation a{};
  allocationOf(widget, &a);
  int x = 0, y = 0;
  originOf(window, &x, &y);
  // The allocation is relative to the window the item is drawn in, so that window's origin is
  // added: origin (200, 300) and allocation (0, 24) give (200, 324).
  return wxRect(x + a.x, y + a.y, a.width, a.height);
}

// Good for one listing: List appends to `out_`, and a second call would repeat the first one's
// lines.
class Lister {
 public:
  explicit Lister(const ScreenDriver& driver) : driver_(driver) {}

  std::string List() {
    // Controls carry no reference to their window. A reader assigns them to the last "window" line
    // before them, so a window's line must precede its children.
    for (wxWindow* top : wxTopLevelWindows) {
      if (!top->IsShownOnScreen()) continue;
      const wxPoint origin = top->ClientToScreen(wxPoint(0, 0));
      const wxSize size = top->GetClientSize();
      out_ << "window\t" << Escaped(FromWx(top->GetLabel())) << '\t' << origin.x << '\t' << origin.y << '\t' << size.x
           << '\t' << size.y << '\t' << TemplateOf(driver_.ModelOf(top)) << '\n';
      Children(top);
    }
    if (g_openMenus != nullptr && !g_openMenus->Menus().empty()) {
      // The open menus share one window line with an empty title and zeros for place and template.
      out_ << "window\t\t0\t0\t0\t0\t0\n";
      for (wxMenu* menu : g_openMenus->Menus()) MenuItems(*menu);
    }
    for (const ListedMessageBox* box : g_messageBoxes) {
      // A window line like any other (template 0), so readers take the box
      // as a window of its own and its text as that window's.
      out_ << "window\t" << Escaped(box->caption) << "\t0\t0\t0\t0\t0\n";
      Put(Control{"message", 0, box->text, wxRect()});
    }
    return out_.str();
  }

 private:
  // Writes eleven fields in a fixed order. Empty ones are written too, because readers can tell
  // fields apart just by position.
  void Put(const Control& c) {
    out_ << "control\t" << c.kind << '\t' << c.number << '\t' << Escaped(c.label) << '\t' << c.place.x << '\t'
         << c.place.y << '\t' << c.place.width << '\t' << c.place.height << '\t' << (c.enabled ? 1 : 0) << '\t'
         << (c.checked ? 1 : 0) << '\t' << Escaped(c.value) << '\n';
  }

  // The number of the resource template a dialog was made from; 0 for
  // other windows.
  static int TemplateOf(const ui::Window* model) {
    // The cast of a null model gives null, so a widget without a model window also answers 0.
    const auto* dialog = dynamic_cast<const ui::Dialog*>(model);
    return dialog != nullptr ? dialog->GetTemplateId() : 0;
  }

  static wxRect OnScreen(const wxWindow* widget, const wxRect& inClient) {
    return wxRect(widget->ClientToScreen(inClient.GetPosition()), inClient.GetSize());
  }
  static wxRect OnScreen(const wxWindow* widget, const ui::Rect& inClient) { return OnScreen(widget, ToWx(inClient)); }
  // Measures the widget with its borders, whereas OnScreen starts from the client area's origin.
  static wxRect Whole(const wxWindow* widget) { return wxRect(widget->GetScreenPosition(), widget->GetSize()); }

  void Children(wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
      // Top-level children are left to the loop in List, which visits them itself; following them
      // here would list them twice. Skipping a hidden child skips everything below it.
      if (child->IsTopLevel() || !child->IsShownOnScreen()) continue;
      const ui::Window* model = driver_.ModelOf(child);
      // The model must name this very widget as its own. If ModelOf also answers for an inner
      // widget, that one is not listed as a second copy of the control.
      if (model != nullptr && driver_.WidgetOf(model) == child) {
        ModelControl(*model, child);
      } else {
        ToolkitControl(child);
      }
      Children(child);
    }
  }

  // Begins with a plain "window" and refines the kind by the model's class. Kinds with rows of
  // their own write their line first, then the rows, and return, so that the Put at the end does
  // not write the control twice.
  void ModelControl(const ui::Window& model, wxWindow* widget) {
    Control c{"window", model.GetDlgCtrlID(), model.GetWindowText(), Whole(widget), model.IsWindowEnabled()};
    if (const auto* button = dynamic_cast<const ui::Button*>(&model)) {
      c.kind = button->IsGroupBox() ? "group" : button->IsCheckBox() ? "check" : button->IsRadioButton() ? "radio" : "button";
      c.checked = button->GetCheck() != 0;
    } else if (dynamic_cast<const ui::Edit*>(&model) != nullptr) {
      c.kind = "edit";
      // The window text of an edit field is its content, not its name, so it moves from label to
      // value.
      c.label.clear();
      c.value = model.GetWindowText();
    } else if (const auto* combo = dynamic_cast<const ui::ComboBox*>(&model)) {
      c.kind = "combo";
      c.label.clear();
      // Without a selection the index is negative and the text in the box itself is given.
      c.value = combo->GetCurSel() >= 0 ? combo->GetLBText(combo->GetCurSel()) : model.GetWindowText();
    } else if (const auto* list = dynamic_cast<const ui::ListBox*>(&model)) {
      c.kind = "list";
      c.value = list->GetCurSel() >= 0 ? list->GetText(list->GetCurSel()) : std::string();
    } else if (dynamic_cast<const ui::Static*>(&model) != nullptr) {
      c.kind = "static";
    } else if (const auto* tree = dynamic_cast<const ui::TreeCtrl*>(&model)) {
      c.kind = "tree";
      Put(c);
      TreeItems(*tree, widget);
      return;
    } else if (const auto* grid = dynamic_cast<const ui::PropertyGridCtrl*>(&model)) {
      c.kind = "grid";
      Put(c);
      PropertyRows(*grid, widget);
      return;
    } else if (const auto* rows = dynamic_cast<const ui::ListCtrl*>(&model)) {
      c.kind = "list";
      Put(c);
      ListRows(*rows, widget);
      return;
    } else if (const auto* tabs = dynamic_cast<const ui::TabCtrl*>(&model)) {
      c.kind = "tabs";
      Put(c);
      Tabs(*tabs, widget);
      return;
    } else if (auto* bar = dynamic_cast<RibbonBarWidget*>(widget)) {
      c.kind = "ribbon";
      Put(c);
      RibbonTabs(*bar);
      return;
    } else if (dynamic_cast<const ViewWindow*>(&model) != nullptr) {
      c.kind = "view";
    } else if (dynamic_cast<const ui::Dialog*>(&model) != nullptr) {
      c.kind = "page";
      c.value = std::to_string(TemplateOf(&model));
    }
    Put(c);
  }

  void TreeItems(const ui::TreeCtrl& tree, const wxWindow* widget) {
    const wxRect shown(wxPoint(0, 0), widget->GetClientSize());
    for (ui::TreeItem item = tree.GetFirstVisibleItem(); item != nullptr; item = tree.GetNextVisibleItem(item)) {
      ui::Rect label;
      // An item counts as shown when the top left corner of its label lies in the client area; one
      // whose corner is scrolled out is left out even if part of it can be seen.
      if (!tree.GetItemRect(item, &label, true) || !shown.Contains(ToWx(label).GetPosition())) continue;
      // Trees that number their items by their data are found by it too.
      const ui::ItemData data = tree.GetItemData(item);
      // Item data may be a pointer or another large value; what does not fit an int is given as 0.
      const int number = data <= static_cast<ui::ItemData>(INT_MAX) ? static_cast<int>(data) : 0;
      Control c{"tree item", number, tree.GetItemText(item), OnScreen(widget, label), tree.IsWindowEnabled()};
      c.checked = tree.GetSelectedItem() == item;
      // Items without children keep an empty value, which tells them from collapsed ones.
      if (tree.ItemHasChildren(item)) c.value = (tree.GetItemState(item, ui::TVIS_EXPANDED) & ui::TVIS_EXPANDED) != 0 ? "expanded" : "collapsed";
      Put(c);
    }
  }

  void PropertyRows(const ui::PropertyGridCtrl& grid, const wxWindow* widget) {
    for (const ui::PropertyGridProperty* property : grid.ShownProperties()) {
      ui::Rect row = property->GetRect();
      // A property with an empty rectangle has no place to click and is left out.
      if (row.IsEmpty()) continue;
      // The value's part of the row: a click there edits it.
      if (!property->IsGroup()) row.left += grid.GetPropertyColumnWidth();
      Control c{property->IsGroup() ? "property group" : "property", 0, property->ShownName(), OnScreen(widget, row),
                property->IsEnabled() && grid.IsWindowEnabled()};
      c.checked = grid.GetCurSel() == property;
      c.value = property->IsGroup() ? (property->IsExpanded() ? "expanded" : "collapsed") : property->ShownValue();
      Put(c);
    }
  }

  void ListRows(const ui::ListCtrl& list, const wxWindow* widget) {
    const wxRect shown(wxPoint(0, 0), widget->GetClientSize());
    for (int i = 0; i < list.GetItemCount(); ++i) {
      ui::Rect row;
      // Skipped rows still count: the number written is the row's index in the whole list, not its
      // place among the visible ones.
      if (!list.GetItemRect(i, &row, 0) || !shown.Contains(ToWx(row).GetPosition())) continue;
      Control c{"list row", i, list.GetItemText(i, 0), OnScreen(widget, row), list.IsWindowEnabled()};
      // For list rows this is the check mark, whereas tree items and properties report their
      // selection here.
      c.checked = list.GetCheck(i);
      Put(c);
    }
  }

  void Tabs(const ui::TabCtrl& tabs, const wxWindow* widget) {
    for (int i = 0; i < tabs.GetItemCount(); ++i) {
      ui::Rect tab;
      if (!tabs.GetItemRect(i, &tab)) continue;
      Control c{"tab", i, tabs.GetItemText(i), OnScreen(widget, tab), tabs.IsWindowEnabled()};
      c.checked = tabs.GetCurSel() == i;
      Put(c);
    }
  }

  void RibbonTabs(RibbonBarWidget& bar) {
    for (size_t i = 0; i < bar.GetPageCount(); ++i) {
      const wxRect tab = bar.TabRect(i);
      // An empty rectangle means the tab has no place on the row at present.
      if (tab.IsEmpty()) continue;
      Control c{"ribbon tab", static_cast<int>(i), FromWx(bar.GetPage(static_cast<int>(i))->GetLabel()), OnScreen(&bar, tab)};
      c.checked = bar.GetActivePage() == static_cast<int>(i);
      Put(c);
    }
  }

  // Widgets the layer makes without a model window: the ribbon's, the
  // menu strips of dialogs.
  void ToolkitControl(wxWindow* widget) {
    const ui::RibbonElement* element = RibbonElementOf(widget);
    if (const auto* buttons = dynamic_cast<const wxRibbonButtonBar*>(widget)) {
      // The bar's buttons are not child widgets, so the walk in Children would not meet them; they
      // are read from the bar here.
      for (size_t i = 0; i < buttons->GetButtonCount(); ++i) {
        wxRibbonButtonBarButtonBase* button = buttons->GetItem(i);
        const ui::RibbonElement* shown = RibbonElementOf(buttons, button);
        const int id = buttons->GetItemId(button);
        // A button without a model element is still listed, with number 0, no label and as
        // enabled.
        Control c{"ribbon button", shown != nullptr ? shown->GetID() : 0,
                  shown != nullptr ? WithoutMnemonics(shown->GetText()) : std::string(), OnScreen(buttons, buttons->GetItemRect(id)),
                  shown != nullptr ? !shown->IsDisabled() : true};
        c.checked = shown != nullptr && ShownPressed(*shown);
        Put(c);
      }
    } else if (const auto* panel = dynamic_cast<const wxRibbonPanel*>(widget)) {
      Control c{"ribbon panel", 0, FromWx(panel->GetLabel()), Whole(panel)};
      c.value = panel->IsMinimised() ? "minimised" : "";
      Put(c);
    } else if (element != nullptr) {
      Control c{"ribbon " + RibbonKind(widget), element->GetID(), WithoutMnemonics(element->GetText()), Whole(widget),
                !element->IsDisabled()};
      c.checked = element->IsChecked();
      // These tests are separate rather than a chain: on GTK a wxComboBox is a wxChoice as well,
      // and the later assignment replaces the selected entry with the text in the box.
      if (const auto* choice = dynamic_cast<const wxChoice*>(widget)) c.value = FromWx(choice->GetStringSelection());
      if (const auto* box = dynamic_cast<const wxComboBox*>(widget)) c.value = FromWx(box->GetValue());
      if (const auto* text = dynamic_cast<const wxTextCtrl*>(widget)) c.value = FromWx(text->GetValue());
      Put(c);
    } else if (const auto* button = dynamic_cast<const wxButton*>(widget)) {
      // Dialog menu bars are made of buttons, so the parent decides whether one is listed as a
      // menu or a button.
      Put(Control{IsDialogMenuBar(button->GetParent()) ? "menu" : "button", 0, FromWx(button->GetLabel()), Whole(button), button->IsEnabled()});
    } else if (IsStatusBarPanel(widget->GetParent())) {
      StatusBarItem(widget);
    }
  }

  // What a ribbon widget that shows one element is, for its kind.
  static std::string RibbonKind(const wxWindow* widget) {
    if (dynamic_cast<const TabRowButton*>(widget) != nullptr) return "button";
    if (dynamic_cast<const wxCheckBox*>(widget) != nullptr) return "check";
    if (dynamic_cast<const wxTextCtrl*>(widget) != nullptr) return "edit";
    // Whatever fails the tests above, such as a wxChoice, is called a combo.
    return "combo";
  }

  // A text pane or a progress bar of the status bar.
  void StatusBarItem(const wxWindow* widget) {
    if (const auto* text = dynamic_cast<const wxStaticText*>(widget)) {
      Put(Control{"status text", 0, FromWx(text->GetLabelText()), Whole(text)});
    } else if (const auto* gauge = dynamic_cast<const wxGauge*>(widget)) {
      // The value: how far it stands, in percent of its range.
      Control c{"status progress", 0, {}, Whole(gauge)};
      // Multiplying first keeps the integer division from losing the fraction: 30 of 60 gives 50,
      // where 30 / 60 would give 0. A range of 0 is taken as 1.
      c.value = std::to_string(gauge->GetValue() * 100 / std::max(1, gauge->GetRange()));
      Put(c);
    }
  }

  void MenuItems(const wxMenu& menu) {
    int position = 0;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
      if (item->IsSeparator()) continue;
      // The number is the toolkit's. For menus shown by TrackPopupMenu it is the running number
      // given there, not the model's command.
      Control c{"menu item", item->GetId(), FromWx(item->GetItemLabel()), MenuItemPlace(*item), item->IsEnabled()};
      // The toolkit allows IsChecked on checkable items alone, so that is tested first.
      c.checked = item->IsCheckable() && item->IsChecked();
      // Separators are not counted: an item, a separator and another item give positions 0 and 1.
      c.value = std::to_string(position++);
      Put(c);
    }
  }

  const ScreenDriver& driver_;
  std::ostringstream out_;
};

// Answers the asker's requests from the event loop's timers, which run in
// modal loops and menus too.
class QueryAnswerer : public wxEvtHandler {
 public:
  QueryAnswerer(const ScreenDriver& driver, fs::path folder) : driver_(driver), folder_(std::move(folder)), timer_(this) {
    // The global borrows a member, so the destructor body clears it before `menus_` is destroyed.
    g_openMenus = &menus_;
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
    timer_.Start(40);
  }
  ~QueryAnswerer() override {
    timer_.Stop();
    g_openMenus = nullptr;
  }

 private:
  void Poll() {
    std::error_code error;
    // Removing the request both detects and consumes it: one file brings one answer, and a request
    // made during the listing waits for the next tick. If a later step fails nothing is published,
    // and the asker has to ask again.
    if (!fs::remove(folder_ / "request", error)) return;
    const std::string text = ListControls(driver_);
    const fs::path part = folder_ / "controls.part";
    // Clears what an unfinished earlier answer left behind, since O_EXCL below refuses a name that
    // already exists.
    fs::remove(part, error);
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const bool whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    // The answer appears under its final name by a rename within the folder, so a reader finds a
    // complete listing or the previous one. After a short write the partial file stays until the
    // next request removes it.
    if (whole) fs::rename(part, folder_ / "controls", error);
  }

  const ScreenDriver& driver_;
  fs::path folder_;
  wxTimer timer_;
  OpenMenus menus_;
};

}  // namespace

std::string ListControls(const ScreenDriver& driver) { return Lister(driver).List(); }

ListedMessageBox::ListedMessageBox(std::string caption_, std::string text_)
    : caption(std::move(caption_)), text(std::move(text_)) {
  // Registers the object's own address, so it must stay in place while the box is shown; a copy
  // would not be registered.
  g_messageBoxes.push_back(this);
}

// Removes by address rather than taking the last entry, so boxes may end in a different order than
// they were opened.
ListedMessageBox::~ListedMessageBox() { std::erase(g_messageBoxes, this); }

// Answers null when the listing is not asked for or the folder is refused. Otherwise the caller
// owns the handler, and polling lasts until it is destroyed.
std::unique_ptr<wxEvtHandler> StartControlQuery(const ScreenDriver& driver) {
  const char* named = std::getenv("MORVANE_CONTROL_QUERY");
  if (named == nullptr || *named == '\0') return nullptr;
  struct stat folder {};
  // lstat looks at the name itself, so a symbolic link to a folder is refused as not being one.
  // Permissions 0700 and 0755 pass, while 0775 fails for its group write bit.
  if (::lstat(named, &folder) != 0 || !S_ISDIR(folder.st_mode) || folder.st_uid != ::getuid() ||
      (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    std::fprintf(stderr, "MORVANE_CONTROL_QUERY: %s is not a folder of this user that only this user may write to; no listing of controls\n", named);
    return nullptr;
  }
  return std::make_unique<QueryAnswerer>(driver, fs::path(named));
}

}  // namespace plat::wx::detail
