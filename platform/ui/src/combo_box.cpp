/*
 * Keeps a combo box's items, its selected index and its edit text in step. The items live in a
 * `StringItems` list; `curSel_` is -1 when nothing is selected and is shifted as items come and
 * go. A drop-down list takes its window text from the selected item, the other types from
 * `editText_`. The `User...` methods act as the user would and notify the parent, which the plain
 * setters for items, text and selection do not.
 */
#include "platform/ui/combo_box.h"

#include "string_items.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(ComboBox, Window)

ComboBox::ComboBox() : items_(std::make_unique<detail::StringItems>()) {}

ComboBox::~ComboBox() = default;

int ComboBox::AddString(std::string_view text) {
  const int index = items_->Add(text, IsSorted());
  // An item placed at or before the selected one pushes it down: with 2 selected, adding at 1
  // makes it 3, so the same item stays selected.
  if (curSel_ >= index) ++curSel_;
  NotifyChanged(WindowChange::Content);
  return index;
}

int ComboBox::InsertString(int index, std::string_view text) {
  if (index > GetCount()) return CB_ERR;
  // The list answers where the item really went, and the selection is adjusted by that position,
  // not by the index asked for.
  const int at = items_->Insert(index, text);
  if (curSel_ >= at) ++curSel_;
  NotifyChanged(WindowChange::Content);
  return at;
}

int ComboBox::DeleteString(int index) {
  if (!items_->Erase(index)) return CB_ERR;
  // Deleting the selected item clears the selection; deleting one above it moves the index up, so
  // 3 becomes 2 when item 1 goes.
  if (curSel_ == index) {
    curSel_ = -1;
  } else if (curSel_ > index) {
    --curSel_;
  }
  NotifyChanged(WindowChange::Content);
  return GetCount();
}

void ComboBox::ResetContent() {
  items_->Clear();
  curSel_ = -1;
  editText_.clear();
  NotifyChanged(WindowChange::Content);
}

int ComboBox::GetCount() const { return items_->Count(); }

int ComboBox::SetCurSel(int index) {
  if (!items_->Valid(index)) {
    curSel_ = -1;
    // A drop-down list needs no clearing, since its text is read through `curSel_`.
    if (GetComboType() != CBS_DROPDOWNLIST) editText_.clear();
    NotifyChanged(WindowChange::Selection);
    return CB_ERR;
  }
  curSel_ = index;
  editText_ = items_->At(index).text;
  NotifyChanged(WindowChange::Selection);
  return index;
}

std::string ComboBox::GetLBText(int index) const { return items_->Valid(index) ? items_->At(index).text : std::string(); }

int ComboBox::GetLBTextLen(int index) const {
  return items_->Valid(index) ? static_cast<int>(items_->At(index).text.size()) : CB_ERR;
}

int ComboBox::SetItemData(int index, ItemData data) {
  if (!items_->Valid(index)) return CB_ERR;
  items_->At(index).data = data;
  return 0;
}

ItemData ComboBox::GetItemData(int index) const { return items_->Valid(index) ? items_->At(index).data : 0; }

int ComboBox::FindString(int startAfter, std::string_view prefix) const {
  return items_->FindPrefix(startAfter, prefix);
}

int ComboBox::FindStringExact(int startAfter, std::string_view text) const {
  return items_->FindExact(startAfter, text);
}

int ComboBox::SelectString(int startAfter, std::string_view prefix) {
  const int index = FindString(startAfter, prefix);
  // Without a match the current selection stays, unlike `SetCurSel` with a bad index, which clears
  // it.
  return index >= 0 ? SetCurSel(index) : CB_ERR;
}

std::string ComboBox::GetWindowText() const {
  if (GetComboType() == CBS_DROPDOWNLIST) return GetLBText(curSel_);
  return editText_;
}

void ComboBox::SetWindowText(std::string_view text) {
  if (GetComboType() == CBS_DROPDOWNLIST) {
    // A drop-down list cannot show free text, so the text selects the first item found by prefix.
    SelectString(-1, text);
    return;
  }
  editText_ = std::string(text);
  NotifyChanged(WindowChange::Text);
}

void ComboBox::ShowDropDown(bool show) {
  if (dropped_ == show) return;
  dropped_ = show;
  NotifyChanged(WindowChange::State);
  NotifyParentCommand(show ? CBN_DROPDOWN : CBN_CLOSEUP);
}

void ComboBox::DrawItem(Painter&, const DrawItemInfo&) {}

void ComboBox::MeasureItem(MeasureItemInfo& info) { info.itemHeight = itemHeight_; }

void ComboBox::UserSelect(int index) {
  if (!IsCreated() || !IsWindowEnabled() || !items_->Valid(index)) return;
  SetFocus();
  // Selection comes before the notifications, so that the parent's handlers read the new item.
  SetCurSel(index);
  NotifyParentCommand(CBN_SELCHANGE);
  NotifyParentCommand(CBN_SELENDOK);
}

bool ComboBox::UserType(std::string_view text) {
  if (!IsCreated() || !IsWindowEnabled() || GetComboType() == CBS_DROPDOWNLIST) return false;
  SetFocus();
  editText_ = std::string(text);
  // Typed text belongs to no item, even when it equals one.
  curSel_ = -1;
  NotifyChanged(WindowChange::Text);
  NotifyParentCommand(CBN_EDITCHANGE);
  return true;
}

void ComboBox::OnLButtonDown(unsigned, Point) { SetFocus(); }

void ComboBox::OnSetFocus(Window*) { NotifyParentCommand(CBN_SETFOCUS); }

void ComboBox::OnKillFocus(Window*) { NotifyParentCommand(CBN_KILLFOCUS); }

}  // namespace plat::ui
