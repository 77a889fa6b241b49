// The per-element result files on meshes built in memory, with expected texts
// worked out by hand: the equivalent-strain rows of removed elements, the
// short element-contour file, and the split element-contour file (its
// threshold, the frames that lower the node copies, the collapsed marks).
#include <gtest/gtest.h>

#include <sstream>

#include "kernel/failure_criteria.h"
#include "procedures/element_results.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

using testing::BuildStructuredMesh;

// Plane-strain quadrilaterals, Mohr-Coulomb, every Gauss point yielded with
// the equivalent strain `equivStrain` against a reference strain of 0.002, so
// its failure degree is 1 + equivStrain / 0.002.
struct ResultMesh {
    CCAKernal kernel;

    ResultMesh(int nx, int ny, double equivStrain)
    {
        BuildStructuredMesh(kernel, nx, ny, 0, {.problemType = 2, .E = 1000.0});
        kernel.m_failureCriterion = kMohrCoulomb;
        kernel.m_splitElementNodes.assign(kSplitTableRows, {-1, -1, -1, -1, -1, -1, -1, -1});
        kernel.m_splitNodeCoord.assign(kSplitTableRows, {});
        kernel.m_splitNodeDisp.assign(kSplitTableRows, {});
        for (CElement& element : kernel.m_elements) {
            element.m_values[4] = 10.0;  // cohesion
            element.m_values[6] = 30.0;
            element.m_values[8] = 2.0;
            element.m_referenceStrain = 0.002;
            element.m_state->m_equivStrain.fill(equivStrain);
        }
    }

