#include <gtest/gtest.h>

#include <cmath>

#include "kernel/sparse_system.h"
#include "support/structured_mesh.h"
#include "workspace_copy.h"

namespace tirn {
namespace {

std::vector<double> SolveCube(double topLoad, RunLog& log)
{
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, 5, 5, 5, {.problemType = 4, .E = 30000.0, .nu = 0.2}, 0.2);
    testing::RebuildAllStiffness(kernel);
    testing::HoldBottomLoadTop(kernel, topLoad);
    AssembleAndSolve(kernel.m_nodes, kernel.m_elements, 8, 3, 0, log);
    std::vector<double> u;
    for (const Node& node : kernel.m_nodes)
        u.insert(u.end(), node.m_solution.begin(), node.m_solution.begin() + 3);
    return u;
}

// The stopping point is relative to the start residual: loads of 0.01 Pa in
// pascals or of 1e8 are solved as accurately as loads of 1.
TEST(PcgConvergence, DisplacementsScaleWithTheLoads)
{
    RunLog log;
    const std::vector<double> unit = SolveCube(-0.04, log);
    double largest = 0.0;
    for (const double v : unit)
        largest = std::max(largest, std::fabs(v));
    ASSERT_GT(largest, 0.0);
    for (const double scale : {1e-8, 1e8}) {
        const std::vector<double> scaled = SolveCube(-0.04 * scale, log);
        double worst = 0.0;
        for (std::size_t i = 0; i < unit.size(); ++i)
            worst = std::max(worst, std::fabs(scaled[i] / scale - unit[i]));
        EXPECT_LE(worst, 1e-6 * largest) << "loads scaled by " << scale;
    }
}

// Each solve leaves one line with its iteration count and residual in SSt.txt.
TEST(PcgConvergence, EachSolveLogsItsIterationsAndResidual)
{
    testing::WorkspaceCopy workspace("one_quad_plane_strain");
    RunLog log;
    ASSERT_TRUE(log.Open(workspace.Folder() / "SSt.txt"));
    SolveCube(-0.04, log);
    SolveCube(0.0, log);
    log.Close();
    const std::string text = testing::ReadText(workspace.Folder() / "SSt.txt");
    const auto first = text.find("EQUATION SOLVER: ");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(" iterations, residual ", first), std::string::npos) << text;
    // A system without loads needs no iteration.
    EXPECT_NE(text.find("EQUATION SOLVER: 0 iterations, residual 0.000000e+000 (start 0.000000e+000)\r\n"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace tirn
