// The kernel side of the dynamic modes: the control files, the element
// stiffness with its node blocks, and the dynamic stress update.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "kernel/dynamic_input.h"
#include "kernel/dynamic_stiffness.h"
#include "kernel/dynamic_stress_update.h"
#include "kernel/fatal_error.h"
#include "kernel/plastic_return.h"
#include "kernel/principal_stresses.h"
#include "kernel/stress_update.h"
#include "support/structured_mesh.h"
#include "workspace_copy.h"

namespace tirn {
namespace {

using testing::BuildStructuredMesh;
using testing::RebuildAllStiffness;
using testing::WorkspaceCopy;

// Thirty-two values: fourteen controls, then nine load targets and nine load increments. The
// targets and increments all differ, so a read that slips by one place shows up at index 0 or 8.
const char* const kTimeStepLine = "3 1 2 2 0.01 0.1 0.002 0.25 0.5 1 0 0 0 40 "
                                  "-1 -2 -3 -4 -5 -6 -7 -8 -9 -0.1 -0.2 -0.3 -0.4 -0.5 -0.6 -0.7 -0.8 -0.9";

// Set-up runs from RunSetUp and not from the constructor, so control files that a test overwrites
// in its body are the ones that get read.
class DynamicInputTest : public ::testing::Test {
protected:
    DynamicInputTest() : workspace("one_quad_plane_strain")
    {
        kernel.m_dataDir = workspace.Folder() / "data";
        // The truncation test writes its old histories here before RunSetUp, and an ofstream does
        // not create a missing folder.
        std::filesystem::create_directories(kernel.m_dataDir);
        workspace.WriteInput("timestep.txt", kTimeStepLine);
        // Two entries, to match the node count of 2 in timestep.txt. The carriage returns must not
        // disturb them: the list has to read as 7 and 2.
        workspace.WriteInput("requestDD.txt", "7\r\n2\r\n");
        workspace.WriteInput("requestDS.txt", "1");
    }

    void RunSetUp() { SetUpDynamicIo(kernel, workspace.Folder() / "input"); }

