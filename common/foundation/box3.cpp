/*
 * Keeps an axis-aligned box as a minimum and a maximum corner, from which size, centre and
 * containment are worked out on demand. An empty box has its corners inverted, so merging needs no
 * separate flag: the first box merged in replaces both limits.
 */
#include "foundation/box3.h"

#include <algorithm>
#include <cmath>

#include "foundation/com_function.h"

namespace {
constexpr double kEmptyLimit = 2147483647.0;

// Below the bound and not equal to it within CComFunction's tolerance.
bool IsBelow(double value, double bound) {
    return value < bound && !CComFunction::isEqual(value, bound);
}
}  // namespace

Box3::Box3() { reset(); }

Box3::Box3(MPoint3 min, MPoint3 max) : m_min(min), m_max(max) {}

void Box3::reset() {
    m_min.set(kEmptyLimit, kEmptyLimit, kEmptyLimit);
    m_max.set(-kEmptyLimit, -kEmptyLimit, -kEmptyLimit);
}

void Box3::expand(Box3 b) {
    // An empty b changes nothing, since its inverted limits lose each comparison for coordinates
    // within plus or minus 2147483647.
    m_min.set(std::min(m_min.x, b.m_min.x), std::min(m_min.y, b.m_min.y), std::min(m_min.z, b.m_min.z));
    m_max.set(std::max(m_max.x, b.m_max.x), std::max(m_max.y, b.m_max.y), std::max(m_max.z, b.m_max.z));
}

void Box3::expand(double f) {
    // Taken before either corner moves, so both sides grow by the old extent: 0 to 10 with f = 0.1
    // becomes -1 to 11.
    const MPoint3 d = m_max - m_min;
    m_min.set(m_min.x - f * d.x, m_min.y - f * d.y, m_min.z - f * d.z);
    m_max.set(m_max.x + f * d.x, m_max.y + f * d.y, m_max.z + f * d.z);
}

double Box3::getBoxLength() const { return (m_max - m_min).length(); }

bool Box3::IsInBox(MPoint3 p) const {
    const double value[3] = {p.x, p.y, p.z};
    for (int axis = 0; axis < 3; ++axis) {
        double min = 0.0, max = 0.0;
        GetBoxValue(min, max, axis);
        if (IsBelow(value[axis], min) || IsBelow(max, value[axis])) return false;
    }
    return true;
}

void Box3::GetBoxValue(double& min, double& max, int axis) const {
    switch (axis) {
        case 0:
            min = m_min.x;
            max = m_max.x;
            break;
        case 1:
            min = m_min.y;
            max = m_max.y;
            break;
        // An axis other than 0 or 1 reads as z.
        default:
            min = m_min.z;
            max = m_max.z;
            break;
    }
}

int Box3::GetLongAixs() const {
    const MPoint3 d = m_max - m_min;
    if (d.x > d.y && d.x > d.z) return 0;
    if (d.y > d.x && d.y > d.z) return 1;
    return 2;
}

MPoint3 Box3::GetCenter() const {
    // Halving before adding keeps two huge coordinates from overflowing; an empty box gives the
    // origin.
    return {m_min.x / 2 + m_max.x / 2, m_min.y / 2 + m_max.y / 2, m_min.z / 2 + m_max.z / 2};
}
