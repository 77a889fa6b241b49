#pragma once
// The document's blanking settings: whether blanking is applied, whether it
// only removes faces, and six conditions that the blanking dialog edits.
// UpdateBlank applies them to every shown 3D data set.
#include <memory>
#include <string>
#include <vector>

#include "mesh/constraint.h"

class CBlankObject {
public:
    static constexpr int kConditionCount = 6;

    CBlankObject() { onitialParam(); }
    // A copy owns copies of the conditions, so each object deletes only its own.
    CBlankObject(const CBlankObject& other);
    CBlankObject& operator=(const CBlankObject& other);
    ~CBlankObject();

    // Not shown, value 0, no name, not boundary only; six new conditions,
    // the first current.
    void onitialParam();
    // Applies (shown) or removes the blanking on each shown 3D data set of
    // the active document, redraws each, then the view.
    void UpdateBlank();

    int IsShow() const { return m_shown; }
    void Show(int shown) { m_shown = shown; }
    int IsActive() const { return m_active; }
    void Active(int active) { m_active = active; }
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    float GetValue() const { return m_value; }
    void SetValue(float value) { m_value = value; }
    int IsBoundray() const { return m_boundaryOnly; }
    void Boundray(int boundaryOnly) { m_boundaryOnly = boundaryOnly; }
    std::vector<CConstraint*>& GetConstraintList() { return m_conditions; }
    CConstraint* GetConstraint() const { return m_current; }

private:
    void DeleteConditions();

    int m_shown = 0;
    int m_active = 0;
    std::string m_name;
    float m_value = 0.0f;
    int m_boundaryOnly = 0;
    std::vector<CConstraint*> m_conditions;  // owned
    CConstraint* m_current = nullptr;
};
