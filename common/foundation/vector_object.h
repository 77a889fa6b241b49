#pragma once
// The document's settings of the vector arrows: the three component
// variables, the lengths and head shape, the colouring (one colour, or a
// colour map over the magnitude range) and the range that the arrows of
// every data set share until it is reset.
#include <string>
#include <vector>

#include "hueband/color_stops.h"

class CVectorObject {
public:
    CVectorObject() { OnitialParam(); }

    // Every setting, the range and the colour map back to their values at start.
    void OnitialParam();
    void ResetRange() { m_rangeMax = m_rangeMin = 0; }
    // Default vector length and arrow length from the active document's
    // current data set: a twentieth of the range of its X variable, else a
    // hundredth of the diagonal of what its segment draws.
    void OnitialVectorLength();

    // Colour of a magnitude on the colour map over the range; white without map colours.
    COLORREF getColor(float value) const;
    // The map segment (colours i and j) of a ratio and the ratio where it
    // starts; offset is not written for a ratio at or below 0.
    void GetPositionByRadio(const float& ratio, int& i, int& j, float& offset) const;

    std::string GetUDirect() const { return m_u; }
    std::string GetVDirect() const { return m_v; }
    std::string GetWDirect() const { return m_w; }
    void SetUDirect(std::string name) { m_u = std::move(name); }
    void SetVDirect(std::string name) { m_v = std::move(name); }
    void SetWDirect(std::string name) { m_w = std::move(name); }
    double GetDefualVectorLength() const { return m_defaultLength; }
    double GetArrowLength() const { return m_arrowLength; }
    void SetArrowLength(double length) { m_arrowLength = length; }
    double GetArcArrowAngle() const { return m_arcArrowAngle; }
    double GetArrowScale() const { return m_arrowScale; }
    void SetArrowScale(double scale) { m_arrowScale = scale; }
    double GetVectorLengthRadio() const { return m_lengthRatio; }
    void SetVectorLengthRadio(double ratio) { m_lengthRatio = ratio; }
    int GetColorType() const { return m_colorType; }
    void SetColorType(int type) { m_colorType = type; }
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }

    // Read and written directly by the program and by the arrows.
    int m_nShown = 0;
    int m_nCreated = 0;
    double GetRangeMax() const { return m_rangeMax; }
    double GetRangeMin() const { return m_rangeMin; }
    void SetRange(double max, double min) { m_rangeMax = max, m_rangeMin = min; }

protected:
    void OnitialColorMap();

private:
    std::string m_u;
    std::string m_v;
    std::string m_w;
    double m_defaultLength = 0;
    double m_arrowLength = 0;
    double m_arcArrowAngle = 0;
    double m_arrowScale = 0;
    double m_lengthRatio = 0;
    int m_colorType = 0;
    COLORREF m_color = 0;
    double m_rangeMax = 0;
    double m_rangeMin = 0;
    std::vector<COLORREF> m_mapColors;
    std::vector<double> m_mapSpans;
};
