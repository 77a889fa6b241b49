/*
 * Works out how much of the window a piece of text covers, as fractions of its width and height.
 * TextExtent takes font options from the resolver, turns the size into pixels, splits the text
 * into lines and has the given FontMetrics measure each one. FixedFontMetrics is a simple
 * implementation that needs no font and estimates widths from character ranges alone.
 */
#include "platform/scene/text_extent.h"

#include <algorithm>
#include <vector>

#include "text.h"

namespace plat::scene {
namespace {

bool IsWide(std::uint32_t code) {
    return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
           (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
           (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
}

// Going one step past the last character closes the final line. There is thus at least one line,
// even for empty text, and "a\r\nb\n" gives "a", "b" and an empty third line. The lines are views
// into the input.
std::vector<std::string_view> Lines(std::string_view utf8) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= utf8.size(); ++i) {
        if (i == utf8.size() || utf8[i] == '\n') {
            std::string_view line = utf8.substr(start, i - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines.push_back(line);
            start = i + 1;
        }
    }
    return lines;
}

std::string Unquoted(std::string_view value) {
    value = text::Trim(value);
    // The length test keeps a single quote character from counting as both its own opening and
    // closing quote.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

float SizeInPixels(const NetResolver& net, MeasureWindow window) {
    const auto size = net.Option(AttributeId::TextFont, "size");
    const auto measure = size ? Measure::Parse(*size) : std::nullopt;
    const float height = static_cast<float>(window.heightPixels);
    if (!measure) return kDefaultTextSizeSru * height;
    const Camera camera = net.GetCamera();
    // Pixels per world unit: a 500 pixel window over a field 10 high gives 50, so a size of 0.5
    // becomes 25 pixels. A field height of zero or less gives 0 rather than a division by it.
    const float worldToPixels = camera.fieldHeight > 0 ? height / camera.fieldHeight : 0;
    switch (measure->unit) {
    case Unit::Sru:
    case Unit::Relative: return measure->value * height;
    case Unit::Percent: return measure->value / 100 * height;
    // Assumes 96 pixels and 72 points to the inch, so 12 points are 16 pixels.
    case Unit::Points: return measure->value * 96.0f / 72.0f;
    case Unit::Pixels: return measure->value;
    case Unit::Oru:
    case Unit::Wru: return measure->value * worldToPixels;
    }
    return kDefaultTextSizeSru * height;
}

}  // namespace

// The font name is ignored. A wide character advances by the full size and others by 0.6 of it, so
// "ab" at 10 pixels is 12 wide.
TextSize FixedFontMetrics::MeasureLine(std::string_view, std::string_view utf8Line, float sizePixels) const {
    float advance = 0;
    const std::u16string utf16 = text::Utf8ToUtf16(utf8Line);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        std::uint32_t code = utf16[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size()) {
            // Both halves of a surrogate pair are taken together, so the character is tested by
            // its real code point and counted once.
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        }
        advance += IsWide(code) ? sizePixels : 0.6f * sizePixels;
    }
    return {advance, sizePixels};
}

TextSize TextExtent(const NetResolver& net, std::string_view utf8, const FontMetrics& metrics, MeasureWindow window) {
    const float size = SizeInPixels(net, window);
    const std::string font = Unquoted(net.Option(AttributeId::TextFont, "name").value_or(""));
    const auto spacingOption = net.Option(AttributeId::TextFont, "line spacing");
    // A missing or unreadable line spacing counts as 1.
    const float lineSpacing = spacingOption ? text::ParseFloat(*spacingOption).value_or(1) : 1;
    const float characterSpacing = net.TextSpacing().value_or(1);

    const auto lines = Lines(utf8);
    float width = 0;
    float lineHeight = 0;
    for (const std::string_view line : lines) {
        const TextSize measured = metrics.MeasureLine(font, line, size);
        width = std::max(width, measured.width * characterSpacing);
        lineHeight = std::max(lineHeight, measured.height);
    }
    // The first line takes its full height and each further one adds the height times the spacing:
    // three lines of 10 at spacing 1.5 give 10 * (1 + 2 * 1.5) = 40. Lines returns at least one
    // entry, so the subtraction can't wrap.
    const float height = lineHeight * (1 + static_cast<float>(lines.size() - 1) * lineSpacing);
    // A window of zero or negative size is treated as one pixel, which keeps the division defined.
    return {width / static_cast<float>(std::max(1, window.widthPixels)),
            height / static_cast<float>(std::max(1, window.heightPixels))};
}

}  // namespace plat::scene
