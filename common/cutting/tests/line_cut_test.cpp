// The line cut of single elements against hand-checked rows, the sharing
// of nodes between neighbours, and the run over a data set.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cut_fixture.h"
#include "cutting/line_cut.h"
#include "cutting/line_cut_run.h"

namespace {

using cut_test::CutFixture;
using Ids = std::vector<int>;

// One segment against the unit square. Node ids count from 1 and the names from 0: N0 is node 1,
// and E0 to E3 are the bottom, right, top and left edges. New nodes therefore start at 5.
struct Row {
    const char* name;
    MPoint3 l1, l2;
    // 0 when the square is passed on unchanged, 1 when it is divided, gets a duplicated node or
    // gains a crack element.
    int result;
    std::vector<Ids> elements;          // out1, in order
    std::vector<int> cracks;            // out2, as positions in out1
    // Edge keys hold the two ids in ascending order, so E3 is "1_4". "-1_-1" is a tip at l1 and
    // "-2_-2" a tip at l2. A corner that is itself a tip has no entry.
    std::map<std::string, Ids> keys;    // the key map afterwards
};

class LineCut : public CutFixture {
protected:
    // The unit square, nodes 1 to 4 counter-clockwise from (0, 0).
    CElement* UnitSquare() { return Element({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}); }

    // Results pile up in the members, so a second call sees the nodes of the first. Tests that
    // need a fresh start must empty them.
    int Cut(const CElement* element, const MPoint3& l1, const MPoint3& l2) {
        return element->IsCrossElementByLine(l1, l2, out1_, out2_, nodes_);
    }
    std::vector<Ids> Out1() const {
        std::vector<Ids> all;
        for (std::size_t i = 0; i < out1_.size(); ++i) all.push_back(out1_[i]->GetOrigCellIds());
        return all;
    }
    // Compares pointers, not ids: a crack element has to be the very object in out1_. One that is
    // missing there yields no position, and the comparison with the row fails.
    std::vector<int> CrackPositions() const {
        std::vector<int> positions;
        for (const CElement* crack : out2_)
            for (std::size_t i = 0; i < out1_.size(); ++i)
                if (out1_[i] == crack) positions.push_back(static_cast<int>(i));
        return positions;
    }
    // A node of the table or of the key map.
    MPoint3 Position(int id) const {
        // New nodes are looked up here first because a single cut leaves them in the key map; they
        // reach the table in a run over the data set.
        for (const auto& [key, inner] : nodes_)
            if (const auto found = inner.find(id); found != inner.end()) return found->second->GetCellPoint();
        return At(id);
    }
    // Signed, so a piece listed clockwise comes out negative. The products are taken about the
    // origin, which is accurate enough for coordinates around 1.
    double AreaOf(const Ids& ids) const {
        double twice = 0;
        for (std::size_t i = 0, j = ids.size() - 1; i < ids.size(); j = i++) {
            const MPoint3 a = Position(ids[j]), b = Position(ids[i]);
            twice += a.x * b.y - b.x * a.y;
        }
        return twice / 2;
    }
    std::map<std::string, Ids> Keys() const {
        std::map<std::string, Ids> keys;
        for (const auto& [key, inner] : nodes_)
            for (const auto& [id, node] : inner) {
                // The id a node is filed under must be the id it carries, since elements refer to
                // it by that number.
                EXPECT_EQ(node->GetCellId(), id);
                keys[key].push_back(id);
            }
        return keys;
    }

