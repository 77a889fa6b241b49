/*
 * Turns the model's file filters into the single wildcard string a toolkit file dialog takes, with
 * descriptions and patterns separated by bars. On request each letter is widened to match both
 * cases, and a catch-all entry is added when no filter offers one.
 */
#include "file_filters.h"

#include <algorithm>
#include <cctype>

namespace plat::wx::detail {

namespace {

bool TakesEveryFile(const ui::FileFilter& filter) {
    return std::any_of(filter.patterns.begin(), filter.patterns.end(),
                       [](const std::string& pattern) { return pattern == "*" || pattern == "*.*"; });
}

}  // namespace

// Each letter becomes a two-character set and the rest is copied: "*.Txt" gives "*.[tT][xX][tT]".
std::string AnyCasePattern(std::string_view pattern) {
    std::string result;
    for (char c : pattern) {
        // isalpha is undefined for negative values, which a plain char can hold.
        const unsigned char letter = static_cast<unsigned char>(c);
        if (std::isalpha(letter) != 0) {
            result += '[';
            result += static_cast<char>(std::tolower(letter));
            result += static_cast<char>(std::toupper(letter));
            result += ']';
        } else {
            result += c;
        }
    }
    return result;
}

std::string ToolkitWildcard(const std::vector<ui::FileFilter>& filters, bool anyCase) {
    std::string wildcard;
    for (const ui::FileFilter& filter : filters) {
        std::string patterns;
        for (const std::string& pattern : filter.patterns) {
            patterns += (patterns.empty() ? "" : ";") + (anyCase ? AnyCasePattern(pattern) : pattern);
        }
        wildcard += (wildcard.empty() ? "" : "|") + filter.description + "|" + patterns;
    }
    // Added last, so the given filters keep their positions. "Text" with *.txt and *.log gives
    // "Text|*.txt;*.log|All files (*)|*"; an empty filter list gives the catch-all alone.
    if (std::none_of(filters.begin(), filters.end(), TakesEveryFile)) {
        wildcard += (wildcard.empty() ? "" : "|") + std::string("All files (*)|*");
    }
    return wildcard;
}

}  // namespace plat::wx::detail
