#pragma once
// What one cut pass over a 2D data set collects: the new element list
// (every element kept whole, held where it stands, or the pieces of a split
// one, in call order), the elements inside the outline (pointers into that list), the
// nodes made on the outline (ids from the node table's last id on), and for
// each new element the element of the old table it stands for, so that what
// refers to old elements can follow them. The pass owns everything until
// the rebuild hands it to the tables; an abandoned pass frees it all.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "cutting/node_grid.h"
#include "cutting/pass_element.h"
#include "mesh/cell.h"
#include "mesh/element.h"

struct OutlineCutPass {
    std::vector<PassElement> newElements;
    std::vector<CElement*> insideElements;
    std::vector<std::unique_ptr<CCell>> newNodes;
    std::vector<const CElement*> origins;  // parallel to newElements
    // Parallel to newElements: kept whole clear of the outline, so that no
    // node of the pass can lie on its edges.
    std::vector<bool> clearOfOutline;
    NodeGrid nodeGrid;                      // positions of newNodes
    // New nodes by the mesh edge (its two node ids, either order) they lie on.
    std::unordered_map<std::uint64_t, std::vector<int>> edgeNodes;

    // Room for a pass over that many elements.
    void Reserve(std::size_t elements);
    // Appends the element kept whole (not copied: see PassElement); with
    // `inside` also to insideElements.
    CElement* AppendWhole(const CElement& element, bool inside, bool clear = false);
    // Appends a triangle of the element's owner and material; null, adding
    // nothing, when two of its nodes are one.
    CElement* AppendPiece(const CElement& element, int a, int b, int c);
    void MarkInside(CElement* piece) {
        if (piece) insideElements.push_back(piece);
    }
    // Records that the new node lies inside the mesh edge a-b, so that every
    // element along that edge takes it.
    void RegisterEdgeNode(int a, int b, int node);
    const std::vector<int>* EdgeNodes(int a, int b) const;
    static std::uint64_t EdgeKey(int a, int b);
};
