// The rectangle cut of quadrilaterals and triangles.
#include <gtest/gtest.h>

#include "cut_fixture.h"
#include "cutting/outline_shape.h"

namespace {

using cut_test::CutFixture;
using cut_test::Same;
using Ids = std::vector<std::vector<int>>;

// Cuts single elements into the fixture's pass, without a rebuild. Results pile up in that pass,
// so a test with several cases starts each with a fresh one.
class RectangleCut : public CutFixture {
protected:
    int Cut(const CElement* element, MPoint3 c1, MPoint3 c2) { return element->IsCrossElementByRectangle(c1, c2, pass_); }
    // The corners run counterclockwise and, in a fresh fixture, get the ids 1..4, so new nodes
    // start at 5.
    CElement* Square2() { return Element({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}); }

    // Every inside piece has its corners inside or on the rectangle, every
    // other one outside or on it.
    void ExpectSidesKept(MPoint3 c1, MPoint3 c2) const {
        // Side is negative inside the outline, zero on it and positive outside; corners on the
        // outline are thus allowed to pieces of either side.
        const RectangleOutline outline(c1, c2);
        for (const auto& e : pass_.newElements) {
            // A piece without area would meet the corner checks below and still be useless, so it
            // is ruled out first.
            EXPECT_NE(Area(e.get()), 0.0);
            for (const MPoint3& p : Corners(e.get())) {
                if (IsInside(e.get())) {
                    EXPECT_LE(outline.Side(p), 0);
                } else {
                    EXPECT_GE(outline.Side(p), 0);
                }
            }
        }
    }
};

TEST_F(RectangleCut, ASideAcrossTwoOppositeEdgesCutsAlongTheChord) {
    const CElement* e = Square2();
    // The side x=1 meets the bottom edge at node 5 and the top edge at node 6. The chord 5-6
    // leaves two halves, and each is divided into two triangles of area 1.
    EXPECT_EQ(Cut(e, {1, -1, 0}, {3, 3, 0}), 1);
    ASSERT_EQ(pass_.newNodes.size(), 2u);
    EXPECT_TRUE(Same(At(5), {1, 0, 0}));
    EXPECT_TRUE(Same(At(6), {1, 2, 0}));
    EXPECT_EQ(Pieces(), (Ids{{1, 5, 4}, {5, 6, 4}, {5, 3, 6}, {5, 2, 3}}));
    EXPECT_EQ(InsideIndexes(), (std::vector<int>{2, 3}));
    for (const auto& piece : pass_.newElements) {
        EXPECT_EQ(piece->GetMaterialId(), 3);
        // Pieces have no number of their own yet; the rebuild gives them one.
        EXPECT_EQ(piece->GetElementID(), -1);
        EXPECT_GT(Area(piece.get()), 0) << "pieces keep the element's turning sense";
    }
}

TEST_F(RectangleCut, ACornerInsideTheElementFansFromIt) {
    const CElement* e = Square2();
    // The sides from the corner (1,1) leave the square at (2,1) and (1,2). The ring 1, 2, 5, 3, 6,
    // 4 then has six edges, and each forms a triangle with the corner node 7, which is added last.
    EXPECT_EQ(Cut(e, {1, 1, 0}, {3, 3, 0}), 1);
    ASSERT_EQ(pass_.newNodes.size(), 3u);
    EXPECT_TRUE(Same(At(5), {2, 1, 0}));
    EXPECT_TRUE(Same(At(6), {1, 2, 0}));
    EXPECT_TRUE(Same(At(7), {1, 1, 0}));
    EXPECT_EQ(Pieces(), (Ids{{1, 2, 7}, {2, 5, 7}, {5, 3, 7}, {3, 6, 7}, {6, 4, 7}, {4, 1, 7}}));
    // Only the triangles over the edges 5-3 and 3-6 lie in the rectangle's quarter of the square.
    EXPECT_EQ(InsideIndexes(), (std::vector<int>{2, 3}));
}

// Each case of the cut on the square (0,0)-(2,2): a side of the rectangle
// across two opposite edges, or a corner of it inside the square.
TEST_F(RectangleCut, EveryCaseOnTheSquare) {
    struct Case {
        const char* what;
        MPoint3 c1, c2;
        // Node ids as if the square had the corners 1..4; the loop shifts them to the real ones.
        Ids pieces;
        // Positions in the list of pieces, counted from 0.
        std::vector<int> inside;
        std::vector<MPoint3> nodes;  // ids 5.. in this order
    };
    const Case cases[] = {
        {"the right side across E0 and E2, N1 and N2 inside", {1, -1, 0}, {3, 3, 0},
         {{1, 5, 4}, {5, 6, 4}, {5, 3, 6}, {5, 2, 3}}, {2, 3}, {{1, 0, 0}, {1, 2, 0}}},
        {"the left side across E0 and E2, N0 and N3 inside", {-1, -1, 0}, {1, 3, 0},
         {{1, 5, 4}, {5, 6, 4}, {5, 3, 6}, {5, 2, 3}}, {0, 1}, {{1, 0, 0}, {1, 2, 0}}},
        {"the top side across E1 and E3, N0 and N1 inside", {-1, -1, 0}, {3, 1, 0},
         {{1, 2, 5}, {5, 6, 1}, {5, 4, 6}, {5, 3, 4}}, {0, 1}, {{2, 1, 0}, {0, 1, 0}}},
        {"the bottom side across E1 and E3, N2 and N3 inside", {-1, 1, 0}, {3, 3, 0},
         {{1, 2, 5}, {5, 6, 1}, {5, 4, 6}, {5, 3, 4}}, {2, 3}, {{2, 1, 0}, {0, 1, 0}}},
        {"a corner inside, N0 inside", {-1, -1, 0}, {1, 1, 0},
         {{1, 5, 7}, {5, 2, 7}, {2, 3, 7}, {3, 4, 7}, {4, 6, 7}, {6, 1, 7}}, {0, 5}, {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}}},
        {"a corner inside, N1 inside", {1, -1, 0}, {3, 1, 0},
         {{1, 5, 7}, {5, 2, 7}, {2, 6, 7}, {6, 3, 7}, {3, 4, 7}, {4, 1, 7}}, {1, 2}, {{1, 0, 0}, {2, 1, 0}, {1, 1, 0}}},
        {"a corner inside, N2 inside", {1, 1, 0}, {3, 3, 0},
         {{1, 2, 7}, {2, 5, 7}, {5, 3, 7}, {3, 6, 7}, {6, 4, 7}, {4, 1, 7}}, {2, 3}, {{2, 1, 0}, {1, 2, 0}, {1, 1, 0}}},
        {"a corner inside, N3 inside", {-1, 1, 0}, {1, 3, 0},
         {{1, 2, 7}, {2, 3, 7}, {3, 5, 7}, {5, 4, 7}, {4, 6, 7}, {6, 1, 7}}, {3, 4}, {{1, 2, 0}, {0, 1, 0}, {1, 1, 0}}},
    };
    for (const Case& c : cases) {
        pass_ = OutlineCutPass();
        const CElement* e = Square2();
        // Each case adds another square to the same tables. The second one has the corners 5..8,
        // so first is 4 and an expected 5 turns into 9.
        const int first = lastNode_ - 4;
        EXPECT_EQ(Cut(e, c.c1, c.c2), 1) << c.what;
        Ids expected = c.pieces;
        for (auto& piece : expected)
            for (int& id : piece) id += first;
        EXPECT_EQ(Pieces(), expected) << c.what;
        EXPECT_EQ(InsideIndexes(), c.inside) << c.what;
        ASSERT_EQ(pass_.newNodes.size(), c.nodes.size()) << c.what;
        for (std::size_t k = 0; k < c.nodes.size(); ++k)
            EXPECT_TRUE(Same(pass_.newNodes[k]->GetCellPoint(), c.nodes[k])) << c.what << " node " << k;
        // The pieces have to fill the square's area of 4 with no gap or overlap in the sum; the
        // side check then ties each piece to its half.
        EXPECT_NEAR(TotalArea(), 4, 1e-12) << c.what;
        ExpectSidesKept(c.c1, c.c2);
    }
}

