#pragma once
// Axis-aligned bounding box of doubles.
#include <algorithm>

#include "foundation/mpoint3.h"

class Box3 {
public:
    // The empty box: min corner above max corner, so that growing it by any
    // point or box yields exactly that point or box.
    Box3();
    // Takes the corners as given, without reordering.
    Box3(MPoint3 min, MPoint3 max);

    void reset();
    void expand(Box3 b);
    // Inline: model builds widen boxes by every node of every element.
    void expand(double x, double y, double z) {
        m_min.x = std::min(m_min.x, x), m_min.y = std::min(m_min.y, y), m_min.z = std::min(m_min.z, z);
        m_max.x = std::max(m_max.x, x), m_max.y = std::max(m_max.y, y), m_max.z = std::max(m_max.z, z);
    }
    // Scales about the centre: each extent d becomes (1 + 2f)·d.
    void expand(double f);

    // Length of the diagonal.
    double getBoxLength() const;
    // Faces count as inside, with the tolerance of CComFunction::isEqual.
    bool IsInBox(MPoint3 p) const;
    // Extent on one axis: 0 = x, 1 = y, anything else = z.
    void GetBoxValue(double& min, double& max, int axis) const;
    // 0, 1 or 2; any tie for the largest extent gives 2.
    int GetLongAixs() const;
    MPoint3 GetCenter() const;

    MPoint3 m_min;
    MPoint3 m_max;
};
