#pragma once
// Text measures of the model. Without a screen the layer measures text as
// the dialog font of the templates would: an ASCII character is one average
// character (4 dialog units, 6 pixels), any other character (CJK) two.
#include <string_view>

namespace plat::ui::detail {

// Characters, counting a non-ASCII code point as two.
int TextCells(std::string_view utf8);
inline int TextWidthPixels(std::string_view utf8) { return TextCells(utf8) * 6; }
inline int TextWidthDialogUnits(std::string_view utf8) { return TextCells(utf8) * 4; }
inline constexpr int kTextHeightPixels = 13;

}  // namespace plat::ui::detail
