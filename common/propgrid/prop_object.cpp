/*
 * Implements the typed properties: how each kind gets its code, is copied and has its value set. A
 * default constructor sets the kind code, which the pointer constructors take over from the
 * source. The Clone overrides ignore a null source, compare the code before casting and end in the
 * base, which copies nothing. Colours are kept as floats, and the font kind packs face and styles
 * into one name and unpacks them again.
 */
#include "propgrid/prop_object.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "markup/kq_mark_object.h"

namespace {

// Kind codes of the value kinds.
constexpr int kBool = 1;
// Clone relies on these codes for its casts, so no two classes may share one; the enumeration
// kinds use 19 to 22 in their own file.
constexpr int kDouble = 2;
constexpr int kInt = 3;
constexpr int kString = 4;
constexpr int kColor = 5;
constexpr int kFont = 6;
constexpr int kFloat = 8;

}  // namespace

// The source is read at once and must not be null. The CTqObject base is left out of the list and
// so starts as default, outside the source's tree.
CKqPropObject::CKqPropObject(CKqPropObject* src)
    : m_nEnable(src->m_nEnable),
      m_nEditable(src->m_nEditable),
      m_nVisiable(src->m_nVisiable),
      m_nPropType(src->m_nPropType),
      m_name(src->m_name),
      m_displayName(src->m_displayName),
      m_description(src->m_description),
      m_engName(src->m_engName),
      m_entryRange(src->m_entryRange) {}

void CKqPropObject::Clone(CKqPropObject*) {}

CTqObject* CKqPropObject::GetParentObj() const {
    // Starts at the parent, so the property itself is not tested. With a mark inside another mark,
    // the nearer one is returned.
    for (CTqObject* object = getParent(); object != nullptr; object = object->getParent()) {
        if (dynamic_cast<CKqMarkObject*>(object) != nullptr) return object;
    }
    return nullptr;
}

CKqPropBool::CKqPropBool() {
    m_nPropType = kBool;
    m_nEditable = 0;
}

// The switch is reset in the body because the base constructor has just copied the source's.
CKqPropBool::CKqPropBool(CKqPropBool* src) : CKqPropObject(src), m_value(src->m_value) { m_nEditable = 0; }

void CKqPropBool::Clone(CKqPropObject* src) {
    if (src == nullptr) return;
    if (src->GetType() == kBool) m_value = static_cast<CKqPropBool*>(src)->m_value;
    CKqPropObject::Clone(src);
}

CKqPropDouble::CKqPropDouble() { m_nPropType = kDouble; }

CKqPropDouble::CKqPropDouble(CKqPropDouble* src)
    : CKqPropObject(src), m_value(src->m_value), m_min(src->m_min), m_max(src->m_max) {}

void CKqPropDouble::Clone(CKqPropObject* src) {
    if (src == nullptr) return;
    if (src->GetType() == kDouble) m_value = static_cast<CKqPropDouble*>(src)->m_value;
    CKqPropObject::Clone(src);
}

CKqPropInt::CKqPropInt() { m_nPropType = kInt; }

CKqPropInt::CKqPropInt(CKqPropInt* src)
    : CKqPropObject(src),
      m_max(src->m_max),
      m_min(src->m_min),
      m_value(src->m_value),
      m_hasRange(src->m_hasRange) {}

void CKqPropInt::Clone(CKqPropObject* src) {
    if (src == nullptr) return;
    // The range stays as it is and is not applied: 50 cloned into a property limited to 0..10 is
    // stored as 50.
    if (src->GetType() == kInt) m_value = static_cast<CKqPropInt*>(src)->m_value;
    CKqPropObject::Clone(src);
}

// The present value is not adjusted to the new limits, and no method lowers the flag again.
void CKqPropInt::SetRange(int max, int min) {
    m_max = max;
    m_min = min;
    m_hasRange = true;
}

CKqPropFloat::CKqPropFloat() { m_nPropType = kFloat; }

CKqPropFloat::CKqPropFloat(CKqPropFloat* src)
    : CKqPropObject(src), m_value(src->m_value), m_min(src->m_min), m_max(src->m_max), m_hasRange(src->m_hasRange) {}

void CKqPropFloat::Clone(CKqPropObject* src) {
    if (src == nullptr) return;
    if (src->GetType() == kFloat) m_value = static_cast<CKqPropFloat*>(src)->m_value;
    CKqPropObject::Clone(src);
}

// Minimum first here, the reverse of CKqPropInt::SetRange: the same limits are SetMinMax(0, 10)
// and SetRange(10, 0).
void CKqPropFloat::SetMinMax(float min, float max) {
    m_min = min;
    m_max = max;
    m_hasRange = true;
}

CKqPropString::CKqPropString() { m_nPropType = kString; }

