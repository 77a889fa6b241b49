/*
 * Matches two conditions by variable and value; kind and active flag are ignored.
 */
#include "mesh/constraint.h"

#include "platform/system/encoding.h"

int CConstraint::Compare(const CConstraint* other) const {
    if (other == nullptr || !plat::sys::EqualsNoCase(other->m_variable, m_variable)) return 0;
    return other->m_value == m_value ? 1 : 0;
}
