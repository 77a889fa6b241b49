/*
 * Implements a grid of named values, arranged as a tree and edited in place. The grid owns the
 * top-level items and each item owns its sub-items, while grid_ and parent_ point back and are set
 * by Attach. User input is checked and stored by the item, which then has the grid send
 * WM_PROPERTY_CHANGED to its parent window; SetValue only stores and repaints. At most one item is
 * in edit, held in edited_, and this pointer and current_ must be cleared before their item is
 * destroyed. Hit testing and item rectangles both count rows in ShownProperties.
 */
#include "platform/ui/property_grid.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/system/numbers.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/driver.h"
#include "platform/ui/number_entry.h"
#include "string_items.h"

namespace plat::ui {

std::string PropertyValueToText(const PropertyValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    // True is -1 in this text form; FormatProperty gives the words for display.
    std::string operator()(bool b) const { return b ? "-1" : "0"; }
    std::string operator()(int i) const { return std::to_string(i); }
    // Fifteen significant digits show 0.1 as 0.1, where seventeen would give 0.10000000000000001.
    std::string operator()(double d) const { return sys::Format("%.15g", d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

namespace {
constexpr const char* kTrue = "True";
constexpr const char* kFalse = "False";
constexpr int kExpandBoxWidth = 14;
constexpr int kHeaderHeight = 20;
constexpr int kDescriptionHeight = 60;
// Posted to the grid when an item's list box closed up: the box is not
// destroyed inside its own notification.
constexpr unsigned kEndEditMessage = WM_APP + 0x3F01;
}  // namespace

// ----- Items -----

PropertyGridProperty::PropertyGridProperty(std::string_view groupName, ItemData data)
    : name_(groupName), data_(data), group_(true) {}

PropertyGridProperty::PropertyGridProperty(std::string_view name, PropertyValue value, std::string_view description,
                                           ItemData data)
    : name_(name), value_(value), original_(std::move(value)), description_(description), data_(data) {
  // A bool offers its two words as options, so it can be picked from a list like a text value.
  // AddOption also sets the list flag.
  if (std::holds_alternative<bool>(value_)) {
    AddOption(kTrue);
    AddOption(kFalse);
    AllowEdit(false);
  }
}

PropertyGridProperty::~PropertyGridProperty() = default;

void PropertyGridProperty::SetName(std::string_view name) { name_ = std::string(name); }

std::string PropertyGridProperty::ShownName() const { return Desktop::Get().TranslateText(name_); }

std::string PropertyGridProperty::ShownDescription() const { return Desktop::Get().TranslateText(description_); }

std::string PropertyGridProperty::ShownValue() const { return ShownNumberedText(FormatProperty()); }

std::string PropertyGridProperty::ShownOption(int index) const { return ShownNumberedText(GetOption(index)); }

void PropertyGridProperty::SetValue(PropertyValue value) {
  value_ = std::move(value);
  if (grid_ != nullptr) grid_->Invalidate();
}

void PropertyGridProperty::Enable(bool enable) {
  enabled_ = enable;
  if (grid_ != nullptr) grid_->Invalidate();
}

void PropertyGridProperty::Show(bool show, bool adjustLayout) {
  visible_ = show;
  // Without adjustLayout the grid is not told, so a caller can change several items and lay out
  // once at the end.
  if (grid_ != nullptr && adjustLayout) grid_->AdjustLayout();
}

void PropertyGridProperty::Expand(bool expand) {
  expanded_ = expand;
  if (grid_ != nullptr) grid_->AdjustLayout();
}

bool PropertyGridProperty::AddOption(std::string_view option, bool unique) {
  // The comparison is exact, so options that differ only in case both stay.
  if (unique && std::find(options_.begin(), options_.end(), option) != options_.end()) return false;
  options_.emplace_back(option);
  flags_ |= AFX_PROP_HAS_LIST;
  return true;
}

std::string PropertyGridProperty::GetOption(int index) const {
  return index >= 0 && index < GetOptionCount() ? options_[static_cast<std::size_t>(index)] : std::string();
}

void PropertyGridProperty::EnableSpinControl(bool enable, int minimum, int maximum) {
  flags_ = enable ? (flags_ | AFX_PROP_HAS_SPIN) : (flags_ & ~AFX_PROP_HAS_SPIN);
  // Swapped limits are put in order because std::clamp in UserEditText needs a minimum that is not
  // above the maximum.
  spinMin_ = std::min(minimum, maximum);
  spinMax_ = std::max(minimum, maximum);
}

PropertyGridProperty* PropertyGridProperty::AddSubItem(std::unique_ptr<PropertyGridProperty> item) {
  if (!item) return nullptr;
  // grid_ is still null if this item is not in a grid yet. A subtree can thus be built first, and
  // AddProperty later passes the grid down through Attach.
  item->Attach(grid_, this);
  subItems_.push_back(std::move(item));
  if (grid_ != nullptr) grid_->AdjustLayout();
  return subItems_.back().get();
}

PropertyGridProperty* PropertyGridProperty::GetSubItem(int index) const {
  return index >= 0 && index < GetSubItemsCount() ? subItems_[static_cast<std::size_t>(index)].get() : nullptr;
}

void PropertyGridProperty::Attach(PropertyGridCtrl* grid, PropertyGridProperty* parent) {
  grid_ = grid;
  parent_ = parent;
  for (auto& sub : subItems_) sub->Attach(grid, this);
}

Rect PropertyGridProperty::GetRect() const {
  if (grid_ == nullptr) return {};
  const auto shown = grid_->ShownProperties();
  const auto found = std::find(shown.begin(), shown.end(), this);
  // An item that is hidden or lies under a collapsed parent has no row and gets an empty
  // rectangle.
  if (found == shown.end()) return {};
  const Rect list = grid_->GetListRect();
  // Rows share one height, so the index gives the place: with the list top at 20 and rows 20 high,
  // the third row starts at 20 + 2 * 20 = 60.
  const int top = list.top + static_cast<int>(found - shown.begin()) * grid_->GetRowHeight();
  return {list.left, top, list.right, top + grid_->GetRowHeight()};
}

std::string PropertyGridProperty::FormatProperty() const {
  if (const bool* b = std::get_if<bool>(&value_)) return *b ? kTrue : kFalse;
  if (const double* d = std::get_if<double>(&value_)) return sys::Format("%.15g", *d);
  return PropertyValueToText(value_);
}

void PropertyGridProperty::OnClickButton(Point) {}

// A group or a disabled item refuses, so EditItem selects it without starting an edit.
bool PropertyGridProperty::OnEdit() { return !group_ && enabled_; }

std::unique_ptr<ComboBox> PropertyGridProperty::CreateCombo(Window*, Rect) { return nullptr; }

ComboBox* PropertyGridProperty::OpenComboBox(Rect rect) {
  if (grid_ == nullptr) return nullptr;
  std::unique_ptr<ComboBox> combo = CreateCombo(grid_, rect);
  // A missing or uncreated box is given up before combo_ changes. CreateCombo above returns null,
  // so an item has no box unless a derived class makes one.
  if (!combo || !combo->IsCreated()) return nullptr;
  for (const std::string& option : options_) combo->AddString(option);
  combo_ = std::move(combo);
  return combo_.get();
}

bool PropertyGridProperty::OnDrawValue(Painter&, const Rect&) { return false; }

void PropertyGridProperty::NotifyGridChanged() {
  if (grid_ != nullptr) {
    grid_->Invalidate();
    grid_->OnPropertyChanged(this);
  }
}

bool PropertyGridProperty::UserEditText(std::string_view text) {
  if (group_ || !enabled_) return false;
  // The type held now decides how the text is read. An empty value has no branch of its own and is
  // treated as text, so an accepted edit turns it into a string.
  PropertyValue next = value_;
  if (std::holds_alternative<bool>(value_)) {
    if (detail::CompareNoCase(text, kTrue) == 0) {
      next = true;
    } else if (detail::CompareNoCase(text, kFalse) == 0) {
      next = false;
    } else {
      return false;
    }
  } else if (std::holds_alternative<int>(value_)) {
    // The limits of int go in as the range, so the cast below loses nothing. Text that fails
    // brings up a message, whereas a word that fits no bool is refused silently.
    std::optional<long long> v = ParseIntegerEntry(text, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()});
    if (!v) return RefuseNumber(IntegerEntryMessage());
    // A number outside the spin limits is moved to the nearer one, not refused: with limits 0 and
    // 10, typing 25 stores 10.
    if (HasSpin()) v = std::clamp<long long>(*v, spinMin_, spinMax_);
    next = static_cast<int>(*v);
  } else if (std::holds_alternative<double>(value_)) {
    const std::optional<double> v = ParseNumberEntry(text);
    if (!v) return RefuseNumber(NumberEntryMessage());
    next = *v;
  } else {
    // With free typing off, the text must equal one of the options exactly, including case.
    if (!allowEdit_ && std::find(options_.begin(), options_.end(), text) == options_.end()) return false;
    next = std::string(text);
  }
  // An unchanged value counts as accepted but is not reported, so confirming a field as it was
  // does not reach the parent window.
  if (next == value_) return true;
  value_ = std::move(next);
  // The new value has to be in place first, because the parent's handler runs inside this call and
  // may read it.
  NotifyGridChanged();
  return true;
}

bool PropertyGridProperty::RefuseNumber(std::string_view message) {
  ShowMessageBox(message, {}, MB_ICONEXCLAMATION, grid_);
  return false;
}

bool PropertyGridProperty::UserSelectOption(int index) {
  if (index < 0 || index >= GetOptionCount()) return false;
  // An option takes the same path as typed text, so in an int item it is parsed and clamped too.
  return UserEditText(options_[static_cast<std::size_t>(index)]);
}

void PropertyGridProperty::UserClickButton() {
  if (!enabled_ || (flags_ & AFX_PROP_HAS_BUTTON) == 0) return;
  const Rect r = GetRect();
  // The point lies just inside the right edge at half the row height, within the strip that
  // HitTest treats as the button.
  OnClickButton({r.right - 1, r.top + r.Height() / 2});
}

void PropertyGridProperty::UserSpin(int delta) {
  if (!HasSpin() || !std::holds_alternative<int>(value_)) return;
  // Going through UserEditText applies the limits and the notification: at 9 with a maximum of 10,
  // a delta of 5 gives 10.
  UserEditText(std::to_string(std::get<int>(value_) + delta));
}

// ----- Colour and font items -----

PropertyGridColorProperty::PropertyGridColorProperty(std::string_view name, ColorRef color, std::string_view description,
                                                     ItemData data)
    : PropertyGridProperty(name, PropertyValue{}, description, data), color_(color) {
  // The colour lives in color_ and the base value stays empty. No options are added here, so the
  // list flag has to be set by hand.
  SetFlags(GetFlags() | AFX_PROP_HAS_LIST);
}

void PropertyGridColorProperty::EnableAutomaticButton(std::string_view label, ColorRef automatic, bool enable) {
  automaticEnabled_ = enable;
  automaticLabel_ = std::string(label);
  automatic_ = automatic;
}

void PropertyGridColorProperty::EnableOtherButton(std::string_view label, bool enable) {
  otherEnabled_ = enable;
  otherLabel_ = std::string(label);
}

std::string PropertyGridColorProperty::FormatProperty() const {
  if (color_ == kNoColor) return automaticLabel_;
  // Shown as red, green and blue in decimal; pure red is 255; 0; 0.
  return std::to_string(RedOf(color_)) + "; " + std::to_string(GreenOf(color_)) + "; " + std::to_string(BlueOf(color_));
}

void PropertyGridColorProperty::UserChooseColor(ColorRef color) {
  if (!IsEnabled()) return;
  if (color == kNoColor && !automaticEnabled_) return;
  // kNoColor asks for the automatic colour, and it is the colour set for that button that gets
  // stored.
  const ColorRef chosen = color == kNoColor ? automatic_ : color;
  if (chosen == color_) return;
  color_ = chosen;
  NotifyGridChanged();
}

void PropertyGridColorProperty::UserChooseOther() {
  if (!IsEnabled() || !otherEnabled_) return;
  ColorRequest request;
  request.initial = color_;
  request.flags = CC_FULLOPEN | CC_RGBINIT;
  request.owner = GetGrid();
  // An empty result changes nothing. A chosen colour goes through UserChooseColor, so picking the
  // present one again sends no notification.
  if (auto chosen = Desktop::Get().GetDriver().ChooseColor(request)) UserChooseColor(*chosen);
}

PropertyGridFontProperty::PropertyGridFontProperty(std::string_view name, const LogFont& font, unsigned dialogFlags,
                                                   std::string_view description, ItemData data, ColorRef color)
    : PropertyGridProperty(name, PropertyValue{}, description, data), font_(font), dialogFlags_(dialogFlags), color_(color) {
  SetFlags(GetFlags() | AFX_PROP_HAS_BUTTON);
  // With typing off and no options, UserEditText refuses any text, which leaves the font dialog
  // behind the button as the way for a user to change the value.
  AllowEdit(false);
}

namespace {

std::string FaceAndHeight(const std::string& face, const LogFont& font) {
  // In a LogFont the sign only tells character height from cell height, so it is dropped for
  // display: Arial with -12 shows as Arial(12).
  const long height = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  return face + "(" + std::to_string(height) + ")";
}

}  // namespace

std::string PropertyGridFontProperty::FormatProperty() const { return FaceAndHeight(font_.lfFaceName, font_); }

std::string PropertyGridFontProperty::ShownValue() const { return FaceAndHeight(ShownText(font_.lfFaceName), font_); }

void PropertyGridFontProperty::OnClickButton(Point) {
  FontRequest request;
  request.font = font_;
  // kNoColor marks an item that does not deal with colour: the dialog starts from 0, and the
  // colour it returns is ignored below.
  request.color = color_ == kNoColor ? 0 : color_;
  request.flags = dialogFlags_;
  request.owner = GetGrid();
  auto chosen = Desktop::Get().GetDriver().ChooseFont(request);
  if (!chosen) return;
  font_ = chosen->font;
  if (color_ != kNoColor) color_ = chosen->color;
  NotifyGridChanged();
}

// ----- Grid -----

PLAT_UI_IMPLEMENT_DYNAMIC(PropertyGridCtrl, Window)

PropertyGridCtrl::PropertyGridCtrl() {
  Map().OnMessage(kEndEditMessage, [this](WParam edit, LParam) -> LResult {
    // Only the edit whose list closed: the user may have begun another since.
    if (edit == editCount_) EndEditItem();
    return 0;
  });
}

PropertyGridCtrl::~PropertyGridCtrl() = default;

PropertyGridProperty* PropertyGridCtrl::AddProperty(std::unique_ptr<PropertyGridProperty> property, bool redraw,
                                                    bool adjustLayout) {
  if (!property) return nullptr;
  // A null parent marks a top-level item, by which DeleteProperty knows which list to search.
  property->Attach(this, nullptr);
  properties_.push_back(std::move(property));
  if (adjustLayout) AdjustLayout();
  if (redraw) Invalidate();
  return properties_.back().get();
}

void PropertyGridCtrl::RemoveAll() {
  // Both pointers go first, since clearing the list destroys the items they refer to.
  current_ = nullptr;
  edited_ = nullptr;
  properties_.clear();
  AdjustLayout();
}

void PropertyGridCtrl::Forget(PropertyGridProperty* property) {
  // Walking up from the selected item meets property if it is that item or an ancestor of it, so
  // deleting a group also drops a selection deep inside it. The edited item is treated the same
  // way.
  for (PropertyGridProperty* p = current_; p != nullptr; p = p->parent_) {
    if (p == property) current_ = nullptr;
  }
  for (PropertyGridProperty* p = edited_; p != nullptr; p = p->parent_) {
    if (p == property) edited_ = nullptr;
  }
}

bool PropertyGridCtrl::DeleteProperty(PropertyGridProperty* property) {
  if (property == nullptr) return false;
  auto& siblings = property->parent_ != nullptr ? property->parent_->subItems_ : properties_;
  auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == property; });
  if (found == siblings.end()) return false;
  // This has to come before the erase, because it follows parent_ links through items that the
  // erase destroys.
  Forget(property);
  siblings.erase(found);
  AdjustLayout();
  return true;
}

PropertyGridProperty* PropertyGridCtrl::GetProperty(int index) const {
  return index >= 0 && index < GetPropertyCount() ? properties_[static_cast<std::size_t>(index)].get() : nullptr;
}

PropertyGridProperty* PropertyGridCtrl::FindItemByData(ItemData data, bool searchSubItems) const {
  std::vector<PropertyGridProperty*> pending;
  for (const auto& p : properties_) pending.push_back(p.get());
  // The list grows while it is walked, so it is indexed; push_back could invalidate iterators. The
  // order is level by level, so a higher item wins over a deeper one with the same data.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (pending[i]->GetData() == data) return pending[i];
    if (searchSubItems) {
      for (const auto& sub : pending[i]->subItems_) pending.push_back(sub.get());
    }
  }
  return nullptr;
}

