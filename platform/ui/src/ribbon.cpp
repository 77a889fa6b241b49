/*
 * Builds a ribbon's tree of elements, finds elements in it and turns user actions into commands.
 * The bar owns categories, these own panels, and panels own elements that may nest sub items; the
 * bar also holds separate lists for the main menu, recent files, tab row and quick access. An
 * element reaches the outside only through its host, which Adopt sets for a whole subtree when it
 * is put in place. The User methods send commands through the host to its command target, while
 * the plain setters send none. In the other direction UpdateCommandUI asks the target and writes
 * the answers into the elements.
 */
#include "platform/ui/ribbon.h"

#include <algorithm>

#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"
#include "platform/ui/resources.h"
#include "string_items.h"

namespace plat::ui {

// ----- Elements -----

RibbonElement::RibbonElement(RibbonElementKind kind, int id, std::string_view text) : kind_(kind), id_(id), text_(text) {}

RibbonElement::~RibbonElement() = default;

// Builds an element with its whole subtree, not yet tied to a host or panel; that happens when the
// caller adds the result somewhere. The switch makes the right class, and the settings shared by
// the kinds follow after it.
std::unique_ptr<RibbonElement> RibbonElement::FromTemplate(const RibbonElementTemplate& t) {
  std::unique_ptr<RibbonElement> element;
  switch (t.kind) {
    case RibbonElementKind::ComboBox: {
      // The constructor asks whether there is an edit box, the template whether there is none,
      // hence the negation.
      auto combo = std::make_unique<RibbonComboBox>(t.id, !t.dropDownList, t.width, t.text);
      for (const std::string& item : t.items) combo->AddItem(item);
      element = std::move(combo);
      break;
    }
    case RibbonElementKind::Edit: {
      auto edit = std::make_unique<RibbonEdit>(t.id, t.width, t.text);
      if (t.spin) edit->EnableSpinButtons(t.minimum, t.maximum);
      // The plain setter is used, so filling in the first value sends no command.
      edit->SetEditText(t.value);
      element = std::move(edit);
      break;
    }
    case RibbonElementKind::ProgressBar:
      // A template without a positive width gets 90.
      element = std::make_unique<RibbonProgressBar>(t.id, t.width > 0 ? t.width : 90);
      break;
    case RibbonElementKind::StatusPane:
      element = std::make_unique<RibbonStatusBarPane>(t.id, t.text);
      break;
    default:
      element = std::make_unique<RibbonElement>(t.kind, t.id, t.text);
      break;
  }
  element->SetKeys(t.keys);
  element->SetImage(t.image, t.large);
  // Each level calls this method again, so nesting may go to any depth and every kind of element
  // can carry sub items.
  for (const RibbonElementTemplate& sub : t.subItems) element->AddSubItem(FromTemplate(sub));
  return element;
}

void RibbonElement::SetText(std::string_view text) { text_ = std::string(text); }

void RibbonElement::SetImage(int image, bool large) {
  image_ = image;
  large_ = large;
}

// Takes ownership and returns a borrowed pointer, or null for a null item.
RibbonElement* RibbonElement::AddSubItem(std::unique_ptr<RibbonElement> item, int index) {
  if (!item) return nullptr;
  item->parent_ = this;
  // An element already in place passes its host on to the new subtree. One without a host does
  // nothing here, as Adopt will walk down to the sub items when the element itself is placed.
  if (host_ != nullptr) host_->Adopt(*item);
  // An index outside the list means the end: with three sub items, both -1 and 7 become 3.
  if (index < 0 || index > GetSubItemCount()) index = GetSubItemCount();
  subItems_.insert(subItems_.begin() + index, std::move(item));
  return subItems_[static_cast<std::size_t>(index)].get();
}

// Destroys the sub item and everything below it, so pointers to them must not be used afterwards.
bool RibbonElement::RemoveSubItem(int index) {
  if (index < 0 || index >= GetSubItemCount()) return false;
  subItems_.erase(subItems_.begin() + index);
  return true;
}

RibbonElement* RibbonElement::GetSubItem(int index) const {
  return index >= 0 && index < GetSubItemCount() ? subItems_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Only the top element of a subtree has panel_ set, by RibbonPanel::Insert, so a sub item climbs
// its parents to find it. Elements outside panels, such as those in the main menu or quick access,
// get null.
RibbonPanel* RibbonElement::GetParentPanel() const {
  for (const RibbonElement* e = this; e != nullptr; e = e->parent_) {
    if (e->panel_ != nullptr) return e->panel_;
  }
  return nullptr;
}

// The host can be another kind of RibbonHost than a bar; the cast then gives null, as it does for
// an element without a host.
RibbonBar* RibbonElement::GetParentRibbonBar() const { return dynamic_cast<RibbonBar*>(host_); }

void RibbonElement::SendCommand() {
  // Number 0 stands for no command, and an element not yet adopted has nowhere to send one.
  if (host_ != nullptr && id_ != 0) host_->SendCommand(id_);
}

void RibbonElement::UserClick() {
  if (disabled_ || kind_ == RibbonElementKind::Label || kind_ == RibbonElementKind::Separator) return;
  SendCommand();
}

// Changes only what the handler filled in. The radio mark counts only together with a check value,
// and any value but 0 counts as checked, so a check of 2 shows like 1.
void RibbonElement::ApplyUpdate(const CmdUI& ui) {
  if (ui.enabled) disabled_ = !*ui.enabled;
  if (ui.check) {
    checked_ = *ui.check != 0;
    radio_ = ui.radio;
  }
  if (ui.text) text_ = *ui.text;
}

// Puts an element before its sub items. The searches by number take the first match and so depend
// on this order.
void RibbonElement::Collect(std::vector<RibbonElement*>& out) {
  out.push_back(this);
  for (auto& sub : subItems_) sub->Collect(out);
}

// ----- Combo boxes and edits -----

RibbonComboBox::RibbonComboBox(int id, bool hasEditBox, int width, std::string_view label)
    : RibbonElement(RibbonElementKind::ComboBox, id, label), hasEdit_(hasEditBox), width_(width) {}

int RibbonComboBox::AddItem(std::string_view text, ItemData data) {
  items_.push_back({std::string(text), data});
  return GetCount() - 1;
}

void RibbonComboBox::RemoveAllItems() {
  // The selection and the text go along with the items, since current_ would otherwise point past
  // the end of the empty list.
  items_.clear();
  current_ = -1;
  editText_.clear();
}

std::string RibbonComboBox::GetItem(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<std::size_t>(index)].text : std::string();
}

// A bad index gives 0, the same as an item that carries 0 as its data.
ItemData RibbonComboBox::GetItemData(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<std::size_t>(index)].data : 0;
}

