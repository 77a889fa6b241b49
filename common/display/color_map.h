#pragma once
// The colour legend's data and the colour lookup table of the contour
// display: colour stops with the fraction of the ratio range that each
// segment covers, the range and the level texts of the variable shown, and
// the RGB table (4096 texels) from which the model takes its colours.
// CColorMap itself is a grey ramp without stops; the built-in maps derive
// from it (builtin_color_maps.h).
#include <memory>
#include <string>
#include <vector>

#include "hueband/builtin_maps.h"
#include "hueband/color_stops.h"

// Display modes of the document, as the colour table reads them.
enum ColorTableShowMode {
    kShowNodeContour = 0,
    kShowMaterial = 1,
    kShowStrength = 2,
    kShowElementContour = 3,
    kShowNodeContourAlt = 4,  // treated like node contours
};

class CColorMap {
public:
    static constexpr int kTypeId = 170;

    CColorMap();
    virtual ~CColorMap();
    CColorMap(const CColorMap&) = delete;
    CColorMap& operator=(const CColorMap&) = delete;

    // Fills the stops and spans; nothing in CColorMap.
    virtual void OnitialColorMap() {}
    // Grey ramp: trunc(255 * ratio) in every channel for ratios in 0..1, black outside.
    virtual COLORREF getColor(float ratio) const;
    // Empties the stops (the spans stay).
    virtual void ClearColorMap();

    // 170 for CColorMap, the colour-bar type 0..5 for the built-in maps.
    int GetTypeId() const { return m_nTypeId; }

    const std::vector<COLORREF>& GetColorMapList() const { return m_vecColor; }
    const std::vector<double>& GetColorRadio() const { return m_vecRadio; }
    const std::vector<std::string>& GetList() const { return m_vecLevel; }
    void SetList(const std::vector<std::string>& levels) { m_vecLevel = levels; }
    int getLastIndex() const { return static_cast<int>(m_vecLevel.size()); }
    std::string Getname() const { return m_strName; }
    void SetName(std::string name) { m_strName = std::move(name); }
    double GetMax() const { return m_dMax; }
    double GetMin() const { return m_dMin; }
    void SetMaxMinValue(double max, double min);
    // Sets the flag only; the stops are listed mirrored at the next OnitialColorMap.
    void SetReserve(int reverse) { m_nReverse = reverse; }
    int IsReserve() const { return m_nReverse; }
    int getColorCount() const { return m_nColorCount; }

    // Stop editing. rgb points to red, green and blue; the low byte of each is used.
    void AppendColorToColorMap(const long* rgb);
    // An index outside the stops changes nothing.
    void SetSplinePointColorByIndex(const long* rgb, const int& index);
    void UpdateColorMapRadio(std::vector<double> spans) { m_vecRadio = std::move(spans); }
    void CopyColorMapList(std::vector<COLORREF>& out) const;
    void CopyColorVectorList(std::vector<double>& out) const;

    // The RGB table (3 bytes per texel, owned by the map and replaced at
    // every call) for a display mode. Material mode splits the table into
    // equal bands, one per material; the contour modes give each texel the
    // colour of the band between two levels that its value lies in, the
    // value of texel t being the one whose colour-bar ratio (the range
    // minimum to maximum) is (t + 0.5) / texel count. Strength mode does
    // the same on all but the last 10 texels, which take the failure colour.
    // Null in strength mode without levels; unfilled (black) in other modes.
    const unsigned char* BuildColorMap(int showMode, int materialCount, COLORREF failureColor);

    // 0 at or below the first level, the level count at or above the last,
    // else the k of the first pair level[k-1] <= x <= level[k].
    int getIndexByValue(double x) const;
    // The texel coordinate of a ratio: colour count * ratio - 0.4999.
    float getColorIndexByValue(double ratio) const;

protected:
    explicit CColorMap(int typeId);
    // Replaces stops and spans by a built-in table; the stops run from the
    // high end when the reverse flag is set.
    void FillStops(const hueband::MapStops& stops);
    // The same for the stops only.
    void FillStopsOnly(const std::vector<COLORREF>& stops);

    std::vector<COLORREF> m_vecColor;  // low end of the range first
    std::vector<double> m_vecRadio;    // span i: from stop i to stop i + 1
    float m_fRadioLow = 0.0f;          // the ratio interval the stops spread over
    float m_fRadioHigh = 1.0f;

private:
    std::vector<double> LevelValues() const;
    void FillMaterialBands(int materialCount);
    void FillContourBands(int texels);
    void SetTexel(int texel, COLORREF color);

    int m_nTypeId;
    int m_nReverse = 0;
    double m_dMax = 100.0;
    double m_dMin = 0.0;
    int m_nColorCount = 4096;
    std::unique_ptr<unsigned char[]> m_pRGB;
    std::string m_strName;
    std::vector<std::string> m_vecLevel;  // ascending level texts
};
