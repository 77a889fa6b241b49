/*
 * Checks the text of Disp_Load.txt and the figures behind its rows. The header must be written
 * before a row is appended, since the row test reads back the last line of the same file. Nodes
 * and element states are set by hand instead of solving, so each mean, sum and count can be worked
 * out directly.
 */
#include <gtest/gtest.h>

#include "procedures/load_displacement_record.h"
#include "test_workspace.h"

namespace tirn {
namespace {

using testing::ReadText;
using testing::TestWorkspace;

// The file uses three exponent digits, and the trailing space is part of each column.
const std::string kZero = "0.000000e+000 ";

TEST(DispLoad, HeaderNamesEveryColumnInTwoAndThreeDimensions)
{
    TestWorkspace plane("tri_quad_2d");
    auto kernel = plane.Read();
    WriteDispLoadHeader(*kernel);
    std::string zeros6;
    for (int k = 0; k < 6; ++k)
        zeros6 += kZero;
    // In two dimensions the last group has four columns, so substr keeps four of the six zeros.
    EXPECT_EQ(ReadText(plane.Data("Disp_Load.txt")),
              "Steps ex Sx ey Sy ez Sz AE dx fx dy fy\r\n0 " + zeros6 + "0 " + zeros6.substr(0, 4 * kZero.size()) +
                  "\r\n");

    TestWorkspace brick("unit_brick");
    kernel = brick.Read();
    WriteDispLoadHeader(*kernel);
    EXPECT_EQ(ReadText(brick.Data("Disp_Load.txt")),
              "Steps ex Sx ey Sy ez Sz AE dx fx dy fy dz fz\r\n0 " + zeros6 + "0 " + zeros6 + "\r\n");
}

TEST(DispLoad, SpecimenMeansOfTheFirstMaterialUnderUniformStrain)
{
    TestWorkspace workspace("tri_quad_2d");
    auto kernel = workspace.Read();
    // These displacements are linear in the coordinates, so the strain is 2e-3 in x and -1e-3 in y
    // at every point, whatever the element shape.
    for (Node& node : kernel->m_nodes)
        node.m_displacement = {2e-3 * node.m_coord[0], -1e-3 * node.m_coord[1], 0.0};
    for (int e : {0, 2}) {
        kernel->m_elements[e].m_state->m_stress[1].fill(-4.0);
        kernel->m_elements[e].m_state->m_stress[2].fill(0.5);
    }
    kernel->m_elements[1].m_state->m_stress[1].fill(-100.0);  // second material: not part of the specimen
    const auto means = AverageGaussPointStrainStress(*kernel);
    EXPECT_NEAR(means[0], 2e-3, 1e-15);
    EXPECT_NEAR(means[1], 0.0, 1e-15);
    EXPECT_NEAR(means[2], -1e-3, 1e-15);
    EXPECT_NEAR(means[3], -4.0, 1e-12);
    EXPECT_NEAR(means[4], 0.0, 1e-15);
    EXPECT_NEAR(means[5], 0.5, 1e-12);

    // No element of the first material is left; the means must then be 0, not the NaN of a
    // division by a zero count.
    for (CElement& element : kernel->m_elements)
        element.m_materialIndex = 1;
    for (double mean : AverageGaussPointStrainStress(*kernel))
        EXPECT_EQ(mean, 0.0);
}

TEST(DispLoad, RowCountsDamagedPointsAndAveragesEachDirectionByItsOwnCount)
{
    TestWorkspace workspace("tri_quad_2d");
    auto kernel = workspace.Read();
    WriteDispLoadHeader(*kernel);
    // x driven at node 3 only, y driven at nodes 6 and 7.
    kernel->m_nodes[2].m_prescribed[0] = 1e-4;
    kernel->m_nodes[2].m_displacement[0] = 3e-4;
    kernel->m_nodes[2].m_load[0] = 2.0;
    kernel->m_nodes[5].m_prescribed[1] = -1e-4;
    kernel->m_nodes[5].m_displacement[1] = -2e-4;
    kernel->m_nodes[5].m_load[1] = -1.0;
    kernel->m_nodes[6].m_prescribed[1] = -1e-4;
    kernel->m_nodes[6].m_displacement[1] = -4e-4;
    kernel->m_nodes[6].m_load[1] = -1.5;
    // Damage: one point with both strains, one with the tensile strain only.
    kernel->m_elements[0].m_state->m_equivStrain[1] = 1e-3;
    kernel->m_elements[0].m_state->m_tensileStrain[1] = 1e-3;
    kernel->m_elements[1].m_state->m_tensileStrain[3] = 1e-3;
    // The point of element 0 with both strains counts once, so two points make 2 and not 3.
    EXPECT_EQ(CountDamagedGaussPoints(*kernel), 2);

    AppendDispLoad(*kernel, 4);
    const std::string text = ReadText(workspace.Data("Disp_Load.txt"));
    // The search starts before the final CR LF, so it finds the end of the previous line.
    const std::string row = text.substr(text.rfind("\r\n", text.size() - 3) + 2);
    EXPECT_EQ(row.substr(0, 2), "5 ");
    // Displacements are averaged and loads summed over the driven nodes: y gives (-2e-4 - 4e-4) /
    // 2 = -3e-4 and -1 - 1.5 = -2.5, while x has one node and keeps 3e-4 and 2.
    const std::string tail = "  2  3.000000e-004 2.000000e+000 -3.000000e-004 -2.500000e+000\r\n";
    ASSERT_GT(row.size(), tail.size());
    EXPECT_EQ(row.substr(row.size() - tail.size()), tail);
}

}  // namespace
}  // namespace tirn
