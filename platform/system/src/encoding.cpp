/*
 * Converts text between GBK and UTF-8 through iconv, checks UTF-8 and compares text without ASCII
 * case. Pure ASCII is the same in both encodings and is returned without opening a converter; when
 * iconv does not offer the pair, the input comes back unchanged. Bytes that cannot be converted
 * turn into a replacement mark, so one bad character does not lose the rest.
 */
#include "platform/system/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace plat::sys {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kReplacementGbk = "?";

// Independent of the locale. UTF-8 characters beyond ASCII stay intact, but the second byte of a
// GBK character can lie in A-Z and would be changed.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Length of the well-formed UTF-8 sequence at the start of `text`, 0 when the
// bytes there are not one (overlong forms, surrogates and code points above
// U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // `text` must not be empty, as its first byte is read unchecked.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // be a surrogate (ED A0 80 is U+D800). F0 and F4 below are limited likewise.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut off at the end is not read past.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// Owns one iconv handle, hence no copies, which would close it twice. Convert needs IsOpen() to be
// true.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (IsOpen()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts `input`; a byte sequence iconv rejects is replaced by
    // `replacement` and skipped by `skipLength(rest)` bytes (at least one).
    template <typename SkipLength>
    std::string Convert(std::string_view input, std::string_view replacement,
                        SkipLength skipLength) {
        std::string output;
        char buffer[1024];
        char* in = const_cast<char*>(input.data());  // iconv's signature, never written
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, out);
            // iconv has moved `in` past what it converted, so a full buffer only needs another
            // round.
            if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
            output.append(replacement);
            // Utf8SequenceLength gives 0 for broken bytes, and skipping none would loop forever.
            // Towards GBK, the emoji F0 9F 98 80 is skipped as 4 bytes and gives one "?", while a
            // cut-off E4 B8 gives two.
            const std::size_t skip = std::clamp<std::size_t>(skipLength(std::string_view(in, inLeft)), 1, inLeft);
            in += skip;
            inLeft -= skip;
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
        }
        return output;
    }

private:
    iconv_t handle_;
};

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    if (IsAscii(gbk)) return std::string(gbk);
    Converter converter("UTF-8", "GBK");
    if (!converter.IsOpen()) return std::string(gbk);
    // Skipping a single byte lets the byte after a bad one still be read as a character of its
    // own.
    return converter.Convert(gbk, kReplacementUtf8, [](std::string_view) { return 1; });
}

std::string Utf8ToGbk(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    Converter converter("GBK", "UTF-8");
    if (!converter.IsOpen()) return std::string(utf8);
    // A character GBK lacks is skipped whole; a broken sequence byte by byte.
    return converter.Convert(utf8, kReplacementGbk, Utf8SequenceLength);
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Given both ends, std::equal finds texts of different length unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace plat::sys