TEST_F(RectangleCut, WholeElementsInsideOutsideAndAroundTheRectangle) {
    struct Case {
        MPoint3 c1, c2;
        // The cut returns 1 also for an element that is taken whole as inside, so 1 does not mean
        // that it was divided.
        int result;
        bool inside;
        const char* what;
    };
    // With no edge crossed, a rectangle within the element is decided by the element's middle:
    // (1,1) lies in 0.5..1.5, so the whole square counts as inside, but not in 0.1..0.5. Merely
    // touching an edge counts as outside.
    const Case cases[] = {
        {{-1, -1, 0}, {3, 3, 0}, 1, true, "element inside"},
        {{0, 0, 0}, {2, 2, 0}, 1, true, "element filling the rectangle"},
        {{5, 5, 0}, {7, 7, 0}, 0, false, "element outside"},
        {{0.5, 0.5, 0}, {1.5, 1.5, 0}, 1, true, "rectangle inside, around the middle"},
        {{0.1, 0.1, 0}, {0.5, 0.5, 0}, 0, false, "rectangle inside, away from the middle"},
        {{2, 0, 0}, {4, 2, 0}, 0, false, "touching along an edge"},
    };
    for (const Case& c : cases) {
        pass_ = OutlineCutPass();
        const CElement* e = Square2();
        EXPECT_EQ(Cut(e, c.c1, c.c2), c.result) << c.what;
        ASSERT_EQ(pass_.newElements.size(), 1u) << c.what;
        // Even an outside element goes into the pass with its own nodes, so that the new table
        // does not lose it.
        EXPECT_EQ(pass_.newElements[0]->GetOrigCellIds(), e->GetOrigCellIds()) << c.what;
        EXPECT_EQ(pass_.insideElements.size(), c.inside ? 1u : 0u) << c.what;
        EXPECT_TRUE(pass_.newNodes.empty()) << c.what;
    }
}