// The comparison is exact, upper and lower case included, and the first of equal texts wins.
int RibbonComboBox::FindItem(std::string_view text) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (items_[static_cast<std::size_t>(i)].text == text) return i;
  }
  return -1;
}

// Selects without sending a command. A bad index returns false and leaves the old selection and
// text in place.
bool RibbonComboBox::SelectItem(int index) {
  if (index < 0 || index >= GetCount()) return false;
  current_ = index;
  editText_ = items_[static_cast<std::size_t>(index)].text;
  return true;
}

// FindItem gives -1 for an unknown text, which the other overload refuses.
bool RibbonComboBox::SelectItem(std::string_view text) { return SelectItem(FindItem(text)); }

// Without an edit box the text shown is that of the selected item, and with nothing selected it is
// empty.
std::string RibbonComboBox::GetEditText() const { return hasEdit_ ? editText_ : GetItem(current_); }

void RibbonComboBox::SetEditText(std::string_view text) {
  editText_ = std::string(text);
  // A list without an edit box can only show one of its items, so the text picks the item that
  // equals it. If none does, the selection stays.
  if (!hasEdit_) SelectItem(text);
}

void RibbonComboBox::UserSelect(int index) {
  // The selection is made before the command goes out, so the handler already reads the new item.
  // Picking the selected item again sends the command too.
  if (IsDisabled() || !SelectItem(index)) return;
  SendCommand();
}

void RibbonComboBox::UserType(std::string_view text) {
  if (IsDisabled() || !hasEdit_) return;
  editText_ = std::string(text);
  // Typed text that equals an item also selects it; other text leaves -1, for no selection.
  current_ = FindItem(text);
  SendCommand();
}

RibbonEdit::RibbonEdit(int id, int width, std::string_view label)
    : RibbonElement(RibbonElementKind::Edit, id, label), width_(width) {}

void RibbonEdit::SetEditText(std::string_view text) { editText_ = std::string(text); }

void RibbonEdit::EnableSpinButtons(int minimum, int maximum) {
  spin_ = true;
  // The limits may come in either order, (10, 1) giving 1 to 10. UserSpin needs them sorted,
  // because std::clamp requires low not above high.
  minimum_ = std::min(minimum, maximum);
  maximum_ = std::max(minimum, maximum);
}

