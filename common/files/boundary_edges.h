#pragma once
// The edges of a mesh that belong to exactly one element, found by filing
// every element edge under its key: an edge met a second time is shared
// and stays shared. A mesh of a million elements files twelve million
// edges, so the keys live inline in one hash table.
#include <utility>
#include <vector>

#include "mesh/face_key_map.h"

class CBoundaryEdges {
public:
    // Files one edge, its nodes in the order the element lists them.
    void IsNWSide(int first, int second);
    // The edges met once, as listed, in ascending order of their keys.
    std::vector<std::pair<int, int>> OpenEdges() const;

private:
    // An entry holds the listed nodes in face and elementId; face 0 marks a
    // shared edge (node ids start at 1).
    CFaceKeyMap m_edges;
};
