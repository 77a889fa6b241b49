// The circle test and cut of quadrilaterals and triangles.
#include <gtest/gtest.h>

#include <cmath>

#include "cut_fixture.h"
#include "cutting/outline_shape.h"

namespace {

using cut_test::CutFixture;
using cut_test::Same;
using Ids = std::vector<std::vector<int>>;

// Counter-clockwise unit square; the tables below name its corners 1 to 4 in this order.
const std::vector<MPoint3> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<MPoint3> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

// A row of a case table: the element, the circle, the crossing nodes made
// (ids from 1 + corner count on), the pieces and the inside ones.
struct RowCase {
    const char* what;
    std::vector<MPoint3> element;
    MPoint3 centre;
    double radius;
    // Expected positions in the order the cut creates them, since both position and id are
    // compared index by index.
    std::vector<MPoint3> nodes;
    // Pieces must match in order and in starting corner too: {1, 5, 6} and {5, 6, 1} count as
    // different.
    Ids pieces;
    // Indexes into pieces, listed in the order the pass records its inside elements.
    std::vector<int> inside;
};

class CircleCut : public CutFixture {
protected:
    // Runs the plain test and then the cut on one element and compares the pass with the row, node
    // by node and piece by piece.
    void ExpectRow(const RowCase& c) {
        pass_ = OutlineCutPass();
        const CElement* e = Element(c.element);
        // Element has already advanced lastNode_, so this is the id just before the element's
        // first corner: 4 for the second square of a test.
        const int first = lastNode_ - static_cast<int>(c.element.size());
        const MPoint3 normal(0, 0, 1);
        EXPECT_EQ(e->IsCrossElementByCircle(c.centre, c.radius, normal), 1) << c.what;
        EXPECT_EQ(e->IsCrossElementByCircle(c.centre, c.radius, normal, pass_), 1) << c.what;
        ASSERT_EQ(pass_.newNodes.size(), c.nodes.size()) << c.what;
        for (std::size_t k = 0; k < c.nodes.size(); ++k) {
            // New nodes are held by the pass and numbered on from the table's last id, so
            // lastNode_ itself does not move.
            EXPECT_EQ(pass_.newNodes[k]->GetCellId(), lastNode_ + 1 + static_cast<int>(k));
            EXPECT_TRUE(Same(pass_.newNodes[k]->GetCellPoint(), c.nodes[k], 1e-5)) << c.what << " node " << k;
        }
        // Table ids count from 1: corners 1.., new nodes after them.
        Ids expected = c.pieces;
        // Moves table ids to real ones. For the second square first is 4 and lastNode_ is 8, so
        // corner 1 becomes 5 and new node 5 becomes 5 + 8 - 4 = 9, the first id after the table.
        for (auto& piece : expected)
            for (int& id : piece) id += id <= static_cast<int>(c.element.size()) ? first : lastNode_ - static_cast<int>(c.element.size());
        EXPECT_EQ(Pieces(), expected) << c.what;
        EXPECT_EQ(InsideIndexes(), c.inside) << c.what;
        // Chords leave the inside pieces inside or on the circle.
        const CircleOutline circle(c.centre, c.radius);
        for (const CElement* inside : pass_.insideElements)
            for (const MPoint3& p : Corners(inside)) EXPECT_LE(circle.Side(p), 0) << c.what;
    }

    // Whole elements: the test's answer, the cut's result and standing.
    void ExpectWhole(const char* what, const std::vector<MPoint3>& element, MPoint3 centre, double radius, int test,
                     bool inside) {
        pass_ = OutlineCutPass();
        const CElement* e = Element(element);
        // The test and the cut may disagree: an element with corners on the circle but no part
        // inside tests as 1, while its cut returns 0.
        EXPECT_EQ(e->IsCrossElementByCircle_2D(centre, radius), test) << what;
        EXPECT_EQ(e->IsCrossElementByCircle_2D(centre, radius, pass_), inside ? 1 : 0) << what;
        ASSERT_EQ(pass_.newElements.size(), 1u) << what;
        // The element kept whole must list the same corners in the same order as the original.
        EXPECT_EQ(pass_.newElements[0]->GetOrigCellIds(), e->GetOrigCellIds()) << what;
        EXPECT_EQ(pass_.insideElements.size(), inside ? 1u : 0u) << what;
        EXPECT_TRUE(pass_.newNodes.empty()) << what;
    }
};

TEST_F(CircleCut, QuadrilateralRows) {
    // Height above the centre at which the second row's circle meets x = 0 and x = 1: 0.75 squared
    // less 0.5 squared is 0.3125. Its top is at 0.25 + 0.75 = 1, so it touches the upper edge at
    // (0.5, 1).
    const double s = std::sqrt(0.3125);
    const RowCase cases[] = {
        {"one inside corner", kSquare, {0, 0, 0}, 0.5, {{0.5, 0, 0}, {0, 0.5, 0}},
         {{1, 5, 6}, {5, 3, 6}, {5, 2, 3}, {3, 4, 6}}, {0}},
        {"an edge touching opposite two inside corners", kSquare, {0.5, 0.25, 0}, 0.75,
         {{1, 0.25 + s, 0}, {0.5, 1, 0}, {0, 0.25 + s, 0}}, {{1, 6, 7}, {1, 2, 6}, {2, 5, 6}, {5, 3, 6}, {6, 4, 7}},
         {0, 1, 2}},
        {"two neighbours of the inside corner on the circle", kSquare, {0, 0, 0}, 1, {}, {{1, 2, 4}, {2, 3, 4}}, {0}},
        {"one corner on the circle, one inside", kSquare, {0.2, -0.3, 0}, std::sqrt(0.73),
         {{0, std::sqrt(0.69) - 0.3, 0}}, {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}}, {0}},
    };
    for (const RowCase& c : cases) ExpectRow(c);
}

