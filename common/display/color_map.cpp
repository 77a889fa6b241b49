/*
 * Turns the level texts and the value range of a legend into the RGB table that colours the model,
 * and keeps the colour stops that derived maps work from. BuildColorMap allocates the table and
 * lets a fill routine for the display mode write it texel by texel. The fill routines take their
 * colours from the virtual getColor, so a derived map changes the whole table by overriding that
 * one method. Levels and range must be set before the table is built, since a table already built
 * does not follow later changes.
 */
#include "display/color_map.h"

#include <algorithm>
#include <cmath>

#include "foundation/com_function.h"

PLAT_UI_IMPLEMENT_SERIAL(CColorMap, CKqMark2DObject, CColorMap::kTypeId)
PLAT_UI_REGISTER_CLASS(CColorMap);

CColorMap::CColorMap(HBaseView* view) : CColorMap(view, kTypeId) {}

// The mark kind is the same for whatever map type is passed; only m_nColorMapType tells the maps
// apart.
CColorMap::CColorMap(HBaseView* view, int mapType) : CKqMark2DObject(view), m_nColorMapType(mapType) {
    m_nType = kTypeId;
    SetStatus(1);
}

CColorMap::~CColorMap() {
    // The key can outlast its segment, so the segment is looked up before it is deleted.
    if (HasSegment()) DeleteSelf(1);
}

COLORREF CColorMap::getColor(float ratio) const {
    if (ratio < 0 || ratio > 1) return 0;
    const auto grey = static_cast<long>((m_fRadioLow + ratio) / (m_fRadioHigh - m_fRadioLow) * 255.0f);
    return hueband::PackColor(grey, grey, grey);
}

void CColorMap::ClearColorMap() { m_vecColor.clear(); }

void CColorMap::SetMaxMinValue(double max, double min) {
    m_dMax = max;
    m_dMin = min;
}

// Adds a stop but no span; the spans are replaced separately through UpdateColorMapRadio.
void CColorMap::AppendColorToColorMap(const long* rgb) {
    if (rgb == nullptr) return;
    m_vecColor.push_back(hueband::PackColor(rgb[0], rgb[1], rgb[2]));
}

void CColorMap::SetSplinePointColorByIndex(const long* rgb, const int& index) {
    if (rgb == nullptr || index < 0 || index >= static_cast<int>(m_vecColor.size())) return;
    m_vecColor[index] = hueband::PackColor(rgb[0], rgb[1], rgb[2]);
}

// Appends to what the caller's vector already holds; it is not emptied first.
void CColorMap::CopyColorMapList(std::vector<COLORREF>& out) const {
    out.insert(out.end(), m_vecColor.begin(), m_vecColor.end());
}

void CColorMap::CopyColorVectorList(std::vector<double>& out) const {
    out.insert(out.end(), m_vecRadio.begin(), m_vecRadio.end());
}

void CColorMap::FillStops(const hueband::MapStops& stops) {
    FillStopsOnly(stops.colors);
    m_vecRadio = stops.spans;
}

void CColorMap::FillStopsOnly(const std::vector<COLORREF>& stops) {
    m_vecColor = stops;
    // Mirrors a fresh copy of the table, so filling twice with the flag set does not turn the
    // order back.
    if (m_nReverse != 0) std::reverse(m_vecColor.begin(), m_vecColor.end());
}

std::vector<double> CColorMap::LevelValues() const {
    std::vector<double> values;
    values.reserve(m_vecLevel.size());
    for (const std::string& level : m_vecLevel) values.push_back(CComFunction::atod_Tool(level));
    return values;
}

int CColorMap::getIndexByValue(double x) const {
    const std::vector<double> levels = LevelValues();
    const int n = static_cast<int>(levels.size());
    if (n == 0 || x <= levels.front()) return 0;
    if (x >= levels.back()) return n;
    for (int k = 1; k < n; ++k) {
        // With levels 0, 10, 20 the value 10 satisfies both pairs and the first one wins, giving
        // 1.
        if (levels[k - 1] <= x && x <= levels[k]) return k;
    }
    return 0;
}

float CColorMap::getColorIndexByValue(double ratio) const {
    return static_cast<float>(m_nColorCount * ratio - 0.4999);
}

