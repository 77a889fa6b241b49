#include "mpi/mpi_element_share.h"

#include <gtest/gtest.h>

#include "kernel/kernel.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

// Each rank's view of one mesh: rank 0 writes every element's state and keeps
// it all; another rank keeps its own elements' state, untouched, and nothing else.
TEST(MpiElementShare, ARankOtherThanZeroKeepsTheStateOfItsOwnElementsOnly)
{
    constexpr int kRanks = 4;
    for (int rank = 0; rank < kRanks; ++rank) {
        CCAKernal kernel;
        testing::BuildStructuredMesh(kernel, 6, 5, 4, {4});
        for (int e = 0; e < kernel.m_elementCount; ++e)
            kernel.m_elements[e].m_state->m_stress[2][7] = e + 0.5;
        const MeshPartition partition =
            PartitionMesh(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, kRanks, rank);

        KeepOwnElementStateOnly(kernel, partition);

        std::size_t kept = 0;
        for (int e = 0; e < kernel.m_elementCount; ++e) {
            const auto& state = kernel.m_elements[e].m_state;
            const bool keeps = rank == 0 || partition.elementRank[e] == rank;
            ASSERT_EQ(state != nullptr, keeps) << "rank " << rank << ", element " << e;
            if (state) {
                ++kept;
                EXPECT_EQ(state->m_stress[2][7], e + 0.5);
            }
        }
        EXPECT_EQ(kept, rank == 0 ? kernel.m_elements.size() : partition.ownedElements.size()) << "rank " << rank;
    }
}

}  // namespace
}  // namespace tirn
