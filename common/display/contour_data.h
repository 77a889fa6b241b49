#pragma once
// Contour variables: one named quantity that every node of a data set
// carries (coordinates and result columns), with its value range and its
// contour levels. The node values themselves live in the nodes; a variable
// knows the position of its value in every node's value vector.
#include <list>
#include <memory>
#include <string>
#include <vector>

class CColorBar;

class CContourData {
public:
    CContourData(int index, std::string name);
    // Takes the index given and the name, range, number format and formula
    // flag of the source; the levels stay empty.
    CContourData(int index, const CContourData* source);

    // A copy with the levels, owned by the caller.
    std::unique_ptr<CContourData> Clone() const;

    // Widens the range by x (the first value sets both ends).
    void UpdateMinMaxValue(double x);

    int GetIndex() const { return m_nIndex; }
    const std::string& GetName() const { return m_strName; }
    double GetMaxValue() const { return m_dMaxValue; }
    void SetMaxValue(double value) { m_dMaxValue = value; }
    double GetMinValue() const { return m_dMinValue; }
    void SetMinValue(double value) { m_dMinValue = value; }
    // False while no value has widened the range (a data set without nodes):
    // its ends are then the inverted start values, no range to show or to cut in.
    bool HasRange() const { return m_dMinValue <= m_dMaxValue; }
    int GetShowDouble() const { return m_nShowDouble; }
    void SetShowDouble(int index) { m_nShowDouble = index; }
    bool IsEquation() const { return m_bEquation; }
    void SetEquation(bool equation) { m_bEquation = equation; }
    const std::list<std::string>& GetValueList() const { return m_listValue; }
    void SetValueList(const std::list<std::string>& levels) { m_listValue = levels; }

    // 1 when a level lies within 1e-13 of the text's value, else 0.
    int bIsEixt(const std::string& text) const;
    // Inserts the level text in ascending order unless an equal level exists.
    void AppendValue(const std::string& text);
    // Removes the first level within 1e-8 of the text's value.
    void DeleteValue(const std::string& text);
    // Replaces the levels by the default levels of the range.
    void InitColorMapValue();

private:
    int m_nIndex;
    std::string m_strName;
    // Inverted at the start so that the first value sets both ends.
    double m_dMaxValue = -9223372036854775808.0;
    double m_dMinValue = 9223372036854775808.0;
    int m_nShowDouble = -1;  // number format of the colour bar; -1 lets the bar choose
    bool m_bEquation = false;
    std::list<std::string> m_listValue;  // ascending, as shown on the colour bar
};

// The variables of one data set (or the document's copy of them), in
// creation order. A new list holds X, Y and Z at positions and indices 0-2.
class CContourDatas {
public:
    CContourDatas();
    // Not copyable: the list owns its variables; Copy makes a deep copy.
    CContourDatas(const CContourDatas&) = delete;
    CContourDatas& operator=(const CContourDatas&) = delete;

    // Appends a variable of that name (no check for an existing one). Its
    // index is one past the largest index in use, which is the next free
    // position of the nodes' value vectors also after a removal.
    CContourData* CreateContourData(const std::string& name);
    // Removes and destroys the first variable of that name (without case).
    void RemoveContourData(const std::string& name);

    // The first variable of that name, compared without regard to ASCII case.
    CContourData* GetContourData(const std::string& name) const;
    // The variable at list position i (0 .. count-1).
    CContourData* GetContourData(int i) const { return m_vecData[i].get(); }
    CContourData* GetFirstContourData() const;
    const std::vector<std::unique_ptr<CContourData>>& GetContourDatas() const { return m_vecData; }
    int GetContourDataSize() const { return static_cast<int>(m_vecData.size()); }

    const std::string& GetCurrentContourDataName() const { return m_strCurrentName; }
    // Makes the named variable current: false for an empty name or one that
    // no variable has. The current name becomes the text passed in. A colour
    // bar, when given, receives the variable's range, levels and name.
    bool SetContourDataName(const std::string& name, CColorBar* colorBar = nullptr);

    // Three texts carried along with the list (set together, in order).
    void AppendVarablesSetting(std::string a, std::string b, std::string c);
    void AppendShpereSetting(std::string a, std::string b, std::string c);
    const std::list<std::string>& GetVariableList() const { return m_listVariablesSetting; }
    const std::list<std::string>& GetSphereSettingList() const { return m_listSphereSetting; }

    // Makes this list an independent copy of the source.
    void Copy(const CContourDatas* source);

private:
    void Onitial();
    void Clear();
    void AppendData(std::unique_ptr<CContourData> data);

    std::string m_strCurrentName = "Node Num";
    std::vector<std::unique_ptr<CContourData>> m_vecData;
    std::list<std::string> m_listVariablesSetting;
    std::list<std::string> m_listSphereSetting;
};
