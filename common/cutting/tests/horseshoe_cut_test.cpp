// The horseshoe cut of quadrilaterals and triangles: its outline, the arc
// test, the case tables and the split of what they do not cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cut_fixture.h"
#include "cutting/horseshoe_outline.h"

namespace {

using cut_test::CutFixture;
using cut_test::Same;
using Ids = std::vector<std::vector<int>>;

using cut_test::Horseshoe;
using cut_test::kTunnel;

// The public wrappers let the free function ExpectSidesKept, which is not a member of the fixture,
// ask for areas, corners and the inside mark of a piece. Cutting and resetting stay with the
// tests.
class HorseshoeCut : public CutFixture {
public:
    double AreaOf(const CElement* e) const { return Area(e); }
    std::vector<MPoint3> CornersOf(const CElement* e) const { return Corners(e); }
    bool Inside(const CElement* e) const { return IsInside(e); }

protected:
    // The answer comes back in two parts: the return value, 1 or 0, and the nodes and pieces
    // gathered in pass_. A test that cuts again after a cut that filled pass_ has to call Reset
    // first, or it would count the earlier pieces too.
    int Cut(const CElement* e, const Horseshoe& h = kTunnel) {
        return e->IsCrossElementByMTShape(h.p1, h.p2, h.p3, h.r, MPoint3(0, 0, 1), pass_);
    }
    // Node 1..4 reserved by the worked example's numbering: the table's last id is 4.
    CElement* Quad(MPoint3 a, MPoint3 b, MPoint3 c, MPoint3 d) { return Element({a, b, c, d}); }
    // Puts pass_, both tables and the two id counters back to the start together. The next
    // quadrilateral then gets nodes 1 to 4 again and the first node of its cut id 5, which the
    // expected ids in the tables below rely on.
    void Reset() {
        pass_ = OutlineCutPass();
        elements_->RemoveAllElement();
        cells_->Clear();
        cells_->SetCellSize(kSlots);
        elements_->SetElementSize(kSlots);
        lastNode_ = lastElement_ = 0;
    }
};

TEST_F(HorseshoeCut, WorkedExample) {
    // The floor y = -3 crosses the two upright edges: the one from node 2 to node 3 at (2, -3),
    // which becomes node 5, and the one from node 4 to node 1 at (1, -3), node 6. The other two
    // edges lie wholly below or above it.
    const CElement* e = Quad({1, -4, 0}, {2, -4, 0}, {2, -2, 0}, {1, -2, 0});
    EXPECT_EQ(Cut(e), 1);
    ASSERT_EQ(pass_.newNodes.size(), 2u);
    EXPECT_TRUE(Same(At(5), {2, -3, 0}));
    EXPECT_TRUE(Same(At(6), {1, -3, 0}));
    EXPECT_EQ(Pieces(), (Ids{{1, 2, 5}, {5, 6, 1}, {5, 4, 6}, {5, 3, 4}}));
    // These are indexes into the list of pieces, counted from 0: pieces 2 and 3 use nodes 3 and 4
    // at y = -2 and so lie above the floor, while 0 and 1 reach down to y = -4.
    EXPECT_EQ(InsideIndexes(), (std::vector<int>{2, 3}));
    for (const auto& piece : pass_.newElements) {
        EXPECT_EQ(piece->GetMaterialId(), 3);
        EXPECT_EQ(piece->GetElementID(), -1);
    }
}

// An element the outline does not divide still enters newElements once, with its own nodes. Only
// insideElements and the return value tell inside from outside, so a result of 0 does not mean
// that nothing was added.
TEST_F(HorseshoeCut, WholeElementsOfTheWorkedExample) {
    struct Case {
        MPoint3 a, c;  // opposite corners of an axis-parallel element
        int result;
        bool inside;
        const char* what;
    };
    // In the arc case the farthest corner, such as (1.5, 1), is about 1.12 from the centre (2, 0),
    // well within the radius 2. In the last case y = 0 runs through the element from x = 5 to 6,
    // but the chord ends at x = 4.
    const Case cases[] = {
        {{1, -2, 0}, {2, -1, 0}, 1, true, "inside the rectangle part"},
        {{1.5, 0.5, 0}, {2.5, 1, 0}, 1, true, "inside the arc part"},
        {{6, 6, 0}, {7, 7, 0}, 0, false, "outside"},
        {{5, -0.5, 0}, {6, 0.5, 0}, 0, false, "on the chord's line beyond p2"},
    };
    for (const Case& c : cases) {
        Reset();
        // Fills in the other two corners so that the order stays counterclockwise: (1, -2) and (2,
        // -1) give (1, -2), (2, -2), (2, -1), (1, -1).
        const CElement* e = Quad(c.a, {c.c.x, c.a.y, 0}, c.c, {c.a.x, c.c.y, 0});
        EXPECT_EQ(Cut(e), c.result) << c.what;
        ASSERT_EQ(pass_.newElements.size(), 1u) << c.what;
        EXPECT_EQ(pass_.newElements[0]->GetOrigCellIds(), e->GetOrigCellIds()) << c.what;
        EXPECT_EQ(pass_.insideElements.size(), c.inside ? 1u : 0u) << c.what;
        EXPECT_TRUE(pass_.newNodes.empty()) << c.what;
    }
}

}  // namespace

