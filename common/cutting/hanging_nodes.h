#pragma once
// After a pass: an element whose edge runs along a mesh edge on which a
// later neighbour made a node would leave that node hanging. Such an
// element is replaced, in place, by triangles of its boundary with those
// nodes on it; it keeps its inside or outside standing.
class CCellTable;
struct OutlineCutPass;

void ResplitAtHangingNodes(OutlineCutPass& pass, const CCellTable& cells);
