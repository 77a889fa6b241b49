#pragma once
// The nodes one line cut makes, by key: a corner's duplicate under "%d"
// (the corner's id), the coincident pair on an edge under "%d_%d" (the
// edge's corner ids, smaller first) and a tip node under "-1_-1" or
// "-2_-2". Every element of a run that meets the same corner, edge or end
// finds the nodes made before; new ids follow the node table's last id in
// the order the nodes are made.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/mpoint3.h"
#include "mesh/cell.h"

using LineCutNodeMap = std::map<std::string, std::map<int, std::unique_ptr<CCell>>>;

std::size_t CountLineCutNodes(const LineCutNodeMap& nodes);
// The corner's duplicate: found under its key, else made at the point.
void NodeByIdKey(int& counter, LineCutNodeMap& nodes, int id, MPoint3 point, int& outId);
// The pair on the edge a-b (out1 the smaller id), or the one tip node for
// a negative id (out2 then untouched).
void EdgeNodeKey(int& counter, LineCutNodeMap& nodes, MPoint3 point, int a, int b, int& out1, int& out2);
// Whether some point of the list equals the point (1e-7 in x and in y).
bool ContainsPoint2D(const std::vector<MPoint3>& list, MPoint3 point);
// Whether the segment l1-l2 crosses the edge a-b strictly between its ends
// (an end of the segment on the edge counts). An element corner on the
// segment goes to `throughNodes` once; an edge on the segment's line sets
// `alongEdge`.
bool LineCrossesEdge2D(const MPoint3& a, const MPoint3& b, const MPoint3& l1, const MPoint3& l2, MPoint3& hit,
                       std::vector<MPoint3>& throughNodes, bool& alongEdge);
