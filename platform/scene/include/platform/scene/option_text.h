#pragma once
// The lexical layer of option strings ("everything = off, faces=on",
// "attribute lock = (visibility = (faces))", "no color interpolation").
// Items are separated by commas outside parentheses and quotes ('..', "..",
// `..`); an item is "name = value" or a bare word. Each attribute family
// gives the items their meaning (option_setting.h, switch_setting.h,
// colour.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/status.h"

namespace plat::scene {

struct OptionItem {
    std::string name;                  // trimmed, spelling as given
    std::optional<std::string> value;  // trimmed text after the first '=', if any
};

// Splits `text` into items; empty items (",,", a trailing comma) are
// skipped. Refuses unbalanced parentheses, unterminated quotes and a '='
// with no name before it.
Status SplitOptions(std::string_view text, std::vector<OptionItem>& items);

// The text inside a value that is one parenthesised group ("(0,0)" gives
// "0,0"); nullopt when the value is not wholly enclosed.
std::optional<std::string_view> Parenthesised(std::string_view value);

// One canonical spelling of a value: blanks collapsed, unquoted words in
// lower case, numbers in their shortest form ("0.500000" -> "0.5"), lists
// re-spelt item by item without blanks around ',' and '='. Quoted text is
// kept as written.
std::string CanonicalValue(std::string_view value);

// The items of a list value: "(a, b=c)" and "a" both work.
std::vector<OptionItem> ListItems(std::string_view value);

}  // namespace plat::scene