TEST_F(RectangleCut, ConfigurationsWithoutACaseAreSplitConformingly) {
    struct Case {
        std::vector<MPoint3> element;
        MPoint3 c1, c2;
        // Nodes the cut has to add; an element corner lying on the outline is used as it is and
        // not counted.
        std::size_t nodes;
        // Worked out by hand from the overlap: for three sides, x from 1 to 3 and y from 1 to 4
        // give 2 * 3 = 6.
        double insideArea;
        const char* what;
    };
    // These need another split than the chord or the fan: the outline runs through a corner, or
    // crosses the element with more than one side. The exact pieces are left open; only node
    // count, areas and sides are checked.
    const Case cases[] = {
        {{{0, 0, 0}, {2, 0, 0}, {3, 2, 0}, {1, 2, 0}}, {2, -1, 0}, {5, 3, 0}, 1, 1.0, "a side through a node"},
        {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {1, -1, 0}, {2, 5, 0}, 4, 4.0, "two opposite sides"},
        {{{0, 0, 0}, {1, -1, 0}, {2, 0, 0}, {1, 1, 0}}, {-1, 0, 0}, {3, 5, 0}, 0, 1.0, "opposite corners on a side"},
        {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {1, 1, 0}, {3, 6, 0}, 4, 6.0, "three sides"},
    };
    for (const Case& c : cases) {
        pass_ = OutlineCutPass();
        const CElement* e = Element(c.element);
        const double area = Area(e);
        EXPECT_EQ(Cut(e, c.c1, c.c2), 1) << c.what;
        EXPECT_EQ(pass_.newNodes.size(), c.nodes) << c.what;
        EXPECT_NEAR(TotalArea(), area, 1e-12) << c.what;
        EXPECT_NEAR(InsideArea(), c.insideArea, 1e-12) << c.what;
        ExpectSidesKept(c.c1, c.c2);
    }
}

