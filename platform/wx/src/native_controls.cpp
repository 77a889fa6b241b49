/*
 * Builds the toolkit's widget for a standard control model and keeps the two in step. MakeNative
 * chooses the class by the model's type, and the constructor makes the widget, listens to it and
 * shows the model's state. A user's action goes to the model through its User... methods, and in
 * most cases the widget is then rewritten from the model, which has the last word. An EchoGuard
 * marks changes that come out of such an action, and a weak pointer from Alive() tells whether the
 * control outlived the handlers it ran.
 */
#include "native_controls.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "bitmaps.h"
#include "dc_painter.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/static_ctrl.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {

// The model's labels mark mnemonics with "&" as the toolkit does.
wxString Label(const ui::Window& model) { return ToWx(model.GetWindowText()); }

// ----- Labels and pictures -----

class StaticRealisation : public Realisation {
 public:
  // A picture's image is the bitmap of its number or, without one, the icon
  // (the About box shows the program's icon).
  static wxBitmap Picture(int id) {
    const wxBitmap bitmap = ResourceBitmap(id);
    return bitmap.IsOk() ? bitmap : ResourceIcon(id);
  }

  // Sets either picture_ or label_ and leaves the other null, which is how the methods below tell
  // the two kinds apart. A type that is neither a picture, centred nor right-aligned becomes
  // left-aligned text.
  StaticRealisation(ScreenDriver& driver, ui::Static& model, wxWindow* host) : Realisation(driver, model) {
    const ui::Style type = model.GetStyle() & ui::SS_TYPEMASK;
    if (type == ui::SS_BITMAP || type == ui::SS_ICON) {
      picture_ = new wxStaticBitmap(host, wxID_ANY, Picture(model.GetBitmap()));
      Attach(picture_);
    } else {
      // Without this flag a new label would resize the widget to its text and undo the size given
      // by the model.
      long style = wxST_NO_AUTORESIZE;
      if (type == ui::SS_CENTER) style |= wxALIGN_CENTRE_HORIZONTAL;
      if (type == ui::SS_RIGHT) style |= wxALIGN_RIGHT;
      // "&" marks a mnemonic in the model's labels as in the toolkit's.
      label_ = new wxStaticText(host, wxID_ANY, Label(model), wxDefaultPosition, wxDefaultSize, style);
      Attach(label_);
    }
    ApplyVisibility();
  }
  void Changed(ui::WindowChange change) override {
    if (change == ui::WindowChange::Text && label_ != nullptr) {
      label_->SetLabel(Label(Model()));
      // The cached best size was measured on the old text; dropping it makes the next request
      // measure the new one.
      label_->InvalidateBestSize();
      return;
    }
    if (change == ui::WindowChange::Content && picture_ != nullptr) {
      picture_->SetBitmap(Picture(static_cast<ui::Static&>(Model()).GetBitmap()));
    }
    Realisation::Changed(change);
  }
  // GetLabelText leaves out the mnemonic marks, so "&Open" is reported as "Open". A picture
  // reports an empty text.
  std::string ShownText() const override { return label_ != nullptr ? FromWx(label_->GetLabelText()) : std::string(); }

 private:
  wxStaticText* label_ = nullptr;
  wxStaticBitmap* picture_ = nullptr;
};

// ----- Buttons: push, check, three-state, radio, group box -----

bool StartsGroup(const ui::Button& radio) {
  // The toolkit joins a radio button made without wxRB_GROUP to the radio button made before it,
  // so this looks at the sibling just before. Among label, radio A, radio B, push button, radio C,
  // the answer is true for A and C and false for B. The loop starts at 1 because the first child
  // has nothing before it; that child falls through to the final true.
  if ((radio.GetStyle() & ui::WS_GROUP) != 0 || radio.GetParent() == nullptr) return true;
  const auto& siblings = radio.GetParent()->GetChildren();
  for (std::size_t i = 1; i < siblings.size(); ++i) {
    if (siblings[i] == &radio) {
      auto* before = dynamic_cast<ui::Button*>(siblings[i - 1]);
      return before == nullptr || !before->IsRadioButton();
    }
  }
  return true;
}

