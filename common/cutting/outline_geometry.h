#pragma once
// The plane geometry every outline cut shares: point equality (1e-7 in x and
// in y, strictly), the crossing of an element edge with an outline side in
// double precision, and the node found or made at a point of the outline.
#include "foundation/mpoint3.h"

struct OutlineCutPass;

constexpr double kSamePointTolerance = 1e-7;

bool SamePoint2D(const MPoint3& a, const MPoint3& b);
// The point in the x-y plane.
inline MPoint3 Flat(const MPoint3& p) { return MPoint3(p.x, p.y, 0.0); }

// Whether the element edge a-b and the outline side c-d cross; hit receives
// the crossing of their lines once they are not parallel. A crossing at an
// element node does not count; an outline end on the edge does.
bool SegmentsIntersect2D(MPoint3 a, MPoint3 b, MPoint3 c, MPoint3 d, MPoint3& hit);

// The id of the first node of the pass at the point, else a new node with
// id ++nodeCounter at (x, y, 0).
int FindOrCreateNodeAt(int& nodeCounter, OutlineCutPass& pass, MPoint3 point);
