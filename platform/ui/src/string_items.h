#pragma once
// The item list shared by combo boxes and list boxes: texts with item data,
// kept in insertion order or sorted, searched by prefix or whole text
// without regard to case, as those boxes search.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/types.h"

namespace plat::ui::detail {

// Case-insensitive (ASCII) comparison, the order of sorted boxes.
int CompareNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

class StringItems {
 public:
  struct Item {
    std::string text;
    ItemData data = 0;
  };

  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  // Sorted: after every item that does not sort after it.
  int Add(std::string_view text, bool sorted);
  int Insert(int index, std::string_view text);  // -1: at the end
  bool Erase(int index);
  void Clear() { items_.clear(); }
  const Item& At(int index) const { return items_[static_cast<std::size_t>(index)]; }
  Item& At(int index) { return items_[static_cast<std::size_t>(index)]; }
  // Search starting after `startAfter` (-1: from the first), wrapping round.
  int FindPrefix(int startAfter, std::string_view prefix) const;
  int FindExact(int startAfter, std::string_view text) const;

 private:
  template <class Match>
  int Search(int startAfter, Match match) const;
  std::vector<Item> items_;
};

}  // namespace plat::ui::detail