namespace {

// Pieces name nodes by id, counted from 1, whereas inside holds positions in pieces, counted from
// 0. Both lists are compared in order, so a change in the order of the triangles fails a row even
// if they cover the same area.
struct TableRow {
    const char* what;
    Horseshoe outline;
    std::vector<MPoint3> corners;  // nodes 1..4
    Ids pieces;
    std::vector<int> inside;
    std::vector<MPoint3> newNodes;  // ids 5.. in this order
};

// The tunnel with an arc of radius 2.5: its centre lies below the chord at (2, -1.5).
const Horseshoe kWideArc = {{0, 0, 0}, {4, 0, 0}, {0, -3, 0}, 2.5};

TEST_F(HorseshoeCut, RowsOfTheCaseTables) {
    // Heights on the circle of radius 2 around (2, 0): 1 up goes with √3 sideways, as 1 + 3 = 4,
    // and 0.5 sideways with √3.75 up, as 0.25 + 3.75 = 4.
    const double s3 = std::sqrt(3.0), s375 = std::sqrt(3.75);
    // Where a corner already lies on the circle no node is made for it, so the first row expects
    // none. In the two rows with Q1 or Q2 inside the element, that outline corner comes last, as
    // node 7, and all six triangles meet there.
    const TableRow rows[] = {
        {"arc only, four points: two corners on the circle, N0 inside", kTunnel,
         {{2, 1, 0}, {2 + s3, 1, 0}, {2 + s3, 2.5, 0}, {2, 2, 0}}, {{1, 2, 4}, {2, 3, 4}}, {0}, {}},
        {"arc only, five points, table A: N1 on the circle, N0 inside, the arc leaving through E3", kTunnel,
         {{2, 1, 0}, {2 + s3, 1, 0}, {2 + s3, 3, 0}, {2, 3, 0}}, {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}}, {0}, {{2, 2, 0}}},
        {"arc only, six points, table 1 (1a): N0, N1 in the circle, N0, N3 in the rectangle", kTunnel,
         {{1.8, -0.8, 0}, {2.5, 1, 0}, {0.5, 2.5, 0}, {0.3, -2.5, 0}},
         {{1, 2, 5}, {1, 5, 6}, {5, 3, 6}, {6, 4, 1}}, {0, 1, 3},
         {{1.3237365529207947, 1.882197585309404, 0}, {0.4505856114325013, 1.2646402858125325, 0}}},
        {"arc only, six points, table 2 (2a): N0 alone inside", kTunnel,
         {{2, 1.5, 0}, {3.5, 1.5, 0}, {3.5, 3, 0}, {2, 3, 0}}, {{1, 5, 6}, {5, 3, 6}, {5, 2, 3}, {3, 4, 6}}, {0},
         {{2 + std::sqrt(1.75), 1.5, 0}, {2, 2, 0}}},
        {"arc only, six points, table 3 (3a): N0, N1 inside", kTunnel,
         {{1.5, 1, 0}, {2.5, 1, 0}, {2.5, 3, 0}, {1.5, 3, 0}}, {{1, 2, 5}, {1, 5, 6}, {5, 3, 4}, {5, 4, 6}}, {0, 1},
         {{2.5, s375, 0}, {1.5, s375, 0}}},
        {"arc only, six points, table 4 (4d): N0 alone outside", kTunnel,
         {{3.2, 1.8, 0}, {2.2, 1.8, 0}, {2.2, 0.8, 0}, {3.2, 0.8, 0}}, {{1, 5, 6}, {5, 2, 3}, {5, 3, 6}, {3, 4, 6}},
         {1, 2, 3}, {{2 + std::sqrt(0.76), 1.8, 0}, {3.2, 1.6, 0}}},
        {"arc only, seven points: N0, N1 inside, the arc touching E2", kTunnel,
         {{1.5, 0.5, 0}, {2.5, 0.5, 0}, {2.5, 2, 0}, {1.5, 2, 0}},
         {{1, 6, 7}, {1, 2, 6}, {2, 5, 6}, {5, 3, 6}, {6, 4, 7}}, {0, 1, 2},
         {{2.5, s375, 0}, {2, 2, 0}, {1.5, s375, 0}}},
        {"S1 across E0 and E2, N1 and N2 inside", kTunnel,
         {{-0.5, -2, 0}, {0.5, -2, 0}, {0.5, -1, 0}, {-0.5, -1, 0}}, {{1, 5, 4}, {5, 6, 4}, {5, 3, 6}, {5, 2, 3}}, {2, 3},
         {{0, -2, 0}, {0, -1, 0}}},
        {"S3 across E0 and E2, N0 and N3 inside", kTunnel,
         {{3.5, -2, 0}, {4.5, -2, 0}, {4.5, -1, 0}, {3.5, -1, 0}}, {{1, 5, 4}, {5, 6, 4}, {5, 3, 6}, {5, 2, 3}}, {0, 1},
         {{4, -2, 0}, {4, -1, 0}}},
        {"S1 and S2 at Q1 inside the element, N2 inside", kTunnel,
         {{-0.5, -3.5, 0}, {0.5, -3.5, 0}, {0.5, -2.5, 0}, {-0.5, -2.5, 0}},
         {{1, 2, 7}, {2, 5, 7}, {5, 3, 7}, {3, 6, 7}, {6, 4, 7}, {4, 1, 7}}, {2, 3},
         {{0.5, -3, 0}, {0, -2.5, 0}, {0, -3, 0}}},
        {"S2 and S3 at Q2 inside the element, N3 inside", kTunnel,
         {{3.5, -3.5, 0}, {4.5, -3.5, 0}, {4.5, -2.5, 0}, {3.5, -2.5, 0}},
         {{1, 2, 7}, {2, 3, 7}, {3, 5, 7}, {5, 4, 7}, {4, 6, 7}, {6, 1, 7}}, {3, 4},
         {{4, -2.5, 0}, {3.5, -3, 0}, {4, -3, 0}}},
    };
    for (const TableRow& row : rows) {
        Reset();
        const CElement* e = Quad(row.corners[0], row.corners[1], row.corners[2], row.corners[3]);
        EXPECT_EQ(Cut(e, row.outline), 1) << row.what;
        EXPECT_EQ(Pieces(), row.pieces) << row.what;
        EXPECT_EQ(InsideIndexes(), row.inside) << row.what;
        ASSERT_EQ(pass_.newNodes.size(), row.newNodes.size()) << row.what;
        for (std::size_t k = 0; k < row.newNodes.size(); ++k) {
            // Ids must follow the order of creation, since the pieces refer to them: the first new
            // node is 5, the next 6. The positions alone would not show two nodes swapped between
            // their ids.
            EXPECT_EQ(pass_.newNodes[k]->GetCellId(), static_cast<int>(5 + k)) << row.what;
            EXPECT_TRUE(Same(pass_.newNodes[k]->GetCellPoint(), row.newNodes[k], 1e-9)) << row.what << " node " << k;
        }
    }
}

