#pragma once
// The two sides of a cut segment. One rule holds for the whole run, so
// every element at a node or an edge agrees whatever corner its numbering
// starts from: with the direction turned to point up (or left when level),
// the right-hand side takes the corner duplicates; the left-hand side keeps
// the existing nodes. Of an edge's node pair the smaller id goes to the
// side of the edge's first end by x, then y.
#include "foundation/mpoint3.h"

class LineCutSide {
public:
    LineCutSide(const MPoint3& l1, const MPoint3& l2);
    // +1 left (keeps the nodes), -1 right (takes the duplicates), 0 on the line.
    int Of(const MPoint3& p) const;
    // The side that takes the smaller id of the pair on the edge a-b.
    int OfSmallerId(const MPoint3& a, const MPoint3& b) const;

private:
    MPoint3 m_origin;
    double m_dx, m_dy;
};
