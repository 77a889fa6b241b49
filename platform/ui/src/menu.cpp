/*
 * Keeps a menu as a tree in which each item is a command, a separator or a popup that owns a
 * nested menu. Copies are deep, so loading can copy a resource template and translate the copy
 * without touching the template. Text, state, enable and check calls find their item through
 * Locate, which reads the number either as a position in this menu alone or as a command id looked
 * up through the popups too. Tracking hands the tree to the driver and turns the id that comes
 * back into a return value or a posted WM_COMMAND.
 */
#include "platform/ui/menu.h"

#include "platform/ui/desktop.h"
#include "platform/ui/driver.h"
#include "platform/ui/resources.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace plat::ui {

namespace {

// The state bits a caller may set on an item and read back. InsertMenu drops flags outside this
// set and MF_SEPARATOR, so the MF_BYPOSITION that AppendMenu adds is not stored.
constexpr unsigned kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// An Item owns its popup through a unique_ptr, so the nested Menu goes through its own copy
// constructor, which comes back here for each level below.
Menu::Item CopyItem(const Menu::Item& item) {
  Menu::Item copy{item.id, item.text, item.flags, nullptr};
  if (item.popup) copy.popup = std::make_unique<Menu>(*item.popup);
  return copy;
}

}  // namespace

Menu::Menu(const Menu& other) {
  for (const Item& item : other.items_) items_.push_back(CopyItem(item));
}

Menu& Menu::operator=(const Menu& other) {
  if (this != &other) {
    // The copy is complete before items_ is replaced, so an exception while copying leaves this
    // menu unchanged. It also allows other to be a submenu of this menu, which the move is about
    // to destroy.
    Menu copy(other);
    items_ = std::move(copy.items_);
  }
  return *this;
}

bool Menu::LoadMenu(int resourceId) {
  const Menu* found = Desktop::Get().GetResources().FindMenu(resourceId);
  if (found == nullptr) return false;
  *this = *found;
  TranslateTexts();
  return true;
}

void Menu::TranslateTexts() {
  for (Item& item : items_) {
    item.text = Desktop::Get().TranslateText(item.text);
    if (item.popup) item.popup->TranslateTexts();
  }
}

std::unique_ptr<Menu> Menu::Load(int resourceId) {
  auto menu = std::make_unique<Menu>();
  if (!menu->LoadMenu(resourceId)) return nullptr;
  return menu;
}

int Menu::GetMenuItemID(int pos) const {
  if (pos < 0 || pos >= GetMenuItemCount()) return -1;
  const Item& item = items_[static_cast<std::size_t>(pos)];
  // -1 stands for a bad position as well as for a popup, which has no command id of its own.
  return item.popup ? -1 : item.id;
}

Menu* Menu::GetSubMenu(int pos) const {
  if (pos < 0 || pos >= GetMenuItemCount()) return nullptr;
  return items_[static_cast<std::size_t>(pos)].popup.get();
}

std::string Menu::GetMenuString(int item, unsigned flags) const {
  const Item* found = Locate(item, flags);
  return found != nullptr ? found->text : std::string();
}

unsigned Menu::GetMenuState(int item, unsigned flags) const {
  const Item* found = Locate(item, flags);
  // A missing item gives all bits set, so compare with that value before testing single flags.
  return found != nullptr ? (found->flags & (kStateBits | MF_SEPARATOR | MF_POPUP)) : static_cast<unsigned>(-1);
}

bool Menu::AppendMenu(unsigned flags, int id, std::string_view text) {
  return InsertMenu(GetMenuItemCount(), flags | MF_BYPOSITION, id, text);
}

bool Menu::AppendPopup(std::string_view text, std::unique_ptr<Menu> popup) {
  if (!popup) return false;
  // The id stays 0 because FindCommand looks inside a popup, not at it; the popup item itself can
  // be reached by position only.
  items_.push_back(Item{0, std::string(text), MF_POPUP, std::move(popup)});
  return true;
}

bool Menu::InsertMenu(int position, unsigned flags, int id, std::string_view text) {
  // A position out of range appends: with 3 items, both -1 and 7 become 3.
  if (position < 0 || position > GetMenuItemCount()) position = GetMenuItemCount();
  Item item{(flags & MF_SEPARATOR) != 0 ? 0 : id, std::string(text), flags & (kStateBits | MF_SEPARATOR), nullptr};
  items_.insert(items_.begin() + position, std::move(item));
  return true;
}

bool Menu::RemoveMenu(int item, unsigned flags) {
  if ((flags & MF_BYPOSITION) != 0) {
    if (item < 0 || item >= GetMenuItemCount()) return false;
    items_.erase(items_.begin() + item);
    return true;
  }
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    // By id the search is depth first, and only the first match is removed.
    if (!it->popup && (it->flags & MF_SEPARATOR) == 0 && it->id == item) {
      items_.erase(it);
      return true;
    }
    if (it->popup && it->popup->RemoveMenu(item, flags)) return true;
  }
  return false;
}

unsigned Menu::EnableMenuItem(int item, unsigned flags) {
  Item* found = Locate(item, flags);
  if (found == nullptr) return static_cast<unsigned>(-1);
  const unsigned previous = found->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are cleared before the new ones go in, so passing neither enables the item. A check
  // mark is kept.
  found->flags = (found->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return previous;
}

unsigned Menu::CheckMenuItem(int item, unsigned flags) {
  Item* found = Locate(item, flags);
  if (found == nullptr) return static_cast<unsigned>(-1);
  const unsigned previous = found->flags & MF_CHECKED;
  found->flags = (found->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

int Menu::TrackPopupMenu(unsigned flags, int x, int y, Window* owner) const {
  const int chosen = Desktop::Get().GetDriver().TrackPopupMenu(*this, flags, Point{x, y}, owner);
  // 0 from the driver means nothing was chosen, so a command with id 0 cannot be reported.
  const Item* item = chosen != 0 ? FindCommand(chosen) : nullptr;
  if (item == nullptr || (item->flags & (MF_GRAYED | MF_DISABLED)) != 0) return 0;
  if ((flags & TPM_RETURNCMD) != 0) return chosen;
  // The result below is 1 even when no message goes out because owner is null or TPM_NONOTIFY is
  // set.
  if (owner != nullptr && (flags & TPM_NONOTIFY) == 0) owner->PostMessage(WM_COMMAND, MakeWParam(chosen, 0), 0);
  return 1;
}

const Menu::Item* Menu::FindCommand(int id) const {
  for (const Item& item : items_) {
    if (item.popup) {
      if (const Item* found = item.popup->FindCommand(id)) return found;
    } else if ((item.flags & MF_SEPARATOR) == 0 && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

Menu::Item* Menu::Locate(int item, unsigned flags) {
  return const_cast<Item*>(static_cast<const Menu*>(this)->Locate(item, flags));
}

const Menu::Item* Menu::Locate(int item, unsigned flags) const {
  if ((flags & MF_BYPOSITION) != 0) {
    return item >= 0 && item < GetMenuItemCount() ? &items_[static_cast<std::size_t>(item)] : nullptr;
  }
  return FindCommand(item);
}

}  // namespace plat::ui
