/*
 * Checks the nodal forces that balance a stress field, and the strain and stress recovered at a
 * Gauss point. The assembly routines write to a vector with one entry per node, which the caller
 * sizes and clears, and also leave each element's share in its state. One routine takes a single
 * initial stress from the kernel; the other takes the stresses stored in the elements and zeroes
 * them, so these must be filled again before each call. The last test skips the assembly and
 * evaluates one Gauss point directly.
 */
#include <gtest/gtest.h>

#include "kernel/equivalent_forces.h"
#include "kernel/gauss_point_loop.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

using testing::BuildStructuredMesh;

// The returned vector starts from zero. The call also changes the kernel: the tests read
// m_loadIncrement and m_elementForce after it.
std::vector<DofVector> InitialStressForces(CCAKernal& kernel)
{
    std::vector<DofVector> forces(kernel.m_nodeCount);
    AssembleInitialStressForces(kernel, kernel.m_problemType, kernel.m_nodesPerElement, kernel.m_dofPerNode,
                                kernel.m_stressComponentCount, forces);
    return forces;
}

// A uniform stress is balanced inside the mesh: the forces are the boundary
// tractions sigma n times the thickness, and sum to zero.
TEST(InitialStressForces, UniformStressGivesBoundaryTractions)
{
    for (const double thickness : {0.0, 2.0}) {
        CCAKernal kernel;
        BuildStructuredMesh(kernel, 3, 2, 0, {.problemType = 2, .thickness = thickness});
        kernel.m_initialStress = {-4.0, -1.0, 0.5, 0, 0, 0};  // sx, sy, txy
        const auto forces = InitialStressForces(kernel);
        const double t = thickness == 0.0 ? 1.0 : thickness;
        DofVector total{};
        for (int n = 0; n < kernel.m_nodeCount; ++n)
            for (int c = 0; c < 2; ++c)
                total[c] += forces[n][c];
        EXPECT_NEAR(total[0], 0.0, 1e-12);
        EXPECT_NEAR(total[1], 0.0, 1e-12);
        // With four nodes per row, node 1 x 4 + 1 = 5 lies inside the mesh, where the shares of
        // the four elements around it cancel.
        const int interior = 5;  // (1, 1)
        EXPECT_NEAR(forces[interior][0], 0.0, 1e-12);
        EXPECT_NEAR(forces[interior][1], 0.0, 1e-12);
        // Right edge x = 3 (nodes 3, 7, 11, height 2): sigma n = (sx, txy).
        DofVector right{};
        for (int n : {3, 7, 11})
            for (int c = 0; c < 2; ++c)
                right[c] += forces[n][c];
        // For thickness 2 the edge carries -4 x 2 x 2 = -16 in x and 0.5 x 2 x 2 = 2 in y.
        EXPECT_NEAR(right[0], -4.0 * 2.0 * t, 1e-12) << "thickness " << thickness;
        EXPECT_NEAR(right[1], 0.5 * 2.0 * t, 1e-12) << "thickness " << thickness;
        EXPECT_EQ(kernel.m_nodes[3].m_loadIncrement[0], forces[3][0]);
    }
}

TEST(StoredStressForces, EqualTheInitialStressForcesAndConsumeTheStress)
{
    CCAKernal kernel;
    BuildStructuredMesh(kernel, 2, 2, 1, {.problemType = 4});
    kernel.m_initialStress = {1, 2, 3, 0.4, 0.5, 0.6};
    const auto initial = InitialStressForces(kernel);
    std::vector<ElementDofVector> elementForces;
    for (CElement& element : kernel.m_elements) {
        // The element forces must be saved now, because the stored-stress assembly below writes to
        // the same field.
        elementForces.push_back(element.m_state->m_elementForce);
        for (int c = 0; c < 6; ++c)
            element.m_state->m_stress[c].fill(kernel.m_initialStress[c]);
    }
    std::vector<DofVector> stored(kernel.m_nodeCount);
    for (int twice = 0; twice < 2; ++twice) {
        AssembleStoredStressForces(kernel, kernel.m_problemType, 8, 3, 6, stored);
        // The call has just zeroed the stresses, so they are filled again for the next one. The
        // last fill also gives the third call below something to consume.
        for (CElement& element : kernel.m_elements)
            for (int c = 0; c < 6; ++c)
                element.m_state->m_stress[c].fill(kernel.m_initialStress[c]);
    }
    // After two calls the element forces still equal those of one: they are replaced at each call,
    // while the output vector accumulates.
    for (int e = 0; e < kernel.m_elementCount; ++e)
        for (int i = 0; i < 24; ++i)
            EXPECT_NEAR(kernel.m_elements[e].m_state->m_elementForce[i], elementForces[e][i], 1e-12);
    // Called twice without clearing, the output holds twice the forces.
    for (int n = 0; n < kernel.m_nodeCount; ++n)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(stored[n][c], 2.0 * initial[n][c], 1e-12);

    AssembleStoredStressForces(kernel, kernel.m_problemType, 8, 3, 6, stored);
    for (const CElement& element : kernel.m_elements)
        for (int c = 0; c < 6; ++c)
            for (int g = 0; g < 8; ++g)
                EXPECT_EQ(element.m_state->m_stress[c][g], 0.0);
}

TEST(StrainStress, UniformStretchAndRigidTranslation)
{
    for (const int problemType : {1, 2}) {
        CCAKernal kernel;
        BuildStructuredMesh(kernel, 1, 1, 0, {.problemType = problemType, .E = 100.0, .nu = 0.25});
        for (Node& node : kernel.m_nodes) {
            // The two fields differ on purpose of the check: the total strain must follow
            // m_displacement and the increment must follow m_solution, so reading the wrong one
            // gives a wrong strain.
            node.m_displacement = {0.01 * node.m_coord[0], 0.0, 0.0};  // u = a x
            node.m_solution = {0.3, -0.2, 0.0};                          // a rigid translation
        }
        ElasticityMatrix D;
        BuildElasticityMatrix(D, problemType, 100.0, 0.25);
        GaussPointLoop loop(kernel, kernel.m_elements[0], problemType);
        // The point has to be evaluated before its derivatives, shape functions and coordinates
        // are passed on below.
        loop.Evaluate(2);
        double strain[6], stress[6] = {};
        ComputeStrainStress(kernel, 0, loop.GlobalDerivatives(), D, 2, 4, strain, stress, 3, problemType,
                            loop.Shape(), loop.PointCoordinates(), 2);
        EXPECT_NEAR(strain[0], 0.01, 1e-15);
        EXPECT_NEAR(strain[1], 0.0, 1e-15);
        EXPECT_NEAR(strain[2], 0.0, 1e-15);
        EXPECT_EQ(strain[3], 0.0);
        EXPECT_NEAR(stress[0], D[0][0] * 0.01, 1e-12);
        // Plane strain has an out-of-plane stress nu (sx + sy): with sx = 1.2 and sy = 0.4 it is
        // 0.25 x 1.6 = 0.4. In plane stress it is zero.
        EXPECT_NEAR(stress[3], problemType == 2 ? 0.25 * (stress[0] + stress[1]) : 0.0, 1e-12);

        ComputeStrainStressIncrement(kernel, 0, loop.GlobalDerivatives(), D, 2, 4, strain, stress, 3, problemType,
                                     loop.Shape(), loop.PointCoordinates(), 2);
        // The arrays still held the stretch result, so zeros here also show that the increment
        // overwrites them and does not add to them.
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(strain[c], 0.0, 1e-15);
            EXPECT_NEAR(stress[c], 0.0, 1e-13);
        }
    }
}

}  // namespace
}  // namespace tirn
