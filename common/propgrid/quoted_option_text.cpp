/*
 * Escapes quotes and percent signs for quoted option values and reverses this, in one pass each
 * way.
 */
#include "propgrid/quoted_option_text.h"

std::string EncodeQuotedOptionText(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        if (c == '\'') encoded += "%27";
        else if (c == '%') encoded += "%25";
        else encoded += c;
    }
    return encoded;
}

std::string DecodeQuotedOptionText(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Near the end this holds fewer than three characters and matches neither code, so a
        // trailing "%2" is copied as it is.
        const std::string_view rest = text.substr(i, 3);
        if (rest == "%27" || rest == "%25") {
            decoded += rest == "%27" ? '\'' : '%';
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}