// At most one of check_, radio_ and push_ is set, and none for a group box, so ShowCheck does
// nothing for group boxes and push buttons.
class ButtonRealisation : public Realisation {
 public:
  ButtonRealisation(ScreenDriver& driver, ui::Button& model, wxWindow* host) : Realisation(driver, model), model_(model) {
    const ui::Style type = model.GetButtonStyle();
    const wxString label = Label(model);
    if (type == ui::BS_GROUPBOX) {
      Attach(new wxStaticBox(host, wxID_ANY, label));
    } else if (model.IsCheckBox()) {
      // Both three-state styles let the user's click reach the third state in the widget;
      // ShowCheck then puts the model's own state there.
      const bool three = type == ui::BS_3STATE || type == ui::BS_AUTO3STATE;
      check_ = new wxCheckBox(host, wxID_ANY, label, wxDefaultPosition, wxDefaultSize,
                              three ? wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER : wxCHK_2STATE);
      Listen(check_, wxEVT_CHECKBOX, [this](wxCommandEvent&) { Clicked(); });
      Attach(check_);
    } else if (model.IsRadioButton()) {
      // The toolkit's groups follow the model's: a button that starts a
      // group (or follows no radio button) starts one there too.
      radio_ = new wxRadioButton(host, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, StartsGroup(model) ? wxRB_GROUP : 0);
      Listen(radio_, wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Clicked(); });
      Attach(radio_);
    } else {
      push_ = new wxButton(host, wxID_ANY, label);
      Listen(push_, wxEVT_BUTTON, [this](wxCommandEvent&) { Clicked(); });
      Attach(push_);
      if (type == ui::BS_DEFPUSHBUTTON) push_->SetDefault();
    }
    ShowCheck();
    ApplyVisibility();
  }
  void Changed(ui::WindowChange change) override {
    Realisation::Changed(change);
    if (change == ui::WindowChange::State) ShowCheck();
  }
  std::string ShownText() const override {
    // The cast holds because the widgets attached in this class, the group box included, derive
    // from wxControl.
    return Widget() != nullptr ? FromWx(static_cast<wxControl*>(Widget())->GetLabelText()) : std::string();
  }

 private:
  // The toolkit has already changed the mark when this event comes, so the model's state is shown
  // again afterwards: if the model stays unchecked after the click, the box goes back to
  // unchecked. A click handler may also close the dialog and destroy this object, so nothing of it
  // is touched once the weak pointer has expired.
  void Clicked() {
    const std::weak_ptr<int> alive = Alive();
    model_.UserClick();
    if (!alive.expired()) ShowCheck();
  }
  // Setting the value from code sends no click event in the toolkit, so this does not lead back
  // into Clicked.
  void ShowCheck() {
    const int check = model_.GetCheck();
    if (check_ != nullptr) {
      check_->Set3StateValue(check == ui::BST_CHECKED ? wxCHK_CHECKED : check == ui::BST_INDETERMINATE ? wxCHK_UNDETERMINED : wxCHK_UNCHECKED);
    }
    if (radio_ != nullptr) radio_->SetValue(check == ui::BST_CHECKED);
  }
  ui::Button& model_;
  wxCheckBox* check_ = nullptr;
  wxRadioButton* radio_ = nullptr;
  wxButton* push_ = nullptr;
};

// ----- Edit boxes -----

