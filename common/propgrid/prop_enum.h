#pragma once
// Properties whose value is a position in a fixed list of names: the plain
// enumeration, the line type (index 1..5 = position + 1), the arrow type and
// the text line spacing, which also carries the spacing its index stands for.
#include <string>
#include <vector>

#include "propgrid/prop_object.h"

class CKqPropEnum : public CKqPropObject {
public:
    CKqPropEnum();
    explicit CKqPropEnum(CKqPropEnum* src);
    void Clone(CKqPropObject* src) override;

    int GetValue() const { return m_index; }
    void SetValue(int index) { m_index = index; }
    int GetSize() const { return static_cast<int>(m_names.size()); }
    const std::vector<std::string>& GetEnumNames() const { return m_names; }
    // Appends `count` names in order.
    void SetEnumName(const std::string* names, int count);
    // The name at `index`; empty outside the list.
    virtual std::string GetIndexName(int index) const;
    // Position of the first name equal to `name` ignoring case; 0 for an
    // empty or unknown name, the same as the first entry.
    int FindEnumIndex(const std::string& name) const;

protected:
    int m_index = 0;
    std::vector<std::string> m_names;
};

class CKqPropLineType : public CKqPropEnum {
public:
    CKqPropLineType();
    explicit CKqPropLineType(CKqPropLineType* src);
};

class CKqPropArrowType : public CKqPropEnum {
public:
    // `startArrow` 1: the list describes the arrow at a line's start.
    explicit CKqPropArrowType(int startArrow = 1);
    explicit CKqPropArrowType(CKqPropArrowType* src);
    void SetStartArrow(int startArrow) { m_nStartArrow = startArrow; }
    int IsStartArrow() const { return m_nStartArrow; }

private:
    int m_nStartArrow;
};

// The spacing is a factor while the has-unit flag is 0, a distance in points
// while it is 1. A new property has index 0 and spacing 0 until its owner
// sets a value.
class CKqTextLineSpacePropEnum : public CKqPropEnum {
public:
    CKqTextLineSpacePropEnum();
    explicit CKqTextLineSpacePropEnum(CKqTextLineSpacePropEnum* src);
    void Clone(CKqPropObject* src) override;
    // Sets the index and the spacing it stands for (hides the enumeration's).
    void SetValue(int index);
    float GetSpaceLineValue() const { return m_fSpace; }
    void SetSpaceLineValue(const float& space) { m_fSpace = space; }
    int IsHasUnit() const { return m_nHasUnit; }

private:
    float m_fSpace = 0.0f;
    int m_nHasUnit = 0;
};
