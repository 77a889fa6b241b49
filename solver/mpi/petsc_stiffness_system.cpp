#include "mpi/petsc_stiffness_system.h"

#include <petscksp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "kernel/fatal_error.h"
#include "kernel/run_log.h"
#include "kernel/worker_pool.h"
#include "platform/system/numbers.h"

namespace tirn {

namespace {

void Check(PetscErrorCode code)
{
    if (code != 0)
        throw FatalError(plat::sys::Format("The distributed equation solver failed (PETSc error %d)\n", code));
}

// The serial solver's limit, from the same unknown count.
int IterationLimit(int nodeCount, int U)
{
    BlockSparseMatrix shape;
    shape.m_order = nodeCount * U;
    shape.m_blockSize = U;
    return PcgIterationLimit(shape);
}

// The solve's stopping rule: CG's natural residual measure (r' B r, B the
// multigrid) at `tolerance` times the larger of its start and the step's load.
struct StoppingRule {
    double tolerance = kPcgTolerance;
    double stepReference = 0.0;
    int limit = 0;
    double start = 0.0;
    double last = 0.0;
};

PetscErrorCode StopByStepLoad(KSP, PetscInt iteration, PetscReal norm, KSPConvergedReason* reason, void* context)
{
    auto& rule = *static_cast<StoppingRule*>(context);
    const double measure = static_cast<double>(norm) * static_cast<double>(norm);
    if (iteration == 0)
        rule.start = measure;
    rule.last = measure;
    const double target = rule.tolerance * std::max(rule.start, rule.stepReference);
    if (!std::isfinite(measure))
        *reason = KSP_DIVERGED_NANORINF;
    else if (measure <= target)
        *reason = KSP_CONVERGED_ATOL;
    else if (iteration >= rule.limit)
        *reason = KSP_DIVERGED_ITS;
    else
        *reason = KSP_CONVERGED_ITERATING;
    return 0;
}

// What a system leaves to the next one of the same shape: its matrix, whose
// nonzero pattern is the partition's whatever the values, and its solver,
// whose multigrid keeps its interpolation and, given new values, forms only
// its coarse matrices again. The loops that assemble a new system for every
// solve (creep, the dynamic steps, the coupled mode) and every load step
// thereby skip the matrix's allocation and most of the multigrid set-up.
// Every rank makes the same systems in the same order, so the ranks' pools
// hand on the same solves and take the same (collective) decisions.
struct ReusableSolve {
    int nodeCount = 0;
    int nodesPerElement = 0;
    int U = 0;
    Mat matrix = nullptr;
    KSP ksp = nullptr;
    VecScatter gather = nullptr;
    Vec whole = nullptr;
    int freshIterations = -1;  // of the first solve after the multigrid was set up
};

class SolvePool {
public:
    SolvePool() = default;
    SolvePool(const SolvePool&) = delete;
    SolvePool& operator=(const SolvePool&) = delete;
    ~SolvePool()
    {
        for (ReusableSolve& solve : m_free)
            Destroy(solve);
    }

    // A solve of that shape left by an earlier system, or an empty one.
    ReusableSolve Take(int nodeCount, int nodesPerElement, int U)
    {
        for (std::size_t k = 0; k < m_free.size(); ++k) {
            const ReusableSolve& solve = m_free[k];
            if (solve.nodeCount == nodeCount && solve.nodesPerElement == nodesPerElement && solve.U == U) {
                ReusableSolve taken = solve;
                m_free.erase(m_free.begin() + static_cast<std::ptrdiff_t>(k));
                return taken;
            }
        }
        return {nodeCount, nodesPerElement, U};
    }

    void Give(const ReusableSolve& solve) { m_free.push_back(solve); }

    static void Destroy(ReusableSolve& solve)
    {
        if (solve.ksp)
            KSPDestroy(&solve.ksp);
        if (solve.gather)
            VecScatterDestroy(&solve.gather);
        if (solve.whole)
            VecDestroy(&solve.whole);
        if (solve.matrix)
            MatDestroy(&solve.matrix);
    }

private:
    std::vector<ReusableSolve> m_free;
};

// A multigrid whose interpolation came from other values serves a solve
// that converges in at most this many times the iterations it took when it
// was set up (and a few more); else it is set up for the values at hand and
// the solve starts over, as a new system's would.
constexpr int kHandedOnIterationFactor = 2;
constexpr int kHandedOnIterationMargin = 10;

class PetscStiffnessSystem final : public StiffnessSystem {
public:
    PetscStiffnessSystem(std::shared_ptr<const MeshPartition> partition,
                         std::shared_ptr<const std::vector<double>> coordinates, int dimension,
                         std::shared_ptr<SolvePool> pool)
        : m_partition(std::move(partition)), m_coordinates(std::move(coordinates)), m_dimension(dimension),
          m_pool(std::move(pool))
    {
    }