void PropertyGridCtrl::ExpandAll(bool expand, bool redraw) {
  std::vector<PropertyGridProperty*> pending;
  for (const auto& p : properties_) pending.push_back(p.get());
  for (std::size_t i = 0; i < pending.size(); ++i) {
    // The field is set directly because Expand would adjust the layout once per item.
    pending[i]->expanded_ = expand;
    for (const auto& sub : pending[i]->subItems_) pending.push_back(sub.get());
  }
  AdjustLayout();
  if (redraw) Invalidate();
}

void PropertyGridCtrl::EnableHeaderCtrl(bool enable, std::string_view left, std::string_view right) {
  header_ = enable;
  headerLeft_ = std::string(left);
  headerRight_ = std::string(right);
  AdjustLayout();
}

void PropertyGridCtrl::EnableDescriptionArea(bool enable) {
  description_ = enable;
  AdjustLayout();
}

void PropertyGridCtrl::SetPropertyColumnWidth(int width) {
  // The column always keeps room for the expand box, which HitTest looks for at its left edge.
  leftColumnWidth_ = std::max(width, kExpandBoxWidth);
  AdjustLayout();
}

Rect PropertyGridCtrl::GetListRect() const {
  Rect r = GetClientRect();
  if (header_) r.top += kHeaderHeight;
  // A window that is too low gives an empty list instead of an inverted one: with height 50 and a
  // header, top is 20 and bottom would be 50 - 60 = -10, so it is raised to 20.
  if (description_) r.bottom = std::max(r.top, r.bottom - kDescriptionHeight);
  return r;
}

