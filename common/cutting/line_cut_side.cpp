/*
 * Tells on which side of the segment's line a point lies, with the direction normalised so that a
 * segment drawn either way gives the same signs.
 */
#include "cutting/line_cut_side.h"

LineCutSide::LineCutSide(const MPoint3& l1, const MPoint3& l2)
    : m_origin(l1.x, l1.y, 0.0), m_dx(l2.x - l1.x), m_dy(l2.y - l1.y) {
    if (m_dy < 0 || (m_dy == 0 && m_dx > 0)) {
        m_dx = -m_dx;
        m_dy = -m_dy;
    }
}

int LineCutSide::Of(const MPoint3& p) const {
    const double cross = m_dx * (p.y - m_origin.y) - m_dy * (p.x - m_origin.x);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

int LineCutSide::OfSmallerId(const MPoint3& a, const MPoint3& b) const {
    const bool aFirst = a.x < b.x || (a.x == b.x && a.y < b.y);
    const MPoint3& first = aFirst ? a : b;
    const MPoint3& second = aFirst ? b : a;
    // An end lying on the line has no side, so the opposite of the other end's side is used.
    const int side = Of(first);
    return side != 0 ? side : -Of(second);
}