    // The pieces in the order they were made; expected positions and ids depend on that order.
    LineCutElements out1_;
    std::vector<CElement*> out2_;
    LineCutNodeMap nodes_;
};

// Two regularities help when adding a row. A split corner keeps its node on the side of smaller x,
// or below a horizontal segment, whichever way the segment runs, and the duplicate goes to the
// other side. In an edge pair the first id belongs to the left end of a horizontal edge and to the
// lower end of a vertical one.
TEST_F(LineCut, EveryCaseRowOnTheUnitSquare) {
    // In the first row x = 0.5 meets E0 at 5 and 6 and E2 at 7 and 8. The left half becomes {1, 5,
    // 4} and {5, 7, 4}, the right half {6, 2, 8} and {2, 3, 8}, each of area 0.25. The crack {6,
    // 8, 7, 5} lies between them at position 2.
    const std::vector<Row> rows = {
        {"two edges E0 E2 (the hand-checked case)", {0.5, -1, 0}, {0.5, 2, 0}, 1,
         {{1, 5, 4}, {5, 7, 4}, {6, 8, 7, 5}, {6, 2, 8}, {2, 3, 8}}, {2}, {{"1_2", {5, 6}}, {"3_4", {7, 8}}}},
        {"two edges E1 E3", {-1, 0.5, 0}, {2, 0.5, 0}, 1,
         {{1, 2, 5}, {5, 7, 1}, {6, 8, 7, 5}, {6, 3, 4}, {4, 8, 6}}, {2}, {{"2_3", {5, 6}}, {"1_4", {7, 8}}}},
        {"two edges E0 E1", {0, -0.5, 0}, {1.5, 1, 0}, 1,
         {{1, 5, 4}, {5, 8, 4}, {8, 3, 4}, {6, 7, 8, 5}, {6, 2, 7}}, {3}, {{"1_2", {5, 6}}, {"2_3", {7, 8}}}},
        {"two edges, ending on E2: a tip node there", {0.5, -1, 0}, {0.5, 1, 0}, 1,
         {{1, 5, 4}, {5, 7, 4}, {6, 7, 5}, {6, 2, 7}, {2, 3, 7}}, {2}, {{"1_2", {5, 6}}, {"-2_-2", {7}}}},
        {"corner N0 and edge E1", {-1, -0.5, 0}, {2, 1, 0}, 1,
         {{5, 2, 6}, {5, 6, 7, 1}, {7, 3, 4}, {4, 1, 7}}, {1}, {{"1", {5}}, {"2_3", {6, 7}}}},
        {"starting exactly at N0: N0 is a tip and keeps its node", {0, 0, 0}, {2, 1, 0}, 1,
         {{1, 2, 5}, {1, 5, 6}, {6, 3, 4}, {4, 1, 6}}, {1}, {{"2_3", {5, 6}}}},
        {"tip inside, entering through E0", {0.5, -1, 0}, {0.5, 0.5, 0}, 1,
         {{1, 5, 7}, {7, 5, 6}, {6, 2, 7}, {2, 3, 7}, {3, 4, 7}, {4, 1, 7}}, {1},
         {{"1_2", {5, 6}}, {"-2_-2", {7}}}},
        {"tip inside, leaving through E2", {0.5, 0.5, 0}, {0.5, 2, 0}, 1,
         {{1, 2, 7}, {2, 3, 7}, {3, 6, 7}, {7, 6, 5}, {5, 4, 7}, {4, 1, 7}}, {3},
         {{"3_4", {5, 6}}, {"-1_-1", {7}}}},
        {"from corner N0 to a tip inside", {-0.5, -0.5, 0}, {0.5, 0.5, 0}, 1,
         {{6, 1, 5}, {5, 2, 6}, {2, 3, 6}, {3, 4, 6}, {4, 1, 6}}, {0}, {{"1", {5}}, {"-2_-2", {6}}}},
        {"diagonal N0 N2", {-1, -1, 0}, {2, 2, 0}, 1, {{5, 6, 3, 1}, {1, 3, 4}, {5, 2, 6}}, {0},
         {{"1", {5}}, {"3", {6}}}},
        {"diagonal N1 N3", {2, -1, 0}, {-1, 2, 0}, 1, {{1, 2, 4}, {5, 6, 4, 2}, {5, 3, 6}}, {1},
         {{"2", {5}}, {"4", {6}}}},
        {"touching N0 only: the element lies right of the segment", {-1, 1, 0}, {1, -1, 0}, 1, {{5, 2, 3, 4}}, {},
         {{"1", {5}}}},
        {"touching N1 only: copied", {0, -1, 0}, {2, 1, 0}, 0, {{1, 2, 3, 4}}, {}, {}},
        {"ending on E2 from outside: a fan about the tip", {0.5, 2, 0}, {0.5, 1, 0}, 1,
         {{4, 1, 5}, {1, 2, 5}, {2, 3, 5}}, {}, {{"-2_-2", {5}}}},
        {"along E0 past both corners", {-1, 0, 0}, {2, 0, 0}, 1, {{5, 6, 3, 4}, {5, 6, 2, 1}}, {1},
         {{"1", {5}}, {"2", {6}}}},
        {"along E0 from N0: N0 is a tip", {0, 0, 0}, {2, 0, 0}, 1, {{1, 5, 3, 4}, {1, 2, 5}}, {1}, {{"2", {5}}}},
        {"along E1 on its keep side", {1, -1, 0}, {1, 2, 0}, 1, {{1, 2, 3, 4}, {5, 6, 3, 2}}, {1},
         {{"2", {5}}, {"3", {6}}}},
        {"along E0 from a tip on it through N0", {0.5, 0, 0}, {-1, 0, 0}, 1,
         {{5, 6, 4}, {6, 2, 4}, {2, 3, 4}, {6, 5, 1}}, {3}, {{"1", {5}}, {"-1_-1", {6}}}},
        {"along E3 from N3 to a tip on it", {0, 2, 0}, {0, 0.5, 0}, 1,
         {{1, 2, 6}, {2, 3, 6}, {3, 5, 6}, {6, 4, 5}}, {3}, {{"4", {5}}, {"-2_-2", {6}}}},
        {"corner N0 and edge E2", {-0.25, -0.5, 0}, {0.75, 1.5, 0}, 1,
         {{5, 2, 7}, {5, 7, 6, 1}, {2, 3, 7}, {6, 4, 1}}, {1}, {{"1", {5}}, {"3_4", {6, 7}}}},
        {"corner N1 and edge E2", {1.25, -0.5, 0}, {0.25, 1.5, 0}, 1,
         {{1, 2, 6}, {5, 7, 6, 2}, {1, 6, 4}, {5, 3, 7}}, {1}, {{"2", {5}}, {"3_4", {6, 7}}}},
        {"corner N1 and edge E3", {1.5, -0.25, 0}, {-0.5, 0.75, 0}, 1,
         {{1, 2, 6}, {5, 7, 6, 2}, {5, 3, 7}, {3, 4, 7}}, {1}, {{"1_4", {6, 7}}, {"2", {5}}}},
        {"corner N2 and edge E0", {1.25, 1.5, 0}, {0.25, -0.5, 0}, 1,
         {{1, 6, 4}, {7, 5, 3, 6}, {7, 2, 5}, {3, 4, 6}}, {1}, {{"1_2", {6, 7}}, {"3", {5}}}},
        {"corner N2 and edge E3", {1.5, 1.25, 0}, {-0.5, 0.25, 0}, 1,
         {{1, 2, 6}, {6, 5, 3, 7}, {2, 5, 6}, {3, 4, 7}}, {1}, {{"1_4", {6, 7}}, {"3", {5}}}},
        {"corner N3 and edge E0", {-0.25, 1.5, 0}, {0.75, -0.5, 0}, 1,
         {{1, 6, 4}, {7, 5, 4, 6}, {7, 2, 3}, {3, 5, 7}}, {1}, {{"1_2", {6, 7}}, {"4", {5}}}},
        {"corner N3 and edge E1", {-0.5, 1.25, 0}, {1.5, 0.25, 0}, 1,
         {{1, 2, 6}, {7, 5, 4, 6}, {1, 6, 4}, {7, 3, 5}}, {1}, {{"2_3", {6, 7}}, {"4", {5}}}},
        {"tip inside, entering through E1", {2, 0.5, 0}, {0.5, 0.5, 0}, 1,
         {{1, 2, 7}, {2, 5, 7}, {7, 5, 6}, {6, 3, 7}, {3, 4, 7}, {4, 1, 7}}, {2}, {{"-2_-2", {7}}, {"2_3", {5, 6}}}},
        {"tip inside, entering through E3", {-1, 0.5, 0}, {0.5, 0.5, 0}, 1,
         {{1, 2, 7}, {2, 3, 7}, {3, 4, 7}, {4, 6, 7}, {7, 6, 5}, {1, 7, 5}}, {4}, {{"-2_-2", {7}}, {"1_4", {5, 6}}}},
        {"two edges E1 E2", {1.5, 0, 0}, {0, 1.5, 0}, 1,
         {{1, 2, 5}, {1, 5, 7}, {7, 4, 1}, {6, 8, 7, 5}, {6, 3, 8}}, {3}, {{"2_3", {5, 6}}, {"3_4", {7, 8}}}},
        {"two edges E2 E3", {1, 1.5, 0}, {-0.5, 0, 0}, 1,
         {{1, 2, 7}, {2, 6, 7}, {2, 3, 6}, {5, 8, 7, 6}, {5, 4, 8}}, {3}, {{"1_4", {7, 8}}, {"3_4", {5, 6}}}},
        {"two edges E0 E3", {-0.5, 1, 0}, {1, -0.5, 0}, 1,
         {{1, 5, 7}, {6, 8, 7, 5}, {6, 2, 3}, {6, 3, 8}, {3, 4, 8}}, {1}, {{"1_2", {5, 6}}, {"1_4", {7, 8}}}},
        {"from corner N1 to a tip inside", {1.5, -0.5, 0}, {0.5, 0.5, 0}, 1,
         {{1, 2, 6}, {6, 2, 5}, {5, 3, 6}, {3, 4, 6}, {4, 1, 6}}, {1}, {{"-2_-2", {6}}, {"2", {5}}}},
        {"from corner N2 to a tip inside", {1.5, 1.5, 0}, {0.5, 0.5, 0}, 1,
         {{1, 2, 6}, {2, 5, 6}, {6, 5, 3}, {3, 4, 6}, {4, 1, 6}}, {2}, {{"-2_-2", {6}}, {"3", {5}}}},
        {"from corner N3 to a tip inside", {-0.5, 1.5, 0}, {0.5, 0.5, 0}, 1,
         {{1, 2, 6}, {2, 3, 6}, {3, 5, 6}, {6, 5, 4}, {4, 1, 6}}, {3}, {{"-2_-2", {6}}, {"4", {5}}}},

        {"missing the element", {2, 2, 0}, {3, 3, 0}, 0, {{1, 2, 3, 4}}, {}, {}},
    };
    for (const Row& row : rows) {
        // Names the row in each failure message, as all rows share the same checks.
        SCOPED_TRACE(row.name);
        const CElement* square = UnitSquare();
        EXPECT_EQ(Cut(square, row.l1, row.l2), row.result);
        EXPECT_EQ(Out1(), row.elements);
        EXPECT_EQ(CrackPositions(), row.cracks);
        EXPECT_EQ(Keys(), row.keys);
        for (std::size_t i = 0; i < out1_.size(); ++i) EXPECT_EQ(out1_[i]->GetMaterialId(), 3);
        // The pieces cover the square once, none turned over; crack elements
        // have no area.
        double covered = 0;
        for (std::size_t i = 0; i < out1_.size(); ++i) {
            const double area = AreaOf(out1_[i]->GetOrigCellIds());
            // Crack elements are recognised by pointer, since their ids alone do not tell them
            // from thin pieces.
            const bool crack = std::find(out2_.begin(), out2_.end(), out1_[i]) != out2_.end();
            if (crack) {
                // Its nodes coincide in pairs: {6, 8, 7, 5} goes up from (0.5, 0) to (0.5, 1) and
                // back.
                EXPECT_NEAR(area, 0, 1e-12) << "crack element " << i;
            } else {
                EXPECT_GT(area, 0) << "element " << i;
                covered += area;
            }
        }
        // Together with the positive areas, a sum of 1 rules out a piece that is missing or made
        // twice.
        EXPECT_NEAR(covered, 1, 1e-12);
        // Fresh tables for the next row.
        out1_.Release();
        // These pointers refer to elements of out1_, so they are dropped along with it and not
        // released a second time.
        out2_.clear();
        nodes_.clear();
        elements_->RemoveAllElement();
        cells_->Clear();
        // Both tables get their sizes again after being emptied, before the next square is added.
        cells_->SetCellSize(16);
        elements_->SetElementSize(4);
        // With the counters back at 0 the next square again has nodes 1 to 4, which the ids
        // written in the rows depend on.
        lastNode_ = 0;
        lastElement_ = 0;
    }
}

// The same cut as the row "diagonal N0 N2", moved away from the origin: elements and keys must
// come out identical.
TEST_F(LineCut, ACornerFarFromTheOriginIsMetAsACorner) {
    // Rounded to single precision the crossing would miss these corners by
    // some 1e-5 and make node pairs beside them.
    const double x = 1234.567, y = 2345.678;
    // Adding 1 to both coordinates keeps the diagonal at slope one, so the segment passes through
    // nodes 1 and 3.
    const CElement* square = Element({{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}});
    EXPECT_EQ(Cut(square, {x - 1, y - 1, 0}, {x + 2, y + 2, 0}), 1);
    EXPECT_EQ(Out1(), (std::vector<Ids>{{5, 6, 3, 1}, {1, 3, 4}, {5, 2, 6}}));
    EXPECT_EQ(Keys(), (std::map<std::string, Ids>{{"1", {5}}, {"3", {6}}}));
}

TEST_F(LineCut, NeighboursShareTheNodesOfTheirCommonEdgeWhateverTheirNumbering) {
    // Below the unit square a square numbered from its upper right corner.
    const CElement* square = UnitSquare();
    // With nodes 5 and 6 in the table, the first new id is 7.
    AddNode(5, 0, -1, 0);
    AddNode(6, 1, -1, 0);
    // Still counter-clockwise, but its first edge runs from 2 to 1 where the square has 1 to 2.
    // Only a key with sorted ids lets both find the same pair.
    const CElement* below = ElementOf({2, 1, 5, 6});
    const MPoint3 l1(0.5, -2, 0), l2(0.5, 2, 0);
    Cut(square, l1, l2);
    Cut(below, l1, l2);
    // The first element made 7 and 8 on the shared edge; the second found them.
    EXPECT_EQ(Keys().at("1_2"), (Ids{7, 8}));
    // Four crossings but three edges: "1_2", "3_4" and "5_6". A fourth key would mean the shared
    // edge was cut twice.
    EXPECT_EQ(Keys().size(), 3u);
    // Each face uses one node of the pair: 7 left, 8 right, in both elements.
    for (std::size_t i = 0; i < out1_.size(); ++i) {
        bool crack = false;
        for (const CElement* c : out2_) crack = crack || c == out1_[i];
        // A crack element uses 7 and 8 together and its centre is on the segment, so it belongs to
        // neither side.
        if (crack) continue;
        const Ids ids = out1_[i]->GetOrigCellIds();
        double x = 0;
        for (int id : ids) x += Position(id).x;
        // The mean x of the corners decides the side: the triangle {1, 7, 4} gives 0.5 / 3, about
        // 0.17, so it is left of 0.5.
        const bool left = x / static_cast<double>(ids.size()) < 0.5;
        for (int id : ids) {
            if (id == 7) {
                EXPECT_TRUE(left) << i;
            }
            if (id == 8) {
                EXPECT_FALSE(left) << i;
            }
        }
    }
}

// The ids are sorted as numbers, 7 before 12, where sorting text would put "12" first. None of
// these ids is in the node table; the comparison needs the numbers alone.
TEST_F(LineCut, ACrackElementIsAddedOnceWhateverTheOrderOfItsIds) {
    EXPECT_EQ(ElementIdsKey({12, 7, 30}), "7_12_30_");
    UnitSquare();
    EXPECT_NE(PushBackElementIfNew(file_, 2, {12, 7, 30}, out1_), nullptr);
    EXPECT_EQ(PushBackElementIfNew(file_, 2, {30, 12, 7}, out1_), nullptr);
    EXPECT_NE(PushBackElementIfNew(file_, 2, {12, 7, 30, 31}, out1_), nullptr) << "a triangle never matches a quadrilateral";
    // No element with these ids is in the list, so the null result comes from the missing file and
    // not from a duplicate.
    EXPECT_EQ(PushBackElementIfNew(nullptr, 2, {1, 2, 3}, out1_), nullptr);
    // The two refused calls added nothing.
    ASSERT_EQ(out1_.size(), 2u);
    EXPECT_EQ(out1_[0]->GetMaterialId(), 2);
}

TEST_F(LineCut, ElementsTheCutCannotReadStayInTheList) {
    // Two corners at one place, and a corner whose node is missing.
    const CElement* pinched = Element({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const CElement* orphan = ElementOf({1, 2, 40, 4});
    // The return value is 0 for both, and each element is still passed on with its ids as they
    // were, so a run does not lose it.
    for (const CElement* e : {pinched, orphan}) EXPECT_EQ(Cut(e, {0.5, -1, 0}, {0.5, 2, 0}), 0);
    // A node list the quadrilateral cut cannot take.
    EXPECT_EQ(CutQuadByLine2D({1, 2, 4}, orphan, {0.5, -1, 0}, {0.5, 2, 0}, out1_, out2_, nodes_), 0);
    // The last entry comes from the call with three ids: the element's own list is handed on, not
    // the shortened one.
    EXPECT_EQ(Out1(), (std::vector<Ids>{{1, 2, 3, 4}, {1, 2, 40, 4}, {1, 2, 40, 4}}));
    EXPECT_TRUE(nodes_.empty());
}

TEST_F(LineCut, FourElementsAroundANodeCutThroughItAtSlopeOne) {
    // Nodes 1..9 on a 2 x 2 grid, V = 5 at (1, 1); elements counter-clockwise from lower left.
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 2; ++i) AddNode(1 + i + 3 * j, i, j, 0);
    // The same numbering as the loop above: node(1, 1) = 1 + 1 + 3 = 5.
    const auto node = [](int i, int j) { return 1 + i + 3 * j; };
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) ElementOf({node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)});
    std::vector<int> joints;
    // The segment is the diagonal of the lower left and upper right squares. The other two meet it
    // only at V and must still choose the right node.
    ASSERT_TRUE(CutDataSetAlongLine(document_, *file_, {-1, -1, 0}, {3, 3, 0}, joints));
    // One joint for each square cut along its diagonal; touching at V makes none.
    EXPECT_EQ(joints.size(), 2u);
    int vPrime = 0;
    for (const CElement* e : elements_->GetElements()) {
        // A joint next to V uses both the node and its duplicate, so it is left out of the check
        // by side.
        if (!e || std::find(joints.begin(), joints.end(), e->GetElementID()) != joints.end()) continue;
        MPoint3 centre;
        const Ids ids = e->GetOrigCellIds();
        for (int id : ids) centre = MPoint3(centre.x + At(id).x / ids.size(), centre.y + At(id).y / ids.size(), 0);
        for (int id : ids) {
            if (!cut_test::Same(At(id), {1, 1, 0})) continue;
            // The segment lies on y = x, so comparing the centre's coordinates gives the side.
            if (centre.y > centre.x) {
                EXPECT_EQ(id, 5) << "above left of the segment the node stays";
            } else {
                EXPECT_NE(id, 5) << "below right of the segment its duplicate";
                // The first duplicate found sets the id that the other elements have to match.
                if (vPrime == 0) vPrime = id;
                EXPECT_EQ(id, vPrime) << "one duplicate for all";
            }
        }
    }
    // Also fails when no element below right was found at V, as vPrime would still be 0.
    EXPECT_GT(vPrime, 9);
}

