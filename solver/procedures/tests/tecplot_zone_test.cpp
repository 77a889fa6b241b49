// The rules of the Tecplot zone that act across files or at a threshold: the
// energy release that accumulates from file to file at yielded nodes, and the
// failed nodes that the deformed 3D file moves along x.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "procedures/tecplot_zone.h"
#include "program_run.h"

namespace tirn {
namespace {

using testing::Numbers;
using testing::TestWorkspace;

// The one element of the fixture with the stress `factor` times a fixed
// state and the equivalent plastic strain `epstn` at every Gauss point.
void SetElementState(CCAKernal& kernel, double factor, double epstn)
{
    const double state[6] = {-1e5, -2e5, -3e5, 1e4, -2e4, 5e3};
    CElement& element = kernel.m_elements[0];
    element.m_values[0] = 1e7;
    for (int g = 0; g < kernel.m_gaussPointCount; ++g) {
        for (int c = 0; c < kernel.m_storedStressCount; ++c)
            element.m_state->m_stress[c][g] = factor * state[c];
        element.m_state->m_equivStrain[g] = epstn;
        element.m_state->m_tensileStrain[g] = 0.0;
    }
}

// The node rows of one written zone, as numbers.
std::vector<std::vector<double>> NodeRows(CCAKernal& kernel, int kind)
{
    std::string text;
    WriteTecplotZone(kernel, kind, kernel.m_problemType, text);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line) && line.rfind("ZONE", 0) != 0) {
    }
    std::vector<std::vector<double>> rows;
    for (int n = 0; n < kernel.m_nodeCount && std::getline(in, line); ++n)
        rows.push_back(Numbers(line));
    return rows;
}

struct ReleaseCase {
    const char* fixture;
    int energyColumn;  // W; LERR follows it
    double epstn;
    bool releases;
};

// Stress halved, restored, halved again: a node whose Epstn is non-zero adds
// every decrease of its strain energy to LERR and nothing for an increase; a
// node without Epstn never releases. In 3D a negative Epstn counts as 0.
TEST(TecplotZone, EnergyReleaseAccumulatesAtYieldedNodesOnly)
{
    const ReleaseCase cases[] = {
        {"one_quad_plane_strain", 14, 1e-3, true},
        {"one_quad_plane_strain", 14, -1e-3, true},
        {"one_quad_plane_strain", 14, 0.0, false},
        {"unit_brick", 19, 1e-3, true},
        {"unit_brick", 19, -1e-3, false},
        {"unit_brick", 19, 0.0, false},
    };
    for (const ReleaseCase& c : cases) {
        TestWorkspace workspace(c.fixture);
        auto kernel = workspace.Read();
        const int W = c.energyColumn, LERR = c.energyColumn + 1;
        SetElementState(*kernel, 1.0, c.epstn);
        const auto full = NodeRows(*kernel, kTecplotNodeStress);
        SetElementState(*kernel, 0.5, c.epstn);
        const auto half = NodeRows(*kernel, kTecplotNodeStress);
        SetElementState(*kernel, 1.0, c.epstn);
        const auto restored = NodeRows(*kernel, kTecplotNodeStress);
        SetElementState(*kernel, 0.5, c.epstn);
        const auto halvedAgain = NodeRows(*kernel, kTecplotNodeStress);
        ASSERT_EQ(halvedAgain.size(), static_cast<std::size_t>(kernel->m_nodeCount));
        for (int n = 0; n < kernel->m_nodeCount; ++n) {
            const std::string where = std::string(c.fixture) + ", Epstn " + std::to_string(c.epstn) + ", node " +
                                      std::to_string(n);
            const double drop = full[n][W] - half[n][W];
            ASSERT_GT(drop, 0.0) << where;
            const double tolerance = 1e-5 * drop;
            EXPECT_EQ(full[n][LERR], 0.0) << where;
            EXPECT_NEAR(half[n][LERR], c.releases ? drop : 0.0, tolerance) << where;
            EXPECT_NEAR(restored[n][LERR], c.releases ? drop : 0.0, tolerance) << where;
            EXPECT_NEAR(halvedAgain[n][LERR], c.releases ? 2.0 * drop : 0.0, tolerance) << where;
        }
    }
}

// In the deformed 3D file only nodes whose failure degree is above 1.5 move,
// and only along x. A yielded Mohr-Coulomb node has the degree 1 + Epstn /
// (first softening strain).
TEST(TecplotZone, DeformedThreeDimensionalFileMovesFailedNodesAlongXOnly)
{
    struct Case {
        double epstn;
        bool moves;
    };
    for (const Case c : {Case{0.98e-3, false}, Case{1.02e-3, true}}) {
        TestWorkspace workspace("unit_brick");
        auto kernel = workspace.Read();
        kernel->m_failureCriterion = 3;
        kernel->m_softeningStrain1 = 0.002;
        kernel->m_deformationScale = 100.0;
        SetElementState(*kernel, 1.0, c.epstn);
        for (int n = 0; n < kernel->m_nodeCount; ++n)
            kernel->m_nodes[n].m_displacement = {1e-3 * (n + 1), 2e-3, -3e-3};
        const auto rows = NodeRows(*kernel, kTecplotDeformed);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(kernel->m_nodeCount));
        for (int n = 0; n < kernel->m_nodeCount; ++n) {
            const Node& node = kernel->m_nodes[n];
            EXPECT_NEAR(rows[n][21], 1.0 + c.epstn / 0.002, 1e-5) << "RFD, node " << n;
            const double x = node.m_coord[0] + (c.moves ? 100.0 * node.m_displacement[0] : 0.0);
            EXPECT_NEAR(rows[n][0], x, 1e-9) << "Epstn " << c.epstn << ", node " << n;
            EXPECT_NEAR(rows[n][1], node.m_coord[1], 1e-9) << "node " << n;
            EXPECT_NEAR(rows[n][2], node.m_coord[2], 1e-9) << "node " << n;
        }
    }
}

}  // namespace
}  // namespace tirn
