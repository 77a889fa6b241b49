// The ribbon model on the toolkit's ribbon: a page per category (the
// application menu first), a panel per panel; large buttons in button bars,
// the small elements (check boxes, combo boxes, edits with spin buttons,
// labels, small buttons) in columns of three; the quick-access buttons and
// the elements beside the tabs at the left and the right end of the tab
// row. Pressing an element goes to the model (UserClick, UserSelect,
// UserType, UserSpin); the states that the update handlers decide are
// shown whenever the loop is idle.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "bitmaps.h"
#include "frame.h"
#include "platform/ui/ribbon.h"
#include "rebuilt_on_idle.h"
#include "ribbon_tab_row.h"
#include "ribbon_widgets.h"
#include "screen_driver.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {

// A button without a picture of its own gets a tile of its own colour with
// its first letter.
wxBitmap Tile(const ui::RibbonElement& element, int side) {
  wxBitmap bitmap(side, side, 32);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const unsigned hash = static_cast<unsigned>(element.GetID()) * 2654435761u;
  const wxColour colour(static_cast<unsigned char>(60 + (hash >> 8) % 150), static_cast<unsigned char>(60 + (hash >> 16) % 150),
                        static_cast<unsigned char>(60 + (hash >> 24) % 150));
  dc.SetBrush(wxBrush(colour));
  dc.SetPen(wxPen(colour.ChangeLightness(70)));
  dc.DrawRoundedRectangle(1, 1, side - 2, side - 2, side / 6.0);
  const wxString text = ToWx(WithoutMnemonics(element.GetText()));
  if (!text.empty()) {
    wxFont font = dc.GetFont();
    font.SetPixelSize(wxSize(0, side * 11 / 20));
    font.MakeBold();
    dc.SetFont(font);
    dc.SetTextForeground(*wxWHITE);
    const wxString letter = text.Left(1);
    const wxSize extent = dc.GetTextExtent(letter);
    dc.DrawText(letter, (side - extent.x) / 2, (side - extent.y) / 2);
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// A button's picture is the bitmap resource of its command number.
wxBitmap ButtonPicture(const ui::RibbonElement& element, int side) {
  wxBitmap picture = ResourcePicture(element.GetID(), side);
  return picture.IsOk() ? picture : Tile(element, side);
}

// A minus or a plus sign for the spin buttons of an edit, on a
// transparent ground.
wxBitmap SignPicture(bool plus, int side) {
  wxImage image(side, side);
  image.SetRGB(wxRect(0, 0, side, side), 60, 60, 60);
  image.InitAlpha();
  const int middle = side / 2, reach = side * 3 / 8, half = std::max(1, side / 16);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool across = std::abs(y - middle) < half && std::abs(x - middle) <= reach;
      const bool down = plus && std::abs(x - middle) < half && std::abs(y - middle) <= reach;
      image.SetAlpha(x, y, across || down ? 255 : 0);
    }
  }
  return wxBitmap(image);
}

// The ribbon gives a box the width of its text; the toolkit's box adds its
// button to that, and is at least as wide as its longest entry (entries
// added later widen it by the toolkit's own measure).
void FitBoxWidth(wxControl* box, const wxArrayString& entries, int textWidth) {
  int widest = textWidth;
  for (const wxString& entry : entries) widest = std::max(widest, box->GetTextExtent(entry).x);
  box->SetMinSize(wxSize(box->GetSizeFromTextSize(widest).x, -1));
}

class RibbonRealisation final : public RebuiltOnIdle {
 public:
  RibbonRealisation(ScreenDriver& driver, ui::RibbonBar& model, wxWindow* host) : RebuiltOnIdle(driver, model), model_(model) {
    bar_ = new RibbonBarWidget(host, wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS);
    Attach(bar_);
    // The user's choice of tab is the model's active category (the
    // application menu's page leaves it as it is).
    Listen(bar_, wxEVT_RIBBONBAR_PAGE_CHANGED, [this](wxRibbonBarEvent&) {
      model_.SetActiveCategory(model_.GetCategory(bar_->GetActivePage() - FirstCategoryPage()));
      shownActive_ = model_.GetActiveCategory();
    });
    Rebuild();
  }

  std::string ShownText() const override {
    std::string text;
    for (size_t i = 0; i < bar_->GetPageCount(); ++i) text += FromWx(bar_->GetPage(i)->GetLabel()) + "\n";
    return text;
  }

