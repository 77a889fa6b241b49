#pragma once
// UTF-8 <-> UTF-16 for callers of the Unicode forms of the calls
// (Set_Unicode_Options, PShow_One_Net_Unicode_Opt, Insert_Unicode_Text):
// texts live as UTF-8 in memory, the Unicode calls take UTF-16. Malformed
// input becomes U+FFFD; nothing throws.
#include <string>
#include <string_view>

namespace plat::scene {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace plat::scene