// The refusal covers the whole data set: the square could be cut by the first two segments, yet it
// stays whole because the triangle beside it cannot take a joint.
TEST_F(LineCut, ASegmentThroughATriangleIsRefusedAndChangesNothing) {
    UnitSquare();
    AddNode(5, 2, 0, 0);
    ElementOf({2, 5, 3});
    // The tables are written out before and after, so the comparison covers all that the export
    // holds and not just the ids.
    mesh_test::ScratchFolder before, after;
    ASSERT_TRUE(cells_->WriteComputeTxt(before.path()));
    ASSERT_TRUE(elements_->WriteComputeTxt(before.path()));
    // The first segment enters the square at (0.83, 0), passes into the triangle at (1, 0.5) and
    // leaves it at about (1.13, 0.88).
    for (const auto& [l1, l2] : std::vector<std::pair<MPoint3, MPoint3>>{
             {{0.5, -1, 0}, {1.5, 2, 0}},   // through both elements
             {{1, -1, 0}, {1, 2, 0}},       // along the triangle's edge
             {{1.5, 0.2, 0}, {1.2, 0.3, 0}}}) {  // wholly inside the triangle
        std::vector<int> ids;
        EXPECT_FALSE(CutDataSetAlongLine(document_, *file_, l1, l2, ids));
        EXPECT_TRUE(ids.empty());
    }
    // One message for each refused segment, three in all.
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>(3, "切割线穿过三角形单元，无法生成节理单元!"));
    ASSERT_TRUE(cells_->WriteComputeTxt(after.path()));
    ASSERT_TRUE(elements_->WriteComputeTxt(after.path()));
    for (const char* name : {"Nodes.txt", "elements.txt"})
        EXPECT_EQ(mesh_test::ReadFile(before.path() / name), mesh_test::ReadFile(after.path() / name)) << name;
}

