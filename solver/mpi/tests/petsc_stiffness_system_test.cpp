// The distributed system on one rank, in this process, against the serial
// solve of the same kernel: every sequence of solves the procedures make.
#include "mpi/petsc_stiffness_system.h"

#include <gtest/gtest.h>
#include <petscsys.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "kernel/fatal_error.h"
#include "kernel/kernel.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

// PETSc starts with the first test of the system and ends with the program:
// a process that has started MPI must not start mpiexec, so the tests that
// do run in processes of their own (see CMakeLists.txt) and never start it.
class PetscEnd : public ::testing::Environment {
public:
    void TearDown() override
    {
        PetscBool started = PETSC_FALSE;
        PetscInitialized(&started);
        if (started)
            PetscFinalize();
    }
};

const auto* const kPetscEnd = ::testing::AddGlobalTestEnvironment(new PetscEnd);

class PetscStiffnessSystemTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PetscBool started = PETSC_FALSE;
        PetscInitialized(&started);
        if (!started) {
            ASSERT_EQ(PetscInitializeNoArguments(), 0);
        }
    }
};

struct Model {
    CCAKernal kernel;
    RunLog log;

    Model(int problemType, int nx, int ny, int nz)
    {
        testing::BuildStructuredMesh(kernel, nx, ny, nz, {problemType});
        testing::RebuildAllStiffness(kernel);
        testing::HoldBottomLoadTop(kernel, -1.0);
    }

    std::vector<DofVector> Solution() const
    {
        std::vector<DofVector> solution;
        for (const Node& node : kernel.m_nodes)
            solution.push_back(node.m_solution);
        return solution;
    }
};

std::unique_ptr<StiffnessSystem> DistributedSystem(const CCAKernal& kernel)
{
    auto partition = std::make_shared<const MeshPartition>(
        PartitionMesh(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, 1, 0));
    return PetscStiffnessSystems(partition, kernel.m_nodes, kernel.m_dimension)();
}

// Within 1e-6 of the largest displacement.
void ExpectClose(const std::vector<DofVector>& expected, const std::vector<DofVector>& actual)
{
    double largest = 0.0;
    for (const DofVector& u : expected)
        for (const double v : u)
            largest = std::max(largest, std::fabs(v));
    ASSERT_GT(largest, 0.0);
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t n = 0; n < expected.size(); ++n)
        for (int d = 0; d < 3; ++d)
            EXPECT_NEAR(actual[n][d], expected[n][d], 1e-6 * largest) << "node " << n << " unknown " << d;
}

// One step as the static loop makes it: the prescribed values imposed, then
// out-of-balance loads with them held, then (a displacement-driven step)
// other prescribed values on the same matrix, then other prescribed unknowns.
TEST_F(PetscStiffnessSystemTest, SolvesEachSequenceOfTheProceduresAsTheSerialSolver)
{
    for (const int problemType : {2, 4}) {
        SCOPED_TRACE(problemType == 4 ? "bricks" : "quadrilaterals");
        Model serial(problemType, 4, 3, 2), distributed(problemType, 4, 3, 2);
        const auto serialSystem = NewStiffnessSystem();
        const auto system = DistributedSystem(distributed.kernel);
        for (Model* model : {&serial, &distributed}) {
            Node& top = model->kernel.m_nodes.back();
            top.m_fixed[0] = 1;
            top.m_prescribed[0] = 0.25;
        }
        serialSystem->Assemble(serial.kernel.m_elements, serial.kernel.m_nodeCount, serial.kernel.m_nodesPerElement,
                               serial.kernel.m_dofPerNode, {});
        system->Assemble(distributed.kernel.m_elements, distributed.kernel.m_nodeCount,
                         distributed.kernel.m_nodesPerElement, distributed.kernel.m_dofPerNode, {});
        const auto both = [&](int homogeneous, const auto& change) {
            change(serial.kernel);
            change(distributed.kernel);
            StepLoadMeasure serialStep, step;
            serialSystem->Solve(serial.kernel.m_nodes, serial.kernel.m_elements, homogeneous, serial.log, &serialStep);
            system->Solve(distributed.kernel.m_nodes, distributed.kernel.m_elements, homogeneous, distributed.log, &step);
            ExpectClose(serial.Solution(), distributed.Solution());
        };
        both(0, [](CCAKernal&) {});
        EXPECT_NEAR(distributed.kernel.m_nodes.back().m_solution[0], 0.25, 1e-12);
        both(1, [](CCAKernal& k) { k.m_nodes[5].m_load[1] += 0.5; });
        EXPECT_EQ(distributed.kernel.m_nodes.back().m_solution[0], 0.0);
        both(0, [](CCAKernal& k) { k.m_nodes.back().m_prescribed[0] = -0.5; });
        both(0, [](CCAKernal& k) { k.m_nodes.back().m_fixed[0] = 0; });
    }
}

TEST_F(PetscStiffnessSystemTest, ANodeWithoutStiffnessEndsTheRunNamingIt)
{
    Model model(2, 2, 2, 1);
    model.kernel.m_nodes.emplace_back();
    ++model.kernel.m_nodeCount;
    const auto system = DistributedSystem(model.kernel);
    system->Assemble(model.kernel.m_elements, model.kernel.m_nodeCount, model.kernel.m_nodesPerElement,
                     model.kernel.m_dofPerNode, {});
    try {
        system->Solve(model.kernel.m_nodes, model.kernel.m_elements, 0, model.log, nullptr);
        FAIL() << "no fatal error";
    } catch (const FatalError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The global system has a zero diagonal at node 10, unknown 1: no element gives that node stiffness\n");
    }
}

TEST_F(PetscStiffnessSystemTest, NodesOfRemovedElementsOnlyStandStill)
{
    Model model(2, 3, 1, 1);
    for (const int e : {1, 2})
        model.kernel.m_elements[e].m_removed = 1;
    const auto system = DistributedSystem(model.kernel);
    system->Assemble(model.kernel.m_elements, model.kernel.m_nodeCount, model.kernel.m_nodesPerElement,
                     model.kernel.m_dofPerNode, {});
    system->Solve(model.kernel.m_nodes, model.kernel.m_elements, 0, model.log, nullptr);
    // Nodes 2, 3 (bottom) and 6, 7 (top) belong to removed elements only; 1 and 5 to the kept one too.
    for (const int n : {3, 7})
        EXPECT_EQ(model.kernel.m_nodes[n].m_solution, (DofVector{})) << "node " << n;
    EXPECT_NE(model.kernel.m_nodes[5].m_solution, (DofVector{}));
}

}  // namespace
}  // namespace tirn
