// The element work divided among processes, with a share that stands for
// the others: each process updates its own elements only, its sums are
// completed by the share, and the element state comes to the writer once per
// writing, only when a file reads the elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "kernel/element_share.h"
#include "kernel/kernel.h"
#include "kernel/result_file.h"
#include "kernel/stress_update.h"
#include "procedures/convergence.h"
#include "procedures/load_displacement_record.h"
#include "procedures/step_results.h"
#include "test_workspace.h"

namespace tirn {
namespace {

using testing::TestWorkspace;

// The other processes hold the same sums as this one: every sum doubles.
class TwinShare final : public ElementShare {
public:
    // The indices must be in ascending order, because LetGoOfUnreadState looks them up by binary
    // search.
    explicit TwinShare(std::vector<int> owned) : m_owned(std::move(owned)) {}

    const std::vector<int>& Owned() const override { return m_owned; }
    void Sum(double* values, std::size_t count) const override
    {
        // Doubling in place stands for adding the equal sums of one twin process: a local count of
        // 2 comes back as 4.
        for (std::size_t i = 0; i < count; ++i)
            values[i] *= 2.0;
    }
    // The smaller of two equal values is the value itself, so there is nothing to change.
    void Smallest(double*, std::size_t) const override {}
    void GatherForWriting(CCAKernal&) const override { ++gathers; }
    // As a rank other than 0: the others' state goes.
    void LetGoOfUnreadState(CCAKernal& kernel) const override
    {
        // Off unless a test asks for it, so that the writer's test can own element 0 alone and
        // still keep every element's state from case to case.
        if (!lettingGo)
            return;
        for (int e = 0; e < kernel.m_elementCount; ++e)
            if (!std::binary_search(m_owned.begin(), m_owned.end(), e))
                kernel.m_elements[e].m_state.reset();
    }