TEST_F(HorseshoeCut, PointsOfTheArcPart) {
    HorseshoeGeometry g;
    // The later checks read g, so the test stops here if it could not be built. The fourth corner
    // follows from the other three: p2 + (p3 - p1) = (4, -3).
    ASSERT_TRUE(MakeHorseshoeGeometry(kTunnel.p1, kTunnel.p2, kTunnel.p3, kTunnel.r, g));
    EXPECT_TRUE(Same(g.q[1], {0, -3, 0}));
    EXPECT_TRUE(Same(g.q[2], {4, -3, 0}));
    EXPECT_TRUE(Same(g.centre, {2, 0, 0}));
    struct Case {
        MPoint3 x;
        bool onArc;
        const char* what;
    };
    // The first point is 3 from the centre, beyond the radius 2, and still counts, so a true
    // answer does not by itself mean that a point is within the circle. The second is only 1 from
    // the centre but is refused for its side of the chord.
    const Case cases[] = {
        {{-1, 0, 0}, true, "on the chord's line beyond p1"},
        {{2, -1, 0}, false, "on p3's side"},
        {{4.5, 0.5, 0}, false, "foot beyond p2"},
        {{2, 2, 0}, true, "exactly on the circle"},
        {{2, 2 + 1.01e-7, 0}, false, "1e-7 outside the circle"},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPointOnMTShapeArc(g.p1, g.p2, g.centre, g.normal, c.x, g.radius), c.onArc) << c.what;
    // A wider arc has its centre on p3's side of the chord.
    ASSERT_TRUE(MakeHorseshoeGeometry(kWideArc.p1, kWideArc.p2, kWideArc.p3, kWideArc.r, g));
    // Half the chord is 2, so the centre lies √(2.5² - 2²) = 1.5 from it. With radius 2 that
    // distance is 0 and the centre falls on the chord itself.
    EXPECT_TRUE(Same(g.centre, {2, -1.5, 0}));
}

}  // namespace


