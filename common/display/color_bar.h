#pragma once
// The document's colour bar: owner of the current colour map, holder of the
// range and level texts of what is shown, and the place where a value
// becomes a colour-bar ratio (the texture coordinate of the contour
// colouring) and a colour.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "display/color_map.h"

class CColorBar {
public:
    CColorBar();
    virtual ~CColorBar();
    CColorBar(const CColorBar&) = delete;
    CColorBar& operator=(const CColorBar&) = delete;

    // Replaces the map by the built-in map of the type (0..5); 0 for any
    // other type, which leaves the bar without a map.
    int Create(int type);

    void SetMaxMinValue(double max, double min);
    void SetList(const std::list<std::string>& levels);
    const std::vector<std::string>& GetList() const { return m_vecLevel; }
    int GetListCount() const { return static_cast<int>(m_vecLevel.size()); }
    // Sets the map's name (nothing without a map).
    void SetName(std::string name);
    void SetReserve(int reverse) { m_nReverse = reverse; }
    int IsReserve() const { return m_nReverse; }

    CColorMap* GetColorMap() const { return m_pColorMap.get(); }
    // The map's type, 0 without a map.
    int GetColorBarType() const;
    // The map's stops and spans; these two require a map.
    const std::vector<COLORREF>& GetColorMapList() const { return m_pColorMap->GetColorMapList(); }
    const std::vector<double>& GetColorRadio() const { return m_pColorMap->GetColorRadio(); }

    // Stop editing, forwarded to the map when there is one.
    void SetSplinePointColorByIndex(const long* rgb, const int& index);
    void ClearColorMap();
    void AppendColorToColorMap(const long* rgb);
    void UpdateColorMapRadio(std::vector<double> spans);

    // The map's colour at a ratio, 0 without a map.
    COLORREF GetColorByRadio(float ratio) const;
    // The place of a value on the bar, 0 to just below 1: 0 without levels;
    // with one level v, 0 when value <= v, else 0.9999999; otherwise 0 at
    // or below the range's low end, 0.999999 at or above the maximum, and
    // the fraction of the range in between.
    double GetRadio(const double& value) const;
    // The map's colour of a value placed as by GetRadio (in single
    // precision, 0.99999 at the top); 0 without a map.
    COLORREF getColorByValue(const float& value) const;
    // With levels: first = minimum, second = maximum; otherwise unchanged.
    void GetRealyMaxAndMin(double& first, double& second) const;

private:
    // The ratio rule of GetRadio with its two near-1 results as given.
    double PlaceValue(double value, double aboveSingleLevel, double atTop) const;

    std::unique_ptr<CColorMap> m_pColorMap;
    int m_nReverse = 0;
    std::vector<std::string> m_vecLevel;  // ascending level texts
    double m_dMax = 0;
    double m_dMin = 0;
};
