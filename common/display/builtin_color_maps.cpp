#include "display/builtin_color_maps.h"

#include <algorithm>

#include "hueband/color_stops.h"

namespace {

constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kCyan = 0xFFFF00;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

}  // namespace

COLORREF CSpanColorMap::getColor(float ratio) const {
    return hueband::InterpolateStops(m_vecColor, m_vecRadio, ratio, m_fRadioLow, m_fRadioHigh);
}

void CSpanColorMap::GetPositionByRadio(const float& ratio, int& index, int& next, float& start) const {
    index = 0;
    next = 1;
    if (ratio <= 0) return;
    if (ratio >= 1) {
        index = std::max(static_cast<int>(m_vecColor.size()) - 2, 0);
        next = index + 1;
        return;
    }
    if (const auto span = hueband::FindSpan(m_vecRadio, m_vecColor.size(), ratio)) {
        index = span->index;
        next = index + 1;
        start = span->start;
    }
}

CSmallRainbowColorMap::CSmallRainbowColorMap() : CSpanColorMap(0) { OnitialColorMap(); }

void CSmallRainbowColorMap::OnitialColorMap() {
    FillStops({kBlue, kCyan, kGreen, kYellow, kRed}, {0.25, 0.25, 0.25, 0.25});
}

CLargeRainbowColorMap::CLargeRainbowColorMap() : CSpanColorMap(1) { OnitialColorMap(); }

void CLargeRainbowColorMap::OnitialColorMap() {
    FillStops({kBlue, kCyan, kGreen, kYellow, kRed, kMagenta, kWhite}, {0.16, 0.16, 0.17, 0.17, 0.17, 0.17});
}

CModernColorMap::CModernColorMap() : CSpanColorMap(2) { OnitialColorMap(); }

void CModernColorMap::OnitialColorMap() {
    FillStops({0x642464, kMagenta, kBlue, kCyan, kGreen, kYellow, 0x1A75D9, kRed},
              {0.14, 0.14, 0.14, 0.14, 0.14, 0.15, 0.15});
}

CTwoColorMap::CTwoColorMap() : CSpanColorMap(3) { OnitialColorMap(); }

void CTwoColorMap::OnitialColorMap() { FillStops({kRed, 0x7F007F, kBlue}, {0.5, 0.5}); }

CGrayScaleColorMap::CGrayScaleColorMap() : CSpanColorMap(5) { OnitialColorMap(); }

void CGrayScaleColorMap::OnitialColorMap() {
    FillStops({0x000000, 0x202020, 0x404040, 0x606060, 0x808080, 0xA0A0A0, 0xC0C0C0, 0xE0E0E0, 0xFFFFFF},
              std::vector<double>(8, 0.125));
}

CUserDefindColor::CUserDefindColor() : CColorMap(4) { OnitialColorMap(); }

void CUserDefindColor::OnitialColorMap() { FillStopsOnly({kBlack, kWhite}); }

COLORREF CUserDefindColor::getColor(float ratio) const {
    if (m_vecColor.empty()) return kWhite;
    if (m_vecColor.size() == 1 || ratio <= m_fRadioLow) return m_vecColor.front();
    if (ratio >= m_fRadioHigh) return m_vecColor.back();
    return hueband::MixColors(m_vecColor[0], m_vecColor[1], ratio);
}

std::unique_ptr<CColorMap> CreateBuiltinColorMap(int type) {
    switch (type) {
    case 0:
        return std::make_unique<CSmallRainbowColorMap>();
    case 1:
        return std::make_unique<CLargeRainbowColorMap>();
    case 2:
        return std::make_unique<CModernColorMap>();
    case 3:
        return std::make_unique<CTwoColorMap>();
    case 4:
        return std::make_unique<CUserDefindColor>();
    case 5:
        return std::make_unique<CGrayScaleColorMap>();
    default:
        return nullptr;
    }
}