    WorkspaceCopy workspace;
    CCAKernal kernel;
};

TEST_F(DynamicInputTest, ControlValuesInTheirOrder)
{
    RunSetUp();
    EXPECT_EQ(kernel.m_historyInterval, 3);
    EXPECT_EQ(kernel.m_monitoredElementCount, 1);
    EXPECT_EQ(kernel.m_monitoredNodeCount, 2);
    EXPECT_EQ(kernel.m_predictorMode, 2);
    EXPECT_EQ(kernel.m_dynamicTimeStep, 0.01);
    EXPECT_EQ(kernel.m_rayleighAlpha, 0.1);
    EXPECT_EQ(kernel.m_rayleighBeta, 0.002);
    EXPECT_EQ(kernel.m_newmarkBeta, 0.25);
    EXPECT_EQ(kernel.m_newmarkGamma, 0.5);
    EXPECT_EQ(kernel.m_dynamicFailureCheck, 1);
    // Three zeros stand between the failure check and this fourteenth value, so passing over too
    // few of them would give 0 here.
    EXPECT_EQ(kernel.m_dynamicStepCount, 40);
    EXPECT_EQ(kernel.m_loadTargets[0], -1.0);
    EXPECT_EQ(kernel.m_loadTargets[8], -9.0);
    EXPECT_EQ(kernel.m_loadIncrements[0], -0.1);
    EXPECT_EQ(kernel.m_loadIncrements[8], -0.9);
    EXPECT_EQ(kernel.m_monitoredNodes, (std::vector<int>{7, 2}));
    EXPECT_EQ(kernel.m_monitoredElements, (std::vector<int>{1}));
}

TEST_F(DynamicInputTest, OneValuePerLineReadsTheSame)
{
    std::string lines = kTimeStepLine;
    for (char& c : lines)
        if (c == ' ')
            c = '\n';
    // Line breaks must count as plain white space. The increment at index 8 is the last of the 32
    // values, so a correct -0.9 shows that the reading stayed in step to the end.
    workspace.WriteInput("timestep.txt", lines);
    RunSetUp();
    EXPECT_EQ(kernel.m_dynamicStepCount, 40);
    EXPECT_EQ(kernel.m_loadIncrements[8], -0.9);
}

TEST_F(DynamicInputTest, SetUpTruncatesTheHistoriesOfAnEarlierRun)
{
    // The files need old text first; in a fresh folder there would be nothing to truncate and the
    // emptiness check would prove little.
    for (const char* name : {"DispOnNode.txt", "Velocity.txt", "Acce.txt", "Stress.txt"})
        std::ofstream(kernel.m_dataDir / name) << "an earlier run";
    RunSetUp();
    for (const char* name : {"DispOnNode.txt", "Velocity.txt", "Acce.txt", "Stress.txt"})
        EXPECT_EQ(testing::ReadText(kernel.m_dataDir / name), "") << name;
    ASSERT_TRUE(kernel.m_dispHistoryFile && kernel.m_stressHistoryFile);
}

TEST_F(DynamicInputTest, NoMonitoredNodesLeavesTheRequestUnread)
{
    workspace.WriteInput("timestep.txt", "1 0 0 1 0.01 0 0 0.25 0.5 0 0 0 0 5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    // Parsing this text as a node number would end the run, so getting past RunSetUp shows that a
    // node count of 0 skips the file.
    workspace.WriteInput("requestDD.txt", "not a number");
    workspace.WriteInput("requestDS.txt", "");
    RunSetUp();
    EXPECT_TRUE(kernel.m_monitoredNodes.empty());
}

TEST(DynamicInput, BadFilesEndTheRunNamingTheFile)
{
    struct Case {
        const char* file;
        const char* text;  // nullptr: the file is missing
    };
    // Each row spoils one file of a good set. After the three missing files come a line cut off
    // after six values, a history interval of 0 and of -2, a negative node count, a zero time step
    // and a zero Newmark beta. The last two rows give one node where two are asked for, and an
    // element that is not a number.
    const Case cases[] = {
        {"timestep.txt", nullptr},
        {"requestDD.txt", nullptr},
        {"requestDS.txt", nullptr},
        {"timestep.txt", "3 1 2 2 0.01 0.1"},
        {"timestep.txt", "0 1 2 2 0.01 0.1 0.002 0.25 0.5 1 0 0 0 40 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"timestep.txt", "-2 1 2 2 0.01 0.1 0.002 0.25 0.5 1 0 0 0 40 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"timestep.txt", "3 1 -2 2 0.01 0.1 0.002 0.25 0.5 1 0 0 0 40 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"timestep.txt", "3 1 2 2 0 0.1 0.002 0.25 0.5 1 0 0 0 40 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"timestep.txt", "3 1 2 2 0.01 0.1 0.002 0 0.5 1 0 0 0 40 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"requestDD.txt", "7"},
        {"requestDS.txt", "x"},
    };
    for (const Case& c : cases) {
        // A new workspace and kernel for each row, so a file removed or spoiled by one case does
        // not reach the next.
        WorkspaceCopy fresh("one_quad_plane_strain");
        CCAKernal k;
        k.m_dataDir = fresh.Folder() / "data";
        std::filesystem::create_directories(k.m_dataDir);
        fresh.WriteInput("timestep.txt", kTimeStepLine);
        fresh.WriteInput("requestDD.txt", "7 2");
        fresh.WriteInput("requestDS.txt", "1");
        if (c.text)
            fresh.WriteInput(c.file, c.text);
        else
            std::filesystem::remove(fresh.Input(c.file));
        // This text contains no file name, so a set-up that accepts the bad file fails the check
        // below.
        std::string message = "no failure";
        try {
            SetUpDynamicIo(k, fresh.Folder() / "input");
        } catch (const FatalError& error) {
            message = error.what();
        }
        EXPECT_NE(message.find(c.file), std::string::npos) << c.file << " " << (c.text ? c.text : "missing") << ": "
                                                           << message;
    }
}

// Every element's stiffness from BuildElementStiffness, for comparison.
std::vector<SquareMatrix> KernelStiffness(CCAKernal& kernel)
{
    RebuildAllStiffness(kernel);
    std::vector<SquareMatrix> matrices;
    // The matrices are copied out because BuildDynamicStiffness later leaves its own result in the
    // same m_stiffness.
    for (const CElement& element : kernel.m_elements)
        matrices.push_back(element.m_stiffness);
    return matrices;
}

TEST(DynamicStiffness, EqualsTheKernelStiffnessOfIsotropicElements)
{
    // Thickness 0 and the axisymmetric weight included: the stiffness carries
    // the weight of the loads and internal forces.
    const testing::MeshMaterial materials[] = {
        {.problemType = 1, .thickness = 0.5}, {.problemType = 1, .thickness = 0.0}, {.problemType = 2},
        {.problemType = 3},                   {.problemType = 4},
    };
    for (const auto& material : materials) {
        CCAKernal kernel;
        BuildStructuredMesh(kernel, 2, 1, 1, material, 0.5);
        // For problem type 3 the first coordinate is the radius. The shift has to come before both
        // builds, so that they see the same geometry.
        for (Node& node : kernel.m_nodes)
            node.m_coord[0] += 0.25;  // off the axis
        const auto expected = KernelStiffness(kernel);
        BuildDynamicStiffness(kernel);
        for (int e = 0; e < kernel.m_elementCount; ++e) {
            const SquareMatrix& K = kernel.m_elements[e].m_stiffness;
            double largest = 0.0;
            for (int i = 0; i < K.Order(); ++i)
                for (int j = 0; j < K.Order(); ++j) {
                    // The tolerance scales with the first diagonal entry, since an entry that is
                    // zero or nearly so cannot serve as its own scale.
                    EXPECT_NEAR(K[i][j], expected[e][i][j], 1e-9 * std::fabs(expected[e][0][0]))
                        << material.problemType << " " << i << " " << j;
                    largest = std::max(largest, std::fabs(K[i][j]));
                }
            // If both builds gave zeros, the tolerance would be 0 too and each comparison above
            // would pass.
            EXPECT_GT(largest, 0.0);
        }
    }
}

// A transversely isotropic material (flag 3) gets the isotropic stiffness of
// its elements' E and nu in the dynamic mode, not its own matrix.
TEST(DynamicStiffness, TransverselyIsotropicMaterialsAreTakenAsIsotropic)
{
    for (int problemType : {2, 4}) {
        CCAKernal kernel;
        BuildStructuredMesh(kernel, 2, 1, 1, {.problemType = problemType, .E = 1000.0, .nu = 0.25});
        // This reference has to be taken before the flag changes, while the kernel still builds
        // the isotropic matrix.
        const auto isotropic = KernelStiffness(kernel);
        CMaterial& material = kernel.m_materials[0];
        material.m_flag = kTransverselyIsotropicMaterial;
        material.m_values.resize(kernel.m_materialValueCount + 5);
        // Second modulus, Poisson ratio and shear modulus, then two angles. The three-dimensional
        // matrix needs 1 - nu - 2 (E / E') nu'^2 above zero, or the run ends; here it is 1 - 0.25
        // - 2 (1000 / 300) 0.01, about 0.68.
        const double extra[] = {300.0, 0.1, 200.0, 30.0, 10.0};
        std::copy(extra, extra + 5, material.m_values.begin() + kernel.m_materialValueCount);
        const auto anisotropic = KernelStiffness(kernel);
        // If the flag made no difference to the kernel's own stiffness, the match with the
        // isotropic matrix below would prove nothing.
        ASSERT_GT(std::fabs(anisotropic[0][0][0] - isotropic[0][0][0]), 1.0) << "the material's own matrix differs";
        BuildDynamicStiffness(kernel);
        for (int e = 0; e < kernel.m_elementCount; ++e) {
            const SquareMatrix& K = kernel.m_elements[e].m_stiffness;
            for (int i = 0; i < K.Order(); ++i)
                for (int j = 0; j < K.Order(); ++j)
                    EXPECT_NEAR(K[i][j], isotropic[e][i][j], 1e-9 * isotropic[e][0][0])
                        << problemType << " " << i << " " << j;
        }
    }
}

TEST(DynamicStiffness, NodeBlocksSumTheElementsAtTheNode)
{
    CCAKernal kernel;
    BuildStructuredMesh(kernel, 2, 1, 1, {.problemType = 2});
    for (int pass = 0; pass < 2; ++pass) {  // a second build gives the same blocks
        // The blocks are sums over elements, so each build has to start them from zero; otherwise
        // the second pass would find them doubled.
        BuildDynamicStiffness(kernel);
        const SquareMatrix& left = kernel.m_elements[0].m_stiffness;
        const SquareMatrix& right = kernel.m_elements[1].m_stiffness;
        // Node 1 is position 1 of the left element and 0 of the right; node 0
        // belongs to the left one only.
        for (int k = 0; k < 2; ++k) {
            for (int l = 0; l < 2; ++l) {
                // With two unknowns per node, position 1 of an element occupies rows and columns 2
                // and 3, hence the offset for the left element and none for the right.
                EXPECT_DOUBLE_EQ(kernel.m_nodes[1].m_diagonalBlock[k][l], left[2 + k][2 + l] + right[k][l]);
                EXPECT_DOUBLE_EQ(kernel.m_nodes[0].m_diagonalBlock[k][l], left[k][l]);
            }
        }
    }
}

// A 2 x 1 quadrilateral mesh, elastic (no failure check) unless asked.
struct DynamicUpdate {
    CCAKernal kernel;
    std::vector<DofVector> external;

    explicit DynamicUpdate(int problemType = 2)
    {
        BuildStructuredMesh(kernel, 2, 1, 1, {.problemType = problemType, .E = 1000.0, .nu = 0.25});
        for (CElement& element : kernel.m_elements) {
            // The two strengths of 1e9 lie far above the stresses of order 1 in these tests, so
            // the elements stay elastic until a test lowers one of them.
            element.m_values[4] = 1e9;  // cohesion
            // Friction angle in degrees; the yield test converts it with m_degToRad.
            element.m_values[6] = 30.0;
            element.m_values[8] = 1e9;  // tensile strength
        }
        kernel.m_failureCriterion = 3;
        // One zero entry per node: a test that sets no loads finds the internal forces alone, with
        // their sign reversed, in m_load.
        external.assign(kernel.m_nodeCount, DofVector{});
    }

    // The increment u = (strainX x, strainY y) in every node's m_solution.
    void SetUniformStrain(double strainX, double strainY)
    {
        // Displacements linear in the coordinates give one strain throughout the mesh, without
        // shear. For E = 1000 and nu = 0.25 in plane strain, sx = 1200 strainX + 400 strainY and
        // sy = 400 strainX + 1200 strainY.
        for (Node& node : kernel.m_nodes)
            node.m_solution = {strainX * node.m_coord[0], strainY * node.m_coord[1], 0.0};
    }
};

TEST(DynamicStressUpdate, LoadIsTheExternalLoadLessTheInternalForces)
{
    DynamicUpdate update;
    update.SetUniformStrain(1e-3, -2e-3);
    // The x part differs from node to node, so a load added to the wrong node is noticed.
    for (int n = 0; n < update.kernel.m_nodeCount; ++n)
        update.external[n] = {0.5 * n, -0.25, 0.0};
    UpdateElementStressDynamic(update.kernel, update.external);

    // The internal forces of a linear field are K u.
    CCAKernal& k = update.kernel;
    RebuildAllStiffness(k);
    std::vector<DofVector> Ku(k.m_nodeCount);
    // Unknown i belongs to position i / 2 and direction i % 2: i = 5 is the y direction of
    // position 2. Nodes shared by both elements collect from each.
    for (const CElement& element : k.m_elements)
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                Ku[element.m_nodeIds[i / 2]][i % 2] +=
                    element.m_stiffness[i][j] * k.m_nodes[element.m_nodeIds[j / 2]].m_solution[j % 2];
    for (int n = 0; n < k.m_nodeCount; ++n)
        for (int d = 0; d < 2; ++d)
            EXPECT_NEAR(k.m_nodes[n].m_load[d], update.external[n][d] - Ku[n][d], 1e-9) << n << " " << d;
}

TEST(DynamicStressUpdate, RemovedElementsKeepTheirStressAndForces)
{
    DynamicUpdate update;
    update.kernel.m_elements[1].m_removed = 1;
    update.SetUniformStrain(1e-3, 0.0);
    UpdateElementStressDynamic(update.kernel, update.external);
    const CElement& removed = update.kernel.m_elements[1];
    // The removed element still takes the strain increment: 1200 x 1e-3 gives an sx of about 1.2.
    EXPECT_GT(removed.m_state->m_stress[0][0], 0.0);
    EXPECT_NE(removed.m_state->m_elementForce[0], 0.0);
    // The node of the removed element alone carries its forces.
    EXPECT_DOUBLE_EQ(update.kernel.m_nodes[2].m_load[0], -removed.m_state->m_elementForce[2]);
}

TEST(DynamicStressUpdate, WithoutFailureCheckTheTensionCutOffStillApplies)
{
    DynamicUpdate update;
    const double T = 0.5;
    for (CElement& element : update.kernel.m_elements) {
        element.m_values[8] = T;
        // A nonzero start, so that the zero expected below shows that the update resets the value.
        element.m_state->m_effectiveStress.fill(3.0);
    }
    update.SetUniformStrain(2e-3, 0.0);  // sx of about 2.4, far beyond T
    UpdateElementStressDynamic(update.kernel, update.external);
    for (const CElement& element : update.kernel.m_elements) {
        for (int g = 0; g < 4; ++g) {
            const auto& stress = element.m_state->m_stress;
            const double sx = stress[0][g], sy = stress[1][g], txy = stress[2][g];
            // The larger in-plane principal stress. The elastic values are sx = 2.4 and sy = 0.8
            // without shear, so it would be 2.4 if the cut-off did not bring it down to T.
            const double s1 = (sx + sy) / 2.0 + std::sqrt(0.25 * (sx - sy) * (sx - sy) + txy * txy);
            EXPECT_NEAR(s1, T, 1e-9);
            EXPECT_GT(element.m_state->m_tensileStrain[g], 0.0);
            EXPECT_EQ(element.m_state->m_effectiveStress[g], 0.0);
            // The excess is recorded as tensile strain above, while the equivalent strain stays 0
            // because the yield check is off.
            EXPECT_EQ(element.m_state->m_equivStrain[g], 0.0);
        }
    }
}

TEST(DynamicStressUpdate, FailureCheckReturnsToTheYieldSurface)
{
    DynamicUpdate update;
    update.kernel.m_dynamicFailureCheck = 1;
    for (CElement& element : update.kernel.m_elements)
        element.m_values[4] = 0.5;  // cohesion
    // The elastic stress is sx = 1.2 - 0.4 = 0.8 and sy = -0.8. Its mean is zero, so friction adds
    // nothing and the strength is 0.5 cos 30 degrees = 0.433. The tensile strength is still 1e9,
    // which keeps the tension cut-off out of this test.
    update.SetUniformStrain(1e-3, -1e-3);  // pure shear of 0.8 against a strength of 0.43
    UpdateElementStressDynamic(update.kernel, update.external);
    for (const CElement& element : update.kernel.m_elements) {
        for (int g = 0; g < 4; ++g) {
            // Positive equivalent strain shows that the point yielded; the bound on the effective
            // stress alone would also hold for a point left at zero.
            EXPECT_GT(element.m_state->m_equivStrain[g], 0.0);
            EXPECT_LE(element.m_state->m_effectiveStress[g], 0.5 * std::cos(30.0 * update.kernel.m_degToRad) + 1e-9);
        }
    }
}

}  // namespace
}  // namespace tirn
