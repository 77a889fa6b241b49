/*
 * Keeps a chosen number beside a list of names, for a plain enumeration and three kinds with
 * built-in names. The default constructors of those three set their own kind code and append their
 * names, while the constructors from a pointer take code, names and value from the source. Clone
 * checks the code before it casts.
 */
#include "propgrid/prop_enum.h"

#include <iterator>

#include "platform/system/encoding.h"

namespace {

// These share one number space with the codes of the value kinds such as bool and string.
constexpr int kLineSpace = 19;
constexpr int kEnum = 20;
constexpr int kLineType = 21;
constexpr int kArrowType = 22;

const std::string kLineTypeNames[] = {"实线", "虚线", "点线", "点划线", "双点划线"};
const std::string kArrowNames[] = {"无", "常规箭头", "矩形箭头", "圆形箭头", "三角形箭头", "菱形箭头", "常规箭头2"};
const std::string kLineSpaceNames[] = {"单倍行距", "1.5倍行距", "2倍行距", "最小值", "固定值", "多倍行距"};

}  // namespace

CKqPropEnum::CKqPropEnum() {
    m_nPropType = kEnum;
    m_nEditable = 0;
}

// The base constructor has already copied the source's editable switch, hence the reset after it.
// The names come along, so a derived constructor must not append them again.
CKqPropEnum::CKqPropEnum(CKqPropEnum* src) : CKqPropObject(src), m_index(src->m_index), m_names(src->m_names) {
    m_nEditable = 0;
}

void CKqPropEnum::Clone(CKqPropObject* src) {
    if (src == nullptr) return;
    if (src->GetType() == kEnum) m_index = static_cast<CKqPropEnum*>(src)->m_index;
    CKqPropObject::Clone(src);
}

void CKqPropEnum::SetEnumName(const std::string* names, int count) {
    for (int i = 0; i < count; ++i) m_names.push_back(names[i]);
}

std::string CKqPropEnum::GetIndexName(int index) const {
    if (index < 0 || index >= GetSize()) return {};
    return m_names[static_cast<std::size_t>(index)];
}

int CKqPropEnum::FindEnumIndex(const std::string& name) const {
    if (name.empty()) return 0;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (plat::sys::EqualsNoCase(m_names[i], name)) return static_cast<int>(i);
    }
    return 0;
}

CKqPropLineType::CKqPropLineType() {
    m_nPropType = kLineType;
    // Line types count from 1 while GetIndexName counts from 0: value 1 is the solid line, whose
    // name is at position 0.
    m_index = 1;
    SetEnumName(kLineTypeNames, static_cast<int>(std::size(kLineTypeNames)));
}

CKqPropLineType::CKqPropLineType(CKqPropLineType* src) : CKqPropEnum(src) {}

CKqPropArrowType::CKqPropArrowType(int startArrow) : m_nStartArrow(startArrow) {
    m_nPropType = kArrowType;
    SetEnumName(kArrowNames, static_cast<int>(std::size(kArrowNames)));
}

CKqPropArrowType::CKqPropArrowType(CKqPropArrowType* src) : CKqPropEnum(src), m_nStartArrow(src->m_nStartArrow) {}

CKqTextLineSpacePropEnum::CKqTextLineSpacePropEnum() {
    m_nPropType = kLineSpace;
    SetEnumName(kLineSpaceNames, static_cast<int>(std::size(kLineSpaceNames)));
}

CKqTextLineSpacePropEnum::CKqTextLineSpacePropEnum(CKqTextLineSpacePropEnum* src)
    : CKqPropEnum(src), m_fSpace(src->m_fSpace), m_nHasUnit(src->m_nHasUnit) {}

void CKqTextLineSpacePropEnum::Clone(CKqPropObject* src) {
    if (src == nullptr) return;
    // The index is taken here because the base's Clone takes it only from a source of code 20, and
    // this kind has 19.
    if (src->GetType() == kLineSpace) {
        const auto* spacing = static_cast<CKqTextLineSpacePropEnum*>(src);
        m_index = spacing->m_index;
        m_fSpace = spacing->m_fSpace;
        m_nHasUnit = spacing->m_nHasUnit;
    }
    CKqPropEnum::Clone(src);
}

// Going from index 3 to 1 turns 12 points into the factor 1.5, so the unit flag is cleared first.
// An index outside 1 to 5 is stored as it is, with spacing 1. The method is not virtual: a call
// through a CKqPropEnum pointer changes the index alone.
void CKqTextLineSpacePropEnum::SetValue(int index) {
    m_index = index;
    m_nHasUnit = 0;
    switch (index) {
        case 1: m_fSpace = 1.5f; break;
        case 2: m_fSpace = 2.0f; break;
        case 3: m_fSpace = 12.0f, m_nHasUnit = 1; break;
        case 4: m_fSpace = 18.0f, m_nHasUnit = 1; break;
        case 5: m_fSpace = 3.0f; break;
        default: m_fSpace = 1.0f; break;
    }
}