void PropertyGridCtrl::AdjustLayout() {
  // ShownProperties works out the rows anew on each call, so a layout change only has to be
  // announced and repainted.
  NotifyChanged(WindowChange::Content);
  Invalidate();
}

void PropertyGridCtrl::SetCurSel(PropertyGridProperty* property) {
  current_ = property;
  NotifyChanged(WindowChange::Selection);
}

std::vector<PropertyGridProperty*> PropertyGridCtrl::ShownProperties() const {
  std::vector<PropertyGridProperty*> shown;
  // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
  auto walk = [&](auto& self, const std::vector<std::unique_ptr<PropertyGridProperty>>& items) -> void {
    for (const auto& p : items) {
      // A hidden item takes its whole subtree with it, while a collapsed one keeps its own row and
      // loses only those below.
      if (!p->visible_) continue;
      shown.push_back(p.get());
      if (p->expanded_) self(self, p->subItems_);
    }
  };
  walk(walk, properties_);
  return shown;
}

bool PropertyGridCtrl::EditItem(PropertyGridProperty* property) {
  // The previous edit ends even if the new item turns out to be null or foreign, so two boxes are
  // never open through this call.
  EndEditItem();
  if (property == nullptr || property->grid_ != this) return false;
  SetCurSel(property);
  if (!property->OnEdit()) {
    // OnEdit may have opened a box before it refused, so the box is removed here.
    property->combo_.reset();
    return false;
  }
  edited_ = property;
  // The count identifies this edit. If the list of edit 3 closes and edit 4 begins before the
  // posted message arrives, 3 no longer matches and edit 4 goes on.
  ++editCount_;
  // In-place controls are made hidden and shown once the edit is under way.
  if (ComboBox* combo = property->GetComboBox()) combo->ShowWindow(SW_SHOW);
  return true;
}

