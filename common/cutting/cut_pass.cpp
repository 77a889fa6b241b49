/*
 * Collects the elements a cut leaves behind and the nodes it places on edges. An appended element
 * takes one entry in newElements, origins and clearOfOutline alike, so an index means the same
 * element in all three. The edge map lets elements that share an edge find its nodes, whichever
 * way round they name the ends.
 */
#include "cutting/cut_pass.h"

#include <cmath>

#include "cutting/outline_geometry.h"

void OutlineCutPass::Reserve(std::size_t elements) {
    newElements.reserve(elements);
    origins.reserve(elements);
    clearOfOutline.reserve(elements);
}

CElement* OutlineCutPass::AppendWhole(const CElement& element, bool inside, bool clear) {
    newElements.push_back(KeptWhole(element));
    origins.push_back(&element);
    clearOfOutline.push_back(clear);
    // The pass owns the element through newElements; the pointer returned and listed in
    // insideElements does not own it.
    CElement* kept = newElements.back().get();
    if (inside) insideElements.push_back(kept);
    return kept;
}

CElement* OutlineCutPass::AppendPiece(const CElement& element, int a, int b, int c) {
    // Two crossings closer than the tolerance share one node; the sliver
    // between them has no area and is left out (null).
    if (a == b || b == c || a == c) return nullptr;
    auto piece = std::make_unique<CElement>(element.getOwerFile());
    piece->AppendCellID(a);
    piece->AppendCellID(b);
    piece->AppendCellID(c);
    piece->SetMaterialId(element.GetMaterialId());
    newElements.push_back(std::move(piece));
    origins.push_back(&element);
    clearOfOutline.push_back(false);
    return newElements.back().get();
}

// The smaller id goes into the high half, so (7, 3) and (3, 7) both give 3 * 2^32 + 7.
std::uint64_t OutlineCutPass::EdgeKey(int a, int b) {
    const auto low = static_cast<std::uint32_t>(a < b ? a : b);
    const auto high = static_cast<std::uint32_t>(a < b ? b : a);
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

void OutlineCutPass::RegisterEdgeNode(int a, int b, int node) {
    auto& nodes = edgeNodes[EdgeKey(a, b)];
    // Neighbours may register the same node on their shared edge, and it is kept once. Nodes stand
    // in order of registration, not of position along the edge.
    for (int known : nodes)
        if (known == node) return;
    nodes.push_back(node);
}

const std::vector<int>* OutlineCutPass::EdgeNodes(int a, int b) const {
    const auto found = edgeNodes.find(EdgeKey(a, b));
    return found == edgeNodes.end() ? nullptr : &found->second;
}

void CElement::PushBackPointToList(std::vector<MPoint3>& list, MPoint3 point) {
    // The check against the last point drops a corner shared by two successive edges, and the one
    // against the first keeps a closed ring from ending on its start. A match further in is still
    // added.
    if (!list.empty() && (SamePoint2D(point, list.back()) || SamePoint2D(point, list.front()))) return;
    list.push_back(point);
}
