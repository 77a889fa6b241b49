#pragma once
// List boxes with single, multiple or extended selection, optionally
// sorted, with item data. The user's selections send LBN_SELCHANGE and
// double clicks LBN_DBLCLK when the box has LBS_NOTIFY.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/window.h"

namespace plat::ui {

namespace detail {
class StringItems;
}

class ListBox : public Window {
  PLAT_UI_DECLARE_DYNAMIC(ListBox)

 public:
  ListBox();
  ~ListBox() override;

  int AddString(std::string_view text);
  int InsertString(int index, std::string_view text);  // -1: at the end
  int DeleteString(int index);                          // items left, or LB_ERR
  void ResetContent();
  int GetCount() const;
  std::string GetText(int index) const;
  int GetTextLen(int index) const;
  int SetItemData(int index, ItemData data);
  ItemData GetItemData(int index) const;
  int FindString(int startAfter, std::string_view prefix) const;
  int FindStringExact(int startAfter, std::string_view text) const;
  int SelectString(int startAfter, std::string_view prefix);

  bool IsMultiSelect() const { return (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
  // Single-selection boxes.
  int GetCurSel() const;
  int SetCurSel(int index);  // -1 clears; LB_ERR for a wrong index
  // Multiple- and extended-selection boxes (index -1: every item).
  int SetSel(int index, bool select = true);
  int GetSel(int index) const;  // >0 when selected, LB_ERR for a wrong index
  int GetSelCount() const;
  std::vector<int> GetSelItems() const;
  int GetCaretIndex() const { return caret_; }
  void SetHorizontalExtent(int pixels) { extent_ = pixels; }
  int GetHorizontalExtent() const { return extent_; }
  void SetTopIndex(int index) { top_ = index; }
  int GetTopIndex() const { return top_; }

  // The user clicks item `index` (with MK_SHIFT / MK_CONTROL in `flags` for
  // extended boxes), or double-clicks it.
  void UserSelect(int index, unsigned flags = 0);
  void UserDoubleClick(int index);

 protected:
  void OnSetFocus(Window* oldFocus) override;
  void OnKillFocus(Window* newFocus) override;

 private:
  void Notify(int code);
  std::unique_ptr<detail::StringItems> items_;
  std::vector<bool> selected_;
  int caret_ = -1;
  int anchor_ = -1;
  int extent_ = 0;
  int top_ = 0;
};

}  // namespace plat::ui
