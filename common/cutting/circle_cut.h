#pragma once
// The circle test and cut of quadrilaterals and triangles: the walk of the
// boundary against the circle (circle_walk.h) judged, or looked up in the
// case tables of each element kind and split along chords of the circle.
#include <vector>

#include "foundation/mpoint3.h"

class CElement;
struct OutlineCutPass;

int TestQuadCrossCircle2D(const std::vector<int>& ids, const CElement* element, const MPoint3& centre,
                          const double& radius);
int TestTriangleCrossCircle2D(const std::vector<int>& ids, const CElement* element, const MPoint3& centre,
                              const double& radius);
int CutQuadByCircle2D(const std::vector<int>& ids, const CElement* element, const MPoint3& centre,
                      const double& radius, OutlineCutPass& pass);
int CutTriangleByCircle2D(const std::vector<int>& ids, const CElement* element, const MPoint3& centre,
                          const double& radius, OutlineCutPass& pass);
