#pragma once
// The global system of a distributed run: each rank adds the matrices of its
// own elements into a PETSc matrix distributed by node rows (block size = the
// unknowns per node); conjugate gradients with algebraic multigrid, given the
// rigid-body modes of the mesh, solve it; every rank receives the whole
// solution. The prescribed unknowns are eliminated (row and column, the
// diagonal kept) rather than penalised, which multigrid needs; the solve stops
// by the same rule as the serial one: its residual measure at 1e-20 of the
// step's load.
#include <memory>
#include <vector>

#include "kernel/stiffness_system.h"
#include "mpi/mesh_partition.h"

namespace tirn {

// A factory of systems over `partition` for UseStiffnessSystems; `dimension`
// (2 or 3) gives the rigid-body modes of the mechanical solves.
StiffnessSystemFactory PetscStiffnessSystems(std::shared_ptr<const MeshPartition> partition,
                                             const std::vector<Node>& nodes, int dimension);

}  // namespace tirn