TEST_F(RectangleCut, TrianglesAreCutLikeAnyElement) {
    const CElement* t = Element({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    // The side x=1 takes off the triangle (1,0), (2,0), (1,1) with area 0.5 out of 2.
    EXPECT_EQ(Cut(t, {1, -1, 0}, {3, 3, 0}), 1);
    EXPECT_NEAR(TotalArea(), 2.0, 1e-12);
    EXPECT_NEAR(InsideArea(), 0.5, 1e-12);
    ExpectSidesKept({1, -1, 0}, {3, 3, 0});

    pass_ = OutlineCutPass();
    EXPECT_EQ(Cut(t, {-1, -1, 0}, {3, 3, 0}), 1);
    ASSERT_EQ(pass_.insideElements.size(), 1u) << "a triangle inside is reported";
    EXPECT_EQ(pass_.newElements.size(), 1u);
}

TEST_F(RectangleCut, NeighboursShareTheNodeOnTheirEdge) {
    for (int x = 0; x <= 2; ++x)
        for (int y = 0; y <= 1; ++y) AddNode(1 + x + 3 * y, x, y, 0);
    const CElement* left = ElementOf({1, 2, 5, 4});
    const CElement* right = ElementOf({2, 3, 6, 5});
    // Both squares go into one pass, because a node on the common edge can only be found again
    // there. The side y=0.5 crosses edge 2-5 from both squares, yet (1,0.5) is added once, giving
    // three nodes instead of four.
    Cut(left, {-1, 0.5, 0}, {5, 5, 0});
    Cut(right, {-1, 0.5, 0}, {5, 5, 0});
    ASSERT_EQ(pass_.newNodes.size(), 3u) << "(0,0.5), (1,0.5), (2,0.5)";
    EXPECT_EQ(pass_.newElements.size(), 8u);
    EXPECT_NEAR(InsideArea(), 1.0, 1e-12);
}

TEST_F(RectangleCut, DegenerateRectanglesAndElementsAreKept) {
    const CElement* e = Square2();
    const double nan = std::nan("");
    // A rectangle without width, one without height and one with a NaN coordinate. The first two
    // run straight through the square and must still not divide it.
    for (const auto& [c1, c2] : std::vector<std::pair<MPoint3, MPoint3>>{
             {{1, -1, 0}, {1, 3, 0}}, {{-1, 1, 0}, {3, 1, 0}}, {{nan, 0, 0}, {1, 1, 0}}}) {
        pass_ = OutlineCutPass();
        EXPECT_EQ(Cut(e, c1, c2), 0);
        EXPECT_EQ(pass_.newElements.size(), 1u);
        EXPECT_TRUE(pass_.insideElements.empty());
        EXPECT_TRUE(pass_.newNodes.empty());
    }
    pass_ = OutlineCutPass();
    // Corners 2 and 3 coincide, so one edge has no length; the element is kept whole although the
    // side x=0.5 crosses it.
    const CElement* collapsed = Element({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(Cut(collapsed, {0.5, -1, 0}, {3, 3, 0}), 0) << "two corners at one position";
    EXPECT_EQ(pass_.newElements.size(), 1u);
    EXPECT_TRUE(pass_.newNodes.empty());
}

TEST_F(RectangleCut, OtherKindsAndThreeDimensionalDataSetsAreRefusedOrKept) {
    // The line is added first and so takes element id 1, which leaves id 2 for the square looked
    // up below. Its nodes 1 and 2 arrive with the square.
    const CElement* line = ElementOf({1, 2});
    Square2();
    // Both ends lie within the rectangle, yet the line is not reported as inside.
    EXPECT_EQ(Cut(line, {-1, -1, 0}, {3, 3, 0}), 0);
    ASSERT_EQ(pass_.newElements.size(), 1u) << "kept as a clone, not dropped";
    pass_ = OutlineCutPass();
    const CElement* square = elements_->GetElementById(2);
    file_->SetModeType(TIRN_MODE_3D);
    EXPECT_EQ(square->IsCrossElementByRectangle({1, -1, 0}, {3, 3, 0}, pass_), 0);
    EXPECT_EQ(square->IsCrossElementByRectangle_2D({1, -1, 0}, {3, 3, 0}, pass_), 0);
    // In 3D nothing is added to the pass, not even a clone, unlike the kept elements above.
    EXPECT_TRUE(pass_.newElements.empty());
}

}  // namespace
