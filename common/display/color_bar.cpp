/*
 * Joins a value range, a list of level texts and one colour map, and finds the colour of a value.
 * The value is first placed as a ratio in the range, which the map then turns into a colour. Range
 * and levels are kept here and may be set before Create; the other settings go straight to the map
 * and are lost while there is none.
 */
#include "display/color_bar.h"

#include <algorithm>
#include <cmath>

#include "display/builtin_color_maps.h"
#include "foundation/com_function.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"

CColorBar::CColorBar() = default;

int CColorBar::Create(int type) {
    // The previous map is released even if the type turns out to be unsupported, which leaves the
    // bar without a map.
    m_pColorMap = CreateBuiltinColorMap(type, CComFunction::GetBaseView());
    if (!m_pColorMap) {
        plat::ui::MessageBox("暂时不支持该类型的颜色条!", plat::ui::MB_OK);
        return 0;
    }
    m_pColorMap->SetColorBar(this);
    // Hands over the range stored so far, so it need not be set again after a change of map.
    m_pColorMap->SetMaxMinValue(m_dMax, m_dMin);
    return 1;
}

void CColorBar::SetMaxMinValue(double max, double min) {
    m_dMax = max;
    m_dMin = min;
    if (m_pColorMap) m_pColorMap->SetMaxMinValue(max, min);
}

void CColorBar::SetList(const std::list<std::string>& levels) { m_vecLevel.assign(levels.begin(), levels.end()); }

void CColorBar::SetName(std::string name) {
    if (m_pColorMap) m_pColorMap->SetName(std::move(name));
}

// Without a map the answer is 0, the same as for the small rainbow.
int CColorBar::GetColorBarType() const { return m_pColorMap ? m_pColorMap->GetColorMapType() : 0; }

void CColorBar::SetSplinePointColorByIndex(const long* rgb, const int& index) {
    if (m_pColorMap) m_pColorMap->SetSplinePointColorByIndex(rgb, index);
}

void CColorBar::ClearColorMap() {
    if (m_pColorMap) m_pColorMap->ClearColorMap();
}

void CColorBar::AppendColorToColorMap(const long* rgb) {
    if (m_pColorMap) m_pColorMap->AppendColorToColorMap(rgb);
}

void CColorBar::UpdateColorMapRadio(std::vector<double> spans) {
    if (m_pColorMap) m_pColorMap->UpdateColorMapRadio(std::move(spans));
}

COLORREF CColorBar::GetColorByRadio(float ratio) const { return m_pColorMap ? m_pColorMap->getColor(ratio) : 0; }

double CColorBar::PlaceValue(double value, double aboveSingleLevel, double atTop) const {
    // A formula can give NaN or infinity at a node; such a node takes the bottom colour.
    if (m_vecLevel.empty() || !std::isfinite(value)) return 0;
    // One level splits the values in two: at or below it (the bottom
    // colour) and above it (the top colour), whatever its sign.
    if (m_vecLevel.size() == 1) return value <= CComFunction::atod_Tool(m_vecLevel.front()) ? 0 : aboveSingleLevel;
    const double lo = std::min(m_dMax, m_dMin);
    const double hi = std::max(m_dMax, m_dMin);
    // With levels and the range 0 to 10, 2.5 gives 0.25, -1 gives 0 and 12 gives atTop. If both
    // ends are equal, one of these two returns is taken, so the division never sees a zero span.
    if (std::fabs(value - lo) <= 1e-13 || value < lo) return 0;
    if (std::fabs(value - m_dMax) <= 1e-13 || value > m_dMax) return atTop;
    return std::fabs(value - lo) / std::fabs(hi - lo);
}

double CColorBar::GetRadio(const double& value) const { return PlaceValue(value, 0.9999999, 0.999999); }

COLORREF CColorBar::getColorByValue(const float& value) const {
    if (!m_pColorMap) return 0;
    return m_pColorMap->getColor(static_cast<float>(PlaceValue(value, 0.999999, 0.99999)));
}

void CColorBar::GetRealyMaxAndMin(double& first, double& second) const {
    // Without levels both arguments keep the caller's values; otherwise the minimum comes first.
    if (m_vecLevel.empty()) return;
    first = m_dMin;
    second = m_dMax;
}
