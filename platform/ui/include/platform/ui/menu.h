#pragma once
// Menus: items with a command number, a text and flags (grayed, checked),
// separators and popups. Menus come from resources (LoadMenu) or are built
// in code; a popup is tracked at a screen point and its command goes to the
// owner window (posted) or back to the caller (TPM_RETURNCMD).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/types.h"

namespace plat::ui {

class Window;

class Menu {
 public:
  struct Item {
    int id = 0;  // 0 for separators and popups
    std::string text;
    unsigned flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP
    std::unique_ptr<Menu> popup;
  };

  Menu() = default;
  Menu(const Menu& other);
  Menu& operator=(const Menu& other);
  Menu(Menu&&) = default;
  Menu& operator=(Menu&&) = default;

  // Replaces the items by a copy of the menu resource `resourceId` of the
  // current resource modules; false (and no change) when none has it.
  bool LoadMenu(int resourceId);
  static std::unique_ptr<Menu> Load(int resourceId);

  int GetMenuItemCount() const { return static_cast<int>(items_.size()); }
  // The command of the item at `pos`; -1 for a popup, 0 for a separator.
  int GetMenuItemID(int pos) const;
  Menu* GetSubMenu(int pos) const;
  std::string GetMenuString(int item, unsigned flags) const;  // MF_BYCOMMAND or MF_BYPOSITION
  // MF_* state of the item; -1 (as unsigned) when there is none.
  unsigned GetMenuState(int item, unsigned flags) const;

  bool AppendMenu(unsigned flags, int id = 0, std::string_view text = {});
  bool AppendPopup(std::string_view text, std::unique_ptr<Menu> popup);
  bool InsertMenu(int position, unsigned flags, int id = 0, std::string_view text = {});
  // By command the popups are searched too; by position only this level.
  bool RemoveMenu(int item, unsigned flags);
  bool DeleteMenu(int item, unsigned flags) { return RemoveMenu(item, flags); }
  // Answer the previous MF_GRAYED/MF_CHECKED state, -1 when there is no such item.
  unsigned EnableMenuItem(int item, unsigned flags);
  unsigned CheckMenuItem(int item, unsigned flags);

  // Shows the menu as a popup at the screen point. With TPM_RETURNCMD the
  // chosen command is answered and nothing is sent; otherwise the command
  // is posted to `owner` as WM_COMMAND and the answer is non-zero when a
  // command was chosen. A grayed or unknown command counts as no choice.
  int TrackPopupMenu(unsigned flags, int x, int y, Window* owner) const;

  const std::vector<Item>& Items() const { return items_; }
  // The item with that command anywhere in the menu, or null.
  const Item* FindCommand(int id) const;

 private:
  Item* Locate(int item, unsigned flags);
  const Item* Locate(int item, unsigned flags) const;

  // The texts as the desktop shows them (its translator).
  void TranslateTexts();
  std::vector<Item> items_;
};

}  // namespace plat::ui
