/*
 * Finds a variable by name and remembers its position, so that repeated calls on an unchanged list
 * skip the search.
 */
#include "mesh/variable_ref.h"

#include "display/contour_data.h"
#include "platform/system/encoding.h"

CContourData* CVariableRef::Get(const CContourDatas& variables) {
    const int size = variables.GetContourDataSize();
    if (size == m_listSize) {
        // A failed search is remembered too, and holds until the list changes its size.
        if (m_position < 0) return nullptr;
        CContourData* known = variables.GetContourData(m_position);
        if (plat::sys::EqualsNoCase(known->GetName(), m_name)) return known;
    }
    m_listSize = size;
    m_position = -1;
    for (int i = 0; i < size; ++i) {
        if (plat::sys::EqualsNoCase(variables.GetContourData(i)->GetName(), m_name)) {
            m_position = i;
            return variables.GetContourData(i);
        }
    }
    return nullptr;
}
