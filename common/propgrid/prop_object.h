#pragma once
// Typed property objects: the editable settings that a mark (or another
// scene object) shows in the property pane. Each kind carries a type code,
// the grid's texts and switches and one typed value. Owners create them with
// new, keep raw pointers to read and write the values, and hand them to a
// property collection or group, which owns them from then on.
//
// Three ways of copying, on purpose different:
//   - the constructor from a pointer (used by CKqPropFactory) makes a fresh
//     property without parent, taking texts, switches, code and value;
//   - the copy constructor and assignment copy every member, the parent too;
//   - Clone copies the value alone, and only from a source of the same code.
#include <string>

#include "frame/tq_node.h"
#include "platform/ui/number_entry.h"
#include "propgrid/log_font.h"

class CKqPropObject : public CTqObject {
public:
    CKqPropObject() = default;
    explicit CKqPropObject(CKqPropObject* src);
    CKqPropObject(const CKqPropObject&) = default;
    CKqPropObject& operator=(const CKqPropObject&) = default;
    ~CKqPropObject() override = default;

    // Copies the value of `src` when it is of this kind; the base copies nothing.
    virtual void Clone(CKqPropObject* src);

    int GetType() const { return m_nPropType; }
    std::string GetPropName() const { return m_name; }
    void SetPropName(std::string name) { m_name = std::move(name); }
    std::string GetPropDisplayName() const { return m_displayName; }
    void SetPropDisplayName(std::string name) { m_displayName = std::move(name); }
    std::string GetPropDescription() const { return m_description; }
    void SetPropDescription(std::string text) { m_description = std::move(text); }
    std::string GetEngName() const { return m_engName; }
    void SetEngName(std::string name) { m_engName = std::move(name); }
    int GetEnable() const { return m_nEnable; }
    void SetEnable(int enable) { m_nEnable = enable; }
    int GetEditable() const { return m_nEditable; }
    void SetEditable(int editable) { m_nEditable = editable; }
    int GetVisiable() const { return m_nVisiable; }
    void SetVisiable(int visible) { m_nVisiable = visible; }
    // The numbers the pane takes for a number property; one outside is
    // refused, not clamped (a size of a shape is above zero).
    plat::ui::NumberRange GetEntryRange() const { return m_entryRange; }
    void SetEntryRange(plat::ui::NumberRange range) { m_entryRange = range; }

    // The mark that owns the property: the first ancestor (through groups and
    // the collection) that is a mark, whatever its type id; null when none is.
    CTqObject* GetParentObj() const;

protected:
    int m_nEnable = 1;
    int m_nEditable = 1;
    int m_nVisiable = 1;
    int m_nPropType = -1;
    std::string m_name;
    std::string m_displayName;
    std::string m_description;
    std::string m_engName;
    plat::ui::NumberRange m_entryRange;
};

class CKqPropBool : public CKqPropObject {
public:
    CKqPropBool();
    explicit CKqPropBool(CKqPropBool* src);
    void Clone(CKqPropObject* src) override;
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }

private:
    int m_value = 0;
};

class CKqPropDouble : public CKqPropObject {
public:
    CKqPropDouble();
    explicit CKqPropDouble(CKqPropDouble* src);
    void Clone(CKqPropObject* src) override;
    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }
    double GetPropDoubleMin() const { return m_min; }
    double GetPropDoubleMax() const { return m_max; }

private:
    double m_value = 0;
    double m_min = 0;
    double m_max = 100.0;
};

// Values are stored unchanged; the pane clamps an edit only when the owner
// gave the property a range of its own (HasRange).
class CKqPropInt : public CKqPropObject {
public:
    CKqPropInt();
    explicit CKqPropInt(CKqPropInt* src);
    void Clone(CKqPropObject* src) override;
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    int GetMax() const { return m_max; }
    int GetMin() const { return m_min; }
    // Note the order: the maximum first.
    void SetRange(int max, int min);
    bool HasRange() const { return m_hasRange; }

private:
    int m_max = 2147483647;
    int m_min = -2147483647 - 1;
    int m_value = 0;
    bool m_hasRange = false;
};

class CKqPropFloat : public CKqPropObject {
public:
    CKqPropFloat();
    explicit CKqPropFloat(CKqPropFloat* src);
    void Clone(CKqPropObject* src) override;
    float GetValue() const { return m_value; }
    void SetValue(float value) { m_value = value; }
    void SetMinMax(float min, float max);
    float GetPropFloatMin() const { return m_min; }
    float GetPropFloatMax() const { return m_max; }
    bool HasRange() const { return m_hasRange; }

private:
    float m_value = 0;
    float m_min = 0;
    float m_max = 100000.0f;
    bool m_hasRange = false;
};

class CKqPropString : public CKqPropObject {
public:
    CKqPropString();
    explicit CKqPropString(CKqPropString* src);
    void Clone(CKqPropObject* src) override;
    std::string GetValue() const { return m_value; }
    void SetValue(std::string value) { m_value = std::move(value); }

private:
    std::string m_value;
};

// Red, green and blue from 0 to 1.
class CKqPropColor : public CKqPropObject {
public:
    CKqPropColor();
    explicit CKqPropColor(CKqPropColor* src);
    void Clone(CKqPropObject* src) override;
    const float* GetValue() const { return m_rgb; }
    float GetR() const { return m_rgb[0]; }
    float GetG() const { return m_rgb[1]; }
    float GetB() const { return m_rgb[2]; }
    void SetValue(const float* rgb);
    void SetValue(const double* rgb);
    void SetValue(float r, float g, float b);
    // 0 to 255 per component.
    void SetValue(int r, int g, int b);

private:
    float m_rgb[3] = {0, 0, 1.0f};
};

// A scene font: its name ("romanc.shx", or a system face with
// "-GDI-VECTOR" and style suffixes), a big-font name and a size.
class CKqPropFont : public CKqPropObject {
public:
    CKqPropFont();
    explicit CKqPropFont(CKqPropFont* src);
    void Clone(CKqPropObject* src) override;
    std::string GetValue() const { return m_fontName; }
    void SetValue(std::string name) { m_fontName = std::move(name); }
    std::string GetFontName() const { return m_fontName; }
    void SetFontName(std::string name) { m_fontName = std::move(name); }
    std::string GetBigFontName() const { return m_bigFontName; }
    void SetBigFontName(std::string name) { m_bigFontName = std::move(name); }
    double GetSize() const { return m_size; }
    void SetSize(double size) { m_size = size; }
    void SetTrueType(int trueType) { m_nTrueType = trueType; }
    int GetTrueType() const { return m_nTrueType; }
    // Name and size from a font description; the TrueType flag and the
    // big-font name stay as they are.
    void SetValue(const LOGFONTA& font);
    LOGFONTA GetLogValue() const;

private:
    int m_nTrueType = 0;
    double m_size = 1.0;
    std::string m_fontName = "romanc.shx";
    std::string m_bigFontName = "lorvix.shx";
};
