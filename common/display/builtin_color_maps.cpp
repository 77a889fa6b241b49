/*
 * Supplies the colour legend's ready-made maps and turns a ratio into a colour. The factory picks
 * a class by type number, and each constructor loads its stops from the hueband tables. Five of
 * the maps share the span lookup and mixing of their common base, while the user-defined one mixes
 * its first two stops directly and needs no spans.
 */
#include "display/builtin_color_maps.h"

#include <algorithm>

#include "hueband/builtin_maps.h"

namespace {

// The result display's modern map begins with this purple (the editor
// control names its own).
constexpr COLORREF kModernFirstStop = 0x642464;

}  // namespace

COLORREF CSpanColorMap::getColor(float ratio) const {
    return hueband::InterpolateStops(m_vecColor, m_vecRadio, ratio, m_fRadioLow, m_fRadioHigh);
}

void CSpanColorMap::GetPositionByRadio(const float& ratio, int& index, int& next, float& start) const {
    // These defaults also stand when no span holds the ratio. The start is written only when a
    // span is found, so the caller has to set it beforehand.
    index = 0;
    next = 1;
    if (ratio <= 0) return;
    if (ratio >= 1) {
        // Five stops give segment 3 to 4. The size becomes an int before the subtraction, so fewer
        // than two stops give a negative number that is raised to 0 instead of wrapping round.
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

// The stops are loaded here because a base constructor cannot reach the override of a derived
// class. The number handed to the base matches the factory's case for this map.
CSmallRainbowColorMap::CSmallRainbowColorMap(HBaseView* view) : CSpanColorMap(view, 0) { OnitialColorMap(); }

void CSmallRainbowColorMap::OnitialColorMap() { FillStops(hueband::SmallRainbowStops()); }

CLargeRainbowColorMap::CLargeRainbowColorMap(HBaseView* view) : CSpanColorMap(view, 1) { OnitialColorMap(); }

void CLargeRainbowColorMap::OnitialColorMap() { FillStops(hueband::LargeRainbowStops()); }

CModernColorMap::CModernColorMap(HBaseView* view) : CSpanColorMap(view, 2) { OnitialColorMap(); }

void CModernColorMap::OnitialColorMap() { FillStops(hueband::ModernStops(kModernFirstStop)); }

CTwoColorMap::CTwoColorMap(HBaseView* view) : CSpanColorMap(view, 3) { OnitialColorMap(); }

void CTwoColorMap::OnitialColorMap() { FillStops(hueband::TwoColorStops()); }

CGrayScaleColorMap::CGrayScaleColorMap(HBaseView* view) : CSpanColorMap(view, 5) { OnitialColorMap(); }

void CGrayScaleColorMap::OnitialColorMap() { FillStops(hueband::GrayScaleStops()); }

CUserDefindColor::CUserDefindColor(HBaseView* view) : CColorMap(view, 4) { OnitialColorMap(); }

void CUserDefindColor::OnitialColorMap() { FillStopsOnly(hueband::UserDefinedStops().colors); }

COLORREF CUserDefindColor::getColor(float ratio) const {
    if (m_vecColor.empty()) return hueband::kWhite;
    // A single stop is returned here, so the mix below has two stops to read.
    if (m_vecColor.size() == 1 || ratio <= m_fRadioLow) return m_vecColor.front();
    if (ratio >= m_fRadioHigh) return m_vecColor.back();
    return hueband::MixColors(m_vecColor[0], m_vecColor[1], ratio);
}

std::unique_ptr<CColorMap> CreateBuiltinColorMap(int type, CColorMap::HBaseView* view) {
    switch (type) {
    case 0:
        return std::make_unique<CSmallRainbowColorMap>(view);
    case 1:
        return std::make_unique<CLargeRainbowColorMap>(view);
    case 2:
        return std::make_unique<CModernColorMap>(view);
    case 3:
        return std::make_unique<CTwoColorMap>(view);
    case 4:
        return std::make_unique<CUserDefindColor>(view);
    case 5:
        return std::make_unique<CGrayScaleColorMap>(view);
    default:
        // CColorBar::Create takes null as the sign of an unsupported type.
        return nullptr;
    }
}
