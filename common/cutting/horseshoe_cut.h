#pragma once
// The cut of a 2D element by a horseshoe outline (a tunnel's walls and
// floor on the chord p1-p2 toward p3, closed by an arc of radius r): the
// case tables where the outline crosses a quadrilateral as they describe,
// otherwise the conforming split along the outline.
#include <vector>

#include "foundation/mpoint3.h"

class CElement;
struct OutlineCutPass;

// 1 when the element is inside or was split, 0 when it is kept whole
// outside or a precondition failed (nothing added: no element, owner or
// tables, other than four node ids, a radius not above 0).
int CutQuadByMTShape2D(const std::vector<int>& ids, const CElement* element, const MPoint3& p1, const MPoint3& p2,
                       const MPoint3& p3, const double& r, OutlineCutPass& pass);
// A triangle is inside when its corners are inside or on the outline and
// split along it when the outline divides it.
int CutTriangleByMTShape2D(const std::vector<int>& ids, const CElement* element, const MPoint3& p1,
                           const MPoint3& p2, const MPoint3& p3, const double& r, OutlineCutPass& pass);