 private:
  // Elements added, removed or renamed in code after the bar was built are
  // noticed here; the widgets hold on to the elements they show.
  std::string Signature() const override {
    std::string s = model_.GetMainCategory();
    for (int c = 0; c < model_.GetCategoryCount(); ++c) {
      const ui::RibbonCategory* category = model_.GetCategory(c);
      s += "|" + category->GetName();
      for (int p = 0; p < category->GetPanelCount(); ++p) s += "/" + category->GetPanel(p)->GetName();
    }
    // The recent files are left out: their own panel is made anew for them.
    std::vector<const ui::RibbonElement*> recent;
    for (const auto& item : model_.GetRecentItems()) recent.push_back(item.get());
    for (const ui::RibbonElement* element : model_.AllElements()) {
      if (std::find(recent.begin(), recent.end(), element) != recent.end()) continue;
      s += "#" + std::to_string(reinterpret_cast<std::uintptr_t>(element)) + element->GetText();
    }
    return s;
  }

  // Each file opened changes the list of recent files; making the whole
  // ribbon anew for it would keep the window from the reading it starts
  // for a few tenths of a second. When nothing else changed, only the
  // recent files' panel is made anew, when idle (the change may come from
  // one of its own buttons).
  void Changed(ui::WindowChange change) override {
    if (change == ui::WindowChange::Content && recentPage_ != nullptr && Signature() == builtSignature_) {
      ForgetRecentElements();
      recentStale_ = true;
      return;
    }
    RebuiltOnIdle::Changed(change);
  }

  void Idle() override {
    if (recentStale_ && Signature() == builtSignature_) RebuildRecentFiles();
    recentStale_ = false;
    RebuiltOnIdle::Idle();
  }

  // The model has freed the elements the recent files' buttons showed; until
  // their panel is made anew at idle, a click, a paint or a sync of those
  // buttons must find nothing rather than the freed elements.
  void ForgetRecentElements() {
    for (const RecentButton& button : recentButtons_) {
      commands_.erase(button.id);
      if (wxRibbonButtonBarButtonBase* item = button.bar->GetItemById(button.id)) {
        button.bar->SetItemClientData(item, nullptr);
      }
    }
    recentButtons_.clear();
  }

  void RebuildRecentFiles() {
    if (recentPanel_ != nullptr) recentPanel_->Destroy();
    recentPanel_ = nullptr;
    ForgetRecentElements();
    AddRecentFiles(recentPage_);
    recentPage_->Realize();
    recentPage_->Refresh();
  }

  void Build() override {
    commands_.clear();
    recentPage_ = nullptr;
    recentPanel_ = nullptr;
    recentButtons_.clear();
    recentStale_ = false;
    builtSignature_ = Signature();
    bar_->ClearPages();
    if (!model_.GetMainCategory().empty() && (!model_.GetMainItems().empty() || !model_.GetMainBottomItems().empty())) {
      auto* page = new wxRibbonPage(bar_, wxID_ANY, ToWx(WithoutMnemonics(model_.GetMainCategory())));
      auto* panel = new wxRibbonPanel(page, wxID_ANY, ToWx(WithoutMnemonics(model_.GetMainCategory())));
      auto* sizer = new wxBoxSizer(wxHORIZONTAL);
      panel->SetSizer(sizer);
      Column column;
      wxRibbonButtonBar* large = nullptr;
      for (const auto& items : {&model_.GetMainItems(), &model_.GetMainBottomItems()}) {
        for (const auto& item : *items) AddElement(panel, sizer, *item, large, column);
      }
      recentPage_ = page;
      AddRecentFiles(page);
      // The recent files' buttons come and go with their panel.
      AddSync([this] {
        for (const RecentButton& button : recentButtons_) SyncButton(button.bar, button.id, *button.element);
      });
    }
    for (int c = 0; c < model_.GetCategoryCount(); ++c) {
      const ui::RibbonCategory* category = model_.GetCategory(c);
      auto* page = new wxRibbonPage(bar_, wxID_ANY, ToWx(WithoutMnemonics(category->GetName())));
      for (int p = 0; p < category->GetPanelCount(); ++p) {
        const ui::RibbonPanel* source = category->GetPanel(p);
        // A page wider than the window minimises its widest panels to a
        // button that drops their content down, so nothing is cut off.
        auto* panel = new wxRibbonPanel(page, wxID_ANY, ToWx(WithoutMnemonics(source->GetName())), MinimisedPicture(*source),
                                        wxDefaultPosition, wxDefaultSize, wxRIBBON_PANEL_DEFAULT_STYLE);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        panel->SetSizer(sizer);
        Column column;
        wxRibbonButtonBar* large = nullptr;
        for (int e = 0; e < source->GetCount(); ++e) AddElement(panel, sizer, *source->GetElement(e), large, column);
        WidenToLabel(panel);
        DropDownWhole(panel);
        AddSync([panel] { KeepOpenWhileUsed(panel); });
      }
    }
    bar_->Realize();
    std::vector<TabRowButton*> quickAccess, tabRow;
    for (const auto& element : model_.GetQuickAccessElements()) {
      quickAccess.push_back(AddTabRowButton(*element, ResourcePicture(element->GetID(), 16)));
    }
    for (const auto& element : model_.GetTabElements()) tabRow.push_back(AddTabRowButton(*element));
    bar_->SetTabRowButtons(std::move(quickAccess), std::move(tabRow));
    shownActive_ = nullptr;
    ShowActiveCategory();
    AddSync([this] { ShowActiveCategory(); });
    if (wxWindow* parent = bar_->GetParent()) parent->Layout();
  }