TEST_F(CircleCut, TriangleRows) {
    // In row D the squared radius is 0.72 and the centre is 0.4 from each axis, so the axes are
    // met at 0.4 plus the root of 0.72 - 0.16 = 0.56.
    const double d = std::sqrt(0.56);
    // Rows A and C hold crossings rounded to five digits, which is why ExpectRow compares
    // positions within 1e-5.
    const RowCase cases[] = {
        {"B: one inside corner", kTriangle, {0, 0, 0}, 0.5, {{0.5, 0, 0}, {0, 0.5, 0}},
         {{1, 4, 5}, {4, 2, 3}, {3, 5, 4}}, {0}},
        {"C: two inside corners", kTriangle, {0.5, 0, 0}, 0.6, {{0.40722, 0.59278, 0}, {0, std::sqrt(0.11), 0}},
         {{1, 2, 4}, {1, 4, 5}, {4, 3, 5}}, {0, 1}},
        {"D: the opposite edge touched", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {0.4, 0.4, 0}, 1.2 / std::sqrt(2.0),
         {{0.4 + d, 0, 0}, {1, 1, 0}, {0, 0.4 + d, 0}}, {{1, 4, 6}, {4, 2, 5}, {5, 6, 4}, {5, 3, 6}}, {0, 2}},
        {"A: a corner on the circle", {{1, 0, 0}, {2, 1, 0}, {0, 0.5, 0}}, {0, 0, 0}, 1, {{0.73072, 0.68268, 0}},
         {{1, 2, 4}, {4, 3, 1}}, {1}},
    };
    for (const RowCase& c : cases) ExpectRow(c);
}

// Touching from outside and a circle wholly within the element both leave it whole and outside.
// With its other corners on the circle and one inside, the triangle is inside without a split,
// because the chord is its own edge.
TEST_F(CircleCut, ElementsKeptWhole) {
    ExpectWhole("quad inside", kSquare, {0.5, 0.5, 0}, 5, 1, true);
    ExpectWhole("quad far away", kSquare, {5, 5, 0}, 1, 0, false);
    ExpectWhole("circle inside the quad", kSquare, {0.5, 0.5, 0}, 0.2, 0, false);
    ExpectWhole("quad touched at one corner", kSquare, {-1, -1, 0}, std::sqrt(2.0), 0, false);
    ExpectWhole("triangle with two corners on the circle", kTriangle, {0, 0, 0}, 1, 1, true);
    ExpectWhole("triangle touched on an edge", kTriangle, {0.5, -0.3, 0}, 0.3, 0, false);
    ExpectWhole("circle inside the triangle", kTriangle, {0.25, 0.25, 0}, 0.1, 0, false);
    ExpectWhole("triangle through one corner", kTriangle, {1.5, 0, 0}, 0.5, 0, false);
    ExpectWhole("outside piece with two corners on the circle", {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, 0}, 1, 1,
                false);
}

TEST_F(CircleCut, RadiiThatAreNotAboveZeroAddNothing) {
    const CElement* e = Element(kSquare);
    // NaN fails every ordered comparison, so a guard written as radius <= 0 would let it through;
    // the last value covers that.
    for (double radius : {0.0, -1.0, std::nan("")}) {
        EXPECT_EQ(e->IsCrossElementByCircle_2D({0.5, 0.5, 0}, radius), 0);
        EXPECT_EQ(e->IsCrossElementByCircle_2D({0.5, 0.5, 0}, radius, pass_), 0);
    }
    // One pass collects all three radii, so a single check at the end covers each of them.
    EXPECT_TRUE(pass_.newElements.empty());
}

