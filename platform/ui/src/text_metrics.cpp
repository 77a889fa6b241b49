#include "text_metrics.h"

namespace plat::ui::detail {

int TextCells(std::string_view utf8) {
  int cells = 0;
  for (unsigned char c : utf8) {
    if (c < 0x80) {
      ++cells;
    } else if ((c & 0xC0) != 0x80) {  // lead byte of a multi-byte character
      cells += 2;
    }
  }
  return cells;
}

}  // namespace plat::ui::detail
