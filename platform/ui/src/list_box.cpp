/*
 * Implements a list box whose texts and item data live in StringItems, while selected_ holds one
 * flag per row in parallel, so adding or removing a row must change both at the same index. Calls
 * from the program change the state and report it through NotifyChanged. User input comes in
 * through UserSelect and UserDoubleClick, which also send the parent a command if the style has
 * LBS_NOTIFY.
 */
#include "platform/ui/list_box.h"

#include <algorithm>

#include "platform/ui/keys.h"
#include "string_items.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(ListBox, Window)

ListBox::ListBox() : items_(std::make_unique<detail::StringItems>()) {}

ListBox::~ListBox() = default;

int ListBox::AddString(std::string_view text) {
  const int index = items_->Add(text, (GetStyle() & LBS_SORT) != 0);
  // With LBS_SORT the row need not land at the end, so its flag goes in at the index that Add
  // returned.
  selected_.insert(selected_.begin() + index, false);
  // Keeps the caret on the same row: with the caret at 2, a row added at 1 moves it to 3. A caret
  // of -1 stays as it is.
  if (caret_ >= index) ++caret_;
  NotifyChanged(WindowChange::Content);
  return index;
}

int ListBox::InsertString(int index, std::string_view text) {
  if (index > GetCount()) return LB_ERR;
  // Insert decides the final position, so the flag and the caret follow at rather than index.
  const int at = items_->Insert(index, text);
  selected_.insert(selected_.begin() + at, false);
  if (caret_ >= at) ++caret_;
  NotifyChanged(WindowChange::Content);
  return at;
}

int ListBox::DeleteString(int index) {
  if (!items_->Erase(index)) return LB_ERR;
  selected_.erase(selected_.begin() + index);
  if (caret_ == index) {
    caret_ = -1;
  } else if (caret_ > index) {
    --caret_;
  }
  NotifyChanged(WindowChange::Content);
  return GetCount();
}

void ListBox::ResetContent() {
  items_->Clear();
  selected_.clear();
  caret_ = anchor_ = -1;
  top_ = 0;
  NotifyChanged(WindowChange::Content);
}

int ListBox::GetCount() const { return items_->Count(); }

std::string ListBox::GetText(int index) const { return items_->Valid(index) ? items_->At(index).text : std::string(); }

int ListBox::GetTextLen(int index) const {
  return items_->Valid(index) ? static_cast<int>(items_->At(index).text.size()) : LB_ERR;
}

int ListBox::SetItemData(int index, ItemData data) {
  if (!items_->Valid(index)) return LB_ERR;
  items_->At(index).data = data;
  return 0;
}

// An invalid index gives 0, which looks the same as a stored 0.
ItemData ListBox::GetItemData(int index) const { return items_->Valid(index) ? items_->At(index).data : 0; }

int ListBox::FindString(int startAfter, std::string_view prefix) const { return items_->FindPrefix(startAfter, prefix); }

int ListBox::FindStringExact(int startAfter, std::string_view text) const {
  return items_->FindExact(startAfter, text);
}

int ListBox::SelectString(int startAfter, std::string_view prefix) {
  const int index = FindString(startAfter, prefix);
  if (index < 0 || IsMultiSelect()) return LB_ERR;
  return SetCurSel(index);
}

int ListBox::GetCurSel() const {
  // With multiple selection this is the row last acted on, which may be unselected, or -1 if there
  // is none.
  if (IsMultiSelect()) return caret_;
  auto found = std::find(selected_.begin(), selected_.end(), true);
  return found != selected_.end() ? static_cast<int>(found - selected_.begin()) : LB_ERR;
}

int ListBox::SetCurSel(int index) {
  if (IsMultiSelect()) return LB_ERR;
  std::fill(selected_.begin(), selected_.end(), false);
  // An invalid index still clears the selection, but the caret stays where it was.
  if (!items_->Valid(index)) {
    NotifyChanged(WindowChange::Selection);
    return LB_ERR;  // also when -1 cleared the selection, as the platform answers
  }
  selected_[static_cast<std::size_t>(index)] = true;
  caret_ = index;
  NotifyChanged(WindowChange::Selection);
  return index;
}

int ListBox::SetSel(int index, bool select) {
  if (!IsMultiSelect()) return LB_ERR;
  // Here -1 means all rows, so one call selects or clears the whole list.
  if (index == -1) {
    std::fill(selected_.begin(), selected_.end(), select);
  } else if (items_->Valid(index)) {
    selected_[static_cast<std::size_t>(index)] = select;
  } else {
    return LB_ERR;
  }
  NotifyChanged(WindowChange::Selection);
  return 0;
}

int ListBox::GetSel(int index) const {
  if (!items_->Valid(index)) return LB_ERR;
  return selected_[static_cast<std::size_t>(index)] ? 1 : 0;
}

int ListBox::GetSelCount() const {
  if (!IsMultiSelect()) return LB_ERR;
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

std::vector<int> ListBox::GetSelItems() const {
  std::vector<int> rows;
  for (std::size_t i = 0; i < selected_.size(); ++i) {
    if (selected_[i]) rows.push_back(static_cast<int>(i));
  }
  return rows;
}

void ListBox::Notify(int code) {
  if ((GetStyle() & LBS_NOTIFY) != 0) NotifyParentCommand(code);
}

void ListBox::UserSelect(int index, unsigned flags) {
  if (!IsCreated() || !IsWindowEnabled() || !items_->Valid(index)) return;
  SetFocus();
  const auto at = static_cast<std::size_t>(index);
  // In this style a click toggles its own row and leaves the others alone.
  if ((GetStyle() & LBS_MULTIPLESEL) != 0) {
    selected_[at] = !selected_[at];
  } else if ((GetStyle() & LBS_EXTENDEDSEL) != 0) {
    // The anchor stays put during Shift clicks, so the range pivots on it: with anchor 2, a Shift
    // click on 5 selects 2 to 5, and one on 1 then selects 1 to 2. Adding Ctrl keeps the rows
    // selected before.
    if ((flags & MK_SHIFT) != 0 && anchor_ >= 0) {
      if ((flags & MK_CONTROL) == 0) std::fill(selected_.begin(), selected_.end(), false);
      for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i) selected_[static_cast<std::size_t>(i)] = true;
    } else if ((flags & MK_CONTROL) != 0) {
      selected_[at] = !selected_[at];
      anchor_ = index;
    } else {
      std::fill(selected_.begin(), selected_.end(), false);
      selected_[at] = true;
      anchor_ = index;
    }
  } else {
    std::fill(selected_.begin(), selected_.end(), false);
    selected_[at] = true;
  }
  // Caret and flags are final before the parent is told, so a handler that calls GetCurSel sees
  // the new row.
  caret_ = index;
  NotifyChanged(WindowChange::Selection);
  Notify(LBN_SELCHANGE);
}

void ListBox::UserDoubleClick(int index) {
  UserSelect(index);
  // Checked again because a handler of the selection change may have removed rows.
  if (items_->Valid(index)) Notify(LBN_DBLCLK);
}

void ListBox::OnSetFocus(Window*) { Notify(LBN_SETFOCUS); }

void ListBox::OnKillFocus(Window*) { Notify(LBN_KILLFOCUS); }

}  // namespace plat::ui