TEST_F(LineCut, ATriangleTouchedAtACornerOrAtATipFollowsItsNeighbours) {
    // The triangle right of x = 1 touched at (1, 0) by a segment that also
    // cuts the square; and one whose edge holds the segment's end.
    UnitSquare();
    AddNode(5, 2, 0, 0);
    // Corners (1, 0), (2, 0) and (1, 1).
    const CElement* triangle = ElementOf({2, 5, 3});
    // Nodes 5 and 3 both lie on x + y = 2, so the segment runs along that edge, with the triangle
    // on the side that keeps its nodes.
    EXPECT_EQ(Cut(triangle, {0, 2, 0}, {2, 0, 0}), 0) << "left of the segment: copied";
    // Halfway along, the segment passes through (1, 0). The triangle lies on the other side this
    // time, so node 2 gives way to its duplicate 6.
    EXPECT_EQ(Cut(triangle, {0.8, 1.2, 0}, {1.2, -1.2, 0}), 1);
    // The segment stops on the bottom edge at (1.5, 0). Tip node 7 splits the triangle into {2, 7,
    // 3} and {7, 5, 3}, with no crack element because nothing inside is opened.
    EXPECT_EQ(Cut(triangle, {1.5, -1, 0}, {1.5, 0, 0}), 1);
    // The three calls in order. The numbering goes on from 6 to 7 because the key map is kept
    // between them.
    const std::vector<Ids> expected = {{2, 5, 3}, {6, 5, 3}, {2, 7, 3}, {7, 5, 3}};
    EXPECT_EQ(Out1(), expected);
}

