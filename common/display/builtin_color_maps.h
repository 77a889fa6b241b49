#pragma once
// The six built-in colour maps of the colour legend, by colour-bar type:
// 0 small rainbow, 1 large rainbow, 2 modern, 3 two colours, 4 user
// defined, 5 grey scale.
#include <memory>

#include "display/color_map.h"

// A map whose stops are spread over the ratio range by their spans and
// mixed linearly between neighbours.
class CSpanColorMap : public CColorMap {
public:
    COLORREF getColor(float ratio) const override;
    // The segment of the spans that holds the ratio: index and next stop and
    // the ratio where the segment starts. A ratio at or below 0 leaves the
    // first segment (start untouched); at or above 1 the last segment.
    void GetPositionByRadio(const float& ratio, int& index, int& next, float& start) const;

protected:
    using CColorMap::CColorMap;
};

class CSmallRainbowColorMap final : public CSpanColorMap {
public:
    explicit CSmallRainbowColorMap(HBaseView* view = nullptr);
    void OnitialColorMap() override;
};

class CLargeRainbowColorMap final : public CSpanColorMap {
public:
    explicit CLargeRainbowColorMap(HBaseView* view = nullptr);
    void OnitialColorMap() override;
};

class CModernColorMap final : public CSpanColorMap {
public:
    explicit CModernColorMap(HBaseView* view = nullptr);
    void OnitialColorMap() override;
};

class CTwoColorMap final : public CSpanColorMap {
public:
    explicit CTwoColorMap(HBaseView* view = nullptr);
    void OnitialColorMap() override;
};

class CGrayScaleColorMap final : public CSpanColorMap {
public:
    explicit CGrayScaleColorMap(HBaseView* view = nullptr);
    void OnitialColorMap() override;
};

// Black to white between its first two stops, whatever else is added; its
// stops survive ClearColorMap and it has no spans.
class CUserDefindColor final : public CColorMap {
public:
    explicit CUserDefindColor(HBaseView* view = nullptr);
    void OnitialColorMap() override;
    COLORREF getColor(float ratio) const override;
    void ClearColorMap() override {}
};

// The map of a colour-bar type 0..5 for the view; null for any other type.
std::unique_ptr<CColorMap> CreateBuiltinColorMap(int type, CColorMap::HBaseView* view = nullptr);
