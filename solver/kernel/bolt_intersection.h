#pragma once
// The pieces of a straight rock bolt inside the elements it crosses.
// Neighbouring elements share the crossing point of their common edge or face.
#include <array>
#include <vector>

#include "kernel/element.h"
#include "kernel/node.h"

namespace tirn {

struct CrossedElementRecord {
    int m_elementNumber = 0;  // 1-based
    double m_length = 0.0;
    double m_slope = 0.0;  // angle of the bolt to the x axis (two dimensions; 0 in three)
    Point3 m_first{};      // met first walking from the bolt's first end
    Point3 m_second{};
};

// The crossed elements in ascending element order (the node count is not
// needed: the elements name their nodes). An element holding a bolt
// end gets the whole chord of the bolt line through it; an element touched at
// one point only, or holding the whole bolt, gets no record.
std::vector<CrossedElementRecord> IntersectBoltWithMesh(const std::vector<Node>& nodes,
                                                        const std::vector<CElement>& elements, int nodeCount,
                                                        int elementCount, int nodesPerElement, const Point3& firstEnd,
                                                        const Point3& secondEnd, bool twoDimensional);

}  // namespace tirn
