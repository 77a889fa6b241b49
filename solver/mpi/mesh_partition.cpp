/*
 * Splits the mesh by position and derives from that split the numbering and row sizes of a
 * distributed matrix. PartitionMesh runs in a fixed order: ElementRanks averages node coordinates
 * into centres and lets Bisect fill the rank of each element, node ranks follow from element
 * ranks, block rows from node ranks, and CountNeighbours comes last because it reads nodeRank and
 * ownedNodes. No step communicates, so the ranks agree only if they pass the same mesh and
 * rankCount.
 */
#include "mpi/mesh_partition.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tirn {

namespace {

using Centres = std::vector<std::array<double, 3>>;

// Gives the elements ids[first, last) to ranks [firstRank, firstRank + ranks),
// halving along the longest extent of their centres, the element count of
// each half in proportion to its ranks.
void Bisect(std::vector<int>& ids, std::size_t first, std::size_t last, int firstRank, int ranks,
            const Centres& centres, std::vector<int>& elementRank)
{
    // A single element left for several ranks goes to the first of them and the others get none;
    // an empty range assigns nothing.
    if (ranks == 1 || last - first <= 1) {
        for (std::size_t k = first; k < last; ++k)
            elementRank[ids[k]] = firstRank;
        return;
    }
    std::array<double, 3> low, high;
    low.fill(std::numeric_limits<double>::max());
    high.fill(std::numeric_limits<double>::lowest());
    for (std::size_t k = first; k < last; ++k)
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], centres[ids[k]][a]);
            high[a] = std::max(high[a], centres[ids[k]][a]);
        }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (high[a] - low[a] > high[axis] - low[axis])
            axis = a;
    const int lowRanks = ranks / 2;
    // Ten elements for 3 ranks: lowRanks is 1 and middle is 10 * 1 / 3 = 3, then the other 7 split
    // into 3 and 4.
    const std::size_t middle = first + (last - first) * lowRanks / ranks;
    // Ties broken by the element index, so the halves do not depend on the
    // order the library leaves equal centres in.
    std::nth_element(ids.begin() + first, ids.begin() + middle, ids.begin() + last, [&](int a, int b) {
        return centres[a][axis] != centres[b][axis] ? centres[a][axis] < centres[b][axis] : a < b;
    });
    // nth_element only separates the two sides without sorting them, which is enough because each
    // side is divided again along its own longest axis.
    Bisect(ids, first, middle, firstRank, lowRanks, centres, elementRank);
    Bisect(ids, middle, last, firstRank + lowRanks, ranks - lowRanks, centres, elementRank);
}

std::vector<int> ElementRanks(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                              int nodesPerElement, int rankCount)
{
    Centres centres(elements.size());
    for (std::size_t e = 0; e < elements.size(); ++e) {
        std::array<double, 3> sum{};
        for (int j = 0; j < nodesPerElement; ++j)
            for (int a = 0; a < 3; ++a)
                sum[a] += nodes[elements[e].m_nodeIds[j]].m_coord[a];
        for (int a = 0; a < 3; ++a)
            centres[e][a] = sum[a] / nodesPerElement;
    }
    std::vector<int> ids(elements.size());
    for (std::size_t e = 0; e < ids.size(); ++e)
        ids[e] = static_cast<int>(e);
    std::vector<int> elementRank(elements.size(), 0);
    Bisect(ids, 0, ids.size(), 0, rankCount, centres, elementRank);
    return elementRank;
}

void CountNeighbours(const std::vector<Node>& nodes, const std::vector<CElement>& elements, int nodesPerElement,
                     MeshPartition& partition)
{
    std::vector<int> row;
    for (const int n : partition.ownedNodes) {
        row.clear();
        for (const int e : nodes[n].m_elementIds)
            row.insert(row.end(), elements[e].m_nodeIds.begin(), elements[e].m_nodeIds.begin() + nodesPerElement);
        // Adds the node itself, so one without elements still counts its diagonal block; for the
        // others the duplicate goes in unique below.
        row.push_back(n);
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
        const auto local = std::count_if(row.begin(), row.end(),
                                         [&](int m) { return partition.nodeRank[m] == partition.rank; });
        partition.localNeighbours.push_back(static_cast<int>(local));
        partition.remoteNeighbours.push_back(static_cast<int>(row.size() - local));
    }
}

}  // namespace

MeshPartition PartitionMesh(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                            int nodesPerElement, int rankCount, int rank)
{
    MeshPartition partition;
    partition.rank = rank;
    partition.rankCount = rankCount;
    partition.elementRank = ElementRanks(nodes, elements, nodesPerElement, rankCount);
    for (std::size_t e = 0; e < elements.size(); ++e)
        if (partition.elementRank[e] == rank)
            partition.ownedElements.push_back(static_cast<int>(e));

    partition.nodeRank.assign(nodes.size(), 0);
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const auto& ids = nodes[n].m_elementIds;
        // Takes the minimum rather than the first entry, so the owner does not depend on the order
        // of m_elementIds.
        if (!ids.empty())
            partition.nodeRank[n] = partition.elementRank[*std::min_element(ids.begin(), ids.end())];
    }
    // Counts go one place to the right so that the running sum turns them into starts: node ranks
    // {0, 1, 0, 1, 1} give counts {0, 2, 3} and firstNode {0, 2, 5}.
    partition.firstNode.assign(rankCount + 1, 0);
    for (const int r : partition.nodeRank)
        ++partition.firstNode[r + 1];
    for (int r = 0; r < rankCount; ++r)
        partition.firstNode[r + 1] += partition.firstNode[r];
    std::vector<int> next(partition.firstNode.begin(), partition.firstNode.end() - 1);
    partition.distributedNode.resize(nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const int r = partition.nodeRank[n];
        // Nodes of a rank keep their mesh order; in the example above distributedNode becomes {0,
        // 2, 1, 3, 4}.
        partition.distributedNode[n] = next[r]++;
        if (r == rank)
            partition.ownedNodes.push_back(static_cast<int>(n));
    }
    CountNeighbours(nodes, elements, nodesPerElement, partition);
    return partition;
}

}  // namespace tirn
