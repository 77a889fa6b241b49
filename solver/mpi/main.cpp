// ParallelTIRN_MPI: the console solver on several processes (mpiexec -n N
// ParallelTIRN_MPI <workspace>). The same program as ParallelTIRN_64bit, the
// same files, messages and exit statuses; the ranks share the global system
// (see mpi/petsc_stiffness_system.h) and rank 0 writes the results.
#include <mpi.h>
#include <petscsys.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "kernel/run_log.h"
#include "mpi/mesh_partition.h"
#include "mpi/mpi_element_share.h"
#include "mpi/petsc_stiffness_system.h"
#include "procedures/solver_program.h"

namespace {

// The ranks on one machine share its cores for the element loops unless
// OMP_NUM_THREADS says otherwise: each takes its part, and the machine's
// first rank takes them all. On the first machine that is the rank that
// gathers and writes the results while the others wait for it; in the
// divided loops its threads take their work as they come free, so sharing
// the cores with the other ranks' threads costs it little.
void ShareCoresAmongRanks()
{
    if (std::getenv("OMP_NUM_THREADS"))
        return;
    MPI_Comm machine;
    MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, 0, MPI_INFO_NULL, &machine);
    int ranksHere = 1, rankHere = 0;
    MPI_Comm_size(machine, &ranksHere);
    MPI_Comm_rank(machine, &rankHere);
    MPI_Comm_free(&machine);
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = rankHere == 0 ? cores : std::max(1, cores / ranksHere);
    setenv("OMP_NUM_THREADS", std::to_string(threads).c_str(), 1);
}

void DivideMeshAmongRanks(tirn::CCAKernal& kernel, int rank, int rankCount)
{
    auto partition = std::make_shared<const tirn::MeshPartition>(
        tirn::PartitionMesh(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, rankCount, rank));
    tirn::UseStiffnessSystems(tirn::PetscStiffnessSystems(partition, kernel.m_nodes, kernel.m_dimension));
    kernel.m_elementShare = tirn::MpiElementShare(partition);
}

}  // namespace

int main(int argc, char* argv[])
{
    // Options reach PETSc through PETSC_OPTIONS only: the command line is the solver's.
    if (PetscInitializeNoArguments() != 0) {
        std::fprintf(stderr, "The distributed solver cannot start MPI and PETSc\n");
        return 1;
    }
    int rank = 0, rankCount = 1;
    MPI_Comm_rank(PETSC_COMM_WORLD, &rank);
    MPI_Comm_size(PETSC_COMM_WORLD, &rankCount);
    ShareCoresAmongRanks();

    // Rank 0 alone speaks on the console and writes the data folder; the
    // others compute the same and say where they got to only when they fail.
    int status = 0;
    if (rank != 0) {
        tirn::SetWritesDataFolder(false);
        if (!std::freopen("/dev/null", "w", stdout)) {
            std::fprintf(stderr, "Rank %d cannot silence its console\n", rank);
            status = 1;
        }
    }
    if (status == 0) {
        status = tirn::RunSolverProgram(argc, argv, [rank, rankCount](tirn::CCAKernal& kernel) {
            DivideMeshAmongRanks(kernel, rank, rankCount);
        });
        if (status == 1 && rank != 0)
            std::fprintf(stderr, "Rank %d: %s\n", rank, tirn::LastConsoleLine().c_str());
    }
    tirn::UseStiffnessSystems({});
    if (status == 1) {
        // A fatal condition may have met this rank alone while the others
        // wait for it: end them all. Rank 0 has said why; a rank that failed
        // at the same point gives it the time to.
        std::fflush(stdout);
        if (rank != 0)
            sleep(2);
        MPI_Abort(PETSC_COMM_WORLD, status);
    }
    PetscFinalize();
    return status;
}
