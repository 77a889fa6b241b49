// Blanking by value conditions on the visible faces of a 3D data set.
#include <gtest/gtest.h>

#include <memory>

#include "files/tests/drawing_fixture.h"
#include "mesh/blank_object.h"
#include "mesh/blank_table.h"
#include "mesh/constraint.h"
#include "mesh/element.h"
#include "mesh/element_table.h"

namespace {

// Each test fills the mesh, sets conditions on the document's blank object, calls UpdateBlank and
// then reads the result back as visible face counts per element.
class Blanking : public drawing_test::DrawingFixture {
protected:
    // A row of four unit hexahedra along x with T = 2x at the nodes: element
    // i spans T from 2(i-1) to 2i.
    void Block() {
        AddBrick(4, 1, 1);
        AddNodeVariable("T", [](const CCell& c) { return 2 * c.GetData(0); });
        Complete();
    }
    CBlankObject& Object() { return document_.GetBlankObj(); }
    // Sets all four properties of the slot, so a slot used by an earlier case keeps nothing from
    // it. The index is not checked against the list.
    void Condition(int index, int kind, float value, int active = 1) {
        CConstraint* condition = Object().GetConstraintList()[static_cast<std::size_t>(index)];
        condition->SetVariable("T");
        condition->SetKind(kind);
        condition->SetValue(value);
        condition->SetActive(active);
    }
    // Counts come in ascending id order. Null slots are skipped, so position i stands for id i + 1
    // only while the table has no gaps.
    std::vector<int> FaceCounts() const {
        std::vector<int> counts;
        for (int id = 1; id <= elements_->GetElementSize(); ++id) {
            if (const CElement* element = elements_->GetElementById(id)) counts.push_back(element->GetVisibleFaceSize());
        }
        return counts;
    }
};

TEST_F(Blanking, AtLeastFiveRemovesFacesReachingItAndClosesTheHoleWithTheCutElement) {
    Block();
    const std::vector<int> before = FaceCounts();
    // Neighbours hide the face they share: the two end bricks show 5 of their 6 faces, the two
    // middle ones 4.
    ASSERT_EQ(before, (std::vector<int>{5, 4, 4, 5}));
    Condition(0, CConstraint::GreaterOrEqual, 5);
    Object().Show(1);
    Object().UpdateBlank();
    // Element 3 (T 4..6) is cut and shows all its faces; element 4 lies wholly beyond.
    EXPECT_EQ(FaceCounts(), (std::vector<int>{5, 4, 6, 0}));
    // The shell holds the sum of the visible faces, 5 + 4 + 6 + 0.
    EXPECT_EQ(ShellFaceCount(), 15);
    // A repeated update must start from the unblanked faces and not from its own last result.
    Object().UpdateBlank();
    EXPECT_EQ(FaceCounts(), (std::vector<int>{5, 4, 6, 0}));

    // Hiding takes effect only at the next update, which has to restore the 5 + 4 + 4 + 5 = 18
    // faces from before.
    Object().Show(0);
    Object().UpdateBlank();
    EXPECT_EQ(FaceCounts(), before);
    EXPECT_EQ(ShellFaceCount(), 18);
    EXPECT_TRUE(log_.empty());
}

TEST_F(Blanking, ConditionTable) {
    struct Case {
        const char* name;
        int kind;
        float value;
        int active;
        int boundaryOnly;
        std::vector<int> faces;
    };
    const Case cases[] = {
        {"boundary only adds nothing back", CConstraint::GreaterOrEqual, 5, 1, 1, {5, 4, 0, 0}},
        {"an inactive condition changes nothing", CConstraint::GreaterOrEqual, 5, 0, 0, {5, 4, 4, 5}},
        {"at most five", CConstraint::LessOrEqual, 5, 1, 0, {0, 0, 6, 5}},
        // The strict kinds keep their cut elements as the others do.
        {"above five", CConstraint::Greater, 5, 1, 0, {5, 4, 6, 0}},
        {"below five", CConstraint::Less, 5, 1, 0, {0, 0, 6, 5}},
    };
    Block();
    Object().Show(1);
    // The cases share one mesh and one blank object, so each sets both the condition and the
    // boundary flag again. The inactive case also shows that the blanking of the case before it is
    // undone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Condition(0, c.kind, c.value, c.active);
        Object().Boundray(c.boundaryOnly);
        Object().UpdateBlank();
        EXPECT_EQ(FaceCounts(), c.faces);
    }
}

// An element one condition cuts is not shown again when another blanks it
// whole: the two together blank what the wider one blanks alone.
TEST_F(Blanking, AnElementCutByOneConditionAndBlankedByAnotherStaysBlanked) {
    Block();
    Object().Show(1);
    Condition(0, CConstraint::GreaterOrEqual, 3);
    Object().UpdateBlank();
    const std::vector<int> wider = FaceCounts();
    // Element 2 spans T 2..4 and is cut at 3, so it shows all 6 faces; elements 3 and 4 start at 4
    // and 6 and go whole.
    EXPECT_EQ(wider, (std::vector<int>{5, 6, 0, 0}));
    Condition(1, CConstraint::GreaterOrEqual, 5);
    Object().UpdateBlank();
    EXPECT_EQ(FaceCounts(), wider) << "element 3, cut at 5, lies wholly beyond 3";
}

TEST_F(Blanking, ATwoDimensionalDataSetIsLeftAlone) {
    AddPlate(2);
    AddNodeVariable("T", [](const CCell& c) { return 2 * c.GetData(0); });
    Complete();
    // T runs from 0 at x = 0, so this condition would reach elements if it were applied to 2D
    // data.
    Condition(0, CConstraint::GreaterOrEqual, 1);
    Object().Show(1);
    Object().UpdateBlank();
    EXPECT_EQ(FaceCounts(), (std::vector<int>{1, 1}));
}

TEST_F(Blanking, HiddenWhenNeverBlankedChangesNothing) {
    Block();
    Object().UpdateBlank();
    EXPECT_EQ(FaceCounts(), (std::vector<int>{5, 4, 4, 5}));
}

TEST(BlankObject, ACopyOwnsItsOwnConditions) {
    auto original = std::make_unique<CBlankObject>();
    // Changes a slot other than the first, so that a copy that kept only the current condition
    // would be noticed.
    original->GetConstraintList()[2]->SetValue(7);
    CBlankObject copy(*original);
    CBlankObject assigned;
    assigned = *original;
    // With the source destroyed before the reads, a copy that shared its conditions would be left
    // with dangling pointers.
    original.reset();
    ASSERT_EQ(copy.GetConstraintList().size(), 6u);
    EXPECT_EQ(copy.GetConstraintList()[2]->GetValue(), 7.0f);
    // The current condition must point into the copy's own list, not into the one it was copied
    // from.
    EXPECT_EQ(copy.GetConstraint(), copy.GetConstraintList().front());
    EXPECT_EQ(assigned.GetConstraintList()[2]->GetValue(), 7.0f);
}

TEST(Constraint, CompareWantsTheSameVariableAndValue) {
    CConstraint a;
    CConstraint b;
    b.SetVariable("x");
    // 1 means equal. A new condition already matches one whose variable is "x", so the 0 further
    // down comes from the value alone.
    EXPECT_EQ(a.Compare(&b), 1);
    b.SetValue(1);
    EXPECT_EQ(a.Compare(&b), 0);
    EXPECT_EQ(a.Compare(nullptr), 0);
}

}  // namespace