    // The stored stress (sx, sy, txy, sz) at every Gauss point of element e.
    void SetStress(int e, std::array<double, 4> stress)
    {
        for (int c = 0; c < 4; ++c)
            kernel.m_elements[e].m_state->m_stress[c].fill(stress[c]);
    }
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Kind 4: a removed element with plastic strain gets its value row and then
// its NULL row; elements are numbered from 1 as in elements.txt.
TEST(EquivalentStrainRows, RemovedElementWithStrainHasAValueRowAndANullRow)
{
    ResultMesh mesh(3, 1, 0.0);
    CCAKernal& k = mesh.kernel;
    k.m_elements[0].m_state->m_equivStrain = {1e-3, 2e-3, 1e-3, 2e-3};
    k.m_elements[1].m_state->m_equivStrain[1] = 5e-4;
    k.m_elements[1].m_removed = 1;
    k.m_elements[2].m_removed = 1;
    std::string text;
    AppendEquivalentStrainRows(k, EqstnForm::WithEndMarker, text);
    EXPECT_EQ(text,
              "1 1.000000e-003 2.000000e-003 1.000000e-003 2.000000e-003 \n"
              "2 0.000000e+000 5.000000e-004 0.000000e+000 0.000000e+000 \n"
              "2 NULL\n"
              "3 NULL\n"
              "end");
    // Kind 10: a removed element has its NULL row only.
    text.clear();
    AppendEquivalentStrainRows(k, EqstnForm::NonZeroSum, text);
    EXPECT_EQ(text,
              "1 1.000000e-003 2.000000e-003 1.000000e-003 2.000000e-003 \n"
              "2 NULL\n"
              "3 NULL\n");
}

// Two quadrilaterals, the second removed. The first: sx = 3, sy = -3,
// txy = 4, sz = 1 at every point, so s1 = 5 and s3 = -5 (sz lies between);
// strains 0.001 and 0.003 alternating, so the failure degrees are 1.5 and
// 2.5 clamped to 2, mean 1.75; node displacements dx = (n + 1) / 1000, dy = -0.002, so its
// nodes 0, 1, 4, 3 give a mean dx of 0.003.
TEST(ShortElementContour, ValuesWorkedOutByHand)
{
    ResultMesh mesh(2, 1, 0.0);
    CCAKernal& k = mesh.kernel;
    mesh.SetStress(0, {3.0, -3.0, 4.0, 1.0});
    k.m_elements[0].m_state->m_equivStrain = {1e-3, 3e-3, 1e-3, 3e-3};
    k.m_elements[1].m_removed = 1;
    for (int n = 0; n < k.m_nodeCount; ++n)
        k.m_nodes[n].m_displacement = {(n + 1) * 1e-3, -2e-3, 0.0};
    std::string text;
    AppendShortElementContour(k, text);
    EXPECT_EQ(text,
              "variable=E,C,s1,s3,RFD,dispx,dispy\n"
              "1.000000e+003 1.000000e+001 5.000000e+000 -5.000000e+000 1.750000e+000 3.000000e-003 "
              "-2.000000e-003\n"
              "null null null null null null null\n"
              "end\n"
              "0 1.000000e-003 -2.000000e-003 \n"
              "1 2.000000e-003 -2.000000e-003 \n"
              "2 3.000000e-003 -2.000000e-003 \n"
              "3 4.000000e-003 -2.000000e-003 \n"
              "4 5.000000e-003 -2.000000e-003 \n"
              "5 6.000000e-003 -2.000000e-003 \n");
}

// Every Gauss point at 1 + 0.001 / 0.002 = 1.5: a threshold of exactly 1.5
// splits nothing, a lower one splits the element.
TEST(SplitElementContour, AnElementExactlyAtTheThresholdIsNotSplit)
{
    ResultMesh mesh(1, 1, 1e-3);
    CCAKernal& k = mesh.kernel;
    k.m_splitThreshold = 1.5;
    const SplitContourFiles atThreshold = MakeSplitElementContour(k);
    EXPECT_EQ(k.m_elements[0].m_failureDegree, 1.5);
    EXPECT_EQ(Lines(atThreshold.main)[1], "ZONE N=4, E=1, F=FEPOINT, ET=QUADRILATERAL");
    EXPECT_EQ(Lines(atThreshold.main)[2].substr(0, 10), "1 1 2 4 3 ");
    EXPECT_TRUE(atThreshold.frames.empty());

    k.m_splitThreshold = 1.4;
    const SplitContourFiles below = MakeSplitElementContour(k);
    EXPECT_EQ(Lines(below.main)[1], "ZONE N=8, E=1, F=FEPOINT, ET=QUADRILATERAL");
    EXPECT_EQ(Lines(below.main)[2].substr(0, 11), "-1 5 6 7 8 ");
    EXPECT_EQ(below.frames.size(), 30u);
}

// The copies of the split nodes sink by 0.5 per frame: in the first four
// frames while within 9.5 of the origin and above y = 0, later while within
// 6.1. The element spans x 0 to 3 and y 8.4 to 9.4, so the copy at (3, 9.4),
// 9.87 from the origin, never moves; (0, 8.4), (3, 8.4) and (0, 9.4) sink
// four times and then lie beyond 6.1.
TEST(SplitElementContour, FramesLowerTheCopiesNearTheOpening)
{
    ResultMesh mesh(1, 1, 1e-3);
    CCAKernal& k = mesh.kernel;
    k.m_nodes[0].m_coord = {0.0, 8.4, 0.0};
    k.m_nodes[1].m_coord = {3.0, 8.4, 0.0};
    k.m_nodes[2].m_coord = {0.0, 9.4, 0.0};
    k.m_nodes[3].m_coord = {3.0, 9.4, 0.0};
    k.m_splitThreshold = 1.0;
    const SplitContourFiles files = MakeSplitElementContour(k);
    ASSERT_EQ(files.frames.size(), 30u);
    // Copies in the order of the element's node positions: nodes 0, 1, 3, 2.
    const double x[4] = {0.0, 3.0, 3.0, 0.0};
    auto expectedY = [](int frame) {
        const double sunk = 0.5 * (std::min(frame, 3) + 1);
        return std::array<double, 4>{8.4 - sunk, 8.4 - sunk, 9.4, 9.4 - sunk};
    };
    for (int frame = 0; frame < 30; ++frame) {
        const auto lines = Lines(files.frames[frame]);
        ASSERT_EQ(lines.size(), 2u + 1u + 4u + 4u) << "frame " << frame;
        for (int c = 0; c < 4; ++c) {
            std::istringstream row(lines[7 + c]);
            double cx = 0.0, cy = 0.0;
            row >> cx >> cy;
            EXPECT_DOUBLE_EQ(cx, x[c]) << "frame " << frame << ", copy " << c;
            EXPECT_NEAR(cy, expectedY(frame)[c], 1e-12) << "frame " << frame << ", copy " << c;
        }
    }
    // The main file keeps the copies where the nodes are.
    EXPECT_EQ(Lines(files.main)[7], "0.000000e+000 8.400000e+000 ");
}

// A column of four elements whose mean node y is -1, 0, 1 and 2; the lower
// three at a failure degree of 2, the top one exactly at the threshold 1.5.
// After the frames only the split element above y = 0 is marked collapsed,
// and later files leave it out; every frame still shows all three split.
TEST(SplitElementContour, OnlySplitElementsAboveTheCentreCollapse)
{
    ResultMesh mesh(1, 4, 2e-3);
    CCAKernal& k = mesh.kernel;
    for (Node& node : k.m_nodes)
        node.m_coord[1] -= 1.5;
    k.m_elements[3].m_state->m_equivStrain.fill(1e-3);
    k.m_splitThreshold = 1.5;
    const SplitContourFiles first = MakeSplitElementContour(k);
    ASSERT_EQ(first.frames.size(), 30u);
    for (const std::string& frame : first.frames)
        EXPECT_EQ(Lines(frame)[1], "ZONE N=22, E=4, F=FEPOINT, ET=QUADRILATERAL");
    EXPECT_EQ(k.m_elements[0].m_collapsed, 0);
    EXPECT_EQ(k.m_elements[1].m_collapsed, 0) << "mean y exactly 0";
    EXPECT_EQ(k.m_elements[2].m_collapsed, 1);
    EXPECT_EQ(k.m_elements[3].m_collapsed, 0) << "exactly at the threshold";

    const SplitContourFiles second = MakeSplitElementContour(k);
    EXPECT_EQ(Lines(second.main)[1], "ZONE N=18, E=3, F=FEPOINT, ET=QUADRILATERAL");
}

}  // namespace
}  // namespace tirn
