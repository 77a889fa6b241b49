/*
 * Compares texts without regard to ASCII case and uses that order to place and find items in a
 * list. Add with sorting, FindPrefix and FindExact all rest on CompareNoCase, so sorting and
 * searching agree on which texts are equal.
 */
#include "string_items.h"

#include <algorithm>

namespace plat::ui::detail {

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, so non-ASCII bytes sort after ASCII whether or not char is
    // signed.
    const auto ca = static_cast<unsigned char>(Lower(a[i]));
    const auto cb = static_cast<unsigned char>(Lower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // With equal common parts the shorter text comes first: "Ab" sorts before "abc".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

int StringItems::Add(std::string_view text, bool sorted) {
  auto position = items_.end();
  if (sorted) {
    // The first greater item marks the place, so equal texts keep their order of arrival. This
    // needs a list that is already sorted.
    position = std::find_if(items_.begin(), items_.end(),
                            [&](const Item& item) { return CompareNoCase(item.text, text) > 0; });
  }
  position = items_.insert(position, Item{std::string(text), 0});
  return static_cast<int>(position - items_.begin());
}

int StringItems::Insert(int index, std::string_view text) {
  if (index < 0 || index > Count()) index = Count();
  items_.insert(items_.begin() + index, Item{std::string(text), 0});
  return index;
}

bool StringItems::Erase(int index) {
  if (!Valid(index)) return false;
  items_.erase(items_.begin() + index);
  return true;
}

template <class Match>
int StringItems::Search(int startAfter, Match match) const {
  const int n = Count();
  // Starting after 2 in a list of 4 visits 3, 0, 1, 2, so the start item is tried last and can be
  // found again.
  const int first = Valid(startAfter) ? startAfter + 1 : 0;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    if (match(At(i).text)) return i;
  }
  return -1;
}

int StringItems::FindPrefix(int startAfter, std::string_view prefix) const {
  return Search(startAfter, [&](const std::string& text) { return StartsWithNoCase(text, prefix); });
}

int StringItems::FindExact(int startAfter, std::string_view text) const {
  return Search(startAfter, [&](const std::string& item) { return CompareNoCase(item, text) == 0; });
}

}  // namespace plat::ui::detail
