#pragma once
// The edges of a mesh that belong to exactly one element. Every element
// edge is filed under its key (its two node ids, ascending); an edge filed
// twice or more is shared. A mesh of a million elements files twelve
// million edges, most of them four times, so they are gathered in one array
// and counted after a counting sort by their lower node, which keeps the
// work sequential in memory.
#include <cstdint>
#include <utility>
#include <vector>

class CBoundaryEdges {
public:
    // Room for that many edges.
    explicit CBoundaryEdges(std::size_t edges) { m_edges.reserve(edges); }

    // Files one edge, its nodes in the order the element lists them.
    void IsNWSide(int first, int second);
    // The edges filed once, as listed, in ascending order of their keys.
    std::vector<std::pair<int, int>> OpenEdges() const;

private:
    // Lower id in the high half; higher id shifted by one, with the lowest
    // bit set when the element listed the higher id first.
    std::vector<std::uint64_t> m_edges;
    std::uint32_t m_largestLow = 0;
};
