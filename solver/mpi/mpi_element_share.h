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

}  // namespace tirn
