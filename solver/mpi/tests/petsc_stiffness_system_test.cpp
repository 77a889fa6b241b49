// The distributed system on one rank, in this process, against the serial
// solve of the same kernel: every sequence of solves the procedures make.
#include "mpi/petsc_stiffness_system.h"

#include <gtest/gtest.h>
#include <petscsys.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

// Every other element `factor` times as stiff: other values on the same pattern.
void StiffenEveryOtherElement(CCAKernal& kernel, double factor)
{
    for (std::size_t e = 0; e < kernel.m_elements.size(); e += 2) {
        SquareMatrix& matrix = kernel.m_elements[e].m_stiffness;
        for (int i = 0; i < matrix.Order(); ++i)
            for (int j = 0; j < matrix.Order(); ++j)
                matrix[i][j] *= factor;
    }
}

// The systems of one factory hand their matrix and multigrid on to the next
// of the same shape: each solves its own values, the first solve of a later
// step against its own load, and one still in use is never handed on.
TEST_F(PetscStiffnessSystemTest, ALaterSystemTakesOverTheMatrixAndMultigridOfAnEndedOneAndSolvesItsOwnValues)
{
    Model serial(4, 4, 3, 2), distributed(4, 4, 3, 2);
    auto partition = std::make_shared<const MeshPartition>(
        PartitionMesh(distributed.kernel.m_nodes, distributed.kernel.m_elements, distributed.kernel.m_nodesPerElement,
                      1, 0));
    const StiffnessSystemFactory factory = PetscStiffnessSystems(partition, distributed.kernel.m_nodes, 3);
    const auto assemble = [](StiffnessSystem& system, Model& model) {
        system.Assemble(model.kernel.m_elements, model.kernel.m_nodeCount, model.kernel.m_nodesPerElement,
                        model.kernel.m_dofPerNode, {});
    };
    const auto solveAsSerial = [&](StiffnessSystem& serialSystem, StiffnessSystem& system) {
        StepLoadMeasure serialStep, step;
        serialSystem.Solve(serial.kernel.m_nodes, serial.kernel.m_elements, 0, serial.log, &serialStep);
        system.Solve(distributed.kernel.m_nodes, distributed.kernel.m_elements, 0, distributed.log, &step);
        ExpectClose(serial.Solution(), distributed.Solution());
        EXPECT_GT(step.reference, 0.0);
    };
    {
        const auto serialSystem = NewStiffnessSystem();
        const auto system = factory();
        assemble(*serialSystem, serial);
        assemble(*system, distributed);
        solveAsSerial(*serialSystem, *system);
    }
    for (Model* model : {&serial, &distributed})
        StiffenEveryOtherElement(model->kernel, 5.0);
    const auto serialSecond = NewStiffnessSystem();
    const auto second = factory();
    assemble(*serialSecond, serial);
    assemble(*second, distributed);
    solveAsSerial(*serialSecond, *second);

    for (Model* model : {&serial, &distributed})
        StiffenEveryOtherElement(model->kernel, 0.01);
    {
        const auto serialThird = NewStiffnessSystem();
        const auto third = factory();
        assemble(*serialThird, serial);
        assemble(*third, distributed);
        solveAsSerial(*serialThird, *third);
    }
    // The second system still holds the values it was assembled from.
    for (Model* model : {&serial, &distributed})
        model->kernel.m_nodes[7].m_load[0] += 0.5;
    solveAsSerial(*serialSecond, *second);
}

// A multigrid handed on keeps the interpolation of the values it was set up
// for; when it no longer fits the values at hand, the solve is that of a
// multigrid set up for them: the same iterations, not the limit's failure.
TEST_F(PetscStiffnessSystemTest, AMultigridThatNoLongerFitsTheValuesSolvesAsOneSetUpForThem)
{
    Model model(4, 12, 12, 6);
    const std::filesystem::path logFile = std::filesystem::path(::testing::TempDir()) / "mpi_handed_on.txt";
    ASSERT_TRUE(model.log.Open(logFile));
    auto partition = std::make_shared<const MeshPartition>(
        PartitionMesh(model.kernel.m_nodes, model.kernel.m_elements, model.kernel.m_nodesPerElement, 1, 0));
    const StiffnessSystemFactory handingOn = PetscStiffnessSystems(partition, model.kernel.m_nodes, 3);
    // The iterations of one solve by a new system, as the log gives them.
    const auto solveIterations = [&](const StiffnessSystemFactory& factory) {
        const auto system = factory();
        system->Assemble(model.kernel.m_elements, model.kernel.m_nodeCount, model.kernel.m_nodesPerElement,
                         model.kernel.m_dofPerNode, {});
        StepLoadMeasure step;
        system->Solve(model.kernel.m_nodes, model.kernel.m_elements, 0, model.log, &step);
        std::ifstream in(logFile);
        int last = -1;
        for (std::string line; std::getline(in, line);)
            std::sscanf(line.c_str(), "EQUATION SOLVER: %d", &last);
        return last;
    };
    const int before = solveIterations(handingOn);
    StiffenEveryOtherElement(model.kernel, 1e-3);
    const int handedOn = solveIterations(handingOn);
    const int setUpForThem = solveIterations(PetscStiffnessSystems(partition, model.kernel.m_nodes, 3));
    EXPECT_GT(setUpForThem, 2 * before + 10) << "the new values must outgrow the multigrid for this test";
    EXPECT_EQ(handedOn, setUpForThem);
    model.log.Close();
    std::filesystem::remove(logFile);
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