CKqPropString::CKqPropString(CKqPropString* src) : CKqPropObject(src), m_value(src->m_value) {}

void CKqPropString::Clone(CKqPropObject* src) {
    if (src == nullptr) return;
    if (src->GetType() == kString) m_value = static_cast<CKqPropString*>(src)->m_value;
    CKqPropObject::Clone(src);
}

CKqPropColor::CKqPropColor() {
    m_nPropType = kColor;
    m_nEditable = 0;
}

CKqPropColor::CKqPropColor(CKqPropColor* src) : CKqPropObject(src) {
    std::memcpy(m_rgb, src->m_rgb, sizeof m_rgb);
    m_nEditable = 0;
}

void CKqPropColor::Clone(CKqPropObject* src) {
    if (src == nullptr) return;
    if (src->GetType() == kColor) SetValue(static_cast<CKqPropColor*>(src)->m_rgb);
    CKqPropObject::Clone(src);
}

// Needs three readable elements; null keeps the present colour.
void CKqPropColor::SetValue(const float* rgb) {
    if (rgb == nullptr) return;
    SetValue(rgb[0], rgb[1], rgb[2]);
}

void CKqPropColor::SetValue(const double* rgb) {
    if (rgb == nullptr) return;
    SetValue(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]));
}

void CKqPropColor::SetValue(float r, float g, float b) {
    m_rgb[0] = r;
    m_rgb[1] = g;
    m_rgb[2] = b;
}

// Integer arguments choose this overload, so SetValue(1, 0, 0) stores a red of about 0.004, while
// SetValue(1.0f, 0.0f, 0.0f) stores full red. Dividing by 255.0 keeps the fraction: 128 gives
// about 0.502. Nothing is clamped.
void CKqPropColor::SetValue(int r, int g, int b) {
    SetValue(static_cast<float>(r / 255.0), static_cast<float>(g / 255.0), static_cast<float>(b / 255.0));
}

CKqPropFont::CKqPropFont() { m_nPropType = kFont; }

CKqPropFont::CKqPropFont(CKqPropFont* src)
    : CKqPropObject(src),
      m_nTrueType(src->m_nTrueType),
      m_size(src->m_size),
      m_fontName(src->m_fontName),
      m_bigFontName(src->m_bigFontName) {}

void CKqPropFont::Clone(CKqPropObject* src) {
    if (src == nullptr) return;
    if (src->GetType() == kFont) {
        const auto* font = static_cast<CKqPropFont*>(src);
        m_nTrueType = font->m_nTrueType;
        m_size = font->m_size;
        m_fontName = font->m_fontName;
        m_bigFontName = font->m_bigFontName;
    }
    CKqPropObject::Clone(src);
}

// Arial in italic with weight 700 and height -16 becomes "Arial-GDI-VECTOR-ITALIC-BOLD" with size
// 16.
void CKqPropFont::SetValue(const LOGFONTA& font) {
    // The length is bounded by the array, so a face name that fills it without a terminator is not
    // read past its end.
    std::string name(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
    name += "-GDI-VECTOR";
    if (font.lfItalic != 0) name += "-ITALIC";
    if (font.lfUnderline == 1) name += "-UNDERLINE";
    if (font.lfStrikeOut == 1) name += "-STRIKEOUT";
    // The weight must be exactly 700; 600 adds no suffix and reads back as 400.
    if (font.lfWeight == 700) name += "-BOLD";
    m_fontName = std::move(name);
    m_size = std::abs(font.lfHeight);
}

// Reverses SetValue: "Arial-GDI-VECTOR-BOLD" gives face Arial and weight 700. A name without a
// dash, such as "romanc.shx", leaves the face as the structure starts.
LOGFONTA CKqPropFont::GetLogValue() const {
    LOGFONTA font;
    const std::size_t dash = m_fontName.find('-');
    if (dash != std::string::npos) {
        // The face ends at the first dash and is cut to leave the array's last element untouched.
        const std::size_t length = std::min<std::size_t>(dash, sizeof font.lfFaceName - 1);
        std::memcpy(font.lfFaceName, m_fontName.data(), length);
    }
    // A style word counts only after the first character, as in "x-BOLD".
    const auto hasStyle = [this](const char* word) { return m_fontName.find(word, 1) != std::string::npos; };
    // Words are matched in upper case only; an empty name has none of them.
    font.lfItalic = hasStyle("ITALIC") ? 1 : 0;
    font.lfUnderline = hasStyle("UNDERLINE") ? 1 : 0;
    font.lfStrikeOut = hasStyle("STRIKEOUT") ? 1 : 0;
    font.lfWeight = hasStyle("BOLD") ? 700 : 400;
    // The fraction is cut off: size 12.7 becomes height 12.
    font.lfHeight = static_cast<std::int32_t>(m_size);
    return font;
}
