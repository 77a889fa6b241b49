#pragma once
// Free texts (a text box's text, font names) travel in segment options
// between single quotes. A quote inside would end the value early and make
// the scene refuse the whole option string, so "'" and "%" are stored as
// %27 and %25; every other byte is stored as it is, so texts without these
// two characters look exactly as they always did.
#include <string>
#include <string_view>

std::string EncodeQuotedOptionText(std::string_view text);
// The inverse: %27 and %25 become "'" and "%"; other "%" stay as they are.
std::string DecodeQuotedOptionText(std::string_view text);
