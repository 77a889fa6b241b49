// The excavation loop of modes 1 to 4: the whole program on the
// excavation_2d fixture (a two-stage excavation of a square opening with a
// rock-bolt group installed in the second stage), its stop rules, the
// surface-pressure ramp of mode 2, and the free-unknown convergence measure.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "kernel/sparse_system.h"
#include "procedures/convergence.h"
#include "procedures/dispatch.h"
#include "procedures/load_ramp.h"
#include "program_run.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

using testing::Lines;
using testing::ProgramRun;
using testing::ReadText;
using testing::RunSolver;
using testing::TestWorkspace;
using testing::Tokens;

// excavation_2d: 6 x 6 unit quadrilaterals over [-3, 3]^2, plane strain,
// rollers on the sides and the bottom, in-situ stress (-5, -10, 0, -5). The
// central 2 x 2 elements (material 2) are excavated above y = 0 in step 1
// and below in step 2; two vertical bolts above the opening (group 1) are
// installed in increment 2. Element contour and Tecplot files every
// iteration.
constexpr int kNodes = 49;
constexpr int kElements = 36;
constexpr int kCentreNode = 24;  // (0, 0)
constexpr int kCrownNode = 31;   // (0, 1)
constexpr int kFloorNode = 17;   // (0, -1)

// The element count of the ZONE line of an element-contour file.
int ContourElements(const std::filesystem::path& file)
{
    const auto lines = Lines(file);
    const auto zone = lines.at(1);
    const auto start = zone.find("E=") + 2;
    return std::stoi(zone.substr(start, zone.find(',', start) - start));
}

TEST(ExcavationProgram, EveryModeRunsTheStagesAndWritesTheirResults)
{
    for (int mode : {1, 2, 3, 4}) {
        TestWorkspace workspace("excavation_2d");
        workspace.SetLoadParameter(24, std::to_string(mode));
        const ProgramRun run = RunSolver(workspace);
        ASSERT_EQ(run.exitStatus, 0) << mode << run.output;
        EXPECT_NE(run.output.find("Excavation Modeling...\nBeginning of excavation process, total excavation "
                                  "steps: 2\nINCREMENT NUMBER:    0\n"),
                  std::string::npos);
        EXPECT_NE(run.output.find("finished!!!"), std::string::npos);
        EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "3") << mode;
        EXPECT_EQ(Lines(workspace.Data("exca_scheme.txt")).size(), 6u);
        EXPECT_FALSE(std::filesystem::exists(workspace.Data("Disp_React0.txt")));
        // Excavated elements leave the element-contour files.
        EXPECT_EQ(ContourElements(workspace.Data("Elem_contour0-1.econ")), kElements) << mode;
        EXPECT_EQ(ContourElements(workspace.Data("Elem_contour1-1.econ")), kElements - 2) << mode;
        EXPECT_EQ(ContourElements(workspace.Data("Elem_contour2-1.econ")), kElements - 4) << mode;
        // The bolt section lists the bolts from increment 2 on, a line per bolt
        // and per piece (two each) after its two header lines.
        const auto before = Lines(workspace.Data("stress_strain1-1.3dtirn"));
        const auto after = Lines(workspace.Data("stress_strain2-1.3dtirn"));
        EXPECT_EQ(before.size(), static_cast<std::size_t>(2 + kNodes + kElements - 2 + 2));
        ASSERT_EQ(after.size(), static_cast<std::size_t>(2 + kNodes + kElements - 4 + 2 + 6));
        EXPECT_EQ(after[2 + kNodes + kElements - 4], "bolt");
    }
}