void RibbonEdit::UserType(std::string_view text) {
  if (IsDisabled()) return;
  editText_ = std::string(text);
  SendCommand();
}

void RibbonEdit::UserSpin(int delta) {
  if (IsDisabled() || !spin_) return;
  // The sum is made in long long, so a text near the limits of int cannot overflow when delta is
  // added. With a range of 0 to 100, "98" and a delta of 5 give 103, which is cut to 100. The
  // result is copied because std::clamp returns a reference to a temporary here.
  const long long value = std::clamp<long long>(static_cast<long long>(sys::AtoI(editText_)) + delta, minimum_, maximum_);
  editText_ = std::to_string(value);
  SendCommand();
}

RibbonProgressBar::RibbonProgressBar(int id, int width, int height)
    : RibbonElement(RibbonElementKind::ProgressBar, id, {}), width_(width), height_(height) {}

void RibbonProgressBar::SetRange(int minimum, int maximum) {
  minimum_ = std::min(minimum, maximum);
  maximum_ = std::max(minimum, maximum);
  // A position outside the new range moves to its nearer end.
  pos_ = std::clamp(pos_, minimum_, maximum_);
}

void RibbonProgressBar::SetPos(int pos, bool) { pos_ = std::clamp(pos, minimum_, maximum_); }

RibbonStatusBarPane::RibbonStatusBarPane(int id, std::string_view text, bool isStatic)
    : RibbonElement(RibbonElementKind::StatusPane, id, text), static_(isStatic) {}

// ----- Panels and categories -----

RibbonPanel::RibbonPanel(std::string_view name, RibbonCategory* category) : name_(name), category_(category) {}

RibbonPanel::~RibbonPanel() = default;

RibbonElement* RibbonPanel::Add(std::unique_ptr<RibbonElement> element) { return Insert(std::move(element), GetCount()); }

RibbonElement* RibbonPanel::Insert(std::unique_ptr<RibbonElement> element, int index) {
  if (!element) return nullptr;
  // Only the top element learns its panel; GetParentPanel finds it from the sub items.
  element->panel_ = this;
  // A category without a bar leaves the element without a host, and its commands then go nowhere.
  if (category_ != nullptr && category_->GetParentRibbonBar() != nullptr) category_->GetParentRibbonBar()->Adopt(*element);
  if (index < 0 || index > GetCount()) index = GetCount();
  elements_.insert(elements_.begin() + index, std::move(element));
  return elements_[static_cast<std::size_t>(index)].get();
}

RibbonElement* RibbonPanel::GetElement(int index) const {
  return index >= 0 && index < GetCount() ? elements_[static_cast<std::size_t>(index)].get() : nullptr;
}

bool RibbonPanel::Remove(int index) {
  if (index < 0 || index >= GetCount()) return false;
  elements_.erase(elements_.begin() + index);
  return true;
}

// Searches each element with its sub items before going on to the next one. A number nested under
// the first element is therefore found before the same number on the second.
RibbonElement* RibbonPanel::FindByID(int id) const {
  for (const auto& element : elements_) {
    std::vector<RibbonElement*> all;
    element->Collect(all);
    for (RibbonElement* e : all) {
      if (e->GetID() == id) return e;
    }
  }
  return nullptr;
}

RibbonCategory::RibbonCategory(std::string_view name, RibbonBar* bar) : name_(name), bar_(bar) {}

RibbonCategory::~RibbonCategory() = default;

// The pointer stays good when more panels are added, as the vector holds pointers to them.
RibbonPanel* RibbonCategory::AddPanel(std::string_view name) {
  panels_.push_back(std::make_unique<RibbonPanel>(name, this));
  return panels_.back().get();
}

RibbonPanel* RibbonCategory::GetPanel(int index) const {
  return index >= 0 && index < GetPanelCount() ? panels_[static_cast<std::size_t>(index)].get() : nullptr;
}

// ----- Hosts -----

PLAT_UI_IMPLEMENT_DYNAMIC(RibbonHost, Window)

CommandTarget* RibbonHost::GetCommandTarget() const { return target_ != nullptr ? target_ : GetParent(); }

void RibbonHost::SendCommand(int id) {
  CommandTarget* target = GetCommandTarget();
  // A window gets the command as a WM_COMMAND message, so it passes through its normal message
  // handling. Another kind of target is called directly, and with no target the command is
  // dropped.
  if (auto* window = dynamic_cast<Window*>(target)) {
    window->SendMessage(WM_COMMAND, MakeWParam(id, CN_COMMAND), 0);
  } else if (target != nullptr) {
    target->OnCmdMsg(id, CN_COMMAND, nullptr, true);
  }
}

