/*
 * Owns the elements of a status bar in two lists, the main one and the extended one, each entry
 * holding a label and a visible flag. Adding an element adopts it, stores it and returns a plain
 * pointer for the caller to use. Lookups by index see one list, while FindByID searches what
 * AllElements gathers from both.
 */
#include "platform/ui/status_bar.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(StatusBar, RibbonHost)

StatusBar::StatusBar() = default;

StatusBar::~StatusBar() = default;

RibbonElement* StatusBar::AddElement(std::unique_ptr<RibbonElement> element, std::string_view label, bool visible) {
  if (!element) return nullptr;
  Adopt(*element);
  elements_.push_back({std::move(element), std::string(label), visible});
  NotifyChanged(WindowChange::Content);
  // The pointer outlives growth of the vector, since only the unique_ptr moves; RemoveAll ends its
  // life.
  return elements_.back().element.get();
}

RibbonElement* StatusBar::AddExtendedElement(std::unique_ptr<RibbonElement> element, std::string_view label, bool visible) {
  if (!element) return nullptr;
  Adopt(*element);
  extended_.push_back({std::move(element), std::string(label), visible});
  NotifyChanged(WindowChange::Content);
  return extended_.back().element.get();
}

void StatusBar::RemoveAll() {
  elements_.clear();
  extended_.clear();
  NotifyChanged(WindowChange::Content);
}

RibbonElement* StatusBar::GetElement(int index) const {
  return index >= 0 && index < GetCount() ? elements_[static_cast<std::size_t>(index)].element.get() : nullptr;
}

RibbonElement* StatusBar::GetExElement(int index) const {
  return index >= 0 && index < GetExCount() ? extended_[static_cast<std::size_t>(index)].element.get() : nullptr;
}

std::vector<RibbonElement*> StatusBar::AllElements() const {
  std::vector<RibbonElement*> all;
  // Collect lets an element add to the list itself. Entries with visible false are included, and
  // main entries come first, so they win in FindByID when ids repeat.
  for (const Entry& e : elements_) e.element->Collect(all);
  for (const Entry& e : extended_) e.element->Collect(all);
  return all;
}

RibbonElement* StatusBar::FindByID(int id) const {
  for (RibbonElement* e : AllElements()) {
    if (e->GetID() == id) return e;
  }
  return nullptr;
}

std::string StatusBar::GetLabel(const RibbonElement* element) const {
  for (const auto* list : {&elements_, &extended_}) {
    for (const Entry& e : *list) {
      // Matches by address against the stored entries only; an element that is not an entry itself
      // gets an empty label.
      if (e.element.get() == element) return e.label;
    }
  }
  return {};
}

}  // namespace plat::ui
