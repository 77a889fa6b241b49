// The horseshoe cut of quadrilaterals and triangles: its outline, the arc
// test, the case tables and the split of what they do not cover.
#include <gtest/gtest.h>

#include <cmath>

#include "cut_fixture.h"
#include "cutting/horseshoe_outline.h"

namespace {

using cut_test::CutFixture;
using cut_test::Same;
using Ids = std::vector<std::vector<int>>;

struct Horseshoe {
    MPoint3 p1, p2, p3;
    double r;
};

// The tunnel of the worked example: chord (0,0)-(4,0), floor at y = -3,
// arc of radius 2 about (2,0) above the chord.
const Horseshoe kTunnel = {{0, 0, 0}, {4, 0, 0}, {0, -3, 0}, 2};

class HorseshoeCut : public CutFixture {
protected:
    int Cut(const CElement* e, const Horseshoe& h = kTunnel) {
        return e->IsCrossElementByMTShape(h.p1, h.p2, h.p3, h.r, MPoint3(0, 0, 1), pass_);
    }
    // Node 1..4 reserved by the worked example's numbering: the table's last id is 4.
    CElement* Quad(MPoint3 a, MPoint3 b, MPoint3 c, MPoint3 d) { return Element({a, b, c, d}); }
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
    const CElement* e = Quad({1, -4, 0}, {2, -4, 0}, {2, -2, 0}, {1, -2, 0});
    EXPECT_EQ(Cut(e), 1);
    ASSERT_EQ(pass_.newNodes.size(), 2u);
    EXPECT_TRUE(Same(At(5), {2, -3, 0}));
    EXPECT_TRUE(Same(At(6), {1, -3, 0}));
    EXPECT_EQ(Pieces(), (Ids{{1, 2, 5}, {5, 6, 1}, {5, 4, 6}, {5, 3, 4}}));
    EXPECT_EQ(InsideIndexes(), (std::vector<int>{2, 3}));
    for (const auto& piece : pass_.newElements) {
        EXPECT_EQ(piece->GetMaterialId(), 3);
        EXPECT_EQ(piece->GetElementID(), -1);
    }
}

TEST_F(HorseshoeCut, WholeElementsOfTheWorkedExample) {
    struct Case {
        MPoint3 a, c;  // opposite corners of an axis-parallel element
        int result;
        bool inside;
        const char* what;
    };
    const Case cases[] = {
        {{1, -2, 0}, {2, -1, 0}, 1, true, "inside the rectangle part"},
        {{1.5, 0.5, 0}, {2.5, 1, 0}, 1, true, "inside the arc part"},
        {{6, 6, 0}, {7, 7, 0}, 0, false, "outside"},
        {{5, -0.5, 0}, {6, 0.5, 0}, 0, false, "on the chord's line beyond p2"},
    };
    for (const Case& c : cases) {
        Reset();
        const CElement* e = Quad(c.a, {c.c.x, c.a.y, 0}, c.c, {c.a.x, c.c.y, 0});
        EXPECT_EQ(Cut(e), c.result) << c.what;
        ASSERT_EQ(pass_.newElements.size(), 1u) << c.what;
        EXPECT_EQ(pass_.newElements[0]->GetOrigCellIds(), e->GetOrigCellIds()) << c.what;
        EXPECT_EQ(pass_.insideElements.size(), c.inside ? 1u : 0u) << c.what;
        EXPECT_TRUE(pass_.newNodes.empty()) << c.what;
    }
}

}  // namespace