// A bolt's pieces are the chords of the elements it crosses: on the bolt's
// line, each end coordinate in its own column, one piece starting where the
// one before it ends, together reaching past both ends of the bolt.
TEST(ExcavationProgram, TheBoltPiecesFollowTheirBoltsFromElementToElement)
{
    TestWorkspace workspace("excavation_2d");
    const ProgramRun run = RunSolver(workspace);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const auto lines = Lines(workspace.Data("stress_strain2-1.3dtirn"));
    const std::size_t section = 2 + kNodes + kElements - 4;
    ASSERT_GT(lines.size(), section + 2);
    ASSERT_EQ(lines[section], "bolt");
    int bolts = 0;
    for (std::size_t i = section + 2; i < lines.size(); ++bolts) {
        const auto bolt = Tokens(lines[i]);
        ASSERT_GE(bolt.size(), 7u) << lines[i];
        double a[3], ab[3];
        for (int d = 0; d < 3; ++d) {
            a[d] = std::stod(bolt[d]);
            ab[d] = std::stod(bolt[3 + d]) - a[d];
        }
        const double lengthSquared = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
        const int pieces = std::stoi(bolt[6]);
        ASSERT_GT(pieces, 0) << lines[i];
        ASSERT_LE(i + 1 + pieces, lines.size());
        std::vector<double> along;  // each end's place along the bolt, 0 at its first end, 1 at its second
        std::vector<std::array<double, 3>> ends;
        for (int k = 1; k <= pieces; ++k) {
            const auto piece = Tokens(lines[i + k]);
            ASSERT_GE(piece.size(), 6u) << lines[i + k];
            for (int e = 0; e < 2; ++e) {
                std::array<double, 3> x{};
                for (int d = 0; d < 3; ++d)
                    x[d] = std::stod(piece[3 * e + d]);
                const double t = ((x[0] - a[0]) * ab[0] + (x[1] - a[1]) * ab[1] + (x[2] - a[2]) * ab[2]) / lengthSquared;
                for (int d = 0; d < 3; ++d)
                    EXPECT_NEAR(x[d], a[d] + t * ab[d], 1e-9) << lines[i + k] << " column " << 3 * e + d;
                along.push_back(t);
                ends.push_back(x);
            }
        }
        EXPECT_LE(along.front(), 0.0) << lines[i];
        EXPECT_GE(along.back(), 1.0) << lines[i];
        for (std::size_t k = 1; k < along.size(); ++k)
            EXPECT_LE(along[k - 1], along[k]) << lines[i] << " end " << k;
        for (std::size_t k = 1; k + 1 < ends.size(); k += 2)
            EXPECT_EQ(ends[k], ends[k + 1]) << lines[i] << " piece " << (k + 1) / 2 + 1;
        i += 1 + pieces;
    }
    EXPECT_EQ(bolts, 2);
}

struct Excavated {
    explicit Excavated(const std::string& bolts = "") : workspace("excavation_2d")
    {
        if (!bolts.empty())
            workspace.WriteInput("bolt.txt", bolts);
        kernel = workspace.Read();
        EXPECT_EQ(ReadForcesAndDispatch(*kernel), AnalysisOutcome::Finished);
    }
    double Uy(int node) const { return kernel->m_nodes[node].m_displacement[1]; }

    TestWorkspace workspace;
    std::unique_ptr<CCAKernal> kernel;
};

TEST(ExcavationProgram, TheOpeningClosesAndTheBoltsHoldTheCrown)
{
    const Excavated bolted;
    const Excavated unbolted("0 0\r\n");
    // The centre node has lost all its elements: no displacement.
    EXPECT_EQ(bolted.kernel->m_nodes[kCentreNode].m_displacement, (DofVector{}));
    // The crown moves down and the floor up into the opening.
    EXPECT_LT(bolted.Uy(kCrownNode), 0.0);
    EXPECT_GT(bolted.Uy(kFloorNode), 0.0);
    EXPECT_GT(bolted.Uy(kCrownNode), unbolted.Uy(kCrownNode));
    EXPECT_EQ(bolted.kernel->m_currentBoltStep, 0);
}

TEST(ExcavationProgram, OnlyAnIncrementThatDoesNotConvergeEndsTheRun)
{
    // Increment 0 converges in its second and last allowed iteration (nothing
    // moves) and goes on; increment 1 still redistributes after two.
    TestWorkspace workspace("excavation_2d");
    workspace.SetLoadParameter(5, "1e-12");
    workspace.SetLoadParameter(6, "2");
    const ProgramRun run = RunSolver(workspace);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.output.find("LOAD STEP 1 NOT CONVERGED after 2 iterations"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("LOAD STEP 0 NOT CONVERGED"), std::string::npos);
    EXPECT_NE(run.output.find("finished!!!"), std::string::npos);
    EXPECT_NE(ReadText(workspace.Data("SSt.txt")).find("LOAD STEP 1 NOT CONVERGED"), std::string::npos);
    EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "2");
    EXPECT_FALSE(std::filesystem::exists(workspace.Data("stress_strain2-0.3dtirn")));
}