  // A button in the tab row runs its command, or drops its menu down
  // below it.
  TabRowButton* AddTabRowButton(ui::RibbonElement& element, const wxBitmap& picture = wxNullBitmap) {
    auto* button =
        new TabRowButton(bar_, ToWx(WithoutMnemonics(element.GetText())), element.GetSubItemCount() > 0, picture);
    MarkRibbonElement(button, element);
    Listen(button, wxEVT_BUTTON, [this, button, &element](wxCommandEvent&) {
      // The model may have let the element go before the row is made anew.
      if (!StillInModel(&element)) return;
      if (element.GetSubItemCount() > 0) {
        ShowMenu(element, button, wxPoint(0, button->GetSize().y));
      } else {
        element.UserClick();
      }
    });
    AddSync([button, &element] { button->Enable(!element.IsDisabled()); });
    return button;
  }

  // The categories' pages follow the application menu's.
  int FirstCategoryPage() const { return static_cast<int>(bar_->GetPageCount()) - model_.GetCategoryCount(); }

  // Opens the active category's page when the model chose another one.
  void ShowActiveCategory() {
    if (model_.GetActiveCategory() == shownActive_) return;
    shownActive_ = model_.GetActiveCategory();
    for (int c = 0; c < model_.GetCategoryCount(); ++c) {
      const int page = FirstCategoryPage() + c;
      if (model_.GetCategory(c) == model_.GetActiveCategory() && page >= 0 && bar_->GetActivePage() != page) {
        bar_->SetActivePage(static_cast<size_t>(page));
      }
    }
  }

  // The toolkit shows a minimised panel's content in a window of its own
  // and closes it as soon as the focus leaves the panel, which on this
  // toolkit is also when a control inside takes it (the focus event does
  // not say where the focus went): a check box would close the window
  // under the click that sets it. The window stays while the user works
  // in it and closes when another window is activated.
  // The content's window is marked by its name, as a new one can take the
  // address of the last.
  // Closed by the window manager (its close box, Alt+F4), the window would
  // be destroyed with the panel's content in it, which the ribbon still
  // shows and updates: it is closed as the toolkit closes it, which gives
  // the content back to the panel first.
  static void KeepOpenWhileUsed(wxRibbonPanel* panel) {
    static const wxString kKeptOpen = "kept open";
    wxRibbonPanel* expanded = panel->GetExpandedPanel();
    if (expanded == nullptr || expanded->GetName() == kKeptOpen) return;
    expanded->SetName(kKeptOpen);
    expanded->Bind(wxEVT_KILL_FOCUS, [](wxFocusEvent&) {});
    wxWindow* window = wxGetTopLevelParent(expanded);
    window->Bind(wxEVT_ACTIVATE, [panel](wxActivateEvent& event) {
      event.Skip();
      if (!event.GetActive()) panel->CallAfter([panel] { panel->HideExpanded(); });
    });
    // Escape closes it, as it closes a menu.
    window->Bind(wxEVT_CHAR_HOOK, [panel](wxKeyEvent& event) {
      if (event.GetKeyCode() != WXK_ESCAPE) {
        event.Skip();
        return;
      }
      panel->CallAfter([panel] { panel->HideExpanded(); });
    });
    window->Bind(wxEVT_CLOSE_WINDOW, [panel](wxCloseEvent& event) {
      if (!event.CanVeto()) {
        event.Skip();
        return;
      }
      event.Veto();
      panel->CallAfter([panel] { panel->HideExpanded(); });
    });
  }