    // Mutable because GatherForWriting is const in the interface and still has to count its calls.
    mutable int gathers = 0;
    bool lettingGo = false;

private:
    std::vector<int> m_owned;
};

// The strain of this field varies with position: a node at (1, 2) moves by (0.002, -0.0004). It
// depends on the coordinates alone, so two kernels read from one workspace get identical
// displacements.
void Displace(CCAKernal& kernel)
{
    for (Node& node : kernel.m_nodes) {
        node.m_solution = {0.001 * node.m_coord[0] * node.m_coord[1], -0.0004 * node.m_coord[0], 0.0};
        node.m_displacement = node.m_solution;
    }
}

void Update(CCAKernal& kernel)
{
    UpdateElementStress(kernel, kernel.m_problemType, kernel.m_nodesPerElement, kernel.m_dofPerNode,
                        kernel.m_stressComponentCount, kernel.m_failureCriterion, false);
}

TEST(DividedElementWork, EachProcessUpdatesItsOwnElementsAndTheShareCompletesTheForces)
{
    const TestWorkspace workspace("tri_quad_2d");
    auto whole = workspace.Read();
    auto part = workspace.Read();
    // With three elements or more, the first and the last are distinct and at least one element
    // between them belongs to the others.
    ASSERT_GE(whole->m_elementCount, 3);
    const std::vector<int> owned{0, whole->m_elementCount - 1};
    auto share = std::make_shared<TwinShare>(owned);
    share->lettingGo = true;
    part->m_elementShare = share;
    Displace(*whole);
    Displace(*part);
    Update(*whole);
    const std::vector<DofVector> none(whole->m_nodeCount);
    int notConverged = 0;
    {
        // Holding a share is not enough: the work is divided only while this object lives, so the
        // braces set how long the owned list applies.
        const DividedElementWork divided(*part);
        EXPECT_TRUE(ElementWorkDivided(*part));
        EXPECT_EQ(UpdatedElementCount(*part), owned.size());
        Update(*part);
        MeasureConvergence(*part, notConverged, 1.0, none, none);
    }
    EXPECT_FALSE(ElementWorkDivided(*part));
    // The count covers all elements again, although the state of those not owned has been let go.
    EXPECT_EQ(UpdatedElementCount(*part), static_cast<std::size_t>(part->m_elementCount));

    const std::set<int> mine(owned.begin(), owned.end());
    std::vector<DofVector> expected(whole->m_nodeCount);
    for (int e = 0; e < whole->m_elementCount; ++e) {
        const CElement& element = part->m_elements[e];
        ASSERT_EQ(element.m_state != nullptr, mine.count(e) == 1) << "element " << e;
        if (!element.m_state)
            continue;
        for (int i = 0; i < whole->m_elementDofCount; ++i) {
            const double force = whole->m_elements[e].m_state->m_elementForce[i];
            // Compared without a tolerance: an owned element goes through the same arithmetic on
            // the same displacements in both kernels.
            EXPECT_EQ(element.m_state->m_elementForce[i], force) << "element " << e;
            // The element's unknowns run node by node. With two per node, i = 5 is the second
            // component of its third node.
            expected[element.m_nodeIds[i / whole->m_dofPerNode]][i % whole->m_dofPerNode] += force;
        }
    }
    // The out-of-balance load: nothing applied less twice this process's sums.
    for (int n = 0; n < whole->m_nodeCount; ++n)
        for (int d = 0; d < whole->m_dofPerNode; ++d)
            EXPECT_NEAR(part->m_nodes[n].m_load[d], -2.0 * expected[n][d], 1e-12) << "node " << n;
}

TEST(DividedElementWork, TheMeansAndTheDamagedCountAreThoseOfEveryProcess)
{
    const TestWorkspace workspace("tri_quad_2d");
    auto kernel = workspace.Read();
    Displace(*kernel);
    Update(*kernel);
    // Two Gauss points of one element are marked through different fields. The count of 2 shows
    // that either field is enough and that the update itself left no point damaged.
    kernel->m_elements[0].m_state->m_equivStrain[0] = 1e-3;
    kernel->m_elements[0].m_state->m_tensileStrain[1] = 1e-3;
    const auto means = AverageGaussPointStrainStress(*kernel);
    EXPECT_EQ(CountDamagedGaussPoints(*kernel), 2);

    std::vector<int> all(kernel->m_elementCount);
    for (int e = 0; e < kernel->m_elementCount; ++e)
        all[e] = e;
    // The share owns every element, so the local sums equal the undivided ones before they are
    // doubled. If the point count did not go through the share too, the means would come out twice
    // too large.
    kernel->m_elementShare = std::make_shared<TwinShare>(all);
    const DividedElementWork divided(*kernel);
    // Twice the sums over twice the points: the same means.
    const auto dividedMeans = AverageGaussPointStrainStress(*kernel);
    for (int k = 0; k < 6; ++k)
        EXPECT_DOUBLE_EQ(dividedMeans[k], means[k]) << k;
    EXPECT_EQ(CountDamagedGaussPoints(*kernel), 4);
}

TEST(DividedElementWork, TheElementStateComesToTheWriterOnceAndOnlyForFilesThatReadIt)
{
    const TestWorkspace workspace("tri_quad_2d");
    auto kernel = workspace.Read();
    auto share = std::make_shared<TwinShare>(std::vector<int>{0});
    kernel->m_elementShare = share;
    // This switch takes no kernel, so it outlasts the one used here and has to be set back at the
    // end.
    SetWritesDataFolder(false);
    // Kinds 1 and 4 read the elements and interval 1 makes them due, so only the undivided work
    // keeps the count at 0.
    WriteStepResults(*kernel, 1, 1, 4, 1, 0, 0);
    EXPECT_EQ(share->gathers, 0) << "the work is not divided";
    // Each file kind on both sides of its due rule (interval 2: n and i due
    // when even); the displacement file alone reads no element.
    const struct {
        // As the rows show, field kind 1 needs both n and i even, field kinds 2 and 3 and element
        // kind -1 look at i alone, element kinds 1 and 5 at n alone, and element kinds 2, 3, 4 and
        // 10 are due even when both are odd. The row with field kind 1 and element kind 4 has two
        // files due and still expects one gathering.
        int dispKind, fieldKind, elementKind, n, i;
        int gathers;
    } cases[] = {
        {1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 1}, {0, 1, 0, 1, 0, 0}, {0, 1, 0, 0, 1, 0}, {0, -2, 0, 0, 0, 1},
        {0, -3, 0, 1, 0, 0}, {0, 2, 0, 1, 0, 1}, {0, 2, 0, 0, 1, 0}, {0, 3, 0, 1, 0, 1}, {0, 3, 0, 0, 1, 0},
        {0, 0, -1, 1, 0, 1}, {0, 0, -1, 0, 1, 0}, {0, 0, 1, 0, 1, 1}, {0, 0, 1, 1, 0, 0}, {0, 0, 2, 1, 1, 1},
        {0, 0, 3, 1, 1, 1},  {0, 0, 4, 1, 1, 1}, {0, 0, 5, 0, 1, 1}, {0, 0, 5, 1, 0, 0}, {0, 0, 10, 1, 1, 1},
        {0, 1, 4, 0, 0, 1},  {0, 0, 0, 0, 0, 0},
    };
    const DividedElementWork divided(*kernel);
    for (const auto& c : cases) {
        share->gathers = 0;
        WriteStepResults(*kernel, c.dispKind, c.fieldKind, c.elementKind, 2, c.n, c.i);
        EXPECT_EQ(share->gathers, c.gathers) << "kinds " << c.dispKind << ' ' << c.fieldKind << ' ' << c.elementKind
                                             << ", step " << c.n << ", iteration " << c.i;
    }
    // The checks in the loop do not leave the test when they fail, so a failing case still reaches
    // this line.
    SetWritesDataFolder(true);
}

}  // namespace
}  // namespace tirn
