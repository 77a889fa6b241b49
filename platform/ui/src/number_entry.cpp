/*
 * Turns what a user typed into a number, or refuses it. The Parse functions trim the text, check
 * its form with IsDecimal, convert it and test the range, and report failure only by an empty
 * result. The Read functions fetch the text from a dialog field and, on failure, also show a
 * message and put the focus back on that field.
 */
#include "platform/ui/number_entry.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"

namespace plat::ui {

namespace {

std::string_view Trimmed(std::string_view text) {
  // The cast is needed because std::isspace is undefined for negative values, which a char from
  // non-ASCII text can have.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Sign, digits with at most one point (a digit somewhere), and for reals an
// exponent: what a person types as a number, and nothing the C library
// reads besides (hex, "inf", "nan").
bool IsDecimal(std::string_view text, bool whole) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      digits = true;
    } else if (c == '.' && !point && !whole) {
      point = true;
    } else {
      break;
    }
  }
  // Refuses a lone sign or point, while both 5. and .5 pass with their one digit.
  if (!digits) return false;
  if (i < text.size() && !whole && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t first = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) ++i;
    // An exponent needs a digit of its own, so 1e and 1e+ are refused.
    if (i == first) return false;
  }
  // Leftover characters refuse the text: 12abc fails, and so does 1.0 when whole is set, because
  // the scan stops at the point.
  return i == text.size();
}

}  // namespace

std::string IntegerEntryMessage() {
  // Every language other than English gets the Chinese text.
  return Desktop::Get().GetLanguage() == Language::English ? "Please enter an integer." : "请输入一个整数。";
}

std::string NumberEntryMessage() {
  return Desktop::Get().GetLanguage() == Language::English ? "Please enter a number." : "请输入一个数字。";
}

std::optional<double> ParseNumberEntry(std::string_view text, NumberRange range) {
  const std::string_view token = Trimmed(text);
  if (!IsDecimal(token, false)) return std::nullopt;
  const std::optional<double> value = sys::ParseDouble(token);
  // A text such as 1e999 has a valid form but no finite double, so the value is checked again
  // after conversion.
  if (!value || !std::isfinite(*value) || !range.Contains(*value)) return std::nullopt;
  return value;
}

std::optional<long long> ParseIntegerEntry(std::string_view text, NumberRange range) {
  const std::string_view token = Trimmed(text);
  if (!IsDecimal(token, true)) return std::nullopt;
  const std::optional<long long> value = sys::ParseInt(token);
  if (!value || !range.Contains(static_cast<double>(*value))) return std::nullopt;
  return value;
}

void RefuseField(Dialog& dialog, int id, std::string_view message) {
  ShowMessageBox(message, {}, MB_ICONEXCLAMATION, &dialog);
  if (Window* item = dialog.GetDlgItem(id)) {
    item->SetFocus();
    // In an Edit the whole text is selected, so that typing replaces it; other controls only get
    // the focus.
    if (auto* edit = dynamic_cast<Edit*>(item)) edit->SetSel(0, -1);
  }
}

std::optional<double> ReadNumberField(Dialog& dialog, int id, NumberRange range) {
  const std::optional<double> value = ParseNumberEntry(dialog.GetDlgItemText(id), range);
  if (!value) RefuseField(dialog, id, NumberEntryMessage());
  return value;
}

std::optional<int> ReadIntegerField(Dialog& dialog, int id, NumberRange range) {
  // Narrowing the range to that of int keeps the cast at the end lossless: 3000000000 is refused
  // instead of wrapping, even if the caller's range admits it. Tighter bounds from the caller stay
  // in force.
  range.min = std::max(range.min, static_cast<double>(INT_MIN));
  range.max = std::min(range.max, static_cast<double>(INT_MAX));
  const std::optional<long long> value = ParseIntegerEntry(dialog.GetDlgItemText(id), range);
  if (!value) {
    RefuseField(dialog, id, IntegerEntryMessage());
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

}  // namespace plat::ui