TEST_F(CircleCut, CrossingsWithoutARowSplitConformingly) {
    struct Case {
        const char* what;
        std::vector<MPoint3> element;
        MPoint3 centre;
        double radius;
        int test;
        std::size_t nodes;
        // A negative value means the inside area is not compared for that case.
        double insideArea;
    };
    const double r5 = 5;
    // The inscribed circle touches the four edge middles, and the diamond through them covers half
    // the unit square. Where one edge is only touched or crossed twice, no node is made and
    // nothing is inside, though the test still answers 1.
    const Case cases[] = {
        {"inscribed circle", kSquare, {0.5, 0.5, 0}, 0.5, 1, 4, 0.5},
        {"one edge touched, corners outside", kSquare, {0.5, -0.3, 0}, 0.3, 1, 0, 0},
        {"one quad edge crossed twice", kSquare, {0.5, -0.2, 0}, 0.3, 1, 0, 0},
        {"one triangle edge crossed twice", kTriangle, {0.5, -0.2, 0}, 0.3, 1, 0, 0},
        {"an edge from a corner on the circle", {{0, 5, 0}, {1, 2.5, 0}, {3, -7, 0}, {-6, -5, 0}}, {0, 0, 0}, r5, 1, 1,
         -1},
    };
    for (const Case& c : cases) {
        pass_ = OutlineCutPass();
        const CElement* e = Element(c.element);
        EXPECT_EQ(e->IsCrossElementByCircle_2D(c.centre, c.radius), c.test) << c.what;
        e->IsCrossElementByCircle_2D(c.centre, c.radius, pass_);
        EXPECT_EQ(pass_.newNodes.size(), c.nodes) << c.what;
        // The pieces together must cover the element exactly, with neither gap nor overlap in
        // signed area.
        EXPECT_NEAR(TotalArea(), Area(e), 1e-9) << c.what;
        if (c.insideArea >= 0) {
            EXPECT_NEAR(InsideArea(), c.insideArea, 1e-12) << c.what;
        }
        const CircleOutline circle(c.centre, c.radius);
        for (const auto& piece : pass_.newElements) {
            // Both areas are signed, so a positive product shows that the piece keeps the
            // element's turning sense and is not degenerate.
            EXPECT_GT(Area(piece.get()) * Area(e), 0) << c.what;
            for (const MPoint3& p : Corners(piece.get())) {
                if (IsInside(piece.get())) {
                    EXPECT_LE(circle.Side(p), 0) << c.what;
                } else {
                    EXPECT_GE(circle.Side(p), 0) << c.what;
                }
            }
        }
        // A crossing that falls on a corner has to use that corner; a second node there would
        // leave two nodes at one place.
        for (const auto& node : pass_.newNodes)
            for (const MPoint3& corner : c.element) EXPECT_FALSE(Same(node->GetCellPoint(), corner)) << c.what;
    }
}

TEST_F(CircleCut, NeighboursShareTheCrossingOfTheirEdge) {
    // Ids 1 to 3 form the lower row and 4 to 6 the upper one, so the two squares share the edge
    // 2-5.
    for (int x = 0; x <= 2; ++x)
        for (int y = 0; y <= 1; ++y) AddNode(1 + x + 3 * y, x, y, 0);
    const CElement* left = ElementOf({1, 2, 5, 4});
    const CElement* right = ElementOf({2, 3, 6, 5});
    left->IsCrossElementByCircle_2D({1, 0, 0}, 0.5, pass_);
    right->IsCrossElementByCircle_2D({1, 0, 0}, 0.5, pass_);
    // Each square has two crossings, but the one on the shared edge is made by the left square as
    // node 8 and found again by the right one, leaving three nodes.
    ASSERT_EQ(pass_.newNodes.size(), 3u) << "(0.5,0), (1,0.5), (1.5,0)";
    EXPECT_TRUE(Same(At(8), {1, 0.5, 0}));
}

TEST_F(CircleCut, ThreeDimensionalDataSetsAreNeverCut) {
    const CElement* e = Element(kSquare);
    // The element is built first and the mode switched afterwards, so only the mode separates this
    // from the first quadrilateral row, which is split.
    file_->SetModeType(TIRN_MODE_3D);
    EXPECT_EQ(e->IsCrossElementByCircle({0, 0, 0}, 0.5, {0, 0, 1}), 0);
    EXPECT_EQ(e->IsCrossElementByCircle_2D({0, 0, 0}, 0.5, pass_), 0);
    EXPECT_TRUE(pass_.newElements.empty());
}

}  // namespace
