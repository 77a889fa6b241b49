/*
 * Splits option text into name and value items and brings values to one canonical spelling.
 * WalkUnquoted is the base: it tracks quotes and parenthesis depth, so that commas and equals
 * signs count only at the top level. SplitOptions checks the balance of the whole text first, and
 * the splitting helpers then work on text known to balance. CanonicalValue and CanonicalWord call
 * each other to handle nested lists. The helpers pass views into the caller's text, while the
 * items own copies.
 */
#include "platform/scene/option_text.h"

#include "text.h"

namespace plat::scene {
namespace {

bool IsQuote(char c) { return c == '\'' || c == '"' || c == '`'; }

// Walks text outside quotes and calls visit(index, depth) for every character
// that is not quoted; false when quotes or parentheses do not balance.
template <class Visit>
bool WalkUnquoted(std::string_view text, Visit visit) {
    int depth = 0;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            // Only the character that opened the quote closes it, so an apostrophe may stand
            // inside double quotes.
            if (c == quote) quote = 0;
            continue;
        }
        if (IsQuote(c)) {
            quote = c;
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) return false;
        // Depth is passed after the parenthesis is counted: an outermost "(" is seen at depth 1
        // and its ")" at depth 0. Parenthesised depends on this.
        visit(i, depth, c);
    }
    return depth == 0 && quote == 0;
}

// Only the first match counts, so "a=b=c" splits into a and "b=c", while "(a=1)" has no top-level
// equals sign.
std::optional<std::size_t> TopLevelEquals(std::string_view item) {
    std::optional<std::size_t> at;
    WalkUnquoted(item, [&](std::size_t i, int depth, char c) {
        if (c == '=' && depth == 0 && !at) at = i;
    });
    return at;
}

// Splits at top-level occurrences of `separator`; the text must balance.
std::vector<std::string_view> SplitTopLevel(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    WalkUnquoted(text, [&](std::size_t i, int depth, char c) {
        if (c == separator && depth == 0) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    });
    // The rest after the last separator is a part too, so empty text gives one empty part;
    // SplitOptions skips such parts.
    parts.push_back(text.substr(start));
    return parts;
}

// Blank-separated words of a value, quotes kept whole.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text::IsBlank(text[i])) ++i;
        if (i >= text.size()) break;
        const std::size_t start = i;
        char quote = 0;
        int depth = 0;
        // Blanks inside quotes or parentheses do not end a word, so a "b c" (d e) yields three
        // words.
        while (i < text.size() && (quote || depth > 0 || !text::IsBlank(text[i]))) {
            const char c = text[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (IsQuote(c)) {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                --depth;
            }
            ++i;
        }
        words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The order of the tests matters: quoted text is returned before anything can change its case, and
// numbers are reformatted before the lower-casing.
std::string CanonicalWord(std::string_view word) {
    if (!word.empty() && IsQuote(word.front())) return std::string(word);
    if (const auto number = text::ParseNumber(word)) return text::FormatNumber(*number);
    // A word may hold "=", as in "r=0.5"; both sides are canonical on their own.
    if (const auto equals = TopLevelEquals(word); equals && *equals > 0) {
        // "R=ON" becomes "r=on". A word that starts with "=" has no left side and does not come
        // here.
        return text::LowerAscii(word.substr(0, *equals)) + "=" + CanonicalValue(word.substr(*equals + 1));
    }
    if (Parenthesised(word)) return CanonicalValue(word);
    return text::LowerAscii(word);
}

}  // namespace

// Empty parts are skipped, so "a,,b," gives two items and empty text gives none. On error the list
// is left empty.
Status SplitOptions(std::string_view text, std::vector<OptionItem>& items) {
    items.clear();
    if (!WalkUnquoted(text, [](std::size_t, int, char) {})) {
        return Status::Error("unbalanced parentheses or quotes in \"" + std::string(text) + "\"");
    }
    for (const std::string_view part : SplitTopLevel(text, ',')) {
        const std::string_view item = text::Trim(part);
        if (item.empty()) continue;
        OptionItem option;
        // "a=" yields a value that is present but empty, whereas "a" yields no value; callers tell
        // the two apart.
        if (const auto equals = TopLevelEquals(item)) {
            option.name = std::string(text::Trim(item.substr(0, *equals)));
            option.value = std::string(text::Trim(item.substr(*equals + 1)));
            if (option.name.empty()) {
                items.clear();
                return Status::Error("option without a name in \"" + std::string(text) + "\"");
            }
        } else {
            option.name = std::string(item);
        }
        items.push_back(std::move(option));
    }
    return Status::Ok();
}

std::optional<std::string_view> Parenthesised(std::string_view value) {
    value = text::Trim(value);
    // The length test keeps a lone parenthesis from being matched as both the first and the last
    // character.
    if (value.size() < 2 || value.front() != '(' || value.back() != ')') return std::nullopt;
    // "(a),(b)" starts and ends with parentheses but is no single group.
    bool closedEarly = false;
    const bool balanced = WalkUnquoted(value, [&](std::size_t i, int depth, char) {
        // In "(a),(b)" the depth is back to 0 at index 2, well before the last index 6, so the
        // text is refused.
        if (depth == 0 && i + 1 < value.size()) closedEarly = true;
    });
    if (!balanced || closedEarly) return std::nullopt;
    return value.substr(1, value.size() - 2);
}

// Keeps the order of list items but drops empty ones and surplus blanks, so "( A,,B )" becomes
// "(a,b)".
std::string CanonicalValue(std::string_view value) {
    value = text::Trim(value);
    if (const auto inner = Parenthesised(value)) {
        std::vector<OptionItem> items;
        // The inside is known to balance, so splitting fails only for an item without a name, as
        // in "(=1)"; such a value is kept as written.
        if (!SplitOptions(*inner, items)) return std::string(value);
        std::string list = "(";
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) list += ",";
            if (items[i].value) {
                list += text::CanonicalName(items[i].name) + "=" + CanonicalValue(*items[i].value);
            } else {
                // An item without "=" is treated as a value, so numbers, quoted words and nested
                // lists inside it are made canonical too.
                list += CanonicalValue(items[i].name);
            }
        }
        return list + ")";
    }
    std::string canonical;
    for (const std::string_view word : Words(value)) {
        if (!canonical.empty()) canonical += ' ';
        canonical += CanonicalWord(word);
    }
    return canonical;
}

// Outer parentheses are optional: "(a,b)" and "a,b" give the same items. The status is dropped,
// and text that cannot be split gives an empty list.
std::vector<OptionItem> ListItems(std::string_view value) {
    std::vector<OptionItem> items;
    SplitOptions(Parenthesised(value).value_or(value), items);
    return items;
}

}  // namespace plat::scene