TEST(ExcavationProgram, StepCountsBelowOne)
{
    struct Case {
        const char* steps;
        bool stepno;
    } const cases[] = {{"0", true}, {"-1", false}};
    for (const Case& c : cases) {
        TestWorkspace workspace("excavation_2d");
        workspace.SetLoadParameter(25, c.steps);
        const ProgramRun run = RunSolver(workspace);
        EXPECT_EQ(run.exitStatus, 0) << c.steps;
        EXPECT_EQ(std::filesystem::exists(workspace.Data("stepno.txt")), c.stepno) << c.steps;
        if (c.stepno) {
            EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "1");
        }
        EXPECT_FALSE(std::filesystem::exists(workspace.Data("Elem_contour1-0.econ")));
    }
}

TEST(ExcavationExample, TunnelExcavatedInTwoStagesWithRockBolts)
{
    // examples/tunnel_excavation_2d: a circular opening of radius 3, top
    // heading then bench, eight roof bolts installed with the bench.
    TestWorkspace workspace(std::string(EXAMPLES_DIR) + "/tunnel_excavation_2d");
    auto kernel = workspace.Read();
    ASSERT_EQ(ReadForcesAndDispatch(*kernel), AnalysisOutcome::Finished);
    EXPECT_EQ(ReadText(workspace.Data("stepno.txt")), "3");
    const auto nodeAt = [&kernel](double x, double y) -> const Node& {
        for (const Node& node : kernel->m_nodes)
            if (std::fabs(node.m_coord[0] - x) < 1e-6 && std::fabs(node.m_coord[1] - y) < 1e-6)
                return node;
        throw std::runtime_error("no node there");
    };
    EXPECT_LT(nodeAt(0.0, 3.0).m_displacement[1], -0.005);  // the crown settles
    EXPECT_GT(nodeAt(0.0, -3.0).m_displacement[1], 0.005);  // the floor heaves
    EXPECT_LT(nodeAt(3.0, 0.0).m_displacement[0], -0.002);  // the side walls close in
    EXPECT_GT(nodeAt(-3.0, 0.0).m_displacement[0], 0.002);
    int inside = 0, failed = 0;
    for (const CElement& element : kernel->m_elements) {
        inside += element.m_materialIndex == 1;
        if (element.m_materialIndex == 1) {
            EXPECT_EQ(element.m_removed, 1);
        }
        failed += element.m_removed == 0 && element.m_state->m_equivStrain[0] > 0.0;
    }
    EXPECT_EQ(inside, 160);
    EXPECT_GT(failed, 0);
    int pieces = 0;
    for (const CElement& element : kernel->m_elements)
        pieces += static_cast<int>(element.m_boltPieces.size());
    EXPECT_GT(pieces, 8);
}

TEST(LoadRamp, ChannelsStopOneIncrementPastTheirTarget)
{
    // Load parameters 14, 15, 16 = 3, 2, 0 and 17, 18, 19 = 1, 1, 0.
    CCAKernal kernel;
    kernel.m_rampTargets = {3.0, 2.0, 0.0, 0.0};
    kernel.m_rampIncrements = {1.0, 1.0, 0.0, 0.0};
    LoadRamp ramp(kernel);
    const std::array<double, 4> expected[] = {{-1, -1, 0, 0}, {-1, -1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 0}};
    for (const auto& increments : expected) {
        EXPECT_FALSE(ramp.Finished());
        ramp.Advance();
        EXPECT_EQ(ramp.Increments(), increments);
    }
    EXPECT_TRUE(ramp.Finished());
}