class EditRealisation : public Realisation {
 public:
  EditRealisation(ScreenDriver& driver, ui::Edit& model, wxWindow* host) : Realisation(driver, model), model_(model) {
    const ui::Style s = model.GetStyle();
    long style = 0;
    if ((s & ui::ES_MULTILINE) != 0) style |= wxTE_MULTILINE;
    if ((s & ui::ES_PASSWORD) != 0) style |= wxTE_PASSWORD;
    if ((s & ui::ES_READONLY) != 0) style |= wxTE_READONLY;
    if ((s & ui::ES_CENTER) != 0) style |= wxTE_CENTRE;
    if ((s & ui::ES_RIGHT) != 0) style |= wxTE_RIGHT;
    text_ = new wxTextCtrl(host, wxID_ANY, ToWx(model.GetWindowText()), wxDefaultPosition, wxDefaultSize, style);
    Listen(text_, wxEVT_TEXT, [this](wxCommandEvent&) { Typed(); });
    Attach(text_);
    ApplyVisibility();
  }
  void Changed(ui::WindowChange change) override {
    switch (change) {
      case ui::WindowChange::Text:
        // While the user types, the model's change is an echo of the widget's own text. Typed
        // compares the two once the model is done, so nothing is written in the middle of the
        // event.
        if (!Echoing()) ShowText();
        return;
      case ui::WindowChange::Selection:
        if (!Echoing()) ShowSelection();
        return;
      case ui::WindowChange::Style:
        // Read-only is the one style followed after creation; alignment, password and multi-line
        // are fixed when the widget is made.
        text_->SetEditable(!model_.IsReadOnly());
        return;
      default:
        Realisation::Changed(change);
    }
  }
  std::string ShownText() const override { return FromWx(text_->GetValue()); }

 private:
  // Hands the model the whole text, not the key typed, so pasting, deleting and typing take the
  // same path.
  void Typed() {
    const std::weak_ptr<int> alive = Alive();
    {
      EchoGuard guard(*this);
      model_.UserReplaceText(FromWx(text_->GetValue()));
    }
    // A refused text (a letter in a number box) or a handler's own change
    // puts the model's text back.
    if (!alive.expired()) ShowText();
  }
  void ShowText() {
    const wxString text = ToWx(model_.GetWindowText());
    // Leaving an equal text alone keeps the user's caret and selection where they are.
    if (text_->GetValue() == text) return;
    const long point = text_->GetInsertionPoint();
    // ChangeValue sends no wxEVT_TEXT, where SetValue would call Typed again. If "12a" is put back
    // to "12" with the caret at 3, the caret is then set to 2, the last position of the shorter
    // text.
    text_->ChangeValue(text);
    text_->SetInsertionPoint(std::min<long>(point, text_->GetLastPosition()));
  }
  void ShowSelection() {
    const auto [start, end] = model_.GetSel();
    const std::string text = model_.GetWindowText();
    // The model's offsets count within its std::string and the toolkit's count characters, so both
    // ends are converted. A negative end is passed on as -1 unconverted.
    text_->SetSelection(CharPosition(text, start), end < 0 ? -1 : CharPosition(text, end));
  }
  ui::Edit& model_;
  wxTextCtrl* text_;
};

// ----- Combo boxes -----

// An owner-drawn combo box draws and measures its items through the model.
class OwnerDrawnCombo : public wxOwnerDrawnComboBox {
 public:
  OwnerDrawnCombo(wxWindow* parent, ui::ComboBox& model, long style)
      : wxOwnerDrawnComboBox(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, style),
        model_(model) {}
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override {
    // The toolkit may still ask for a repaint when the model's window is not created; nothing is
    // drawn then.
    if (!model_.IsCreated()) return;
    DcPainter painter(dc);
    ui::DrawItemInfo info;
    info.itemID = item;
    info.rcItem = FromWx(rect);
    // The item is negative when the box is painted with nothing selected. The model is still asked
    // to draw, with item data 0.
    info.itemData = item >= 0 ? model_.GetItemData(item) : 0;
    info.control = &model_;
    if ((flags & wxODCB_PAINTING_SELECTED) != 0) info.itemState |= ui::ODS_SELECTED;
    if (!model_.IsWindowEnabled()) info.itemState |= ui::ODS_DISABLED;
    model_.DrawItem(painter, info);
  }
  wxCoord OnMeasureItem(size_t item) const override {
    ui::MeasureItemInfo info;
    info.itemID = static_cast<int>(item);
    info.itemData = model_.GetItemData(static_cast<int>(item));
    model_.MeasureItem(info);
    // A model that leaves the height at 0 gets rows 18 high, since rows without height could not
    // be seen or picked.
    return info.itemHeight > 0 ? info.itemHeight : 18;
  }

 private:
  ui::ComboBox& model_;
};

