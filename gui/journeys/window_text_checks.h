#pragma once
// What the journeys check in the texts a window shows.
#include <string>

namespace journey {

// Text a reader of English cannot read: Chinese characters and punctuation.
bool HasChinese(const std::string& text);

// Text that is not whole UTF-8 (or holds a NUL) shows memory that is not
// the text's.
bool Garbled(const std::string& text);

}  // namespace journey
