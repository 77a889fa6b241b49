#pragma once
#include <string_view>

#include "platform/xml/element.h"

namespace plat::xml::detail {

// An XML name as the parser would accept it back: a letter, '_', ':' or a
// non-ASCII character first, then those, digits, '-' and '.'.
bool IsValidName(std::string_view name);

bool NamesMatch(std::string_view a, std::string_view b, NameMatch match);

}  // namespace plat::xml::detail