namespace {

// Every inside piece has its corners inside or on the outline, every other
// one outside or on it; no piece is turned over.
void ExpectSidesKept(const HorseshoeCut& test, const OutlineCutPass& pass, const Horseshoe& h);

TEST_F(HorseshoeCut, PointsOutOfThePlaneAreTakenInIt) {
    // Raised points once made every crossing of a wall's line count, even
    // beyond the chord or below the floor.
    struct Case {
        std::vector<MPoint3> corners;
        const char* what;
    };
    const Case cases[] = {
        {{{-0.5, 3, 0}, {0.5, 3, 0}, {0.5, 4, 0}, {-0.5, 4, 0}}, "the wall's line beyond the chord"},
        {{{-0.5, -5, 0}, {0.5, -5, 0}, {0.5, -4, 0}, {-0.5, -4, 0}}, "the wall's line below the floor"},
        {{{-0.5, -2, 0}, {0.5, -2, 0}, {0.5, -1, 0}, {-0.5, -1, 0}}, "across the wall"},
    };
    // The same tunnel lifted to z = 1 while the elements stay at z = 0.
    const Horseshoe raised = {{0, 0, 1}, {4, 0, 1}, {0, -3, 1}, 2};
    for (const Case& c : cases) {
        Reset();
        const CElement* flat = Quad(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
        Cut(flat);
        // Copied before Reset, which empties the pass these results are read from.
        const Ids flatPieces = Pieces();
        const std::vector<int> flatInside = InsideIndexes();
        Reset();
        // Built anew from the same corners after Reset, so its nodes have the same ids as the flat
        // run and the two lists can be compared directly.
        const CElement* e = Quad(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
        Cut(e, raised);
        EXPECT_EQ(Pieces(), flatPieces) << c.what;
        EXPECT_EQ(InsideIndexes(), flatInside) << c.what;
        for (const auto& node : pass_.newNodes) EXPECT_EQ(node->GetCellPoint().z, 0.0) << c.what;
    }
    // The comparison above would also pass if both runs were wrong in the same way. Here the
    // result itself is checked: the wall x = 0 ends at y = 0, so an element from y = 3 to 4 stays
    // whole.
    Reset();
    Cut(Quad({-0.5, 3, 0}, {0.5, 3, 0}, {0.5, 4, 0}, {-0.5, 4, 0}), raised);
    EXPECT_EQ(pass_.newElements.size(), 1u);
    EXPECT_TRUE(pass_.newNodes.empty());
}

// With p1 equal to p2 the chord has no direction. The element is then kept whole and outside,
// whether it surrounds the point or lies far from it, unlike a radius not above 0, for which
// nothing is added at all.
TEST_F(HorseshoeCut, AChordOfNoLengthKeepsEveryElement) {
    const Horseshoe point = {{1, -1, 0}, {1, -1, 0}, {1, -3, 0}, 2};
    for (const auto& corners : {std::vector<MPoint3>{{0, -2, 0}, {2, -2, 0}, {2, 0, 0}, {0, 0, 0}},
                                std::vector<MPoint3>{{5, 5, 0}, {6, 5, 0}, {6, 6, 0}, {5, 6, 0}}}) {
        Reset();
        const CElement* e = Quad(corners[0], corners[1], corners[2], corners[3]);
        EXPECT_EQ(Cut(e, point), 0);
        ASSERT_EQ(pass_.newElements.size(), 1u);
        EXPECT_EQ(pass_.newElements[0]->GetOrigCellIds(), e->GetOrigCellIds());
        EXPECT_TRUE(pass_.insideElements.empty());
        EXPECT_TRUE(pass_.newNodes.empty());
    }
}

TEST_F(HorseshoeCut, ConfigurationsWithoutARowSplitAlongTheOutline) {
    struct Case {
        Horseshoe outline;
        std::vector<MPoint3> corners;
        // The arc is replaced by straight pieces, so the area inside depends on how many there
        // are. It must lie between the coarsest polygon under the arc and the true arc.
        double insideLow, insideHigh;  // the chords under the arc, the arc itself
        std::vector<MPoint3> nodesAt;
        const char* what;
    };
    const Horseshoe small = {{0, 0, 0}, {1, 0, 0}, {0, -0.5, 0}, 0.5};
    // In the first case the rectangle part gives 0.6 × 0.5 = 0.3. At x = 0.2 and 0.8 the arc is
    // 0.4 high, so a single chord adds 0.6 × 0.4 = 0.24, while the true arc adds 0.28088. The last
    // case stays below the arc, so both limits are 4 × 0.5 = 2.
    const Case cases[] = {
        {small, {{0.2, -1, 0}, {0.8, -1, 0}, {0.8, 1, 0}, {0.2, 1, 0}}, 0.54, 0.3 + 0.28088, {{0.2, -0.5, 0}, {0.8, 0.4, 0}},
         "the arc and the floor"},
        {kTunnel, {{3.5, -0.5, 0}, {4.5, -0.5, 0}, {4.5, 0.5, 0}, {3.5, 0.5, 0}}, 0.25 + 0.234, 0.4866,
         {{4, 0, 0}, {4, -0.5, 0}}, "the arc and a wall meeting inside the element"},
        {kTunnel, {{-0.5, -3.5, 0}, {4.5, -3.5, 0}, {4.5, -2.5, 0}, {-0.5, -2.5, 0}}, 2, 2,
         {{0, -3, 0}, {4, -3, 0}}, "three sides"},
    };
    for (const Case& c : cases) {
        Reset();
        const CElement* e = Quad(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
        EXPECT_EQ(Cut(e, c.outline), 1) << c.what;
        // Keeping the total area shows that the pieces leave no gap that an overlap does not make
        // up for; the side check at the end of the loop covers where they lie.
        EXPECT_NEAR(TotalArea(), Area(e), 1e-12) << c.what;
        EXPECT_GE(InsideArea(), c.insideLow - 1e-9) << c.what;
        EXPECT_LE(InsideArea(), c.insideHigh + 1e-9) << c.what;
        for (const MPoint3& at : c.nodesAt) {
            bool found = false;
            // Nodes are looked up by position because these cases fix neither their order nor
            // their number.
            for (const auto& node : pass_.newNodes) found = found || Same(node->GetCellPoint(), at, 1e-9);
            EXPECT_TRUE(found) << c.what << ": a node at (" << at.x << ", " << at.y << ")";
        }
        ExpectSidesKept(*this, pass_, c.outline);
    }
}

TEST_F(HorseshoeCut, TrianglesAreInsideOrSplit) {
    // The triangle has area 1 and height 2. The floor cuts it at half its height, leaving a tip
    // 0.5 wide and 1 high, hence 0.25 inside.
    const CElement* crossed = Element({{1, -4, 0}, {2, -4, 0}, {1.5, -2, 0}});
    EXPECT_EQ(Cut(crossed), 1);
    EXPECT_NEAR(InsideArea(), 0.25, 1e-12) << "the part above the floor";
    EXPECT_NEAR(TotalArea(), 1.0, 1e-12);
    ExpectSidesKept(*this, pass_, kTunnel);
    Reset();
    // This one spans the chord y = 0, but the chord only joins the rectangle and arc parts and is
    // no side of the outline, so the triangle stays in one piece.
    const CElement* inside = Element({{1, -2, 0}, {2, -2, 0}, {1.5, 1, 0}});
    EXPECT_EQ(Cut(inside), 1);
    ASSERT_EQ(pass_.newElements.size(), 1u);
    EXPECT_EQ(pass_.insideElements.size(), 1u);
}

TEST_F(HorseshoeCut, AnElementTheFloorCrossesAtTwoCornersIsSplit) {
    // Its middle lies on the floor: taken whole it was called inside.
    const CElement* e = Quad({1, -3, 0}, {2, -4, 0}, {3, -3, 0}, {2, -2, 0});
    EXPECT_EQ(Cut(e), 1);
    // The floor passes through corners 1 and 3, which serve as the ends of the cut. The element of
    // area 2 falls into two halves along that diagonal, one of them inside.
    EXPECT_TRUE(pass_.newNodes.empty());
    ASSERT_EQ(pass_.newElements.size(), 2u);
    EXPECT_NEAR(InsideArea(), 1.0, 1e-12);
    ExpectSidesKept(*this, pass_, kTunnel);
}

// Side is at most 0 inside and at least 0 outside, so a corner where it is 0 passes for either
// kind of piece. A piece with all its corners on the outline is therefore not judged here, which
// is why the callers also check areas.
void ExpectSidesKept(const HorseshoeCut& test, const OutlineCutPass& pass, const Horseshoe& h) {
    HorseshoeGeometry g;
    ASSERT_TRUE(MakeHorseshoeGeometry(h.p1, h.p2, h.p3, h.r, g));
    const HorseshoeOutline outline(g);
    for (const auto& e : pass.newElements) {
        EXPECT_GT(test.AreaOf(e.get()), 0);
        for (const MPoint3& p : test.CornersOf(e.get())) {
            if (test.Inside(e.get())) {
                EXPECT_LE(outline.Side(p), 0);
            } else {
                EXPECT_GE(outline.Side(p), 0);
            }
        }
    }
}

}  // namespace

namespace {

TEST_F(HorseshoeCut, EntriesRefuseWhatTheyCannotCut) {
    // This element lies wholly in the rectangle part and would give 1 and one piece if it were
    // cut, so an empty pass can only come from the refusal.
    const CElement* e = Quad({1, -2, 0}, {2, -2, 0}, {2, -1, 0}, {1, -1, 0});
    EXPECT_EQ(e->IsCrossElementByMTShape(kTunnel.p1, kTunnel.p2, kTunnel.p3, 0.0, MPoint3(0, 0, 1), pass_), 0);
    EXPECT_EQ(e->IsCrossElementByMTShape_2D(kTunnel.p1, kTunnel.p2, kTunnel.p3, -1.0, pass_), 0);
    EXPECT_TRUE(pass_.newElements.empty()) << "a radius not above 0 adds nothing";
    file_->SetModeType(TIRN_MODE_3D);
    EXPECT_EQ(Cut(e), 0);
    EXPECT_TRUE(pass_.newElements.empty()) << "a 3D data set is never cut";
    // Back to 2D, or the next element would be turned away for the mode and not for its number of
    // corners.
    file_->SetModeType(TIRN_MODE_2D);
    // Neither a triangle nor a quadrilateral: kept, so that the rebuild keeps it.
    const CElement* five = Element({{1, -2, 0}, {2, -2, 0}, {2.5, -1.5, 0}, {2, -1, 0}, {1, -1, 0}});
    EXPECT_EQ(Cut(five), 0);
    ASSERT_EQ(pass_.newElements.size(), 1u);
    EXPECT_EQ(pass_.newElements[0]->GetOrigCellIds(), five->GetOrigCellIds());
}

}  // namespace
