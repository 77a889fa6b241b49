#pragma once
// Code page 936 (GBK) <-> UTF-8. Workspace and settings files are GBK, the
// 8-bit code page of the Chinese-locale Windows machines they move to and
// from; strings in memory are UTF-8.
#include <string>
#include <string_view>

namespace plat::sys {

// Bytes that are not valid in the source encoding become U+FFFD / '?'; the
// conversions never fail and never throw.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

// True when `text` is valid UTF-8 (used to accept either encoding on input).
bool IsValidUtf8(std::string_view text);

// ASCII-only case folding and comparison (names, keys, extensions).
std::string ToLowerAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace plat::sys
