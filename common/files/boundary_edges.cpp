/*
 * Finds the edges that only one element lists, which form the outline of a mesh. IsNWSide packs
 * each edge into one 64-bit number, the same for either direction except for the lowest bit.
 * OpenEdges groups these numbers by lower node, sorts each group and keeps the runs of length one,
 * so all edges must be filed before it is called.
 */
#include "files/boundary_edges.h"

#include <algorithm>

namespace {

std::uint32_t LowOf(std::uint64_t edge) { return static_cast<std::uint32_t>(edge >> 32); }
// The higher id with the listing order, which sorts by the higher id first.
std::uint32_t HighAndOrderOf(std::uint64_t edge) { return static_cast<std::uint32_t>(edge); }

}  // namespace

void CBoundaryEdges::IsNWSide(int first, int second) {
    const bool reversed = first > second;
    const auto low = static_cast<std::uint32_t>(reversed ? second : first);
    const auto high = static_cast<std::uint32_t>(reversed ? first : second);
    // Edge (7, 3) gives low 3 and high 7, and its low half becomes 7 * 2 + 1 = 15; listed as (3,
    // 7) it would be 14.
    m_edges.push_back(static_cast<std::uint64_t>(low) << 32 | static_cast<std::uint64_t>(high) << 1 |
                      (reversed ? 1u : 0u));
    m_largestLow = std::max(m_largestLow, low);
}

std::vector<std::pair<int, int>> CBoundaryEdges::OpenEdges() const {
    // Counting sort by the lower node.
    std::vector<std::size_t> start(static_cast<std::size_t>(m_largestLow) + 2, 0);
    // Counting one slot further on makes the running sum below turn start[low] into the first
    // position of that group and start[low + 1] into its end.
    for (std::uint64_t edge : m_edges) ++start[LowOf(edge) + 1];
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<std::uint64_t> sorted(m_edges.size());
    // A copy, because placing the edges advances these positions while start must still bound the
    // groups later.
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::uint64_t edge : m_edges) sorted[next[LowOf(edge)]++] = edge;

    std::vector<std::pair<int, int>> open;
    for (std::size_t low = 0; low + 1 < start.size(); ++low) {
        const auto begin = sorted.begin() + static_cast<std::ptrdiff_t>(start[low]);
        const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(start[low + 1]);
        std::sort(begin, end);
        for (auto run = begin; run != end;) {
            const std::uint32_t high = HighAndOrderOf(*run) >> 1;
            auto after = run + 1;
            while (after != end && HighAndOrderOf(*after) >> 1 == high) ++after;
            // The comparison above drops the direction bit, so neighbours that list the edge in
            // opposite directions fall into one run and cancel it.
            if (after - run == 1) {
                const bool reversed = (*run & 1u) != 0;
                const int a = static_cast<int>(low);
                const int b = static_cast<int>(high);
                open.emplace_back(reversed ? b : a, reversed ? a : b);
            }
            run = after;
        }
    }
    return open;
}
