// CComFunction: columns, splitting and trimming of text lines.
#include <algorithm>
#include <cstring>

#include "foundation/com_function.h"

namespace {

// When the text holds nothing but these characters the search returns npos, and erasing that many
// empties the text.
void TrimLeftOf(std::string& text, const char* characters) {
    text.erase(0, text.find_first_not_of(characters));
}

void TrimRightOf(std::string& text, const char* characters) {
    const std::size_t last = text.find_last_not_of(characters);
    // The npos case is a text made only of these characters, which is erased from its start.
    // Otherwise the cut begins just behind the last character kept.
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void TrimBothOf(std::string& text, const char* characters) {
    TrimRightOf(text, characters);
    TrimLeftOf(text, characters);
}

constexpr const char* kBlank = " ";
constexpr const char* kBlankAndTab = " \t";
constexpr const char* kWhiteSpace = " \t\r\n\v\f";

}  // namespace

// Pads on the left, so the text ends up right-aligned: "12" with length 5 gets three blanks in
// front. Longer texts are never cut. The size is made signed so that a negative length compares as
// smaller and returns the text unchanged.
std::string CComFunction::AdjustStringToTargetLength(std::string text, int length) {
    const auto size = static_cast<long long>(text.size());
    if (size >= length) return text;
    return std::string(static_cast<std::size_t>(length - size), ' ') + text;
}

// Stays at 13 up to n = 4 and grows by 3 for each step beyond: n = 6 gives 19.
int CComFunction::GetLenghtByIndex(int n) { return n <= 4 ? 13 : 13 + 3 * (n - 4); }

// The result is the length of the longest text, not its position. Among equally long texts the
// first is taken. An empty list returns -1 and leaves longest untouched.
int CComFunction::FindMaxIndexOnList(const std::vector<std::string>& texts, std::string& longest) {
    if (texts.empty()) return -1;
    const auto found = std::max_element(texts.begin(), texts.end(),
                                        [](const std::string& a, const std::string& b) {
                                            return a.size() < b.size();
                                        });
    longest = *found;
    return static_cast<int>(found->size());
}

// Appends to pieces without clearing it, and always adds a last piece, even an empty one. Blanks
// are trimmed after each cut, so with a blank as separator "a  b" gives just "a" and "b".
void CComFunction::SplitString(std::string text, const std::string& separator,
                               std::vector<std::string>& pieces) {
    TrimBothOf(text, kBlank);
    // A separator at position 0 ends the cutting (only possible with a tab
    // separator and two tabs in a row); the rest then is the last piece.
    for (std::size_t at = text.find(separator); at != std::string::npos && at > 0;
         at = text.find(separator)) {
        pieces.push_back(text.substr(0, at));
        text.erase(0, at + separator.size());
        TrimBothOf(text, kBlank);
    }
    pieces.push_back(text);
}

// Unlike SplitString this clears pieces first, trims only the ends of the whole text and keeps
// empty pieces: "a,,b" gives "a", "" and "b". An empty text returns before the clearing, so pieces
// keeps its old content, whereas a text of white space leaves it empty.
void CComFunction::SplitStringToArray(std::string separator, std::string text,
                                      std::vector<std::string>& pieces) {
    if (text.empty()) return;
    pieces.clear();
    TrimBothOf(text, kWhiteSpace);
    if (text.empty()) return;
    if (separator.empty()) {  // nothing to cut at; searching for it would never advance
        pieces.push_back(text);
        return;
    }
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // After a separator at the very end start equals the size, which substr accepts; "a,"
    // therefore ends with an empty piece.
    pieces.push_back(text.substr(start));
}

void CComFunction::TrimRight(std::string& text) { TrimRightOf(text, kBlank); }

void CComFunction::TrimLeft_New(std::string& text) { TrimLeftOf(text, kBlankAndTab); }

void CComFunction::TrimRight_New(std::string& text) { TrimRightOf(text, kBlankAndTab); }

void CComFunction::DeleteNULL(std::string& text) { TrimLeftOf(text, kBlank); }

// The extra character holds the terminating zero, copied along with the text. The caller owns the
// array.
std::unique_ptr<char[]> CComFunction::String2AnChar(std::string text) {
    auto characters = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(characters.get(), text.c_str(), text.size() + 1);
    return characters;
}

// Sorts the caller's vector in place, so the same numbers in any order give one name: {3, 1, 2}
// becomes "1-2-3-". The hyphen at the end belongs to the name.
std::string CComFunction::GetNameFromOrderData(std::vector<int>& ids) {
    std::sort(ids.begin(), ids.end());
    std::string name;
    for (int id : ids) name += std::to_string(id) + "-";
    return name;
}
