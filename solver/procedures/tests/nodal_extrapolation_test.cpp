/*
 * Fills Gauss point values by hand, runs one of the extrapolation operations and checks what
 * arrives at the nodes. Extrapolate hands back the stress rows and one scalar for each node, but
 * the operations also write into the kernel, such as nodal strains and element forces, so some
 * checks read the kernel afterwards. The cases cover averaging between elements, removed elements,
 * repeated node numbers and degenerate bricks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/kinematics.h"
#include "procedures/nodal_extrapolation.h"
#include "test_workspace.h"

namespace tirn {
namespace {

using testing::TestWorkspace;

struct NodalValues {
    NodalStressRows rows;
    std::vector<double> scalars;
};

// Takes any operation of this signature. The result arrays are new on each call, so a second run
// on the same kernel does not add to the first one's values.
NodalValues Extrapolate(CCAKernal& kernel,
                        void (*operation)(CCAKernal&, int, int, NodalStressRows&, std::vector<double>&))
{
    NodalValues values{NodalStressRows(kernel.m_nodeCount), std::vector<double>(kernel.m_nodeCount)};
    operation(kernel, kernel.m_nodesPerElement, kernel.m_dofPerNode, values.rows, values.scalars);
    return values;
}

// Every Gauss point of element e holds `value` in every component and scalar.
void SetUniform(CElement& element, double value)
{
    for (auto& row : element.m_state->m_stress)
        row.fill(value);
    // Strains are scaled by 1/1000 and both scalars by 1/100, so a value of 40 appears as a scalar
    // of 0.4 and cannot be mistaken for a stress.
    for (auto& row : element.m_state->m_strain)
        row.fill(value / 1000.0);
    element.m_state->m_equivStrain.fill(value / 100.0);
    element.m_state->m_tensileStrain.fill(value / 100.0);
}

TEST(NodalExtrapolation, UniformAndLinearFieldsAreReproducedAtTheNodes)
{
    TestWorkspace workspace("one_quad_plane_strain");
    auto kernel = workspace.Read();
    CElement& element = kernel->m_elements[0];
    // sigma_c = c + 2x - 3y at every Gauss point: linear, so exact at the nodes.
    for (int g = 0; g < 4; ++g) {
        const NaturalPoint p = GaussPoint(g, 2, kernel->m_gaussAbscissa);
        // Maps the natural range -1 to 1 onto 0 to 1, so the field is given in the same
        // coordinates as the nodes. At the node (1, 1) component c must come out as c - 1.
        const double x = 0.5 + 0.5 * p.xi, y = 0.5 + 0.5 * p.eta;  // unit square
        for (int c = 0; c < 4; ++c)
            element.m_state->m_stress[c][g] = c + 2 * x - 3 * y;
        element.m_state->m_equivStrain[g] = 1.0;
        element.m_state->m_strain[0][g] = x;
    }
    const NodalValues values = Extrapolate(*kernel, ExtrapolateNodalStressStrain);
    for (int n = 0; n < 4; ++n) {
        const auto& coord = kernel->m_nodes[n].m_coord;
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(values.rows[n][c], c + 2 * coord[0] - 3 * coord[1], 1e-12);
        EXPECT_NEAR(values.scalars[n], 1.0, 1e-12);
        // The strain is not in the returned rows; the operation stores it in the nodes. Component
        // 0 was set to x, so each node must hold its own x.
        EXPECT_NEAR(kernel->m_nodes[n].m_nodalStrain[0], coord[0], 1e-12);
    }
}

TEST(NodalExtrapolation, RemovedElementsAndRepeatedNodesCountOnce)
{
    TestWorkspace workspace("tri_quad_2d");
    auto kernel = workspace.Read();
    SetUniform(kernel->m_elements[0], 10.0);
    SetUniform(kernel->m_elements[1], 20.0);
    SetUniform(kernel->m_elements[2], 40.0);  // the triangle 4 5 7 7
    NodalValues values = Extrapolate(*kernel, ExtrapolateNodalStress);
    EXPECT_NEAR(values.rows[4][0], (10.0 + 20.0 + 40.0) / 3.0, 1e-12);  // node 5
    // Adding the triangle's contribution twice against a count of one would give 80 here.
    EXPECT_NEAR(values.rows[6][1], 40.0, 1e-12);                         // node 7, twice in the triangle
    EXPECT_NEAR(values.scalars[6], 0.4, 1e-12);

    kernel->m_elements[1].m_removed = 1;
    values = Extrapolate(*kernel, ExtrapolateNodalStress);
    EXPECT_NEAR(values.rows[1][0], 10.0, 1e-12);  // node 2: the active element alone
    // With no active element the node must read 0, not the result of dividing by a zero count.
    EXPECT_EQ(values.rows[2][0], 0.0);            // node 3: every element removed
    EXPECT_EQ(values.scalars[2], 0.0);
}

TEST(NodalExtrapolation, TensileContributionsAreCutAtZero)
{
    TestWorkspace workspace("one_quad_plane_strain");
    auto kernel = workspace.Read();
    kernel->m_elements[0].m_state->m_tensileStrain[0] = 1.0;  // the point nearest node position 0
    const NodalValues values = Extrapolate(*kernel, ExtrapolateNodalStressTensile);
    // Only point 0 is nonzero, so each node shows its weight for that point: about 1.866 at the
    // nearest node, 0.134 at the opposite one and -0.5 at the two beside it.
    EXPECT_NEAR(values.scalars[0], 1.0 + std::sqrt(3.0) / 2.0, 1e-12);
    EXPECT_NEAR(values.scalars[2], 1.0 - std::sqrt(3.0) / 2.0, 1e-12);
    EXPECT_EQ(values.scalars[1], 0.0);  // weight -0.5: cut, not negative
    EXPECT_EQ(values.scalars[3], 0.0);
}

TEST(NodalExtrapolation, TwoDimensionsClearTheElementForcesThreeDoNot)
{
    TestWorkspace plane("one_quad_plane_strain");
    auto kernel = plane.Read();
    kernel->m_elements[0].m_state->m_elementForce.fill(1.0);
    Extrapolate(*kernel, ExtrapolateNodalStress);
    // Four nodes with two unknowns use entries 0 to 7; entry 8 lies beyond them and must keep its
    // 1.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(kernel->m_elements[0].m_state->m_elementForce[i], 0.0);
    EXPECT_EQ(kernel->m_elements[0].m_state->m_elementForce[8], 1.0);

    TestWorkspace brick("unit_brick");
    kernel = brick.Read();
    kernel->m_elements[0].m_state->m_elementForce.fill(1.0);
    Extrapolate(*kernel, ExtrapolateNodalStress);
    EXPECT_EQ(kernel->m_elements[0].m_state->m_elementForce[0], 1.0);
}

TEST(NodalExtrapolation, DegenerateBricksGiveTheirFirstGaussPointOnce)
{
    TestWorkspace workspace("bricks_tet_pyramid");
    auto kernel = workspace.Read();
    // The other two elements are taken out so that their values do not enter the averages at the
    // nodes they may share with the tetrahedron.
    kernel->m_elements[0].m_removed = 1;
    kernel->m_elements[1].m_removed = 1;
    CElement& tetrahedron = kernel->m_elements[2];  // nodes 2 10 3 3 6 6 6 6
    SetUniform(tetrahedron, 1.0);
    // Only point 0 differs from the uniform 1, so any share of the other points would pull the
    // nodes below 5 + c.
    for (int c = 0; c < 6; ++c)
        tetrahedron.m_state->m_stress[c][0] = 5.0 + c;
    const NodalValues values = Extrapolate(*kernel, ExtrapolateNodalStress);
    // Zero-based indices of nodes 2, 10, 3 and 6. Node 6 is listed four times in the element, yet
    // must receive the value once.
    for (int node : {1, 9, 2, 5}) {
        for (int c = 0; c < 6; ++c)
            EXPECT_DOUBLE_EQ(values.rows[node][c], 5.0 + c) << node;
    }
}

}  // namespace
}  // namespace tirn
