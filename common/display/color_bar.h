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
#include "platform/scene/types.h"

class CColorBar {
public:
    CColorBar();
    virtual ~CColorBar();
    CColorBar(const CColorBar&) = delete;
    CColorBar& operator=(const CColorBar&) = delete;

    // Replaces the map by the built-in map of the type (0..5); any other
    // type is refused with a message and leaves the bar without a map (0).
    int Create(int type);

    // ---- The legend on the active view's drawing sheet ----
    // Hands the levels to the map, which draws itself into the sheet's
    // "Symbol" segment, and places it: at its computed place the first time
    // and whenever the levels changed, else where it was. 0 without a map
    // or a sheet.
    int Draw();
    // 1 when the map's levels or reverse flag differ from the bar's (the
    // strength legend never counts as changed).
    int IsModifyColorBar() const;
    // The computed place: a vertical bar at the sheet's right edge centred
    // in height, a horizontal one centred at the bottom.
    void ReSetPosition();
    // Puts the legend at the sheet point (the translation of its segment).
    void SetPosition(const plat::scene::Point& position);
    // The computed place moved by one of the two offsets.
    void UpdataPosition();
    void UpdataPositionLeftRight();
    // Replaces the map by a new one of the type, keeping shown state,
    // orientation, range and mesh; nothing for the current type.
    void ChangeType(const int& type);

    int IsShow() const;
    void Show();
    void Hide();
    // The orientation and mesh switches redraw nothing; the caller redraws.
    int IsHorizontal() const;
    void Sethorizontal();
    void SetVertiacl();
    int IsMesh() const;
    void ShowColorMapMesh();
    void HideColorMapMesh();

    // Offsets of the legend from its computed place, set by the display page.
    static void SetColorBarMoveRadio(float offset) { m_fColorBarMoveRadio = offset; }
    static float GetColorBarMoveRadio() { return m_fColorBarMoveRadio; }
    static void SetColorBarLeftRightMoveRadio(float offset) { m_fColorBarMoveLeftRightRadio = offset; }
    static float GetColorBarLeftRightMoveRadio() { return m_fColorBarMoveLeftRightRadio; }
    static void SetColorBarTextMoveRadio(float offset) { m_fColorBarTextRadio = offset; }
    static float GetColorBarTextMoveRadio() { return m_fColorBarTextRadio; }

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

    static inline float m_fColorBarMoveRadio = 0;          // upwards
    static inline float m_fColorBarMoveLeftRightRadio = 0; // rightwards
    static inline float m_fColorBarTextRadio = 0;

    std::unique_ptr<CColorMap> m_pColorMap;
    int m_nPlaced = 0;
    plat::scene::Point m_ptCurrent{0, 0, 0};
    plat::scene::Point m_ptBase{0, 0, 0};
    int m_nReverse = 0;
    std::vector<std::string> m_vecLevel;  // ascending level texts
    double m_dMax = 0;
    double m_dMin = 0;
};