// Ten increments of 0.1 add up to just under 1: the eleventh evaluation
// finds the target reached instead of pushing the load 10 % past it.
TEST(LoadRamp, ATargetReachedUpToRoundingTakesNoFurtherIncrement)
{
    CCAKernal kernel;
    kernel.m_rampTargets = {1.0, 0.0, 0.0, 0.0};
    kernel.m_rampIncrements = {0.1, 0.0, 0.0, 0.0};
    LoadRamp ramp(kernel);
    double total = 0.0;
    int evaluations = 0;
    while (!ramp.Finished() && evaluations < 20) {
        ramp.Advance();
        total += ramp.Increments()[0];
        ++evaluations;
    }
    EXPECT_EQ(evaluations, 11) << "ten increments, and the evaluation that finds the target reached";
    EXPECT_NEAR(total, -1.0, 1e-12);
}

TEST(ExcavationProgram, ModeTwoRampsTheSurfacePressureFromIncrementTwo)
{
    // column_2d: the top edge carries pattern 222. In-situ sigma_y -2 gives
    // pressure 2 at set-up; the ramp (target 1, increment 0.5 of channel 2)
    // then pulls by 0.5 in increments 2 and 3 and adds nothing in 4.
    const double expected[] = {-2.0, -2.0, -1.5, -1.0, -1.0};
    for (int K = 0; K <= 4; ++K) {
        TestWorkspace workspace("column_2d");
        workspace.SetLoadParameter(24, "2");
        workspace.SetLoadParameter(25, std::to_string(K));
        workspace.SetLoadParameter(18, "0.5");
        auto kernel = workspace.Read();
        ASSERT_EQ(ReadForcesAndDispatch(*kernel), AnalysisOutcome::Finished);
        EXPECT_NEAR(kernel->m_elements[0].m_state->m_stress[1][0], expected[K], 1e-9) << "after increment " << K;
    }
}

TEST(MeasureConvergenceFreeDofs, OutOfBalanceAtFreeUnknownsOnly)
{
    CCAKernal kernel;
    testing::BuildStructuredMesh(kernel, 1, 1, 1, {});
    for (int i = 0; i < 8; ++i)
        kernel.m_elements[0].m_state->m_elementForce[i] = i + 1.0;  // position k gets (2k + 1, 2k + 2)
    // Positions 0 to 3 are the nodes 0, 1, 3, 2.
    kernel.m_nodes[0].m_fixed = {1, 1, 0};
    kernel.m_nodes[1].m_fixed = {0, 1, 0};
    kernel.m_nodes[2].m_solution = {3.0, 4.0, 0.0};
    std::vector<DofVector> step(4, DofVector{}), applied(4, DofVector{10.0, 10.0, 0.0});
    step[3] = {6.0, 8.0, 0.0};
    int notConverged = 0;
    const double ratio = MeasureConvergenceFreeDofs(kernel, 0, notConverged, 49.0, step, applied);
    EXPECT_DOUBLE_EQ(ratio, 50.0);
    EXPECT_EQ(notConverged, 1);
    EXPECT_EQ(kernel.m_nodes[0].m_load, (DofVector{0.0, 0.0, 0.0}));
    EXPECT_EQ(kernel.m_nodes[1].m_load, (DofVector{7.0, 0.0, 0.0}));
    EXPECT_EQ(kernel.m_nodes[3].m_load, (DofVector{5.0, 4.0, 0.0}));
    EXPECT_EQ(kernel.m_nodes[2].m_load, (DofVector{3.0, 2.0, 0.0}));
    EXPECT_DOUBLE_EQ(kernel.m_incrementSquareSum, 25.0);
    EXPECT_DOUBLE_EQ(kernel.m_residualNorm, std::sqrt(49.0 + 25.0 + 16.0 + 9.0 + 4.0));

    // Iteration -1 takes the internal forces as the applied load.
    MeasureConvergenceFreeDofs(kernel, -1, notConverged, 49.0, step, applied);
    EXPECT_EQ(applied[0], (DofVector{1.0, 2.0, 0.0}));
    EXPECT_EQ(kernel.m_nodes[0].m_load, (DofVector{-1.0, -2.0, 0.0}));

    // An increment whose squares sum below 1e-17 counts as none.
    kernel.m_nodes[2].m_solution = {3e-9, 0.0, 0.0};
    EXPECT_EQ(MeasureConvergenceFreeDofs(kernel, 1, notConverged, 49.0, step, applied), 0.0);
    EXPECT_EQ(kernel.m_incrementSquareSum, 0.0);
}

}  // namespace
}  // namespace tirn