void PropertyGridCtrl::EndEditItem() {
  if (edited_ == nullptr) return;
  PropertyGridProperty* property = edited_;
  // Cleared before the box is destroyed, so that a command arriving from the box meanwhile finds
  // no edit in OnCommand.
  edited_ = nullptr;
  property->combo_.reset();
  Invalidate();
}

bool PropertyGridCtrl::OnCommand(WParam w, LParam l) {
  const bool handled = Window::OnCommand(w, l);
  // Read after the base class has run its handlers, since one of them may have ended or changed
  // the edit.
  const ComboBox* combo = edited_ != nullptr ? edited_->GetComboBox() : nullptr;
  // l carries the control as a Window pointer. Comparing it with the box of the edited item keeps
  // other controls from ending the edit.
  if (combo != nullptr && reinterpret_cast<Window*>(l) == combo && HighWord(w) == CBN_CLOSEUP) {
    PostMessage(kEndEditMessage, editCount_);
  }
  return handled;
}

PropertyGridProperty* PropertyGridCtrl::HitTest(Point point, PropertyArea* area) const {
  if (area != nullptr) *area = PropertyArea::None;
  const Rect list = GetListRect();
  if (!list.Contains(point)) return nullptr;
  const auto shown = ShownProperties();
  // Integer division gives the row: with the list top at 20 and rows 20 high, y = 65 gives 45 / 20
  // = 2. The Contains check above keeps the difference from being negative, which the cast would
  // turn into a huge index.
  const auto row = static_cast<std::size_t>((point.y - list.top) / rowHeight_);
  if (row >= shown.size()) return nullptr;
  PropertyGridProperty* property = shown[row];
  if (area != nullptr) {
    // The expand box lies inside the name column and is therefore tested first; there an item
    // without anything to expand counts as Name. A group has no value part, so the rest of its row
    // is Name as well.
    const bool expandable = property->group_ || !property->subItems_.empty();
    if (point.x < kExpandBoxWidth && expandable) {
      *area = PropertyArea::Expand;
    } else if (point.x < leftColumnWidth_ || property->group_) {
      *area = PropertyArea::Name;
    } else if ((property->flags_ & AFX_PROP_HAS_BUTTON) != 0 && point.x >= list.right - rowHeight_) {
      *area = PropertyArea::Button;
    } else {
      *area = PropertyArea::Value;
    }
  }
  return property;
}