  // A button pressed in a minimised panel's dropped-down window closes the
  // window, as pressed in the panel it leaves the page as it was; the
  // toolkit would leave the window over the view the command works in.
  static void CloseDroppedDown(wxRibbonButtonBar* bar) {
    auto* expanded = wxDynamicCast(bar->GetParent(), wxRibbonPanel);
    wxRibbonPanel* panel = expanded != nullptr ? expanded->GetExpandedDummy() : nullptr;
    if (panel != nullptr) panel->CallAfter([panel] { panel->HideExpanded(); });
  }

  // The toolkit sizes a minimised panel's dropped-down window by the
  // minimised panel's best size, which it measured from the content shown
  // when it last realised the panel; when the window closes the content
  // comes back hidden and is measured again, so the next time the window
  // would open as small as the minimised button. Before the toolkit opens
  // it, the content is measured shown (it is not drawn meanwhile).
  static void DropDownWhole(wxRibbonPanel* panel) {
    panel->Bind(wxEVT_LEFT_DOWN, [panel](wxMouseEvent& event) {
      event.Skip();
      if (!panel->IsMinimised() || panel->GetExpandedPanel() != nullptr) return;
      const wxWindowList content = panel->GetChildren();
      for (wxWindow* child : content) child->Show();
      panel->Realize();
      for (wxWindow* child : content) child->Hide();
    });
  }

  // A minimised panel shows the picture of its first element.
  static wxBitmap MinimisedPicture(const ui::RibbonPanel& panel) {
    if (panel.GetCount() == 0) return wxNullBitmap;
    return ButtonPicture(*panel.GetElement(0), 16);
  }

