#pragma once
// Combo boxes: a drop-down (edit and list), a drop-down list (list only)
// or a simple box, optionally sorted, with item data. Changing the selection
// in code sends nothing; the user's choice sends CBN_SELCHANGE.
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/owner_draw.h"
#include "platform/ui/window.h"

namespace plat::ui {

class Painter;
namespace detail {
class StringItems;
}

class ComboBox : public Window {
  PLAT_UI_DECLARE_DYNAMIC(ComboBox)

 public:
  ComboBox();
  ~ComboBox() override;

  // Answers the index of the new item (sorted boxes put it in order).
  int AddString(std::string_view text);
  int InsertString(int index, std::string_view text);  // -1: at the end, never sorted
  // Answers the number of items left, or CB_ERR.
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const { return curSel_; }
  // -1 clears the selection; answers the index or CB_ERR.
  int SetCurSel(int index);
  std::string GetLBText(int index) const;  // "" for a wrong index
  int GetLBTextLen(int index) const;
  int SetItemData(int index, ItemData data);  // CB_ERR for a wrong index
  ItemData GetItemData(int index) const;      // 0 for a wrong index
  template <class T>
  int SetItemDataPtr(int index, T* pointer) {
    return SetItemData(index, reinterpret_cast<ItemData>(pointer));
  }
  template <class T>
  T* GetItemDataPtr(int index) const {
    return reinterpret_cast<T*>(GetItemData(index));
  }
  // Searches after `startAfter` (-1: from the first), wrapping round, by
  // prefix or whole text, without regard to case; CB_ERR when none.
  int FindString(int startAfter, std::string_view prefix) const;
  int FindStringExact(int startAfter, std::string_view text) const;
  // Selects the first item found by prefix; answers it or CB_ERR (no change).
  int SelectString(int startAfter, std::string_view prefix);

  // The drop-down box's edit text; for a drop-down list the selected item's
  // text. Setting it on a drop-down list selects the item with that prefix.
  std::string GetWindowText() const override;
  void SetWindowText(std::string_view text) override;
  Style GetComboType() const { return GetStyle() & CBS_TYPEMASK; }
  bool IsSorted() const { return (GetStyle() & CBS_SORT) != 0; }
  bool GetDroppedState() const { return dropped_; }
  void ShowDropDown(bool show = true);
  void SetItemHeight(int height) { itemHeight_ = height; }
  int GetItemHeight() const { return itemHeight_; }

  // Owner-drawn boxes (CBS_OWNERDRAWFIXED) are drawn and measured here.
  virtual void DrawItem(Painter& painter, const DrawItemInfo& info);
  virtual void MeasureItem(MeasureItemInfo& info);

  // The user picks an item from the list: the selection (and the edit of a
  // drop-down box) changes, then CBN_SELCHANGE goes to the parent.
  void UserSelect(int index);
  // The user types into the edit of a drop-down box: CBN_EDITCHANGE.
  bool UserType(std::string_view text);

 protected:
  void OnLButtonDown(unsigned flags, Point point) override;
  void OnSetFocus(Window* oldFocus) override;
  void OnKillFocus(Window* newFocus) override;

 private:
  std::unique_ptr<detail::StringItems> items_;
  int curSel_ = -1;
  std::string editText_;
  bool dropped_ = false;
  int itemHeight_ = 18;
};

}  // namespace plat::ui