// Must run for every subtree that enters the host; without it the elements send no commands and do
// not find their bar.
void RibbonHost::Adopt(RibbonElement& element) {
  std::vector<RibbonElement*> all;
  element.Collect(all);
  for (RibbonElement* e : all) e->host_ = this;
}

void RibbonHost::UpdateCommandUI(CommandTarget& target) {
  // The list holds bare pointers taken before the loop, so update handlers must not remove
  // elements from the host.
  for (RibbonElement* element : AllElements()) {
    const int id = element->GetID();
    if (id == 0 || element->GetKind() == RibbonElementKind::Label || element->GetKind() == RibbonElementKind::Separator) {
      continue;
    }
    CmdUI ui(id);
    // An update handler decides the state itself. Without one, the target is asked whether it
    // handles the command, with the last argument false so that it does not run, and the element
    // is disabled if it does not.
    if (target.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, true)) {
      element->ApplyUpdate(ui);
    } else {
      element->SetDisabled(!target.OnCmdMsg(id, CN_COMMAND, nullptr, false));
    }
  }
}

void RibbonHost::UpdateCommandUI() {
  if (CommandTarget* target = GetCommandTarget()) UpdateCommandUI(*target);
}

// ----- The bar -----

PLAT_UI_IMPLEMENT_DYNAMIC(RibbonBar, RibbonHost)

RibbonBar::RibbonBar() = default;

RibbonBar::~RibbonBar() = default;

bool RibbonBar::LoadFromResource(int id) {
  // The lookup comes before anything is removed, so an unknown number leaves the bar as it was.
  const RibbonTemplate* ribbon = Desktop::Get().GetResources().FindRibbon(id);
  if (ribbon == nullptr) return false;
  LoadFromTemplate(*ribbon);
  return true;
}

void RibbonBar::LoadFromTemplate(const RibbonTemplate& ribbon) {
  RemoveAll();
  resourceId_ = ribbon.id;
  mainCategory_ = ribbon.mainCategory;
  for (const auto& item : ribbon.mainItems) AddMainItem(RibbonElement::FromTemplate(item));
  for (const auto& item : ribbon.mainBottomItems) AddMainItem(RibbonElement::FromTemplate(item), true);
  SetRecentFiles(ribbon.recentLabel, ribbon.recentWidth);
  for (const auto& element : ribbon.tabElements) AddToTabs(RibbonElement::FromTemplate(element));
  for (const auto& category : ribbon.categories) {
    RibbonCategory* added = AddCategory(category.name);
    for (const auto& panel : category.panels) {
      RibbonPanel* addedPanel = added->AddPanel(panel.name);
      for (const auto& element : panel.elements) addedPanel->Add(RibbonElement::FromTemplate(element));
    }
  }
  // Each button is copied, as its text may be filled in below and the template must stay
  // unchanged. Quick access comes last because the borrowed text must already be in the bar: a
  // button 12 without text takes the text of the menu or panel element 12.
  for (RibbonElementTemplate button : ribbon.quickAccess) {
    const RibbonElement* same = FindByID(button.id);
    if (button.text.empty() && same != nullptr) button.text = same->GetText();
    AddToQuickAccess(RibbonElement::FromTemplate(button));
  }
  NotifyChanged(WindowChange::Content);
}

void RibbonBar::RemoveAll() {
  categories_.clear();
  // active_ points into the categories just destroyed, so it must not survive them.
  // GetActiveCategory then falls back to the first category added later.
  active_ = nullptr;
  mainItems_.clear();
  mainBottom_.clear();
  tabElements_.clear();
  quickAccess_.clear();
  mainCategory_.clear();
  recentLabel_.clear();
  recentWidth_ = 0;
  recentItems_.clear();
  resourceId_ = 0;
  NotifyChanged(WindowChange::Content);
}

RibbonCategory* RibbonBar::AddCategory(std::string_view name) {
  categories_.push_back(std::make_unique<RibbonCategory>(name, this));
  return categories_.back().get();
}

RibbonCategory* RibbonBar::GetCategory(int index) const {
  return index >= 0 && index < GetCategoryCount() ? categories_[static_cast<std::size_t>(index)].get() : nullptr;
}

bool RibbonBar::SetActiveCategory(RibbonCategory* category) {
  // A category of another bar is refused, as active_ must point to one this bar owns.
  if (category == nullptr || category->GetParentRibbonBar() != this) return false;
  active_ = category;
  return true;
}

