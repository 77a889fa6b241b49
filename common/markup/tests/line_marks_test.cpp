// The selection line and the reinforced line drawn into a 2D data set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../frame/tests/plate_fixture.h"
#include "files/file_object.h"
#include "markup/kq_mark_selection_line.h"
#include "markup/kq_mark_zq3d_line.h"
#include "markup/mark_collect.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "propgrid/prop_collection.h"

namespace {

namespace scene = plat::scene;
using Ids = std::vector<int>;

// A view with a 2D data set that a test fills with a grid.
class LineMarks : public view_test::Plate {
protected:
    // A selection line created in the data set's segment and filed.
    CKqMarkSelectionLine* DrawSelectionLine(MPoint3 a, MPoint3 b) {
        auto line = std::make_unique<CKqMarkSelectionLine>(&view_);
        // Create puts the mark's segment below the open segment, so the data set's root has to be
        // open around the call.
        scene::Open_Segment_By_Key(document_.GetRootKey());
        line->Create(a, b);
        scene::Close_Segment();
        // The plain pointer is kept because release() empties the owner as the collection takes
        // the mark over. It stays valid until the mark is deleted from the document.
        CKqMarkSelectionLine* stored = line.get();
        EXPECT_EQ(document_.AppendMarkObjToCol(line.release()), 1);
        return stored;
    }

