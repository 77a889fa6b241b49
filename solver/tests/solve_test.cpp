// Whole linear solves against closed-form answers: the fixture workspaces
// read, their first linear system built and solved as the analysis loops do.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/boundary_conditions.h"
#include "kernel/equivalent_forces.h"
#include "kernel/gauss_point_loop.h"
#include "kernel/sparse_system.h"
#include "support/structured_mesh.h"
#include "workspace_copy.h"

namespace tirn {
namespace {

using testing::BuildStructuredMesh;
using testing::RebuildAllStiffness;

// Rebuilds the element matrices first, because the assembly sums whatever they hold, so
// coordinates changed beforehand take effect. The 0 applies prescribed values in full; a nonzero
// flag would hold those unknowns at a zero increment.
void Solve(CCAKernal& kernel)
{
    RebuildAllStiffness(kernel);
    AssembleAndSolve(kernel.m_nodes, kernel.m_elements, kernel.m_nodesPerElement, kernel.m_dofPerNode, 0,
                     kernel.m_sstFile);
}

// Supports of DN.txt, forces of FN.txt as the load, one solve.
std::unique_ptr<CCAKernal> SolveWorkspace(const std::string& fixture)
{
    testing::WorkspaceCopy workspace(fixture);
    auto kernel = testing::ReadWorkspace(workspace);
    ReadBoundaryConditions(*kernel, 0, 0.0);
    ReadNodalForces(*kernel);
    // The right-hand side is built from m_load, so the forces that were read count only once they
    // are copied there.
    for (Node& node : kernel->m_nodes)
        node.m_load = node.m_nodalForce;
    Solve(*kernel);
    // The kernel outlives the local workspace, so its log is closed before the workspace goes out
    // of scope.
    kernel->m_sstFile.Close();
    return kernel;
}

// Takes a zero-based node but reports it one-based, as the input files number them. The tolerance
// is absolute near zero and relative for large values: 0.02 is allowed an error of 1.02e-9.
void ExpectSolution(const CCAKernal& kernel, int node, int unknown, double expected)
{
    EXPECT_NEAR(kernel.m_nodes[node].m_solution[unknown], expected, 1e-9 * (1.0 + std::fabs(expected)))
        << "node " << node + 1 << ", unknown " << unknown;
}

// A bar of length 2, height 1 and thickness 0.5 pulled by 2 x 5: stress 20,
// strain 0.02, lateral strain -0.005 (E = 1000, nu = 0.25, plane stress).
TEST(FirstSolve, BarUnderEndLoad)
{
    const auto kernel = SolveWorkspace("quad_strip_2x1");
    // Displacement is strain times distance from the held edge: 0.02 x 1 at the middle nodes, 0.02
    // x 2 at the loaded end below.
    for (int n : {1, 4})
        ExpectSolution(*kernel, n, 0, 0.02);
    for (int n : {2, 5})
        ExpectSolution(*kernel, n, 0, 0.04);
    for (int n : {3, 4, 5})
        ExpectSolution(*kernel, n, 1, -0.005);
}

// Uniaxial stress 20 in plane strain: ey = (1 - nu^2) s / E, ex = -nu (1 + nu) s / E.
TEST(FirstSolve, PlaneStrainQuadrilateral)
{
    const auto kernel = SolveWorkspace("one_quad_plane_strain");
    // With s = 20, E = 1000 and nu = 0.25: (1 - 0.0625) x 0.02 = 0.01875 along the load, and -0.25
    // x 1.25 x 0.02 = -0.00625 across it.
    for (int n : {2, 3})
        ExpectSolution(*kernel, n, 1, 0.01875);
    for (int n : {1, 2})
        ExpectSolution(*kernel, n, 0, -0.00625);
}

// On edges of length 1 the displacements equal the strains: 0.01 along the load and -0.25 x 0.01 =
// -0.0025 in both lateral directions.
TEST(FirstSolve, UnitBrickUnderUniaxialStress)
{
    const auto kernel = SolveWorkspace("unit_brick");
    for (int n : {4, 5, 6, 7})
        ExpectSolution(*kernel, n, 2, 0.01);
    for (int n : {1, 2, 5, 6})
        ExpectSolution(*kernel, n, 0, -0.0025);
    for (int n : {2, 3, 6, 7})
        ExpectSolution(*kernel, n, 1, -0.0025);
}

// These shapes have no simple closed form here, so the solution is put back into a freshly
// assembled matrix and checked for balance.
TEST(FirstSolve, DegenerateBricksReachEquilibrium)
{
    const auto kernel = SolveWorkspace("bricks_tet_pyramid");
    EXPECT_LT(kernel->m_nodes[8].m_solution[2], 0.0);  // the loaded apex goes down
    // K u = f at every free unknown.
    const GlobalSystem system = AssembleGlobalSystem(kernel->m_nodes, kernel->m_elements, 8, 3, 0);
    std::vector<double> u(system.matrix.m_order), Ku(system.matrix.m_order);
    // Equations run node by node, three to a node: equation 26 is node 26 / 3 = 8, component 26 %
    // 3 = 2, the apex displacement tested above.
    for (int e = 0; e < system.matrix.m_order; ++e)
        u[e] = kernel->m_nodes[e / 3].m_solution[e % 3];
    SymmetricMatVec(system.matrix, u.data(), Ku.data());
    for (int e = 0; e < system.matrix.m_order; ++e) {
        // Held unknowns are skipped because a support reaction acts there that m_load does not
        // contain.
        if (kernel->m_nodes[e / 3].m_fixed[e % 3] == 0) {
            EXPECT_NEAR(Ku[e], kernel->m_nodes[e / 3].m_load[e % 3], 1e-8) << "equation " << e;
        }
    }
}

// Patch test: a linear displacement on the boundary of a distorted mesh gives
// the linear field inside and the same strain at every Gauss point.
TEST(FirstSolve, PatchTestGivesAConstantStrain)
{
    // Row i is the gradient of displacement component i; the plane case uses only the upper left 2
    // x 2 part.
    const double G[3][3] = {{1e-3, 2e-3, -1e-3}, {-2e-3, 3e-3, 5e-4}, {4e-4, -6e-4, 2e-3}};
    for (const int problemType : {2, 4}) {
        CCAKernal kernel;
        const int nz = problemType == 4 ? 2 : 0;
        BuildStructuredMesh(kernel, 2, 2, nz, {.problemType = problemType});
        // The only interior node: 4 of the 3 x 3 nodes in the plane, 13 of the 3 x 3 x 3 in space.
        // It is moved before the field is evaluated and the stiffness rebuilt, so both see the
        // distorted mesh.
        const int centre = problemType == 4 ? 13 : 4;
        kernel.m_nodes[centre].m_coord = problemType == 4 ? std::array<double, 3>{1.1, 0.9, 1.2}
                                                          : std::array<double, 3>{1.2, 0.8, 0.0};
        const int U = kernel.m_dofPerNode;
        // Component i of the linear field at a node. At the plane centre (1.2, 0.8), component 0
        // is 0.001 x 1.2 + 0.002 x 0.8 = 0.0028.
        auto field = [&](const Node& node, int i) {
            double u = 0.0;
            for (int r = 0; r < U; ++r)
                u += G[i][r] * node.m_coord[r];
            return u;
        };
        for (int n = 0; n < kernel.m_nodeCount; ++n) {
            Node& node = kernel.m_nodes[n];
            for (int i = 0; i < U; ++i) {
                // Every node but the centre is held at the field's value, so the centre's
                // displacement comes from the elements alone.
                node.m_fixed[i] = n == centre ? 0 : 1;
                node.m_prescribed[i] = field(node, i);
            }
        }
        Solve(kernel);
        for (int i = 0; i < U; ++i)
            ExpectSolution(kernel, centre, i, field(kernel.m_nodes[centre], i));

        // The solve leaves its result in m_solution; the strains below are computed from the nodal
        // displacements, so it is copied over first.
        for (Node& node : kernel.m_nodes)
            node.m_displacement = node.m_solution;
        ElasticityMatrix D;
        BuildElasticityMatrix(D, problemType, 1000.0, 0.25);
        // The third entry differs by case: in space it is the normal strain 0.002, in the plane
        // the engineering shear strain 0.002 - 0.002 = 0.
        const double expected[6] = {G[0][0], G[1][1], U == 3 ? G[2][2] : G[0][1] + G[1][0]};
        for (int e = 0; e < kernel.m_elementCount; ++e) {
            GaussPointLoop loop(kernel, kernel.m_elements[e], problemType);
            for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
                // Must come before the derivatives, shape values and coordinates are read from the
                // loop, since they belong to the point evaluated last.
                loop.Evaluate(g);
                double strain[6], stress[6] = {};
                ComputeStrainStress(kernel, e, loop.GlobalDerivatives(), D, U, kernel.m_nodesPerElement, strain,
                                    stress, kernel.m_stressComponentCount, problemType, loop.Shape(),
                                    loop.PointCoordinates(), g);
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(strain[c], expected[c], 1e-11) << "element " << e << " point " << g;
            }
        }
    }
}

// Stiffness and loads carry the same thickness: loads scaled with the
// thickness give the same displacements whatever the thickness.
TEST(FirstSolve, ThicknessScalesStiffnessLikeTheLoads)
{
    std::vector<DofVector> reference;
    for (const double thickness : {1.0, 0.5, 2.0}) {
        CCAKernal kernel;
        BuildStructuredMesh(kernel, 4, 2, 0, {.problemType = 1, .thickness = thickness});
        for (int n : {0, 5, 10})
            kernel.m_nodes[n].m_fixed[0] = 1;
        // The left edge is held only in x, so one node is also held in y; otherwise the sheet
        // could slide vertically and the matrix would be singular.
        kernel.m_nodes[0].m_fixed[1] = 1;
        for (int n : {4, 9, 14}) {
            // At thickness 0.5 these become 1.5 and -0.5, halving along with the stiffness, so the
            // displacements stay the same.
            kernel.m_nodes[n].m_load[0] = 3.0 * thickness;
            kernel.m_nodes[n].m_load[1] = -1.0 * thickness;
        }
        Solve(kernel);
        std::vector<DofVector> solution;
        for (const Node& node : kernel.m_nodes)
            solution.push_back(node.m_solution);
        // The first thickness, 1.0, only supplies the reference; 0.5 and 2.0 are compared with it.
        if (reference.empty()) {
            reference = solution;
            continue;
        }
        for (int n = 0; n < kernel.m_nodeCount; ++n)
            for (int c = 0; c < 2; ++c)
                EXPECT_NEAR(solution[n][c], reference[n][c], 1e-10 * std::fabs(reference[n][c]) + 1e-15)
                    << "thickness " << thickness << " node " << n;
    }
}

}  // namespace
}  // namespace tirn
