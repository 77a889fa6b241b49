#pragma once
// One blanking condition: a result variable compared with a value.
#include <string>

class CConstraint {
public:
    // The dialog's kinds, in its order.
    enum Kind { GreaterOrEqual = 0, LessOrEqual = 1, Greater = 2, Less = 3, Equal = 4 };

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    const std::string& GetVariable() const { return m_variable; }
    void SetVariable(std::string name) { m_variable = std::move(name); }
    float GetValue() const { return m_value; }
    void SetValue(float value) { m_value = value; }
    int IsActive() const { return m_active; }
    void SetActive(int active) { m_active = active; }

    // 0 for null or another variable (names without regard to case); else 1
    // when both values are equal as floats, 0 when not.
    int Compare(const CConstraint* other) const;

private:
    int m_kind = GreaterOrEqual;
    std::string m_variable = "X";
    float m_value = 0.0f;
    int m_active = 0;
};