    // Counts the contents of the given types in the subsegment `below`, or in the segment itself
    // by default. A subsegment that does not exist counts as 0, which the test of HideArrow uses.
    static int Count(scene::Key segment, const std::string& types, const std::string& below = ".") {
        int count = 0;
        scene::Open_Segment_By_Key(segment);
        scene::Begin_Contents_Search(below, types);
        scene::Show_Contents_Count(count);
        scene::End_Contents_Search();
        scene::Close_Segment();
        return count;
    }
    // Returns the ends of the first line found directly in the segment, so it suits marks that
    // draw a single line there. The key still serves after the segment is closed.
    static std::pair<scene::Point, scene::Point> TheLine(scene::Key segment) {
        scene::Open_Segment_By_Key(segment);
        scene::Begin_Contents_Search(".", "lines");
        std::string type;
        scene::Key key = scene::kNoKey;
        scene::Find_Contents(type, key);
        scene::End_Contents_Search();
        scene::Close_Segment();
        std::pair<scene::Point, scene::Point> line;
        scene::Show_Line(key, line.first, line.second);
        return line;
    }
};

TEST_F(LineMarks, LabelsNumberOnFromTheLargestTrailingNumber) {
    CKqMarkSelectionLine* first = DrawSelectionLine({0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(first->GetDisplayName(), "Line1");
    EXPECT_EQ(first->GetTypeId(), 178);
    // A label found in the collection as "Line9" and "Line10": the whole number counts.
    CKqMarkSelectionLine* second = DrawSelectionLine({0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(second->GetDisplayName(), "Line2");
    DrawSelectionLine({0, 0, 0}, {2, 2, 0});
    // Three lines exist before this loop and ten after it, so the next label must be Line11.
    // Reading just the last digit, or comparing the labels as text, would take Line9 for the
    // largest and give Line10 twice.
    for (int i = 0; i < 7; ++i) DrawSelectionLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(DrawSelectionLine({0, 0, 0}, {1, 0, 0})->GetDisplayName(), "Line11");

    // A line still called "line" counts as 0; alone it gives Line1.
    CKqMarkSelectionLine unnamed(&view_);
    EXPECT_EQ(unnamed.GetDisplayName(), "line");
    // The loop runs over a copy of the list, because each deletion takes an entry out of the
    // collection's own list.
    for (CKqMarkObject* mark : std::vector<CKqMarkObject*>(document_.GetMarkCol()->GetMarkuObjList().begin(),
                                                           document_.GetMarkCol()->GetMarkuObjList().end())) {
        document_.DeleteMarkObjToCol(mark);
    }
    auto kept = std::make_unique<CKqMarkSelectionLine>(&view_);
    document_.AppendMarkObjToCol(kept.release());
    CKqMarkSelectionLine next(&view_);
    next.GenerateName();
    EXPECT_EQ(next.GetDisplayName(), "Line1");
}

TEST_F(LineMarks, CreateDrawsTheLineAndTheLabelAndFillsTheItems) {
    CKqMarkSelectionLine* line = DrawSelectionLine({1, 2, 0}, {4, 6, 0});
    const auto [a, b] = TheLine(line->GetMarkKey());
    EXPECT_FLOAT_EQ(a.x, 1);
    EXPECT_FLOAT_EQ(b.y, 6);
    EXPECT_EQ(Count(line->GetMarkKey(), "text", "DisplayName"), 1);
    CKqPropCollection* props = line->GetPropCollection();
    const auto value = [&](const char* group, const char* axis) {
        // The cast yields null for an item of another type, so a wrong kind of property ends the
        // test here and does not pass as a wrong value.
        return dynamic_cast<CKqPropDouble*>(props->FindGroupByDisplayName(group)->FindProp(axis))->GetValue();
    };
    EXPECT_EQ(value("起点", "x坐标"), 1);
    EXPECT_EQ(value("终点", "y坐标"), 6);
    EXPECT_EQ(line->ParseParam(""), 1);
    CKqMarkSelectionLine loose(&view_);
    // A line that was never created has no segment to read its geometry from, which is reported as
    // 0.
    EXPECT_EQ(loose.ParseGeom(), 0);
}

// An element belongs to a side as soon as one of its nodes does, so elements that are cut, or that
// touch the line from side one, appear in both lists. For the line y = 2 the elements 9 to 12 have
// nodes at y = 2 and y = 3 and are in both; 5 to 8 reach up to the line only and are in the second
// list alone.
TEST_F(LineMarks, DivisionByLineKind) {
    Grid(4, 4);
    struct Case {
        const char* name;
        MPoint3 a, b;
        Ids one, two;
    };
    // Element slots: row j holds 4j+1 .. 4j+4 from left to right. Nodes on
    // the line count as side two.
    const std::vector<Case> cases = {
        {"horizontal along nodes", {-1, 2, 0}, {5, 2, 0}, {9, 10, 11, 12, 13, 14, 15, 16},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"horizontal drawn right to left", {5, 2, 0}, {-1, 2, 0}, {9, 10, 11, 12, 13, 14, 15, 16},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"vertical: left is side one", {1, 5, 0}, {1, -1, 0}, {1, 5, 9, 13}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"crossing the middle row", {-1, 1.5, 0}, {5, 1.5, 0}, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        Ids one, two;
        // Both lists are expected in ascending order without duplicates, whichever way the line
        // was drawn.
        CKqMarkSelectionLine::DivideCell(file_->GetElementTable(), c.a, c.b, one, two);
        EXPECT_EQ(one, c.one) << c.name;
        EXPECT_EQ(two, c.two) << c.name;
    }
}

TEST_F(LineMarks, NearVerticalLineFarFromTheOriginKeepsNodesOnTheirSide) {
    // A 2 x 1 strip at x = 5e5 and a steep line just left of its middle
    // column of nodes, leaning left as it rises: the middle nodes lie above
    // it (side one). In single precision both ends round to the same x and
    // the line would pass for a vertical one with the middle nodes on side two.
    Grid(2, 1, 5e5, 0, 1);
    const double x = 5e5 + 1;
    Ids one, two;
    // The ends differ by 1e-4 in x, while single precision at 5e5 resolves about 0.03, so the
    // points have to stay in double precision all the way.
    CKqMarkSelectionLine::DivideCell(file_->GetElementTable(), {x - 1e-4, 0, 0}, {x - 2e-4, 1, 0}, one, two);
    // Both elements share the middle nodes and are therefore on side one. Only element 1 also has
    // nodes to the left of the line, which puts it on side two as well.
    EXPECT_EQ(one, Ids({1, 2}));
    EXPECT_EQ(two, Ids({1}));
}

TEST_F(LineMarks, GetCellsFollowsTheDirection) {
    Grid(2, 2);
    CKqMarkSelectionLine* line = DrawSelectionLine({-1, 1, 0}, {3, 1, 0});
    // The division fills the lists that GetCells chooses from, so it has to run first; turning the
    // direction afterwards needs no new division.
    line->ComputeDivideElement();
    EXPECT_EQ(line->GetCells(), Ids({3, 4}));
    line->SetDirection(false);
    // Side two is larger: the upper elements 3 and 4 have their lower nodes on the line y = 1, and
    // nodes on the line count there.
    EXPECT_EQ(line->GetCells(), Ids({1, 2, 3, 4}));
    line->Reverse();
    EXPECT_TRUE(line->GetDirection());
    EXPECT_EQ(line->GetCells(), Ids({3, 4}));
}

TEST_F(LineMarks, OneArrowAfterTwoShowsAndNoneAfterHide) {
    CKqMarkSelectionLine* line = DrawSelectionLine({0, 0, 0}, {10, 0, 0});
    line->ShowArrow();
    line->ShowArrow();
    // One arrow is made of three lines. A second arrow drawn over the first would give six here,
    // or a second segment in the count below.
    EXPECT_EQ(Count(line->GetMarkKey(), "lines", "DrawArrow"), 3);
    int arrows = 0;
    scene::Open_Segment_By_Key(line->GetMarkKey());
    scene::Begin_Segment_Search("DrawArrow");
    scene::Show_Segment_Count(arrows);
    scene::End_Segment_Search();
    scene::Close_Segment();
    EXPECT_EQ(arrows, 1);
    // The arrow's colour lies within 0..1.
    scene::Open_Segment_By_Key(line->GetMarkKey());
    scene::Open_Segment("DrawArrow");
    const std::string color = scene::Show_One_Color("lines");
    scene::Close_Segment();
    scene::Close_Segment();
    EXPECT_EQ(color.find("30"), std::string::npos) << color;
    line->HideArrow();
    EXPECT_EQ(Count(line->GetMarkKey(), "lines", "DrawArrow"), 0);
}

TEST_F(LineMarks, ComputeCrossElementListsCrossedElements) {
    Grid(3, 3);
    CKqMarkSelectionLine* line = DrawSelectionLine({-1, 1.5, 0}, {4, 1.5, 0});
    // The 99 shows that the ids are appended and the caller's own entries are kept.
    Ids ids{99};
    line->ComputeCrossElement(ids);
    EXPECT_EQ(ids, Ids({99, 4, 5, 6}));
}

TEST_F(LineMarks, EditsBelowTheToleranceDoNotRedraw) {
    auto line = std::make_unique<CKqMarkZQ3DLine>(&view_);
    scene::Open_Segment_By_Key(document_.GetRootKey());
    line->Create({0, 0, 0}, {2, 0, 0});
    scene::Close_Segment();
    EXPECT_EQ(line->GetTypeId(), 175);
    // 5e-6 is below the tolerance and 2e-5 above it. The first Save must therefore leave the drawn
    // z at 0, while the second one draws both changed ends.
    line->setSecondzValue(5e-6f);
    line->Save();
    EXPECT_FLOAT_EQ(TheLine(line->GetMarkKey()).second.z, 0);
    line->setSecondzValue(2e-5f);
    line->setFirstxValue(-5);
    line->Save();
    const auto [a, b] = TheLine(line->GetMarkKey());
    EXPECT_FLOAT_EQ(a.x, -5);
    EXPECT_FLOAT_EQ(b.z, 2e-5f);
    // A redraw replaces the old line and does not add another one to the segment.
    EXPECT_EQ(Count(line->GetMarkKey(), "lines"), 1);
}

// Asking this mark for its crossed elements changes the mesh: the line y = 1.5 cuts the four
// quadrilaterals of the second row and leaves a joint element in each. The cut must happen once
// per line, or repeated questions would keep splitting the mesh.
TEST_F(LineMarks, AReinforcedLineCutsOnceAndHandsBackItsJointElements) {
    Grid(4, 4);
    auto line = std::make_unique<CKqMarkZQ3DLine>(&view_);
    scene::Open_Segment_By_Key(document_.GetRootKey());
    line->Create({-1, 1.5f, 0}, {5, 1.5f, 0});
    scene::Close_Segment();
    std::vector<int> joints;
    line->ComputeCrossElement(joints);
    ASSERT_EQ(joints.size(), 4u) << "one joint element per crossed quadrilateral";
    const CElementTable* elements = file_->GetElementTable();
    for (int id : joints) {
        // The ids index the element table directly, so a filled slot shows that the joint element
        // was really added.
        ASSERT_NE(elements->GetElements()[static_cast<std::size_t>(id)], nullptr) << id;
    }
    // The change counter and the number of nodes are both recorded, because a second cut could
    // show in either of them.
    const auto count = elements->GetChangeCount();
    int nodes = 0;
    // Counts the ids below 200 that belong to a node; unused ids give null.
    for (int id = 1; id < 200; ++id) nodes += file_->GetCellTable()->GetCellById(id) != nullptr ? 1 : 0;

    // The material dialog asks again on every pick: the same ids, no new cut.
    std::vector<int> again;
    line->ComputeCrossElement(again);
    EXPECT_EQ(again, joints);
    EXPECT_EQ(file_->GetElementTable()->GetChangeCount(), count);
    int nodesAfter = 0;
    for (int id = 1; id < 200; ++id) nodesAfter += file_->GetCellTable()->GetCellById(id) != nullptr ? 1 : 0;
    EXPECT_EQ(nodesAfter, nodes);
}

TEST_F(LineMarks, HighlightSetsAndRestoresTheColours) {
    auto zq = std::make_unique<CKqMarkZQ3DLine>(&view_);
    // Before Create there is no segment to colour, so the highlight state must stay 0 as well.
    zq->SetHightLight();
    EXPECT_EQ(zq->IsHightLight(), 0) << "no segment, no change";
    scene::Open_Segment_By_Key(document_.GetRootKey());
    zq->Create({0, 0, 0}, {1, 0, 0});
    scene::Close_Segment();
    zq->SetHightLight();
    EXPECT_EQ(zq->IsHightLight(), 1);
    scene::Open_Segment_By_Key(zq->GetMarkKey());
    EXPECT_EQ(scene::Show_One_Color("lines"), "yellow");
    scene::Close_Segment();
    zq->UnSetHightLight();
    scene::Open_Segment_By_Key(zq->GetMarkKey());
    EXPECT_NE(scene::Show_One_Color("lines"), "yellow");
    scene::Close_Segment();
    CKqMarkSelectionLine* line = DrawSelectionLine({0, 0, 0}, {1, 0, 0});
    std::string color;
    line->SetHightLight();
    EXPECT_EQ(line->IsHightLight(), 1);
    scene::Open_Segment_By_Key(line->GetMarkKey());
    // The selection line also has a label, so its highlight is checked on the text colour; the
    // restored state is checked on the line colour further down.
    color = scene::Show_One_Color("text");
    scene::Close_Segment();
    EXPECT_EQ(color, "yellow");
    line->UnSetHightLight();
    EXPECT_EQ(line->IsHightLight(), 0);
    scene::Open_Segment_By_Key(line->GetMarkKey());
    color = scene::Show_One_Color("lines");
    scene::Close_Segment();
    EXPECT_NE(color, "yellow");
}

}  // namespace
