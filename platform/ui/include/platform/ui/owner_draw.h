#pragma once
// What an owner-drawn button, combo box or list box is handed when one of
// its items is to be drawn or measured.
#include "platform/ui/types.h"

namespace plat::ui {

class Window;

inline constexpr unsigned ODS_SELECTED = 0x1;
inline constexpr unsigned ODS_GRAYED = 0x2;
inline constexpr unsigned ODS_DISABLED = 0x4;
inline constexpr unsigned ODS_CHECKED = 0x8;
inline constexpr unsigned ODS_FOCUS = 0x10;

struct DrawItemInfo {
  int itemID = -1;  // -1: an empty box
  unsigned itemState = 0;  // ODS_*
  Rect rcItem;
  ItemData itemData = 0;
  Window* control = nullptr;
};

struct MeasureItemInfo {
  int itemID = -1;
  int itemWidth = 0;
  int itemHeight = 0;
  ItemData itemData = 0;
};

}  // namespace plat::ui
