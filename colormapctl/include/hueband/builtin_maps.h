#pragma once
// The stops and spans of the built-in colour maps, shared by the colour-map
// editor control and the result display. Each map's stops run from the low
// end of the range; span i reaches from stop i to stop i + 1. The modern
// map's first stop is the one colour the two users draw apart: each passes
// its own.
#include <vector>

#include "hueband/color_stops.h"

namespace hueband {

struct MapStops {
    std::vector<COLORREF> colors;
    std::vector<double> spans;
};

namespace builtin {

constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kCyan = 0xFFFF00;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kBlack = 0x000000;

}  // namespace builtin

inline MapStops SmallRainbowStops() {
    using namespace builtin;
    return {{kBlue, kCyan, kGreen, kYellow, kRed}, {0.25, 0.25, 0.25, 0.25}};
}

inline MapStops LargeRainbowStops() {
    using namespace builtin;
    return {{kBlue, kCyan, kGreen, kYellow, kRed, kMagenta, kWhite}, {0.16, 0.16, 0.17, 0.17, 0.17, 0.17}};
}

inline MapStops ModernStops(COLORREF firstStop) {
    using namespace builtin;
    return {{firstStop, kMagenta, kBlue, kCyan, kGreen, kYellow, 0x1A75D9, kRed},
            {0.14, 0.14, 0.14, 0.14, 0.14, 0.15, 0.15}};
}

inline MapStops TwoColorStops() {
    using namespace builtin;
    return {{kRed, 0x7F007F, kBlue}, {0.5, 0.5}};
}

// Black to white, without spans.
inline MapStops UserDefinedStops() { return {{builtin::kBlack, kWhite}, {}}; }

inline MapStops GrayScaleStops() {
    return {{0x000000, 0x202020, 0x404040, 0x606060, 0x808080, 0xA0A0A0, 0xC0C0C0, 0xE0E0E0, 0xFFFFFF},
            std::vector<double>(8, 0.125)};
}

}  // namespace hueband
