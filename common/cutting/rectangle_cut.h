#pragma once
// The cut of a four-node element by an axis-parallel rectangle given by two
// opposite corners: kept whole, inside whole, or split into triangles whose
// edges follow the rectangle (a side crossing two opposite edges, or a
// rectangle corner inside the element).
#include <vector>

#include "foundation/mpoint3.h"

class CElement;
struct OutlineCutPass;

// 1 when the element is inside or was split (or its configuration is not
// one the cut knows, kept whole), 0 when it is kept whole or a
// precondition failed (nothing added).
int CutQuadByRectangle2D(const std::vector<int>& ids, const CElement* element, MPoint3 c1, MPoint3 c2,
                         OutlineCutPass& pass);
// A triangle is inside when its corners are inside or on the rectangle and
// split along it when the rectangle divides it.
int CutTriangleByRectangle2D(const std::vector<int>& ids, const CElement* element, MPoint3 c1, MPoint3 c2,
                             OutlineCutPass& pass);
// Whether the rectangle has an area and finite corners.
bool IsUsableRectangle(const MPoint3& c1, const MPoint3& c2);
