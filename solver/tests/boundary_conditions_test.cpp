/*
 * Checks how DN.txt (supports and prescribed displacements) and FN.txt (nodal forces) are read
 * into the nodes of a single square with four nodes. Each test writes its input into a workspace
 * copy, calls the reader on the fixture's kernel and looks at the nodes or at the error text. The
 * files count nodes from 1 and m_nodes counts from 0, so an entry for node 3 shows up in
 * m_nodes[2].
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/boundary_conditions.h"
#include "kernel/fatal_error.h"
#include "support/structured_mesh.h"
#include "workspace_copy.h"

namespace tirn {
namespace {

// GoogleTest builds a new fixture for each test, so changed nodes do not carry over from one test
// to the next.
class NodalFilesTest : public ::testing::Test {
protected:
    NodalFilesTest() : m_workspace("one_quad_plane_strain")
    {
        testing::BuildStructuredMesh(m_kernel, 1, 1, 0, {.problemType = 2});
        m_kernel.m_dnPath = m_workspace.Input("DN.txt");
        m_kernel.m_fnPath = m_workspace.Input("FN.txt");
    }

    // Gives the message of the FatalError that `read` throws, or an empty string if it throws
    // nothing. Other exceptions pass through and fail the test.
    std::string ErrorOf(const std::function<void()>& read)
    {
        try {
            read();
        } catch (const FatalError& error) {
            return error.what();
        }
        return {};
    }

    testing::WorkspaceCopy m_workspace;
    CCAKernal m_kernel;
};

TEST_F(NodalFilesTest, PrescribedDisplacementsByMode)
{
    struct Case {
        int mode;
        double value;
        double increment;
        int fixed;
        double prescribed;
    };
    const double nan = std::nan("");
    // In mode 1 only the sign of the file's value counts, not its size: with the increment -1e-4,
    // the value 2.0 gives -1e-4 and -0.5 gives +1e-4.
    const Case cases[] = {
        {0, 0.0, 0.0, 1, 0.0},        {1, 0.0, -1e-4, 1, 0.0},  // a support in both modes
        {0, -0.5, 0.0, 0, 0.0},       {0, 2.0, 0.0, 0, 0.0},    // displacement loading released
        {1, -0.5, -1e-4, 1, 1e-4},    {1, 2.0, -1e-4, 1, -1e-4},
        {0, nan, 0.0, 0, 0.0},        {1, nan, -1e-4, 7, 9.0},  // not a number: released / unchanged
    };
    for (const Case& c : cases) {
        // The nan is spelled out because the text std::to_string makes of it differs between
        // platforms.
        m_workspace.WriteInput("DN.txt", "1\n2 UY " + (std::isnan(c.value) ? std::string("nan")
                                                                           : std::to_string(c.value)) + "\n");
        Node& node = m_kernel.m_nodes[1];
        // 7 and 9.0 are marks that no reading produces, so the last case can show that both fields
        // were left alone.
        node.m_fixed[1] = 7;
        node.m_prescribed[1] = 9.0;
        ReadBoundaryConditions(m_kernel, c.mode, c.increment);
        EXPECT_EQ(node.m_fixed[1], c.fixed) << "mode " << c.mode << " value " << c.value;
        EXPECT_DOUBLE_EQ(node.m_prescribed[1], c.prescribed) << "mode " << c.mode << " value " << c.value;
        EXPECT_EQ(m_kernel.m_boundaryCount, 1);
    }
}

TEST_F(NodalFilesTest, OtherLabelsAreSkippedAndLaterEntriesWin)
{
    // The count of 4 includes the skipped ROTZ entry. For node 1, UX 1.5 alone would release the
    // displacement in mode 0; the later UX 0 makes it a support. The line ends are CR LF on
    // purpose, to cover such files.
    m_workspace.WriteInput("DN.txt", "4\r\n1 ROTZ 0\r\n1 UX 1.5\r\n3 UY 0\r\n1 UX 0\r\n");
    ReadBoundaryConditions(m_kernel, 0, 0.0);
    EXPECT_EQ(m_kernel.m_nodes[0].m_fixed[0], 1);
    EXPECT_EQ(m_kernel.m_nodes[2].m_fixed[1], 1);
    EXPECT_EQ(m_kernel.m_nodes[0].m_fixed[2], 0);
}

TEST_F(NodalFilesTest, NodalForces)
{
    // Set to nonzero values first, so that the zeros expected below prove that the reader clears
    // both load and displacement.
    m_kernel.m_nodes[2].m_load = {5, 5, 5};
    m_kernel.m_nodes[2].m_displacement = {1, 1, 1};
    m_workspace.WriteInput("FN.txt", "4\n3 FX 1.0\n3 FX 2.5\n4 FZ 9\n4 MX 3\n");
    ReadNodalForces(m_kernel);
    EXPECT_EQ(m_kernel.m_forceCount, 4);
    EXPECT_EQ(m_kernel.m_nodes[2].m_nodalForce[0], 2.5);  // replaced, not summed
    EXPECT_EQ(m_kernel.m_nodes[3].m_nodalForce[2], 0.0);  // no z force in two dimensions
    EXPECT_EQ(m_kernel.m_nodes[2].m_load, (DofVector{0, 0, 0}));
    EXPECT_EQ(m_kernel.m_nodes[2].m_displacement, (DofVector{0, 0, 0}));
}

TEST_F(NodalFilesTest, BadFilesEndTheRunWithTheirMessages)
{
    std::filesystem::remove(m_workspace.Input("DN.txt"));
    std::filesystem::remove(m_workspace.Input("FN.txt"));
    const std::string missingDn =
        "error open boundry file! Cannot open the input file " + m_workspace.Input("DN.txt").string() + "\n";
    const std::string missingFn =
        "error open force file! Cannot open the input file " + m_workspace.Input("FN.txt").string() + "\n";
    EXPECT_EQ(ErrorOf([&] { ReadBoundaryConditions(m_kernel, 0, 0.0); }), missingDn);
    EXPECT_EQ(ErrorOf([&] { CheckBoundaryConditions(m_kernel); }), missingDn);
    EXPECT_EQ(ErrorOf([&] { ReadNodalForces(m_kernel); }), missingFn);
    EXPECT_EQ(ErrorOf([&] { CheckNodalForces(m_kernel); }), missingFn);

    m_workspace.WriteInput("DN.txt", "2\n1 UX 0\n5 UY 0\n");
    const std::string badDn = m_workspace.Input("DN.txt").string() + ", line 3: a node id 5 is out of range 1 to 4\n";
    EXPECT_EQ(ErrorOf([&] { ReadBoundaryConditions(m_kernel, 0, 0.0); }), badDn);
    EXPECT_EQ(ErrorOf([&] { CheckBoundaryConditions(m_kernel); }), badDn);
    m_workspace.WriteInput("FN.txt", "3\n1 FX 0\n2 FY 1\n");
    EXPECT_NE(ErrorOf([&] { ReadNodalForces(m_kernel); }).find("FN.txt, line 1: the entry count 3"),
              std::string::npos);
    // The check and the reader must report the same fault in the same words.
    EXPECT_EQ(ErrorOf([&] { CheckNodalForces(m_kernel); }), ErrorOf([&] { ReadNodalForces(m_kernel); }));
}

}  // namespace
}  // namespace tirn
