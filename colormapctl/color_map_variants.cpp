#include "color_map_variants.h"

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

CSmallRainbowColorMapCtrl::CSmallRainbowColorMapCtrl() : CColorMapCtrl(0, BarSampling::NextCellMiddle) {
    InitSplinePoints();
}

void CSmallRainbowColorMapCtrl::InitSplinePoints() {
    m_vecColor.insert(m_vecColor.end(), {kBlue, kCyan, kGreen, kYellow, kRed});
    m_vecRadio.insert(m_vecRadio.end(), {0.25, 0.25, 0.25, 0.25});
}

CLargeRainbowColorMapCtrl::CLargeRainbowColorMapCtrl() : CColorMapCtrl(1, BarSampling::NextCellMiddle) {
    InitSplinePoints();
}

void CLargeRainbowColorMapCtrl::InitSplinePoints() {
    m_vecColor.insert(m_vecColor.end(), {kBlue, kCyan, kGreen, kYellow, kRed, kMagenta, kWhite});
    m_vecRadio.insert(m_vecRadio.end(), {0.16, 0.16, 0.17, 0.17, 0.17, 0.17});
}

CModernColorMapCtrl::CModernColorMapCtrl() : CColorMapCtrl(2, BarSampling::NextCellMiddle) { InitSplinePoints(); }

void CModernColorMapCtrl::InitSplinePoints() {
    m_vecColor.insert(m_vecColor.end(), {0x642364, kMagenta, kBlue, kCyan, kGreen, kYellow, 0x1A75D9, kRed});
    m_vecRadio.insert(m_vecRadio.end(), {0.14, 0.14, 0.14, 0.14, 0.14, 0.15, 0.15});
}

CTwoColorMapCtrl::CTwoColorMapCtrl() : CColorMapCtrl(3, BarSampling::CellEnd) { InitSplinePoints(); }

void CTwoColorMapCtrl::InitSplinePoints() {
    m_vecColor.insert(m_vecColor.end(), {kRed, 0x7F007F, kBlue});
    m_vecRadio.insert(m_vecRadio.end(), {0.5, 0.5});
}

CGrayScaleColorMapCtrl::CGrayScaleColorMapCtrl() : CColorMapCtrl(5, BarSampling::NextCellMiddle) {
    InitSplinePoints();
}

void CGrayScaleColorMapCtrl::InitSplinePoints() {
    m_vecColor.insert(m_vecColor.end(),
                      {0x000000, 0x202020, 0x404040, 0x606060, 0x808080, 0xA0A0A0, 0xC0C0C0, 0xE0E0E0, 0xFFFFFF});
    m_vecRadio.insert(m_vecRadio.end(), 8, 0.125);
}

CUserDefindColorCtrl::CUserDefindColorCtrl() : CColorMapCtrl(4, BarSampling::CellEnd) { InitSplinePoints(); }

void CUserDefindColorCtrl::InitSplinePoints() { m_vecColor.insert(m_vecColor.end(), {kBlack, kWhite}); }

COLORREF CUserDefindColorCtrl::GetColor(float ratio) const {
    return hueband::InterpolateStops(m_vecColor, {1.0}, ratio);
}

std::optional<std::vector<hueband::SplineMark>> CUserDefindColorCtrl::LayoutSplinePoints() {
    return std::vector<hueband::SplineMark>{};
}

bool CUserDefindColorCtrl::HitTestSplinePoint(hueband::Point*, int*) { return false; }

bool CUserDefindColorCtrl::DragSplinePoint(int*, hueband::Point*) { return true; }

bool CUserDefindColorCtrl::GetSplinePointColorByIndex(long*, int) const { return false; }

void CUserDefindColorCtrl::SetSplinePointColorByIndex(const long*, int) {}

double CUserDefindColorCtrl::GetSplinePointVectorValueByIndex(int) const { return 1.0; }

void CUserDefindColorCtrl::SetSplinePointRadioByIndex(double, int) {}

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
