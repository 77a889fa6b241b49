#pragma once
// The division of the mesh among the ranks of a distributed run: each element
// belongs to one rank (recursive coordinate bisection of the element centres,
// so a rank's elements form a compact region and few nodes lie on its border),
// each node to the rank of the first element that holds it, and the nodes are
// numbered rank by rank, as the rows of a distributed matrix must be.
// Every rank computes the same division from the same mesh.
#include <vector>

#include "kernel/element.h"
#include "kernel/node.h"

namespace tirn {

struct MeshPartition {
    int rank = 0;
    int rankCount = 1;
    std::vector<int> elementRank;      // per element
    std::vector<int> nodeRank;         // per node
    std::vector<int> distributedNode;  // per node: its block row in the distributed numbering
    std::vector<int> firstNode;        // per rank and one more: its first block row
    std::vector<int> ownedElements;    // this rank's, ascending
    std::vector<int> ownedNodes;       // this rank's, in their distributed order
    // Per owned node: the distinct nodes that share an element with it, on
    // this rank and on others (the block counts of its matrix row).
    std::vector<int> localNeighbours;
    std::vector<int> remoteNeighbours;
};

// Nodes that no element holds belong to rank 0.
MeshPartition PartitionMesh(const std::vector<Node>& nodes, const std::vector<CElement>& elements,
                            int nodesPerElement, int rankCount, int rank);

}  // namespace tirn
