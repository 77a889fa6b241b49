/*
 * Keeps the text, selection and modified flag of an edit box and the bitmap id of a static
 * control, and tells the parent about edits. Typed characters go through ReplaceSel and whole-text
 * entry through UserReplaceText; both store with StoreText, which applies limit_, then set the
 * caret and modified_ and end in TellChange. SetWindowText is the program's way in: it skips the
 * limit and clears modified_. These paths keep 0 <= selStart_ <= selEnd_ <= text length, which
 * ReplaceSel relies on.
 */
#include "platform/ui/edit.h"
#include "platform/ui/static_ctrl.h"

#include <algorithm>

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(Static, Window)

int Static::SetBitmap(int bitmapId) {
  const int previous = bitmap_;
  bitmap_ = bitmapId;
  NotifyChanged(WindowChange::Content);
  return previous;
}

PLAT_UI_IMPLEMENT_DYNAMIC(Edit, Window)

void Edit::StoreText(std::string_view text) {
  if (limit_ > 0 && text.size() > static_cast<std::size_t>(limit_)) text = text.substr(0, static_cast<std::size_t>(limit_));
  // The base call is needed because Edit::SetWindowText would clear modified_ and send change
  // notices of its own.
  Window::SetWindowText(text);
  selStart_ = selEnd_ = std::min(selEnd_, GetWindowTextLength());
}

void Edit::TellChange() {
  NotifyParentCommand(EN_UPDATE);
  NotifyParentCommand(EN_CHANGE);
}

void Edit::SetWindowText(std::string_view text) {
  Window::SetWindowText(text);  // a program may set any length, as with WM_SETTEXT
  selStart_ = selEnd_ = 0;
  modified_ = false;
  // A multi-line box stays silent, as Windows sends it no EN_CHANGE for WM_SETTEXT.
  if (!IsMultiLine()) TellChange();
}

void Edit::SetSel(int start, int end, bool) {
  const int length = GetWindowTextLength();
  if (start < 0) {  // -1 removes the selection
    selStart_ = selEnd_ = std::clamp(selEnd_, 0, length);
    return;
  }
  if (end < 0) end = length;
  // A reversed range is put in order: with 10 characters, (8, 3) gives 3 to 8 and (5, -1) gives 5
  // to 10.
  selStart_ = std::clamp(std::min(start, end), 0, length);
  selEnd_ = std::clamp(std::max(start, end), 0, length);
  NotifyChanged(WindowChange::Selection);
}

void Edit::ReplaceSel(std::string_view text) {
  std::string value = GetWindowText();
  value.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_), text);
  // Taken before StoreText, which overwrites the selection: replacing 2 to 4 of "abcdef" with "X"
  // gives "abXef" and caret 3.
  const int caret = selStart_ + static_cast<int>(text.size());
  StoreText(value);
  selStart_ = selEnd_ = std::min(caret, GetWindowTextLength());
  modified_ = true;
  TellChange();
}

void Edit::SetReadOnly(bool readOnly) { ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0); }

int Edit::GetLineCount() const {
  const std::string text = GetWindowText();
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

std::string Edit::GetLine(int index) const {
  const std::string text = GetWindowText();
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = text.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  // On the last line find returns npos, and substr cuts the huge count to what is left.
  std::string line = text.substr(start, text.find('\n', start) - start);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool Edit::UserReplaceText(std::string_view text) {
  if (!IsCreated() || IsReadOnly() || !IsWindowEnabled()) return false;
  // Empty text passes all_of, so a number box can still be cleared.
  if ((GetStyle() & ES_NUMBER) != 0 &&
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  SetFocus();
  StoreText(text);
  selStart_ = selEnd_ = GetWindowTextLength();
  modified_ = true;
  TellChange();
  return true;
}

void Edit::OnLButtonDown(unsigned, Point) { SetFocus(); }

void Edit::OnSetFocus(Window*) { NotifyParentCommand(EN_SETFOCUS); }

void Edit::OnKillFocus(Window*) { NotifyParentCommand(EN_KILLFOCUS); }

void Edit::OnChar(unsigned ch, unsigned, unsigned) {
  if (IsReadOnly() || ch < 0x20 || ch > 0x7E) return;
  if ((GetStyle() & ES_NUMBER) != 0 && (ch < '0' || ch > '9')) return;
  const char c = static_cast<char>(ch);
  ReplaceSel(std::string_view(&c, 1));
}

}  // namespace plat::ui
