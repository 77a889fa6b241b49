#pragma once
// The line cut of one element: a quadrilateral that the segment L1-L2 meets
// is replaced by pieces whose edges follow the segment, with coincident node
// pairs on its two faces, crack elements of zero area between them (also in
// out2) and one node where the segment ends; an element it misses is copied.
// Every element passed in ends up in out1, copied or as its pieces.
#include <vector>

#include "cutting/line_cut_elements.h"
#include "cutting/line_cut_nodes.h"

// 0, keeping it whole, when the segment does not cut the element, or the ids are
// not four, or its data set or tables are missing (nothing for a null
// element); 1 when it was replaced.
int CutQuadByLine2D(const std::vector<int>& ids, const CElement* element, const MPoint3& l1, const MPoint3& l2,
                    LineCutElements& out1, std::vector<CElement*>& out2, LineCutNodeMap& nodes);
// A triangle is never opened (the run refuses a segment through one); one
// that the segment touches at a corner takes the side's node there, one on
// whose edge the segment stops takes the tip node. 1 when replaced.
int CutTriangleTouchingLine2D(const std::vector<int>& ids, const CElement* element, const MPoint3& l1,
                              const MPoint3& l2, LineCutElements& out1, LineCutNodeMap& nodes);
// Whether the segment runs through the inside of the triangle or along one of its edges.
bool LineRunsThroughTriangle2D(const MPoint3 corners[3], const MPoint3& l1, const MPoint3& l2);