void CColorMap::SetTexel(int texel, COLORREF color) {
    unsigned char* rgb = m_pRGB.get() + 3 * texel;
    rgb[0] = static_cast<unsigned char>(hueband::RedOf(color));
    rgb[1] = static_cast<unsigned char>(hueband::GreenOf(color));
    rgb[2] = static_cast<unsigned char>(hueband::BlueOf(color));
}

const unsigned char* CColorMap::BuildColorMap(int showMode, int materialCount, COLORREF failureColor) {
    // make_unique zeroes the array, which is why texels that no mode fills are black. A pointer
    // returned by an earlier call is invalid from here on.
    m_pRGB = std::make_unique<unsigned char[]>(3 * m_nColorCount);
    switch (showMode) {
    case kShowMaterial:
        FillMaterialBands(materialCount);
        break;
    case kShowNodeContour:
    case kShowElementContour:
    case kShowNodeContourAlt:
        FillContourBands(m_nColorCount);
        break;
    case kShowStrength: {
        if (m_vecLevel.empty()) return nullptr;
        constexpr int kFailureTexels = 10;
        const int bandTexels = m_nColorCount - kFailureTexels;
        // Only the number of texels written shrinks to 4086. FillContourBands still divides by the
        // full 4096, so values keep their texels and the failure colour covers roughly the top 0.2
        // percent of the range.
        FillContourBands(bandTexels);
        for (int t = bandTexels; t < m_nColorCount; ++t) SetTexel(t, failureColor);
        break;
    }
    default:
        break;
    }
    return m_pRGB.get();
}

void CColorMap::FillMaterialBands(int materialCount) {
    const int k = materialCount > 0 ? materialCount : 1;
    std::vector<COLORREF> colors;
    // With four materials the ratios are 0, 0.25, 0.5 and 0.75, the same rule by which DrawCell
    // colours whole cells.
    for (int j = 0; j < k; ++j) colors.push_back(getColor(static_cast<float>(j) / static_cast<float>(k)));
    const float step = static_cast<float>(k) / static_cast<float>(m_nColorCount);
    float band = 0;
    for (int t = 0; t < m_nColorCount; ++t) {
        SetTexel(t, colors[std::min(static_cast<int>(band), k - 1)]);
        band += step;
    }
}

// The texels sample the range minimum..maximum exactly as CColorBar::GetRadio
// places a value on it, so the colour a value gets is that of the band
// between the two levels around it. The band colours are the legend's: the
// colour at the ratio of the band's middle within the first-to-last level
// span, the colour at 0 below the first level and at 1 above the last.
void CColorMap::FillContourBands(int texels) {
    const std::vector<double> levels = LevelValues();
    const int n = static_cast<int>(levels.size());
    std::vector<COLORREF> bandColors;
    if (n == 0) {
        bandColors.push_back(getColor(0));
    } else if (n == 1) {
        bandColors = {getColor(0), getColor(1)};
    } else {
        const double lo = std::min(levels.front(), levels.back());
        const double hi = std::max(levels.front(), levels.back());
        const double span = hi - lo;
        // n levels give n + 1 bands. Levels 0, 10, 20, 30 give the ratios 0, 5/30, 15/30, 25/30
        // and 1. CellRatio computes the same ones for the legend, so the two must change together.
        for (int k = 0; k <= n; ++k) {
            const double value = k == 0 ? lo : k == n ? hi : static_cast<float>((levels[k - 1] + levels[k]) / 2);
            const float ratio = span <= 1e-13 ? 0.0f : static_cast<float>(std::fabs(value - lo) / span);
            bandColors.push_back(getColor(ratio));
        }
    }
    const double rangeLow = std::min(m_dMin, m_dMax);
    const double rangeHigh = std::max(m_dMin, m_dMax);
    for (int t = 0; t < texels; ++t) {
        const double value = rangeLow + (t + 0.5) / m_nColorCount * (rangeHigh - rangeLow);
        // The number of levels below the value is the band index, 0 to n, which stays inside
        // bandColors. A value equal to a level belongs to the band below it: 10 among 0, 10, 20
        // gives 1.
        const auto band = std::count_if(levels.begin(), levels.end(), [value](double level) { return level < value; });
        SetTexel(t, bandColors[band]);
    }
}
