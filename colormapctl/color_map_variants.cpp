/*
 * Binds each map id to its table of stops and its way of sampling the bar. Each constructor fills
 * its own stops, because a virtual call from the base constructor would not reach the derived
 * class. Five maps keep the base behaviour throughout, while the user-defined one turns off
 * everything that concerns spline points.
 */
#include "color_map_variants.h"

namespace {

// The editor's modern map begins with this purple (the result display names
// its own).
constexpr COLORREF kModernFirstStop = 0x642364;

}  // namespace

CSmallRainbowColorMapCtrl::CSmallRainbowColorMapCtrl() : CColorMapCtrl(0, BarSampling::NextCellMiddle) {
    InitSplinePoints();
}

void CSmallRainbowColorMapCtrl::InitSplinePoints() { SetStops(hueband::SmallRainbowStops()); }

CLargeRainbowColorMapCtrl::CLargeRainbowColorMapCtrl() : CColorMapCtrl(1, BarSampling::NextCellMiddle) {
    InitSplinePoints();
}

void CLargeRainbowColorMapCtrl::InitSplinePoints() { SetStops(hueband::LargeRainbowStops()); }

CModernColorMapCtrl::CModernColorMapCtrl() : CColorMapCtrl(2, BarSampling::NextCellMiddle) { InitSplinePoints(); }

void CModernColorMapCtrl::InitSplinePoints() { SetStops(hueband::ModernStops(kModernFirstStop)); }

CTwoColorMapCtrl::CTwoColorMapCtrl() : CColorMapCtrl(3, BarSampling::CellEnd) { InitSplinePoints(); }

void CTwoColorMapCtrl::InitSplinePoints() { SetStops(hueband::TwoColorStops()); }

CGrayScaleColorMapCtrl::CGrayScaleColorMapCtrl() : CColorMapCtrl(5, BarSampling::NextCellMiddle) {
    InitSplinePoints();
}

void CGrayScaleColorMapCtrl::InitSplinePoints() { SetStops(hueband::GrayScaleStops()); }

CUserDefindColorCtrl::CUserDefindColorCtrl() : CColorMapCtrl(4, BarSampling::CellEnd) { InitSplinePoints(); }

void CUserDefindColorCtrl::InitSplinePoints() { SetStops(hueband::UserDefinedStops()); }

// Treats the whole range as one span of 1.0, whatever spans are stored.
COLORREF CUserDefindColorCtrl::GetColor(float ratio) const {
    return hueband::InterpolateStops(m_vecColor, {1.0}, ratio);
}

// An empty list, not nullopt, so drawing the marks succeeds and paints none.
std::optional<std::vector<hueband::SplineMark>> CUserDefindColorCtrl::LayoutSplinePoints() {
    return std::vector<hueband::SplineMark>{};
}

// Leaves *index untouched, unlike the base version, so the caller must set it to -1 beforehand.
bool CUserDefindColorCtrl::HitTestSplinePoint(hueband::Point*, int*) { return false; }

bool CUserDefindColorCtrl::DragSplinePoint(int*, hueband::Point*) { return true; }

bool CUserDefindColorCtrl::GetSplinePointColorByIndex(long*, int) const { return false; }

void CUserDefindColorCtrl::SetSplinePointColorByIndex(const long*, int) {}

// Matches the single span that GetColor uses.
double CUserDefindColorCtrl::GetSplinePointVectorValueByIndex(int) const { return 1.0; }

void CUserDefindColorCtrl::SetSplinePointRadioByIndex(double, int) {}

// The id here must equal the type number that the class passes to its base constructor, since the
// control later finds its maps by that type.
std::unique_ptr<CColorMapCtrl> CreateColorMapCtrl(int id) {
    switch (id) {
    case 0:
        return std::make_unique<CSmallRainbowColorMapCtrl>();
    case 1:
        return std::make_unique<CLargeRainbowColorMapCtrl>();
    case 2:
        return std::make_unique<CModernColorMapCtrl>();
    case 3:
        return std::make_unique<CTwoColorMapCtrl>();
    case 4:
        return std::make_unique<CUserDefindColorCtrl>();
    case 5:
        return std::make_unique<CGrayScaleColorMapCtrl>();
    default:
        return nullptr;
    }
}
