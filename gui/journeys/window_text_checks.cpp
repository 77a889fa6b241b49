/*
 * Judges window texts by their raw UTF-8 bytes: one scan looks for lead bytes of Chinese ranges,
 * the other for a broken sequence.
 */
#include "window_text_checks.h"

namespace journey {

bool HasChinese(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]), b1 = static_cast<unsigned char>(text[i + 1]);
        // U+3000..U+303F, U+4E00..U+9FFF, U+FF00..U+FFEF in UTF-8.
        if ((b0 == 0xE3 && b1 == 0x80) || (b0 >= 0xE4 && b0 <= 0xE9) || (b0 == 0xEF && (b1 == 0xBC || b1 == 0xBD))) {
            return true;
        }
    }
    return false;
}

bool Garbled(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Length from the lead byte; 0 marks a NUL, a stray continuation byte or a byte from 0xF8
        // up.
        const int length = b == 0 ? 0 : b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text counts as garbled.
        if (length == 0 || i + length > text.size()) return true;
        for (int k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return true;
        }
        i += length;
    }
    return false;
}

}  // namespace journey
