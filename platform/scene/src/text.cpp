/*
 * Supplies the text handling the scene code shares: trimming and comparing names, strict number
 * parsing and formatting, and conversion between UTF-8 and UTF-16. Nothing here depends on the
 * locale: case changes touch only A to Z, and numbers go through from_chars and to_chars. Parsers
 * return no value unless the whole trimmed token is used up. The converters don't fail; they put
 * U+FFFD in place of input they can't decode and carry on.
 */
#include "text.h"

#include "platform/scene/unicode.h"

#include <charconv>
#include <cstdint>

namespace plat::scene::text {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's characters, so it lasts only as long as they do. Text of
// blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Bytes outside A to Z must match exactly, so accented letters in UTF-8 differ by case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr cuts the length to what is there, so a text shorter than the prefix compares unequal
    // instead of reading past its end.
    return text.substr(0, prefix.size()) == prefix;
}

// A run of blanks is only remembered and is written as one space when the next character arrives.
// "  Line \t Spacing " becomes "line spacing".
std::string CanonicalName(std::string_view text) {
    std::string name;
    bool pendingSpace = false;
    for (const char c : Trim(text)) {
        if (IsBlank(c)) {
            pendingSpace = true;
            continue;
        }
        if (pendingSpace) name += ' ';
        pendingSpace = false;
        name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return name;
}

std::optional<double> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars doesn't accept a leading plus, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const char first = text.front();
    // from_chars also takes "inf" and "nan", which are no numbers here.
    if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over, as in "12px", and values out of range, as in "1e999", both count as failure.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    const auto value = ParseNumber(text);
    if (!value) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<long long> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5" fails because parsing stops at the point, and 9223372036854775808 fails because it is
    // one above the largest long long.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string FormatNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string number(buffer, result.ptr);
    // Negative zero would print as "-0", so it is written like plain zero.
    return number == "-0" ? "0" : number;
}

// The float overload matters: 0.1f gives "0.1" here, but widened to double it would give
// "0.10000000149011612".
std::string FormatNumber(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string number(buffer, result.ptr);
    return number == "-0" ? "0" : number;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each surrogate carries ten bits. D83D and DE00 give 0x10000 + 0xF400 + 0x200, which
            // is U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;  // a lone surrogate
        }
        // The size of the code point sets the number of bytes; the lead byte takes the top bits
        // and each later byte six more. U+20AC becomes E2 82 AC.
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

namespace {

// The code point starting at text[i]; advances i. Malformed bytes give U+FFFD.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // char may be signed, so bytes are made unsigned before the bit tests and shifts.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    int length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07;
    // Length is still 0 for a stray continuation byte or a lead byte of no known form. The second
    // test catches a sequence cut off by the end of the text, before its bytes are read.
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so decoding resumes at the very next byte. E2 41 42
            // gives U+FFFD, then A and B.
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    // Four bytes can encode values past the last code point: F4 90 80 80 gives 0x110000. Such a
    // sequence is consumed whole and replaced once.
    return code > 0x10FFFF ? 0xFFFD : code;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string utf16;
    // The byte count is always enough room, since no sequence yields more UTF-16 units than it has
    // bytes.
    utf16.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t code = NextCodePoint(text, i);
        // Code points from 0x10000 up need a surrogate pair: U+1F600 leaves 0xF600 after the
        // subtraction, which splits into D83D and DE00.
        if (code >= 0x10000) {
            utf16 += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            utf16 += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            utf16 += static_cast<char16_t>(code);
        }
    }
    return utf16;
}

}  // namespace plat::scene::text

namespace plat::scene {

std::u16string ToUtf16(std::string_view utf8) { return text::Utf8ToUtf16(utf8); }
std::string ToUtf8(std::u16string_view utf16) { return text::Utf16ToUtf8(utf16); }

}  // namespace plat::scene