    ~PetscStiffnessSystem() override { Release(); }

    void Assemble(const std::vector<CElement>& elements, int nodeCount, int nodesPerElement, int U,
                  const ElementMatrixSource& source) override
    {
        Release();
        m_elements = &elements;
        m_nodeCount = nodeCount;
        m_nodesPerElement = nodesPerElement;
        m_U = U;
        m_source = source;
        AssembleMatrix();
    }

    void Solve(std::vector<Node>& nodes, const std::vector<CElement>& elements, int homogeneous, RunLog& log,
               StepLoadMeasure* step) override;

private:
    void Release()
    {
        if (m_diagonal)
            VecDestroy(&m_diagonal);
        if (m_matrix) {
            m_pool->Give({m_nodeCount, m_nodesPerElement, m_U, m_matrix, m_ksp, m_gather, m_whole,
                          m_freshIterations});
        }
        m_matrix = nullptr;
        m_ksp = nullptr;
        m_gather = nullptr;
        m_whole = nullptr;
        m_eliminated.clear();
        m_eliminatedOnce = false;
    }

    void AssembleMatrix();
    void CheckDiagonal();
    void Eliminate(const std::vector<PetscInt>& rows, Vec load, Vec prescribed, bool nonzeroValues);
    void SetUpSolver();
    void StopBySystemRule(int limit);
    // Solves with the multigrid at hand; the reason and iterations of the solve.
    std::pair<KSPConvergedReason, int> RunSolve(Vec load, Vec x, int limit);
    int LocalRows() const { return static_cast<int>(m_partition->ownedNodes.size()) * m_U; }

    std::shared_ptr<const MeshPartition> m_partition;
    std::shared_ptr<const std::vector<double>> m_coordinates;  // of the owned nodes, in their order
    int m_dimension;
    std::shared_ptr<SolvePool> m_pool;
    const std::vector<CElement>* m_elements = nullptr;
    int m_nodeCount = 0;
    int m_nodesPerElement = 0;
    int m_U = 0;
    ElementMatrixSource m_source;