void PropertyGridCtrl::OnPropertyChanged(PropertyGridProperty* property) const {
  if (Window* owner = GetParent()) {
    // Sent, not posted, so the parent has dealt with the change when this returns. The item
    // travels as a pointer in the last argument.
    owner->SendMessage(WM_PROPERTY_CHANGED, static_cast<WParam>(GetDlgCtrlID()), reinterpret_cast<LParam>(property));
  }
}

void PropertyGridCtrl::OnLButtonDown(unsigned, Point point) {
  SetFocus();
  // A click ends the running edit even when it lands on no item.
  EndEditItem();
  PropertyArea area = PropertyArea::None;
  PropertyGridProperty* property = HitTest(point, &area);
  if (property == nullptr) return;
  SetCurSel(property);
  if (area == PropertyArea::Expand) {
    property->Expand(!property->IsExpanded());
  } else if (area == PropertyArea::Button && property->IsEnabled()) {
    property->OnClickButton(point);
  } else if (area == PropertyArea::Value && EditItem(property)) {
    // The same click that starts the edit also opens the list of options.
    if (ComboBox* combo = property->GetComboBox()) combo->ShowDropDown(true);
  }
}

void PropertyGridCtrl::OnLButtonDblClk(unsigned, Point point) {
  PropertyArea area = PropertyArea::None;
  PropertyGridProperty* property = HitTest(point, &area);
  // The expand box is left out, because the first click of the pair has already toggled it in
  // OnLButtonDown.
  if (property != nullptr && area == PropertyArea::Name && (property->group_ || !property->subItems_.empty())) {
    property->Expand(!property->IsExpanded());
  }
}

}  // namespace plat::ui