// Until one is chosen the first category counts as active; an empty bar gives null.
RibbonCategory* RibbonBar::GetActiveCategory() const { return active_ != nullptr ? active_ : GetCategory(0); }

RibbonElement* RibbonBar::AddMainItem(std::unique_ptr<RibbonElement> item, bool bottom) {
  if (!item) return nullptr;
  Adopt(*item);
  auto& list = bottom ? mainBottom_ : mainItems_;
  list.push_back(std::move(item));
  return list.back().get();
}

void RibbonBar::SetRecentFiles(std::string_view label, int width) {
  recentLabel_ = std::string(label);
  recentWidth_ = width;
}

void RibbonBar::SetRecentFileNames(const std::vector<std::string>& names) {
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A file's "&" is its own, not a mnemonic marker.
    std::string label = std::to_string(i + 1) + " ";
    // Labels count from 1, so "R&D.txt" in first place becomes "1 R&&D.txt".
    for (char c : names[i]) label += c == '&' ? std::string("&&") : std::string(1, c);
    labels.push_back(std::move(label));
  }
  // The same list keeps its entries: a shown bar is not built anew for it.
  const auto same = [&] {
    if (labels.size() != recentItems_.size()) return false;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (recentItems_[i]->GetText() != labels[i]) return false;
    }
    return true;
  };
  // Leaving here also skips the change notice at the end.
  if (same()) return;
  recentItems_.clear();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // The command number follows the place in the list, the third file getting the first number
    // plus 2, so a handler can subtract to find the file.
    auto item = std::make_unique<RibbonElement>(RibbonElementKind::Button, kFirstRecentFileCommand + static_cast<int>(i),
                                                labels[i]);
    Adopt(*item);
    recentItems_.push_back(std::move(item));
  }
  NotifyChanged(WindowChange::Content);
}

RibbonElement* RibbonBar::AddToTabs(std::unique_ptr<RibbonElement> element) {
  if (!element) return nullptr;
  Adopt(*element);
  tabElements_.push_back(std::move(element));
  return tabElements_.back().get();
}

RibbonElement* RibbonBar::AddToQuickAccess(std::unique_ptr<RibbonElement> element) {
  if (!element) return nullptr;
  Adopt(*element);
  quickAccess_.push_back(std::move(element));
  return quickAccess_.back().get();
}

void RibbonBar::EnableToolTips(bool on, bool) { toolTips_ = on; }

// The order decides which element FindByID returns when a number occurs more than once: main menu,
// recent files, categories, tab row, then quick access.
std::vector<RibbonElement*> RibbonBar::AllElements() const {
  std::vector<RibbonElement*> all;
  for (const auto& e : mainItems_) e->Collect(all);
  for (const auto& e : mainBottom_) e->Collect(all);
  for (const auto& e : recentItems_) e->Collect(all);
  for (const auto& category : categories_) {
    for (int p = 0; p < category->GetPanelCount(); ++p) {
      RibbonPanel* panel = category->GetPanel(p);
      // A panel holds no null elements, since Insert refuses them, so the result needs no check.
      for (int i = 0; i < panel->GetCount(); ++i) panel->GetElement(i)->Collect(all);
    }
  }
  for (const auto& e : tabElements_) e->Collect(all);
  // Last, so that a number's own element is found first.
  for (const auto& e : quickAccess_) e->Collect(all);
  return all;
}

RibbonElement* RibbonBar::FindByID(int id) const {
  for (RibbonElement* e : AllElements()) {
    if (e->GetID() == id) return e;
  }
  return nullptr;
}

// One command can sit in several places, for example in a panel and in quick access, and this
// gives them all in the order of AllElements.
std::vector<RibbonElement*> RibbonBar::GetElementsByID(int id) const {
  std::vector<RibbonElement*> found;
  for (RibbonElement* e : AllElements()) {
    if (e->GetID() == id) found.push_back(e);
  }
  return found;
}

RibbonPanel* RibbonBar::FindPanel(std::string_view name) const {
  for (const auto& category : categories_) {
    // Categories are searched forwards but the panels of each backwards. Of equal names in one
    // category the last wins, while an earlier category still goes before a later one. Case is
    // ignored.
    for (int p = category->GetPanelCount() - 1; p >= 0; --p) {
      RibbonPanel* panel = category->GetPanel(p);
      if (detail::CompareNoCase(panel->GetName(), name) == 0) return panel;
    }
  }
  return nullptr;
}

}  // namespace plat::ui
