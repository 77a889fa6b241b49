#pragma once
// The element share of a distributed run: each rank updates the elements the
// partition gives it, sums meet in MPI_Allreduce, and rank 0 receives the
// state of the other ranks' elements, in messages of a few thousand elements
// from each rank, before it writes results.
#include <memory>

#include "kernel/element_share.h"
#include "mpi/mesh_partition.h"

namespace tirn {

std::shared_ptr<const ElementShare> MpiElementShare(std::shared_ptr<const MeshPartition> partition);

// Once the element work is divided, a rank other than 0 reads the state of
// its own elements only (it sends it to rank 0, which writes every
// element's): it lets the others' go, and their memory returns to the system.
void KeepOwnElementStateOnly(CCAKernal& kernel, const MeshPartition& partition);

}  // namespace tirn
