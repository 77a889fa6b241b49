#pragma once
// A curve table in memory: named columns of doubles, each carrying the axis
// settings it is drawn with. The curve window, the curve dialogs and the
// curve-plot mark hold every series they draw as columns of one table.
#include <string>
#include <vector>

class CCurveData {
public:
    CCurveData(int id, std::string name);

    // Widens the running range, then appends the value.
    void AddData(double value);
    void UpdateMinMaxValue(double value);
    // The default axis: the value range, origin 0, five gaps. A column without
    // values or with equal values gets a gap of 0 or below: the drawing code
    // draws no axis for it.
    void InitCoord();

    const std::vector<double>& GetDatas() const { return m_Datas; }
    int GetId() const { return m_nId; }
    std::string GetName() const { return m_strName; }
    std::string GetDisplayName() const { return m_strDisplayName; }
    void SetDisplayName(const std::string& name) { m_strDisplayName = name; }
    double GetMinValue() const { return m_dMinValue; }
    double GetMaxValue() const { return m_dMaxValue; }
    unsigned long GetColor() const { return m_Color; }
    void SetColor(unsigned long color) { m_Color = color; }
    double GetMinCoord() const { return m_dMinCoord; }
    void SetMinCoord(double value) { m_dMinCoord = value; }
    double GetMaxCoord() const { return m_dMaxCoord; }
    void SetMaxCoord(double value) { m_dMaxCoord = value; }
    double GetOriginCoord() const { return m_dOriginCoord; }
    void SetOriginCoord(double value) { m_dOriginCoord = value; }
    double GetGapValue() const { return m_dGapValue; }
    void SetGapValue(double value) { m_dGapValue = value; }
    double GetSecondOriginCoordX() const { return m_dSecondOriginCoordX; }
    double GetSecondOriginCoordY() const { return m_dSecondOriginCoordY; }
    // Either setter marks the second origin as chosen, so the dialogs stop
    // putting in their default.
    void SetSecondOriginCoordX(double value);
    void SetSecondOriginCoordY(double value);
    bool IsDefaultSecondCoord() const { return m_bDefaultSecondCoord; }

    // True when the column can be drawn as an axis: a non-empty range and a
    // positive gap (anything else would make the tick loops endless and the
    // mapping divide by zero).
    bool HasDrawableAxis() const;

private:
    int m_nId;
    std::string m_strName;
    std::string m_strDisplayName;
    double m_dMinValue;
    double m_dMaxValue;
    std::vector<double> m_Datas;
    unsigned long m_Color = 0;
    double m_dMinCoord = 0;
    double m_dMaxCoord = 0;
    double m_dOriginCoord = 0;
    double m_dGapValue = 0;
    double m_dSecondOriginCoordX = 0;
    double m_dSecondOriginCoordY = 0;
    bool m_bDefaultSecondCoord = true;
};

// The table owns its columns and deletes them in Clear and on destruction.
class CCurveObject {
public:
    CCurveObject() = default;
    ~CCurveObject();
    CCurveObject(const CCurveObject&) = delete;
    CCurveObject& operator=(const CCurveObject&) = delete;

    void Add(CCurveData* column);
    void Clear();
    // The first column whose name equals `name` without regard to case; null
    // when there is none.
    CCurveData* FindData(const std::string& name) const;
    const std::vector<CCurveData*>& GetDatas() const { return m_Datas; }

private:
    std::vector<CCurveData*> m_Datas;
};