    Mat m_matrix = nullptr;
    Vec m_diagonal = nullptr;  // of the assembled stiffness
    KSP m_ksp = nullptr;
    VecScatter m_gather = nullptr;
    Vec m_whole = nullptr;
    std::vector<PetscInt> m_eliminated;  // the rows the matrix holds eliminated
    bool m_eliminatedOnce = false;
    StoppingRule m_rule;
    int m_freshIterations = -1;
    bool m_setUpForTheseValues = false;  // the multigrid was set up since the matrix last changed
};

void PetscStiffnessSystem::AssembleMatrix()
{
    const MeshPartition& partition = *m_partition;
    const int U = m_U;
    const ReusableSolve reused = m_pool->Take(m_nodeCount, m_nodesPerElement, U);
    m_matrix = reused.matrix;
    m_ksp = reused.ksp;
    m_gather = reused.gather;
    m_whole = reused.whole;
    m_freshIterations = reused.freshIterations;
    m_setUpForTheseValues = false;
    if (m_matrix) {
        Check(MatZeroEntries(m_matrix));
    } else {
        const PetscInt global = static_cast<PetscInt>(m_nodeCount) * U;
        Check(MatCreate(PETSC_COMM_WORLD, &m_matrix));
        Check(MatSetSizes(m_matrix, LocalRows(), LocalRows(), global, global));
        Check(MatSetType(m_matrix, MATAIJ));
        Check(MatSetBlockSize(m_matrix, U));
        std::vector<PetscInt> local(partition.localNeighbours.begin(), partition.localNeighbours.end());
        std::vector<PetscInt> remote(partition.remoteNeighbours.begin(), partition.remoteNeighbours.end());
        Check(MatXAIJSetPreallocation(m_matrix, U, local.data(), remote.data(), nullptr, nullptr));
    }

    const int order = m_nodesPerElement * U;
    const std::vector<int>& owned = partition.ownedElements;
    // Matrices built on the fly are built by the rank's threads a chunk at a
    // time, then inserted in element order by this thread (PETSc's insertion
    // is not thread-safe); a chunk keeps the buffer small.
    constexpr std::size_t kChunk = 2048;
    std::vector<SquareMatrix> built(m_source.build ? std::min(kChunk, owned.size()) : 0);
    std::vector<PetscInt> rows(m_nodesPerElement);
    for (std::size_t first = 0; first < owned.size(); first += kChunk) {
        const std::size_t count = std::min(kChunk, owned.size() - first);
        if (m_source.build)
            Workers().ForEach(count, [&](std::size_t i) { m_source.build(owned[first + i], built[i]); });
        for (std::size_t i = 0; i < count; ++i) {
            const CElement& element = (*m_elements)[owned[first + i]];
            const SquareMatrix& matrix = m_source.build ? built[i] : element.m_stiffness;
            if (matrix.Order() < order)
                throw FatalError("The element matrices are not built for this solve\n");
            for (int j = 0; j < m_nodesPerElement; ++j)
                rows[j] = partition.distributedNode[element.m_nodeIds[j]];
            // The element matrix is node-major, row by row: the layout of a block insertion.
            Check(MatSetValuesBlocked(m_matrix, m_nodesPerElement, rows.data(), m_nodesPerElement, rows.data(),
                                      matrix[0], ADD_VALUES));
        }
    }
    Check(MatAssemblyBegin(m_matrix, MAT_FINAL_ASSEMBLY));
    Check(MatAssemblyEnd(m_matrix, MAT_FINAL_ASSEMBLY));
    Check(MatCreateVecs(m_matrix, &m_diagonal, nullptr));
    Check(MatGetDiagonal(m_matrix, m_diagonal));
}

// As the serial solver: the first zero diagonal, in the mesh's numbering, ends the run.
void PetscStiffnessSystem::CheckDiagonal()
{
    const PetscScalar* diagonal = nullptr;
    Check(VecGetArrayRead(m_diagonal, &diagonal));
    long first = static_cast<long>(m_nodeCount) * m_U;
    const auto& owned = m_partition->ownedNodes;
    for (std::size_t k = 0; k < owned.size(); ++k)
        for (int c = 0; c < m_U; ++c)
            if (diagonal[k * m_U + c] == 0.0)
                first = std::min(first, static_cast<long>(owned[k]) * m_U + c);
    Check(VecRestoreArrayRead(m_diagonal, &diagonal));
    long global = 0;
    MPI_Allreduce(&first, &global, 1, MPI_LONG, MPI_MIN, PETSC_COMM_WORLD);
    if (global < static_cast<long>(m_nodeCount) * m_U) {
        throw FatalError(plat::sys::Format("The global system has a zero diagonal at node %d, unknown %d: "
                                           "no element gives that node stiffness\n",
                                           static_cast<int>(global / m_U) + 1, static_cast<int>(global % m_U) + 1));
    }
}

// Takes the prescribed rows and columns out of the matrix, keeping their
// diagonal so a prescribed value weighs in the residual at the model's scale:
// load -= K prescribed, then load = diagonal * value on those rows.
void PetscStiffnessSystem::Eliminate(const std::vector<PetscInt>& rows, Vec load, Vec prescribed,
                                     bool nonzeroValues)
{
    if (nonzeroValues) {
        Vec product = nullptr;
        Check(VecDuplicate(load, &product));
        Check(MatMult(m_matrix, prescribed, product));
        Check(VecAXPY(load, -1.0, product));
        Check(VecDestroy(&product));
    }
    Check(MatZeroRowsColumns(m_matrix, static_cast<PetscInt>(rows.size()), rows.data(), 1.0, nullptr, nullptr));
    Check(MatDiagonalSet(m_matrix, m_diagonal, INSERT_VALUES));
    m_eliminated = rows;
    m_eliminatedOnce = true;
    m_setUpForTheseValues = false;
}

void PetscStiffnessSystem::SetUpSolver()
{
    m_freshIterations = -1;
    m_setUpForTheseValues = true;
    Check(KSPCreate(PETSC_COMM_WORLD, &m_ksp));
    Check(KSPSetOperators(m_ksp, m_matrix, m_matrix));
    Check(KSPSetType(m_ksp, KSPCG));
    Check(KSPSetNormType(m_ksp, KSP_NORM_NATURAL));
    PC preconditioner = nullptr;
    Check(KSPGetPC(m_ksp, &preconditioner));
    Check(PCSetType(preconditioner, PCGAMG));
    Check(PCGAMGSetReuseInterpolation(preconditioner, PETSC_TRUE));
    if (m_U == m_dimension && m_U > 1) {
        Vec coordinates = nullptr;
        Check(VecCreateMPI(PETSC_COMM_WORLD, LocalRows(), PETSC_DECIDE, &coordinates));
        Check(VecSetBlockSize(coordinates, m_dimension));
        PetscScalar* values = nullptr;
        Check(VecGetArray(coordinates, &values));
        std::copy(m_coordinates->begin(), m_coordinates->end(), values);
        Check(VecRestoreArray(coordinates, &values));
        MatNullSpace rigidBodyModes = nullptr;
        Check(MatNullSpaceCreateRigidBody(coordinates, &rigidBodyModes));
        Check(MatSetNearNullSpace(m_matrix, rigidBodyModes));
        Check(MatNullSpaceDestroy(&rigidBodyModes));
        Check(VecDestroy(&coordinates));
    }
    // PETSC_OPTIONS may tune the multigrid (e.g. -pc_gamg_threshold).
    Check(KSPSetFromOptions(m_ksp));
    Check(KSPSetUp(m_ksp));
}

// The solver may have served another system: the stopping rule is this one's.
void PetscStiffnessSystem::StopBySystemRule(int limit)
{
    m_rule.limit = limit;
    Check(KSPSetTolerances(m_ksp, PETSC_DEFAULT, PETSC_DEFAULT, PETSC_DEFAULT, limit));
    Check(KSPSetConvergenceTest(m_ksp, StopByStepLoad, &m_rule, nullptr));
}

std::pair<KSPConvergedReason, int> PetscStiffnessSystem::RunSolve(Vec load, Vec x, int limit)
{
    StopBySystemRule(limit);
    Check(VecSet(x, 0.0));
    Check(KSPSolve(m_ksp, load, x));
    KSPConvergedReason reason = KSP_CONVERGED_ITERATING;
    PetscInt iterations = 0;
    Check(KSPGetConvergedReason(m_ksp, &reason));
    Check(KSPGetIterationNumber(m_ksp, &iterations));
    return {reason, static_cast<int>(iterations)};
}

void PetscStiffnessSystem::Solve(std::vector<Node>& nodes, const std::vector<CElement>& elements, int homogeneous,
                                 RunLog& log, StepLoadMeasure* step)
{
    CheckDiagonal();
    const MeshPartition& partition = *m_partition;
    const int U = m_U;
    Vec load = nullptr, prescribed = nullptr, x = nullptr;
    Check(MatCreateVecs(m_matrix, &x, &load));
    Check(VecDuplicate(load, &prescribed));
    Check(VecSet(prescribed, 0.0));
    std::vector<PetscInt> fixedRows;
    int nonzero = 0;
    {
        PetscScalar* b = nullptr;
        PetscScalar* p = nullptr;
        Check(VecGetArray(load, &b));
        Check(VecGetArray(prescribed, &p));
        const PetscInt firstRow = static_cast<PetscInt>(partition.firstNode[partition.rank]) * U;
        for (std::size_t k = 0; k < partition.ownedNodes.size(); ++k) {
            const Node& node = nodes[partition.ownedNodes[k]];
            for (int c = 0; c < U; ++c) {
                const std::size_t r = k * U + c;
                b[r] = node.m_load[c];
                if (node.m_fixed[c] != 1)
                    continue;
                fixedRows.push_back(firstRow + static_cast<PetscInt>(r));
                p[r] = homogeneous != 0 ? 0.0 : node.m_prescribed[c];
                nonzero |= p[r] != 0.0;
            }
        }
        Check(VecRestoreArray(prescribed, &p));
        Check(VecRestoreArray(load, &b));
    }
    int anyNonzero = 0;
    MPI_Allreduce(&nonzero, &anyNonzero, 1, MPI_INT, MPI_MAX, PETSC_COMM_WORLD);
    int same = fixedRows == m_eliminated && m_eliminatedOnce ? 1 : 0;
    int allSame = 0;
    MPI_Allreduce(&same, &allSame, 1, MPI_INT, MPI_MIN, PETSC_COMM_WORLD);
    // A matrix already eliminated serves other rows, or nonzero values, only
    // after a fresh assembly: the eliminated columns are gone.
    if (m_eliminatedOnce && (!allSame || anyNonzero)) {
        const auto source = m_source;
        Assemble(*m_elements, m_nodeCount, m_nodesPerElement, U, source);
    }
    if (!m_eliminatedOnce || !allSame || anyNonzero)
        Eliminate(fixedRows, load, prescribed, anyNonzero != 0);
    {
        PetscScalar* b = nullptr;
        const PetscScalar* p = nullptr;
        const PetscScalar* d = nullptr;
        Check(VecGetArray(load, &b));
        Check(VecGetArrayRead(prescribed, &p));
        Check(VecGetArrayRead(m_diagonal, &d));
        const PetscInt firstRow = static_cast<PetscInt>(partition.firstNode[partition.rank]) * U;
        for (const PetscInt row : fixedRows)
            b[row - firstRow] = d[row - firstRow] * p[row - firstRow];
        Check(VecRestoreArrayRead(m_diagonal, &d));
        Check(VecRestoreArrayRead(prescribed, &p));
        Check(VecRestoreArray(load, &b));
    }
    const int limit = IterationLimit(m_nodeCount, U);
    const bool handedOn = m_ksp && !m_setUpForTheseValues && m_freshIterations >= 0;
    if (!m_ksp)
        SetUpSolver();

    const bool firstOfStep = homogeneous == 0;
    m_rule.stepReference = step && !firstOfStep ? step->reference : 0.0;
    auto [reason, iterations] =
        RunSolve(load, x, handedOn ? std::min(limit, kHandedOnIterationFactor * m_freshIterations +
                                                         kHandedOnIterationMargin)
                                   : limit);
    if (handedOn && reason <= 0) {
        KSPDestroy(&m_ksp);
        SetUpSolver();
        std::tie(reason, iterations) = RunSolve(load, x, limit);
    }
    if (m_freshIterations < 0)
        m_freshIterations = iterations;
    if (step && firstOfStep)
        step->reference = m_rule.start;

    if (!m_gather)
        Check(VecScatterCreateToAll(x, &m_gather, &m_whole));
    Check(VecScatterBegin(m_gather, x, m_whole, INSERT_VALUES, SCATTER_FORWARD));
    Check(VecScatterEnd(m_gather, x, m_whole, INSERT_VALUES, SCATTER_FORWARD));
    VecDestroy(&x);
    VecDestroy(&load);
    VecDestroy(&prescribed);

    if (reason == KSP_DIVERGED_NANORINF || !std::isfinite(m_rule.last)) {
        throw FatalError("The equation solver met a value that is not a number: the model is singular "
                         "or holds values out of range\n");
    }
    log.Write(plat::sys::Format("EQUATION SOLVER: %d iterations, residual %e (start %e)\n",
                                static_cast<int>(iterations), m_rule.last, m_rule.start));
    if (reason <= 0) {
        const std::string message = plat::sys::Format(
            "The equation solver did not converge in %d iterations (start %e, residual %e): "
            "its answer would be wrong, so the run ends\n",
            m_rule.limit, std::max(m_rule.start, m_rule.stepReference), m_rule.last);
        log.Write(message);
        throw FatalError(message);
    }

    const PetscScalar* whole = nullptr;
    Check(VecGetArrayRead(m_whole, &whole));
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        Node& node = nodes[n];
        const bool allRemoved = std::all_of(node.m_elementIds.begin(), node.m_elementIds.end(),
                                            [&elements](int e) { return elements[e].m_removed == 1; });
        const std::size_t row = static_cast<std::size_t>(partition.distributedNode[n]) * U;
        // A prescribed unknown takes its value exactly, as the penalty of the
        // serial solver gives it; the multigrid leaves it within the tolerance only.
        for (int c = 0; c < U; ++c) {
            const double held = homogeneous != 0 ? 0.0 : node.m_prescribed[c];
            node.m_solution[c] = allRemoved ? 0.0 : node.m_fixed[c] == 1 ? held : whole[row + c];
        }
    }
    Check(VecRestoreArrayRead(m_whole, &whole));
}

}  // namespace

StiffnessSystemFactory PetscStiffnessSystems(std::shared_ptr<const MeshPartition> partition,
                                             const std::vector<Node>& nodes, int dimension)
{
    auto owned = std::make_shared<std::vector<double>>();
    for (const int n : partition->ownedNodes)
        for (int a = 0; a < dimension; ++a)
            owned->push_back(nodes[n].m_coord[a]);
    auto pool = std::make_shared<SolvePool>();
    return [partition, owned, dimension, pool]() -> std::unique_ptr<StiffnessSystem> {
        return std::make_unique<PetscStiffnessSystem>(partition, owned, dimension, pool);
    };
}

}  // namespace tirn