  // A panel is at least as wide as its label, which the toolkit would
  // clip: its row of elements stands above a spacer of the label's width.
  static void WidenToLabel(wxRibbonPanel* panel) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(panel->GetSizer());
    column->Add(panel->GetTextExtent(panel->GetLabel()).x + panel->FromDIP(12), 0);
    panel->SetSizer(column, false);
  }

  // The application menu's recent files: a panel under the recent label
  // with a button per file, one above the other.
  void AddRecentFiles(wxRibbonPage* page) {
    if (model_.GetRecentItems().empty()) return;
    auto* panel = new wxRibbonPanel(page, wxID_ANY, ToWx(WithoutMnemonics(model_.GetRecentLabel())), wxNullBitmap,
                                    wxDefaultPosition, wxDefaultSize, wxRIBBON_PANEL_NO_AUTO_MINIMISE);
    auto* list = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(list);
    for (const auto& item : model_.GetRecentItems()) {
      auto* bar = new wxRibbonButtonBar(panel, wxID_ANY);
      recentButtons_.push_back({bar, AddButton(bar, *item, 16, false), item.get()});
      list->Add(bar);
    }
    recentPanel_ = panel;
  }

  // Small elements stack three high.
  struct Column {
    wxBoxSizer* sizer = nullptr;
    int count = 0;
  };

  wxSizer* SmallSlot(wxRibbonPanel* panel, wxSizer* row, Column& column) {
    if (column.sizer == nullptr || column.count == 3) {
      column.sizer = new wxBoxSizer(wxVERTICAL);
      column.count = 0;
      row->Add(column.sizer, wxSizerFlags(0).Border(wxLEFT | wxRIGHT, 3));
    }
    ++column.count;
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    column.sizer->Add(line, wxSizerFlags(0).Border(wxTOP, 1));
    (void)panel;
    return line;
  }

  void AddElement(wxRibbonPanel* panel, wxSizer* row, ui::RibbonElement& element, wxRibbonButtonBar*& large, Column& column) {
    using Kind = ui::RibbonElementKind;
    switch (element.GetKind()) {
      case Kind::Separator:
        large = nullptr;
        column.sizer = nullptr;
        row->Add(new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL),
                 wxSizerFlags(0).Expand().Border(wxLEFT | wxRIGHT, 3));
        return;
      case Kind::Button:
        if (element.IsLarge()) {
          if (large == nullptr) {
            large = new wxRibbonButtonBar(panel, wxID_ANY);
            row->Add(large, wxSizerFlags(0));
            column.sizer = nullptr;
          }
          AddButton(large, element, 32);
        } else {
          large = nullptr;
          auto* bar = new wxRibbonButtonBar(panel, wxID_ANY);
          AddButton(bar, element, 16);
          SmallSlot(panel, row, column)->Add(bar);
        }
        return;
      case Kind::ButtonsGroup: {
        large = nullptr;
        auto* bar = new wxRibbonButtonBar(panel, wxID_ANY);
        for (int i = 0; i < element.GetSubItemCount(); ++i) AddButton(bar, *element.GetSubItem(i), 16);
        SmallSlot(panel, row, column)->Add(bar);
        return;
      }
      case Kind::CheckBox: {
        large = nullptr;
        auto* check = new wxCheckBox(panel, wxID_ANY, ToWx(element.GetText()));
        MarkRibbonElement(check, element);
        Listen(check, wxEVT_CHECKBOX, [&element](wxCommandEvent&) { element.UserClick(); });
        AddSync([check, &element] {
          check->Enable(!element.IsDisabled());
          check->SetValue(element.IsChecked());
        });
        SmallSlot(panel, row, column)->Add(check, wxSizerFlags(0).CentreVertical());
        return;
      }
      case Kind::Label: {
        large = nullptr;
        auto* label = new wxStaticText(panel, wxID_ANY, wxString());
        label->SetLabelText(ToWx(WithoutMnemonics(element.GetText())));
        SmallSlot(panel, row, column)->Add(label, wxSizerFlags(0).CentreVertical());
        return;
      }
      case Kind::ComboBox: AddCombo(panel, row, static_cast<ui::RibbonComboBox&>(element), column); large = nullptr; return;
      case Kind::Edit: AddEdit(panel, row, static_cast<ui::RibbonEdit&>(element), column); large = nullptr; return;
      default:
        return;
    }
  }

  void Labelled(wxRibbonPanel* panel, wxSizer* line, const ui::RibbonElement& element) {
    if (element.GetText().empty()) return;
    auto* label = new wxStaticText(panel, wxID_ANY, wxString());
    label->SetLabelText(ToWx(WithoutMnemonics(element.GetText())));
    line->Add(label, wxSizerFlags(0).CentreVertical().Border(wxRIGHT, 4));
  }

  void AddCombo(wxRibbonPanel* panel, wxSizer* row, ui::RibbonComboBox& combo, Column& column) {
    wxSizer* line = SmallSlot(panel, row, column);
    Labelled(panel, line, combo);
    wxArrayString items;
    for (int i = 0; i < combo.GetCount(); ++i) items.Add(ToWx(combo.GetItem(i)));
    const int textWidth = std::max(combo.GetWidth(), 0);
    if (combo.HasEditBox()) {
      auto* box = new wxComboBox(panel, wxID_ANY, ToWx(combo.GetEditText()), wxDefaultPosition, wxDefaultSize, items, wxTE_PROCESS_ENTER);
      FitBoxWidth(box, items, textWidth);
      MarkRibbonElement(box, combo);
      Listen(box, wxEVT_COMBOBOX, [&combo, box](wxCommandEvent&) { combo.UserSelect(box->GetSelection()); });
      Listen(box, wxEVT_TEXT_ENTER, [&combo, box](wxCommandEvent&) { combo.UserType(FromWx(box->GetValue())); });
      AddSync([box, &combo] {
        box->Enable(!combo.IsDisabled());
        if (box->GetCount() != static_cast<unsigned>(combo.GetCount())) {
          box->Clear();
          for (int i = 0; i < combo.GetCount(); ++i) box->Append(ToWx(combo.GetItem(i)));
        }
        if (!box->HasFocus() && box->GetValue() != ToWx(combo.GetEditText())) box->ChangeValue(ToWx(combo.GetEditText()));
      });
      line->Add(box, wxSizerFlags(0).CentreVertical());
    } else {
      auto* choice = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, items);
      FitBoxWidth(choice, items, textWidth);
      MarkRibbonElement(choice, combo);
      Listen(choice, wxEVT_CHOICE, [&combo, choice](wxCommandEvent&) { combo.UserSelect(choice->GetSelection()); });
      AddSync([choice, &combo] {
        choice->Enable(!combo.IsDisabled());
        if (choice->GetCount() != static_cast<unsigned>(combo.GetCount())) {
          wxArrayString now;
          for (int i = 0; i < combo.GetCount(); ++i) now.Add(ToWx(combo.GetItem(i)));
          choice->Set(now);
        }
        if (choice->GetSelection() != combo.GetCurSel()) choice->SetSelection(combo.GetCurSel());
      });
      line->Add(choice, wxSizerFlags(0).CentreVertical());
    }
  }

  void AddEdit(wxRibbonPanel* panel, wxSizer* row, ui::RibbonEdit& edit, Column& column) {
    wxSizer* line = SmallSlot(panel, row, column);
    Labelled(panel, line, edit);
    auto* text = new wxTextCtrl(panel, wxID_ANY, ToWx(edit.GetEditText()), wxDefaultPosition,
                                wxSize(edit.GetWidth() > 0 ? edit.GetWidth() : 60, -1), wxTE_PROCESS_ENTER);
    MarkRibbonElement(text, edit);
    Listen(text, wxEVT_TEXT_ENTER, [&edit, text](wxCommandEvent&) { edit.UserType(FromWx(text->GetValue())); });
    line->Add(text, wxSizerFlags(0).CentreVertical());
    // The spin buttons are two ribbon buttons without text, far narrower
    // than the toolkit's spin control; each has a bar of its own, which
    // would otherwise stack them.
    std::vector<std::pair<wxRibbonButtonBar*, int>> spins;
    if (edit.HasSpinButtons()) {
      for (const int step : {-1, 1}) {
        auto* spin = new wxRibbonButtonBar(panel, wxID_ANY);
        const wxBitmap sign = SignPicture(step > 0, 16);
        const int id = wxWindow::NewControlId();
        spin->AddButton(id, wxString(), sign, sign, sign.ConvertToDisabled(), sign.ConvertToDisabled(), wxRIBBON_BUTTON_NORMAL,
                        wxString());
        Listen(spin, wxEVT_RIBBONBUTTONBAR_CLICKED, [&edit, step](wxRibbonButtonBarEvent&) { edit.UserSpin(step); });
        line->Add(spin, wxSizerFlags(0).CentreVertical());
        spins.emplace_back(spin, id);
      }
    }
    AddSync([text, spins, &edit] {
      text->Enable(!edit.IsDisabled());
      for (const auto& [spin, id] : spins) spin->EnableButton(id, !edit.IsDisabled());
      if (!text->HasFocus() && text->GetValue() != ToWx(edit.GetEditText())) text->ChangeValue(ToWx(edit.GetEditText()));
    });
  }

  static void SyncButton(wxRibbonButtonBar* bar, int id, const ui::RibbonElement& element) {
    bar->EnableButton(id, !element.IsDisabled());
    bar->ToggleButton(id, ShownPressed(element));
  }

  // The button's id; its state is brought up to the element's at idle
  // times unless the caller does that itself.
  int AddButton(wxRibbonButtonBar* bar, ui::RibbonElement& element, int side, bool synced = true) {
    const int id = wxWindow::NewControlId();
    const bool menu = element.GetSubItemCount() > 0;
    const wxRibbonButtonKind kind = menu ? (element.GetID() > 0 ? wxRIBBON_BUTTON_HYBRID : wxRIBBON_BUTTON_DROPDOWN)
                                         : wxRIBBON_BUTTON_TOGGLE;
    const wxBitmap picture = ButtonPicture(element, side);
    bar->AddButton(id, ToWx(WithoutMnemonics(element.GetText())), picture, wxNullBitmap, picture.ConvertToDisabled(),
                   wxNullBitmap, kind, ToWx(element.GetDescription()));
    // Buttons keep their picture above their text; a page too narrow for
    // them minimises whole panels instead.
    bar->SetButtonMinSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
    bar->SetItemClientData(bar->GetItemById(id), &element);
    commands_[id] = &element;
    Listen(bar, wxEVT_RIBBONBUTTONBAR_CLICKED, [this, id, bar](wxRibbonButtonBarEvent& event) {
      if (event.GetId() != id) {
        event.Skip();
        return;
      }
      const auto found = commands_.find(id);
      if (found == commands_.end()) return;  // a recent file's button whose entry is gone
      ui::RibbonElement* element = found->second;
      const std::weak_ptr<int> alive = Alive();
      if (event.GetEventType() == wxEVT_RIBBONBUTTONBAR_CLICKED) element->UserClick();
      if (alive.expired()) return;
      // The command may have replaced the element (a recent file opened
      // renews the list of recent files) before its widget goes at idle.
      if (StillInModel(element)) bar->ToggleButton(id, ShownPressed(*element));
      CloseDroppedDown(bar);
    });
    Listen(bar, wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [this, id](wxRibbonButtonBarEvent& event) {
      if (event.GetId() != id) {
        event.Skip();
        return;
      }
      wxWindow* bar = event.GetBar();
      if (const auto found = commands_.find(id); found != commands_.end()) {
        ShowMenu(*found->second, bar, bar->ScreenToClient(wxGetMousePosition()));
      }
    });
    if (synced) AddSync([bar, id, &element] { SyncButton(bar, id, element); });
    return id;
  }

  bool StillInModel(const ui::RibbonElement* element) const {
    const std::vector<ui::RibbonElement*> all = model_.AllElements();
    return std::find(all.begin(), all.end(), element) != all.end();
  }

  // The element's menu at `at` in `where`; the item chosen runs its command.
  // The items of a choice show which one is chosen.
  void ShowMenu(ui::RibbonElement& element, wxWindow* where, const wxPoint& at) {
    wxMenu menu;
    std::map<int, ui::RibbonElement*> chosen;
    std::function<void(wxMenu&, ui::RibbonElement&)> fill = [&](wxMenu& into, ui::RibbonElement& from) {
      // The toolkit always marks one item of a choice: with none chosen (a
      // look the menu does not offer), the items show as check items.
      bool oneChosen = false;
      for (int i = 0; i < from.GetSubItemCount(); ++i) oneChosen |= from.GetSubItem(i)->IsRadio() && ShownPressed(*from.GetSubItem(i));
      for (int i = 0; i < from.GetSubItemCount(); ++i) {
        ui::RibbonElement* item = from.GetSubItem(i);
        if (item->GetKind() == ui::RibbonElementKind::Separator) {
          into.AppendSeparator();
        } else if (item->GetSubItemCount() > 0) {
          auto* sub = new wxMenu;
          fill(*sub, *item);
          into.AppendSubMenu(sub, ToWx(item->GetText()));
        } else {
          const int id = static_cast<int>(chosen.size()) + 1;
          chosen[id] = item;
          const bool radio = oneChosen && item->IsRadio();
          wxMenuItem* added = radio ? into.AppendRadioItem(id, ToWx(item->GetText())) : into.AppendCheckItem(id, ToWx(item->GetText()));
          // A radio item is unchecked by checking another of its group.
          if (!radio || ShownPressed(*item)) added->Check(ShownPressed(*item));
          added->Enable(!item->IsDisabled());
        }
      }
    };
    fill(menu, element);
    const std::weak_ptr<int> alive = Alive();
    const int picked = where->GetPopupMenuSelectionFromUser(menu, at);
    if (alive.expired()) return;
    if (auto it = chosen.find(picked); it != chosen.end()) it->second->UserClick();
  }

  struct RecentButton {
    wxRibbonButtonBar* bar;
    int id;
    const ui::RibbonElement* element;
  };

  ui::RibbonBar& model_;
  RibbonBarWidget* bar_;
  std::map<int, ui::RibbonElement*> commands_;
  std::string builtSignature_;                // Signature() when the widgets were made
  wxRibbonPage* recentPage_ = nullptr;        // the application menu's page
  wxRibbonPanel* recentPanel_ = nullptr;      // its recent files, when there are any
  std::vector<RecentButton> recentButtons_;
  bool recentStale_ = false;                  // the recent files changed since their panel was made
  const ui::RibbonCategory* shownActive_ = nullptr;  // the category whose page was last opened
};

}  // namespace

void MarkRibbonElement(wxWindow* widget, const ui::RibbonElement& element) {
  // The handler's own data, not the items' of a box.
  static_cast<wxEvtHandler*>(widget)->SetClientData(const_cast<ui::RibbonElement*>(&element));
}

const ui::RibbonElement* RibbonElementOf(const wxWindow* widget) {
  return static_cast<const ui::RibbonElement*>(static_cast<const wxEvtHandler*>(widget)->GetClientData());
}

std::unique_ptr<Realisation> MakeRibbon(ScreenDriver& driver, ui::Window& model, wxWindow* host) {
  return std::make_unique<RibbonRealisation>(driver, static_cast<ui::RibbonBar&>(model), host);
}

}  // namespace plat::wx::detail
