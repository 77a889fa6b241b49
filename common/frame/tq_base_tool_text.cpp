// Text conversions, number and list texts and the parts of a path.
#include <locale>
#include <sstream>

#include "frame/tq_base_tool.h"
#include "platform/system/encoding.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Picks the shortest form by range, then puts six bits into each continuation byte. U+4E2D takes
// three bytes: 4E2D >> 12 is 4, giving E4; the middle six bits are 38, giving B8; the last six are
// 2D, giving AD.
void AppendUtf8(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so a surrogate or a value above 10FFFF comes out as
    // the three bytes of U+FFFD.
    if (!IsScalarValue(c)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at text[i], advancing i; a malformed sequence
// (bad lead, missing continuation, overlong form, surrogate) gives U+FFFD
// and consumes one byte.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text: E4 B8 alone gives two U+FFFD, one for the lead
    // and one for the stray continuation byte.
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Stepping over the lead alone lets decoding resume at the byte that broke the
            // sequence, which may start a valid character.
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Indexed by sequence length: the smallest value that needs that many bytes. C0 AF decodes to
    // 2F, below 80, so it is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || !IsScalarValue(c)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return c;
}

}  // namespace

std::string CTqBaseTool::wChar2Ansi(const wchar_t* text) {
    std::string out;
    if (text == nullptr) return out;
    for (; *text != L'\0'; ++text) AppendUtf8(out, static_cast<char32_t>(*text));
    return out;
}

std::wstring CTqBaseTool::ansi2WChar(std::string text) {
    std::wstring out;
    // A character takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out += static_cast<wchar_t>(NextCodePoint(text, i));
    return out;
}

std::wstring CTqBaseTool::ansi2WChar(const char* text) {
    return text == nullptr ? std::wstring() : ansi2WChar(std::string(text));
}

std::string CTqBaseTool::UTF8ToGBK(const char* text) {
    return text == nullptr ? std::string() : plat::sys::Utf8ToGbk(text);
}

std::string CTqBaseTool::UTF8ToGBK(std::string text) { return plat::sys::Utf8ToGbk(text); }

std::string CTqBaseTool::GBKToUTF8(std::string text) { return plat::sys::GbkToUtf8(text); }

std::string CTqBaseTool::floatToString(float value) {
    std::ostringstream out;
    // The classic locale keeps "." as the decimal sign and leaves out digit grouping, whatever the
    // global locale is.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string CTqBaseTool::intToString(int value) { return std::to_string(value); }

std::string CTqBaseTool::vectorToString(std::vector<std::string> items) {
    std::string text;
    for (const std::string& item : items) text += item + ",";
    return text;
}

void CTqBaseTool::stringToVector(std::vector<std::string>& items, std::string text) {
    // Each pass cuts the first piece and its comma off the front, so a comma at position 0 means
    // an empty piece and stops the loop. Items already in the vector are kept.
    for (std::size_t comma = text.find(','); comma != std::string::npos && comma != 0; comma = text.find(',')) {
        items.push_back(text.substr(0, comma));
        text.erase(0, comma + 1);
    }
}

std::string CTqBaseTool::findFileExt(std::string path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

std::string CTqBaseTool::findFileNameWithoutExt(std::string path) {
    const std::size_t slash = path.rfind('/');
    // The folder goes first, so a dot in a folder name cannot be taken for the extension's:
    // "/a.b/model.v2.cdb" gives "model.v2".
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CTqBaseTool::findPathWithoutFileName(std::string path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string CTqBaseTool::findPathWithoutExt(std::string path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}
