#pragma once
// Colours and colour stops shared by the colour-map control and the result
// display: COLORREF values (0x00BBGGRR, red in the low byte) and the linear
// interpolation between stops laid along a ratio range by their spans.
// Ratio arithmetic is in single precision, as the colour tables of stored
// pictures were made with it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

using COLORREF = std::uint32_t;

namespace hueband {

constexpr COLORREF PackColor(long red, long green, long blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(COLORREF color) { return static_cast<int>(color & 0xFF); }
constexpr int GreenOf(COLORREF color) { return static_cast<int>((color >> 8) & 0xFF); }
constexpr int BlueOf(COLORREF color) { return static_cast<int>((color >> 16) & 0xFF); }

constexpr COLORREF kWhite = 0xFFFFFF;

// (c1 - c0) * f + c0 per channel in single precision, truncated toward zero.
// f is held to 0..1 so that spans edited out of shape (zero, negative, short
// of the ratio) still give a colour between the two stops.
inline COLORREF MixColors(COLORREF c0, COLORREF c1, float f) {
    if (!(f > 0)) f = 0;
    if (f > 1) f = 1;
    auto channel = [f](int a, int b) {
        return static_cast<long>(static_cast<float>(b - a) * f + static_cast<float>(a));
    };
    return PackColor(channel(RedOf(c0), RedOf(c1)), channel(GreenOf(c0), GreenOf(c1)),
                     channel(BlueOf(c0), BlueOf(c1)));
}

// The span that holds the position t of the range 0..1: the first whose
// running sum (in single precision) reaches t, with the position where it
// starts. Only spans between two existing stops count; none when the spans
// end before t.
struct SpanPosition {
    int index = 0;
    float start = 0;
};

inline std::optional<SpanPosition> FindSpan(const std::vector<double>& spans, std::size_t stopCount, float t) {
    const std::size_t usable = std::min(spans.size(), stopCount > 0 ? stopCount - 1 : 0);
    float sum = 0;
    for (std::size_t k = 0; k < usable; ++k) {
        sum += static_cast<float>(spans[k]);
        if (sum >= t) {
            return SpanPosition{static_cast<int>(k), static_cast<float>(static_cast<double>(sum) - spans[k])};
        }
    }
    return std::nullopt;
}

// Colour at a ratio of the range low..high: the first stop at or below low,
// the last at or above high, else the mix of the two stops around the
// ratio. White without stops; a ratio past the end of edited spans gets the
// last stop.
inline COLORREF InterpolateStops(const std::vector<COLORREF>& colors, const std::vector<double>& spans,
                                 float ratio, float low = 0, float high = 1) {
    if (colors.empty()) return kWhite;
    if (colors.size() == 1 || ratio <= low) return colors.front();
    if (ratio >= high) return colors.back();
    const float t = (ratio - low) / (high - low);
    const std::optional<SpanPosition> span = FindSpan(spans, colors.size(), t);
    if (!span) return colors.back();
    const auto f = static_cast<float>(static_cast<double>(t - span->start) / spans[span->index]);
    return MixColors(colors[span->index], colors[span->index + 1], f);
}

}  // namespace hueband