// One widget is reached through several pointers. items_ is set in every case, entry_ when the
// text can be typed, popup_ for an owner-drawn box and native_ for a plain wxComboBox. A plain
// drop-down list is a wxChoice and has items_ alone. The methods test these pointers, not the
// model's style.
class ComboRealisation : public Realisation {
 public:
  ComboRealisation(ScreenDriver& driver, ui::ComboBox& model, wxWindow* host) : Realisation(driver, model), model_(model) {
    const bool list = model.GetComboType() == ui::CBS_DROPDOWNLIST;
    const bool owner = (model.GetStyle() & (ui::CBS_OWNERDRAWFIXED | ui::CBS_OWNERDRAWVARIABLE)) != 0;
    if (owner) {
      auto* drawn = new OwnerDrawnCombo(host, model, list ? wxCB_READONLY : 0);
      entry_ = drawn;
      items_ = drawn;
      popup_ = drawn;
      Listen(drawn, wxEVT_COMBOBOX, [this](wxCommandEvent&) { Picked(); });
      Attach(drawn);
      // The text of a drop-down list follows its selection and is not typed, so no text events are
      // listened to and ShownText reads the selected item.
      if (list) entry_ = nullptr;
    } else if (list) {
      auto* choice = new wxChoice(host, wxID_ANY);
      items_ = choice;
      Listen(choice, wxEVT_CHOICE, [this](wxCommandEvent&) { Picked(); });
      Attach(choice);
    } else {
      auto* combo = new wxComboBox(host, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   model.GetComboType() == ui::CBS_SIMPLE ? wxCB_SIMPLE : wxCB_DROPDOWN);
      items_ = combo;
      entry_ = combo;
      native_ = combo;
      Listen(combo, wxEVT_COMBOBOX, [this](wxCommandEvent&) { Picked(); });
      Attach(combo);
    }
    if (entry_ != nullptr) {
      Listen(Widget(), wxEVT_TEXT, [this](wxCommandEvent&) { Typed(); });
    }
    Listen(Widget(), wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& event) {
      event.Skip();
      // The list is already open; the guard keeps the model's State change from asking the toolkit
      // to open it again.
      EchoGuard guard(*this);
      model_.ShowDropDown(true);
    });
    // The owner-drawn list queues the pick of its Return after it has closed
    // up; an owner that ends the edit on the closing would lose that pick,
    // so the model hears of the closing once the queued events are handled.
    Listen(Widget(), wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent& event) {
      event.Skip();
      if (popup_ != nullptr) {
        closedUp_ = true;
        return;
      }
      EchoGuard guard(*this);
      model_.ShowDropDown(false);
    });
    if (popup_ != nullptr) {
      Listen(Widget(), wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        if (!closedUp_) return;
        // Cleared before the model is told, so that an idle event arriving while its handlers run
        // does not report the same closing twice.
        closedUp_ = false;
        EchoGuard guard(*this);
        model_.ShowDropDown(false);
      });
    }
    ShowItems();
    ApplyVisibility();
  }
  void Changed(ui::WindowChange change) override {
    switch (change) {
      // Not held back by Echoing(): when a handler refills the list in answer to a pick, the new
      // items still have to appear.
      case ui::WindowChange::Content: ShowItems(); return;
      case ui::WindowChange::State:
        if (!Echoing()) ShowDropped();
        return;
      case ui::WindowChange::Selection:
      case ui::WindowChange::Text:
        if (!Echoing()) ShowSelection();
        return;
      default: Realisation::Changed(change);
    }
  }
  // The model's rectangle of a combo box reaches down over its list; the
  // box itself is as high as the toolkit draws it.
  void ApplyGeometry() override {
    Realisation::ApplyGeometry();
    if (PlacedByToolkit() || Widget() == nullptr) return;
    // Keeps the width and replaces the height: a model rectangle of 120 by 200 with a best height
    // of 25 ends as a box of 120 by 25.
    Widget()->SetSize(wxSize(Widget()->GetSize().x, Widget()->GetBestSize().y));
  }
  std::string ShownText() const override {
    if (entry_ != nullptr) return FromWx(entry_->GetValue());
    const int shown = items_->GetSelection();
    return shown == wxNOT_FOUND ? std::string() : FromWx(items_->GetString(static_cast<unsigned>(shown)));
  }

 private:
  void ShowItems() {
    wxArrayString items;
    for (int i = 0; i < model_.GetCount(); ++i) items.Add(ToWx(model_.GetLBText(i)));
    items_->Set(items);
    // Filling the list drops the toolkit's selection, so it has to be set again from the model.
    ShowSelection();
  }
  void ShowSelection() {
    const int current = model_.GetCurSel();
    if (items_->GetSelection() != current) items_->SetSelection(current);
    // Comes after the selection, because selecting an item also writes that item's text into the
    // entry. The model's text may be something typed that matches no item, and it has to win.
    if (entry_ != nullptr && entry_->GetValue() != ToWx(model_.GetWindowText())) entry_->ChangeValue(ToWx(model_.GetWindowText()));
  }
  // The model dropped its list down or closed it up (a drop-down list the
  // toolkit draws as a choice cannot be opened from code). Opening waits
  // for the event under way to end: the click that asked for it may still
  // hold the mouse.
  void ShowDropped() {
    if (popup_ == nullptr && native_ == nullptr) return;
    const std::weak_ptr<int> alive = Alive();
    // The object may be destroyed before the call runs, so the weak pointer is captured and tested
    // first. The dropped state is read at that time and not now: if the model opens and closes its
    // list within one event, the list ends up closed.
    wxTheApp->CallAfter([this, alive] {
      if (alive.expired()) return;
      const bool dropped = model_.GetDroppedState();
      if (popup_ != nullptr && popup_->IsPopupShown() != dropped) dropped ? popup_->Popup() : popup_->Dismiss();
      if (native_ != nullptr) dropped ? native_->Popup() : native_->Dismiss();
    });
  }
  // The model may settle on another item than the one picked, or a handler may change it, so the
  // selection is shown again from the model.
  void Picked() {
    const std::weak_ptr<int> alive = Alive();
    {
      EchoGuard guard(*this);
      model_.UserSelect(items_->GetSelection());
    }
    if (!alive.expired()) ShowSelection();
  }
  void Typed() {
    const std::weak_ptr<int> alive = Alive();
    {
      EchoGuard guard(*this);
      model_.UserType(FromWx(entry_->GetValue()));
    }
    // Written only when the texts differ, because setting the same text on every key would disturb
    // the caret.
    if (!alive.expired() && entry_->GetValue() != ToWx(model_.GetWindowText())) entry_->ChangeValue(ToWx(model_.GetWindowText()));
  }
  ui::ComboBox& model_;
  wxItemContainer* items_ = nullptr;
  wxTextEntry* entry_ = nullptr;
  wxComboCtrl* popup_ = nullptr;
  wxComboBox* native_ = nullptr;
  bool closedUp_ = false;  // the owner-drawn list closed up, not yet told
};