TEST_F(LineCut, TheRunRebuildsTheDataSetAndHandsBackTheJoints) {
    // Two squares side by side, cut from top to bottom through the first.
    UnitSquare();
    AddNode(5, 2, 0, 0);
    AddNode(6, 2, 1, 0);
    ElementOf({2, 5, 6, 3}, 4);
    std::vector<int> ids;
    ASSERT_TRUE(CutDataSetAlongLine(document_, *file_, {0.5, -1, 0}, {0.5, 2, 0}, ids));
    // The first square becomes elements 1 to 5 with its crack third, so the joint has id 3. Ids
    // count from 1, positions in out1 from 0.
    EXPECT_EQ(ids, (std::vector<int>{3}));
    // Six nodes before the cut and a pair on each of the two crossed edges.
    EXPECT_EQ(cells_->GetLastCellId(), 10);
    // The uncut second square follows the five pieces, so its id changes from 2 to 6 while its
    // material stays 4.
    ASSERT_NE(elements_->GetElementById(6), nullptr);
    EXPECT_EQ(elements_->GetElementById(6)->GetMaterialId(), 4);
    // The crack of the first unit square row, {6, 8, 7, 5}, with each id raised by 2 for nodes 5
    // and 6.
    EXPECT_EQ(elements_->GetElementById(3)->GetOrigCellIds(), (Ids{8, 10, 9, 7}));

    // A segment that meets nothing changes nothing.
    std::vector<int> none;
    // Meeting nothing counts as success; false is kept for a refusal.
    ASSERT_TRUE(CutDataSetAlongLine(document_, *file_, {5, 5, 0}, {6, 6, 0}, none));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(cells_->GetLastCellId(), 10);
    EXPECT_EQ(elements_->GetElementById(3)->GetOrigCellIds(), (Ids{8, 10, 9, 7}));
}

}  // namespace
