/*
 * Plays all the ranks in one process by calling PartitionMesh once for each rank number. The
 * parameterised test checks each view on its own, gathers ownership and numbering across the
 * ranks, and judges those totals after the loop, since no single view can show a gap or an
 * overlap. Two smaller tests pin where a long strip is cut and who owns a node without elements.
 */
#include "mpi/mesh_partition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "kernel/sparse_system.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

struct PartitionCase {
    int problemType;
    int nx, ny, nz;
    int ranks;
};

class MeshPartitionTest : public ::testing::TestWithParam<PartitionCase> {};

// Every rank computes its own view; together they must cover the mesh once,
// number the nodes rank by rank and count each matrix row's blocks as the
// serial assembly lays them out.
TEST_P(MeshPartitionTest, RanksShareTheMeshOnceAndTheirRowsMatchTheSerialPattern)
{
    const PartitionCase c = GetParam();
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, c.nx, c.ny, c.nz, {c.problemType});
    testing::RebuildAllStiffness(kernel);
    const BlockSparseMatrix serial =
        AssembleStiffness(kernel.m_elements, kernel.m_nodeCount, kernel.m_nodesPerElement, kernel.m_dofPerNode, {});

    std::vector<int> elementOwners(kernel.m_elementCount, 0);
    // A node that no rank claims keeps -1, which sorts to the front and breaks the comparison with
    // 0, 1, 2 and so on.
    std::vector<int> rowOfNode(kernel.m_nodeCount, -1);
    std::vector<int> elementCounts;
    for (int rank = 0; rank < c.ranks; ++rank) {
        const MeshPartition p = PartitionMesh(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, c.ranks, rank);
        // Asserted rather than expected, because the loop below indexes firstNode up to rank + 1.
        ASSERT_EQ(p.firstNode.size(), static_cast<std::size_t>(c.ranks + 1));
        EXPECT_EQ(p.firstNode.back(), kernel.m_nodeCount);
        elementCounts.push_back(static_cast<int>(p.ownedElements.size()));
        for (const int e : p.ownedElements) {
            ++elementOwners[e];
            EXPECT_EQ(p.elementRank[e], rank);
        }
        ASSERT_EQ(p.ownedNodes.size(), static_cast<std::size_t>(p.firstNode[rank + 1] - p.firstNode[rank]));
        for (std::size_t k = 0; k < p.ownedNodes.size(); ++k) {
            const int n = p.ownedNodes[k];
            // Owned nodes are numbered consecutively in list order: if firstNode[rank] is 30, the
            // third owned node has number 32.
            EXPECT_EQ(p.distributedNode[n], p.firstNode[rank] + static_cast<int>(k));
            rowOfNode[n] = p.distributedNode[n];
            // A node belongs to the rank of one of its elements.
            const auto& ids = kernel.m_nodes[n].m_elementIds;
            EXPECT_TRUE(std::any_of(ids.begin(), ids.end(), [&](int e) { return p.elementRank[e] == rank; }));
            // Row starts are cumulative, so their difference is the number of blocks in the serial
            // row of node n. The local and remote counts must add up to exactly that.
            const auto blocks = serial.m_rowStart[n + 1] - serial.m_rowStart[n];
            EXPECT_EQ(p.localNeighbours[k] + p.remoteNeighbours[k], blocks) << "node " << n;
            if (c.ranks == 1) {
                EXPECT_EQ(p.remoteNeighbours[k], 0);
            }
        }
    }
    EXPECT_TRUE(std::all_of(elementOwners.begin(), elementOwners.end(), [](int owners) { return owners == 1; }));
    std::vector<int> sorted = rowOfNode;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(kernel.m_nodeCount);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected) << "the distributed numbering is a permutation of the nodes";
    const auto [least, most] = std::minmax_element(elementCounts.begin(), elementCounts.end());
    // For example, 36 bricks on 7 ranks must come out as one rank with 6 and six with 5.
    EXPECT_LE(*most - *least, 1) << "the ranks hold as many elements as the division allows";
}

// Found by googletest through the argument's namespace, so it must stay in the namespace of
// PartitionCase.
void PrintTo(const PartitionCase& c, std::ostream* out)
{
    *out << c.nx << " x " << c.ny << " x " << c.nz << " on " << c.ranks << " ranks";
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshPartitionTest,
                         ::testing::Values(PartitionCase{2, 8, 8, 1, 1}, PartitionCase{2, 8, 8, 1, 2},
                                           PartitionCase{2, 9, 5, 1, 3}, PartitionCase{4, 4, 4, 4, 4},
                                           PartitionCase{4, 6, 3, 2, 7}));

// Bisection halves the longest side: two ranks on a 16 x 4 strip share only
// the column of nodes across its middle.
TEST(MeshPartition, TwoRanksOfALongStripMeetAtOneColumnOfNodes)
{
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, 16, 4, 1, {2});
    // The view of rank 0 is enough here, because elementRank gives the rank of every element, not
    // just of the owned ones.
    const MeshPartition p = PartitionMesh(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, 2, 0);
    // A set, because a border node is reached from several elements and must count once.
    std::set<int> border;
    for (int e = 0; e < kernel.m_elementCount; ++e)
        for (int j = 0; j < 4; ++j) {
            const int n = kernel.m_elements[e].m_nodeIds[j];
            for (const int other : kernel.m_nodes[n].m_elementIds)
                if (p.elementRank[other] != p.elementRank[e])
                    border.insert(n);
        }
    // Four elements across the strip have five nodes; a cut along its length would share 17.
    EXPECT_EQ(border.size(), 5u);
}

TEST(MeshPartition, ANodeOfNoElementBelongsToRankZero)
{
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, 4, 1, 1, {2});
    kernel.m_nodes.emplace_back();
    // The count is kept apart from the vector, so it has to be raised by hand to stay in step with
    // it.
    ++kernel.m_nodeCount;
    for (int rank = 0; rank < 2; ++rank) {
        const MeshPartition p = PartitionMesh(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, 2, rank);
        EXPECT_EQ(p.nodeRank.back(), 0);
        // The added node has the last index. Rank 0 must list it exactly once and rank 1 not at
        // all, or its matrix row would have two owners or none.
        EXPECT_EQ(std::count(p.ownedNodes.begin(), p.ownedNodes.end(), kernel.m_nodeCount - 1), rank == 0 ? 1 : 0);
    }
}

}  // namespace
}  // namespace tirn