// ----- List boxes -----

class ListBoxRealisation : public Realisation {
 public:
  ListBoxRealisation(ScreenDriver& driver, ui::ListBox& model, wxWindow* host) : Realisation(driver, model), model_(model) {
    const ui::Style s = model.GetStyle();
    // Extended selection wins when both multiple-selection styles are set.
    long style = (s & ui::LBS_EXTENDEDSEL) != 0 ? wxLB_EXTENDED : (s & ui::LBS_MULTIPLESEL) != 0 ? wxLB_MULTIPLE : wxLB_SINGLE;
    if ((s & ui::WS_HSCROLL) != 0) style |= wxLB_HSCROLL;
    list_ = new wxListBox(host, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, style);
    Listen(list_, wxEVT_LISTBOX, [this](wxCommandEvent& event) { Picked(event.GetSelection()); });
    Listen(list_, wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) {
      EchoGuard guard(*this);
      model_.UserDoubleClick(event.GetSelection());
    });
    Attach(list_);
    ShowItems();
    ApplyVisibility();
  }
  void Changed(ui::WindowChange change) override {
    switch (change) {
      case ui::WindowChange::Content: ShowItems(); return;
      case ui::WindowChange::Selection:
        if (!Echoing()) ShowSelection();
        return;
      default: Realisation::Changed(change);
    }
  }
  std::string ShownText() const override {
    const int shown = list_->GetSelection();
    return shown == wxNOT_FOUND ? std::string() : FromWx(list_->GetString(static_cast<unsigned>(shown)));
  }

 private:
  void ShowItems() {
    wxArrayString items;
    for (int i = 0; i < model_.GetCount(); ++i) items.Add(ToWx(model_.GetText(i)));
    list_->Set(items);
    ShowSelection();
  }
  // Touches only the rows that differ. In a single-selection list going from row 1 to row 4, row 1
  // is deselected and then row 4 selected; going from 4 to 1, selecting row 1 already clears row
  // 4, and the loop finds nothing to do there.
  void ShowSelection() {
    for (int i = 0; i < model_.GetCount(); ++i) {
      const bool selected = model_.IsMultiSelect() ? model_.GetSel(i) > 0 : model_.GetCurSel() == i;
      if (list_->IsSelected(i) != selected) {
        if (selected) {
          list_->SetSelection(i);
        } else {
          list_->Deselect(i);
        }
      }
    }
  }
  void Picked(int index) {
    const std::weak_ptr<int> alive = Alive();
    {
      EchoGuard guard(*this);
      // The flags from the desktop's key table tell the model whether Shift or Control was held,
      // which it needs to work out a multiple selection. ShowSelection then makes the rows match
      // its result.
      model_.UserSelect(index, ui::Desktop::Get().Keys().MouseFlags());
    }
    if (!alive.expired()) ShowSelection();
  }
  ui::ListBox& model_;
  wxListBox* list_;
};

