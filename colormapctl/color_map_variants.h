#pragma once
// The six built-in maps of the colour-map editor control, by id:
// 0 Small Rainbow, 1 Large Rainbow, 2 Modern, 3 Two Color,
// 4 Raw User Define, 5 GrayScale.
#include <memory>

#include "color_map_ctrl.h"

class CSmallRainbowColorMapCtrl final : public CColorMapCtrl {
public:
    CSmallRainbowColorMapCtrl();
    std::string GetName() const override { return "Small Rainbow"; }

private:
    void InitSplinePoints() override;
};

class CLargeRainbowColorMapCtrl final : public CColorMapCtrl {
public:
    CLargeRainbowColorMapCtrl();
    std::string GetName() const override { return "Large Rainbow"; }

private:
    void InitSplinePoints() override;
};

class CModernColorMapCtrl final : public CColorMapCtrl {
public:
    CModernColorMapCtrl();
    std::string GetName() const override { return "Modern"; }

private:
    void InitSplinePoints() override;
};

class CTwoColorMapCtrl final : public CColorMapCtrl {
public:
    CTwoColorMapCtrl();
    std::string GetName() const override { return "Two Color"; }

private:
    void InitSplinePoints() override;
};

class CGrayScaleColorMapCtrl final : public CColorMapCtrl {
public:
    CGrayScaleColorMapCtrl();
    std::string GetName() const override { return "GrayScale"; }

private:
    void InitSplinePoints() override;
};

// Black to white with no spline points: no marks, no hits, no drags, and
// the index operations answer as for a single span of 1.0 that cannot change.
class CUserDefindColorCtrl final : public CColorMapCtrl {
public:
    CUserDefindColorCtrl();
    std::string GetName() const override { return "Raw User Define"; }
    COLORREF GetColor(float ratio) const override;
    std::optional<std::vector<hueband::SplineMark>> LayoutSplinePoints() override;
    bool HitTestSplinePoint(hueband::Point* point, int* index) override;
    bool DragSplinePoint(int* index, hueband::Point* point) override;
    int GetSplinePointCount() const override { return 0; }
    bool GetSplinePointColorByIndex(long* rgb, int index) const override;
    void SetSplinePointColorByIndex(const long* rgb, int index) override;
    double GetSplinePointVectorValueByIndex(int index) const override;
    void SetSplinePointRadioByIndex(double value, int index) override;

private:
    void InitSplinePoints() override;
};

// The map of that id, null for any other id.
std::unique_ptr<CColorMapCtrl> CreateColorMapCtrl(int id);
