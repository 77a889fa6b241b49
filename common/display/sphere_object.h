#pragma once
// The document's settings of the sphere probe: the variable that sizes and
// colours the spheres, the range shown, the size, the node sets the spheres
// are placed on and the colour ramp.
#include <string>
#include <vector>

#include "hueband/color_stops.h"

class CContourData;
class CFileObject;

class CSphereObject {
public:
    CSphereObject() { Reset(); }

    // Every field back to its start value, the colour ramp included.
    void Reset();
    // The base size from the current data set's X range (a fiftieth), or
    // from its drawn box (a hundredth of the diagonal) without X.
    void InitDefaultScale();

    // The colour of a value on the ramp over the display range.
    COLORREF getColor(float value) const;
    // The pair of stops that brackets the ratio and the ramp position where
    // the first of them starts.
    void GetPositionByRadio(const float& ratio, int& first, int& next, float& base) const;
    // Where the value lies in the variable's full range (document's list
    // first, then the data set's), 0 to 1; 0 for an unknown variable.
    static float GetValueRadio(const float& value, CFileObject* file, const std::string& name);
    // The variable GetValueRadio measures against, or null.
    static const CContourData* FindRadioVariable(CFileObject* file, const std::string& name);
    // 0 at or below lo, 1 at or above hi, linear between (in single precision).
    static float RadioInRange(float value, float lo, float hi);

    int IsShowOnModel() const { return m_onModel; }
    void ShowOnModel(int show) { m_onModel = show; }
    int IsDrawn() const { return m_drawn; }
    void SetDrawn(int drawn) { m_drawn = drawn; }
    int IsShowOnSlice() const { return m_onSlice; }
    void ShowOnSlice(int show) { m_onSlice = show; }
    int IsShowOnBlank() const { return m_onBlank; }
    void ShowOnBlank(int show) { m_onBlank = show; }
    double GetMaxValue() const { return m_maximum; }
    void SetMaxValue(double value) { m_maximum = value; }
    double GetMinValue() const { return m_minimum; }
    void SetMinValue(double value) { m_minimum = value; }
    double GetScale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale; }
    const std::string& GetVariableName() const { return m_variable; }
    void SetVariableName(std::string name) { m_variable = std::move(name); }
    double GetBaseSize() const { return m_baseSize; }
    void SetBaseSize(double size) { m_baseSize = size; }

private:
    void InitColorMap();

    int m_onModel = 0;
    int m_drawn = 0;
    int m_onSlice = 0;
    int m_onBlank = 0;
    double m_maximum = 0;
    double m_minimum = 0;
    double m_scale = 1.0;
    std::string m_variable = "X";
    double m_baseSize = 1.0;
    std::vector<COLORREF> m_colors;
    std::vector<double> m_spans;
};