// ----- Progress bars -----

class ProgressRealisation : public Realisation {
 public:
  ProgressRealisation(ScreenDriver& driver, ui::ProgressCtrl& model, wxWindow* host) : Realisation(driver, model), model_(model) {
    gauge_ = new wxGauge(host, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize,
                         (model.GetStyle() & ui::PBS_VERTICAL) != 0 ? wxGA_VERTICAL : wxGA_HORIZONTAL);
    Attach(gauge_);
    ShowPosition();
    ApplyVisibility();
  }
  void Changed(ui::WindowChange change) override {
    if (change == ui::WindowChange::State) {
      ShowPosition();
      return;
    }
    Realisation::Changed(change);
  }
  // This is the gauge's own value, counted from the lower bound, and not the model's position.
  std::string ShownText() const override { return std::to_string(gauge_->GetValue()); }

 private:
  // The gauge counts from 0, so the lower bound is taken off: bounds 50 and 250 with position 100
  // give range 200 and value 50. The range is at least 1, also when both bounds are equal, and is
  // set first because the value has to lie within it.
  void ShowPosition() {
    gauge_->SetRange(std::max(1, model_.GetUpper() - model_.GetLower()));
    gauge_->SetValue(model_.GetPos() - model_.GetLower());
  }
  ui::ProgressCtrl& model_;
  wxGauge* gauge_;
};

}  // namespace

// The casts also match classes derived from these controls, which then get the same widget. An
// owner-drawn button is passed over, since a native button would not draw through the model. Null
// means that no native widget fits, so the caller has to test the result.
std::unique_ptr<Realisation> MakeNative(ScreenDriver& driver, ui::Window& model, wxWindow* host) {
  if (auto* s = dynamic_cast<ui::Static*>(&model)) return std::make_unique<StaticRealisation>(driver, *s, host);
  if (auto* b = dynamic_cast<ui::Button*>(&model); b != nullptr && b->GetButtonStyle() != ui::BS_OWNERDRAW) {
    return std::make_unique<ButtonRealisation>(driver, *b, host);
  }
  if (auto* e = dynamic_cast<ui::Edit*>(&model)) return std::make_unique<EditRealisation>(driver, *e, host);
  if (auto* c = dynamic_cast<ui::ComboBox*>(&model)) return std::make_unique<ComboRealisation>(driver, *c, host);
  if (auto* l = dynamic_cast<ui::ListBox*>(&model)) return std::make_unique<ListBoxRealisation>(driver, *l, host);
  if (auto* p = dynamic_cast<ui::ProgressCtrl*>(&model)) return std::make_unique<ProgressRealisation>(driver, *p, host);
  return nullptr;
}

}  // namespace plat::wx::detail
