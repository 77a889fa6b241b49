// The text box's layout: text anchor, frame fitting, handles and moves.
#include <gtest/gtest.h>

#include "foundation/com_function.h"
#include "platform/scene/view/base_view.h"
#include "propgrid/prop_enum.h"
#include "text_fixture.h"

namespace {

namespace scene = plat::scene;
using text_test::SizedTextBox;
using text_test::TextMarks;
using Corners = std::array<scene::Point, 4>;

// Places text boxes of known size on the sheet and compares their corners, text position and drawn
// frame with numbers worked out by hand. Box() sets the measured text size directly, so the
// results do not depend on a font. Corners run counter-clockwise from the lower left: 0 lower
// left, 1 lower right, 2 upper right, 3 upper left, with y growing upward. Tests that need the
// text placed or the frame fitted call UpdateGraph() after setting properties; the move and drag
// tests check the corners straight after the call.
class Layout : public TextMarks {
protected:
    // A box over (x0, y0) - (x1, y1) with a text of the given size.
    std::unique_ptr<SizedTextBox> Box(float x0, float y0, float x1, float y1, float length = 0, float height = 0) {
        auto box = MakeBox<SizedTextBox>(x0, y0, x1, y1);
        box->SetTextSize(length, height);
        return box;
    }
    // The text's top-left corner, where the text matrix puts it.
    static scene::Point TextTopLeft(const CKqMarkTextBox& box) {
        // Elements 12 and 13 of the matrix hold the x and y translation, which is enough here
        // because the text is anchored at its top left corner.
        return scene::Point(box.GetTextMatrix()[12], box.GetTextMatrix()[13], 0);
    }
    static void ExpectCorners(const CKqMarkTextBox& box, const Corners& expected, const std::string& what) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(box.GetCorners()[i].x, expected[i].x, 1e-4) << what << " corner " << i;
            EXPECT_NEAR(box.GetCorners()[i].y, expected[i].y, 1e-4) << what << " corner " << i;
        }
    }
};

TEST_F(Layout, AlignmentsAndMarginsPlaceTheText) {
    // Alignment 0 is top or left, 1 is centred, 2 is bottom or right. Centred both ways, the 10 x
    // 4 text starts at x = (40 - 10) / 2 = 15 and y = 10 + 2 = 12. Spacings count 0.2 sheet units
    // each and push the text inward: a left spacing of 10 gives x = 2, and a right spacing of 15
    // gives 30 - 3 = 27.
    struct Case {
        int vertical, horizontal;
        float left, top, right, bottom;
        float x, y;  // expected top-left corner of the text
    };
    // Frame (0, 0) - (40, 20), text 10 x 4.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 20},     {2, 2, 0, 0, 0, 0, 30, 4},    {1, 1, 0, 0, 0, 0, 15, 12},
        {1, 0, 10, 0, 0, 0, 2, 12},    {0, 1, 0, 5, 0, 0, 15, 19},   {2, 0, 0, 0, 0, 10, 0, 6},
        {1, 2, 0, 0, 15, 0, 27, 12},
    };
    for (const Case& c : cases) {
        auto box = Box(0, 0, 40, 20, 10, 4);
        box->m_pTextVAlignment->SetValue(c.vertical);
        box->m_pTextHAlignment->SetValue(c.horizontal);
        box->m_pTextLeftSpacing->SetValue(c.left);
        box->m_pTextTopSpacing->SetValue(c.top);
        box->m_pTextRightSpacing->SetValue(c.right);
        box->m_pTextBottomSpacing->SetValue(c.bottom);
        box->UpdateGraph();
        EXPECT_NEAR(TextTopLeft(*box).x, c.x, 1e-4) << c.vertical << c.horizontal;
        EXPECT_NEAR(TextTopLeft(*box).y, c.y, 1e-4) << c.vertical << c.horizontal;
        box->ClearMySelf();
    }
    auto outside = Box(0, 0, 40, 20, 10, 4);
    // 3 lies outside the three alignments, so there is no position to compute and the call reports
    // 0.
    outside->m_pTextHAlignment->SetValue(3);
    float x = 0, y = 0, z = 0;
    EXPECT_EQ(outside->GetTextPosition(x, y, z), 0);
}

TEST_F(Layout, TheFrameFollowsOrGrowsAroundTheText) {
    auto follow = Box(40, 40, 60, 60, 30, 8);
    // With this switch on, the frame takes the text size plus 1 on each side and keeps its centre.
    // Around (50, 50) a 30 x 8 text gives 32 x 10, so x runs from 34 to 66 and y from 45 to 55.
    follow->m_pEdgeSizeByText->SetValue(1);
    follow->UpdateGraph();
    ExpectCorners(*follow, {{{34, 45, 0}, {66, 45, 0}, {66, 55, 0}, {34, 55, 0}}}, "follow");

    // With the switch off the frame only grows, and each direction is judged by itself. The width
    // goes from 20 to 32 about the centre x = 10, giving -6 to 26, while the height of 40 already
    // holds the text and stays.
    auto grow = Box(0, 0, 20, 40, 30, 8);
    grow->UpdateGraph();
    ExpectCorners(*grow, {{{-6, 0, 0}, {26, 0, 0}, {26, 40, 0}, {-6, 40, 0}}}, "too narrow");
    std::vector<scene::Point> frame;
    ASSERT_TRUE(scene::Show_Polygon(grow->GetShapeKey(), frame));
    EXPECT_FLOAT_EQ(frame[0].x, -6) << "the frame is drawn at the new corners";

    auto fits = Box(0, 0, 20, 40, 10, 8);
    fits->UpdateGraph();
    ExpectCorners(*fits, {{{0, 0, 0}, {20, 0, 0}, {20, 40, 0}, {0, 40, 0}}}, "fits");
}

TEST_F(Layout, HandlesMoveCornersAndEdges) {
    // A corner handle goes to the given point and drags the shared coordinate of its two
    // neighbours along. An edge handle uses one coordinate, and "center" moves the whole box: from
    // centre (5, 2.5) to (15, 12.5) shifts everything by (10, 10). The upper case "LEFT" checks
    // that names match regardless of case.
    struct Case {
        const char* name;
        float x, y;
        Corners expected;
    };
    // Frame (0, 0) - (10, 5).
    const Case cases[] = {
        {"top", 0, 7, {{{0, 0, 0}, {10, 0, 0}, {10, 7, 0}, {0, 7, 0}}}},
        {"0", -2, -3, {{{-2, -3, 0}, {10, -3, 0}, {10, 5, 0}, {-2, 5, 0}}}},
        {"2", 12, 6, {{{0, 0, 0}, {12, 0, 0}, {12, 6, 0}, {0, 6, 0}}}},
        {"1", 11, -1, {{{0, -1, 0}, {11, -1, 0}, {11, 5, 0}, {0, 5, 0}}}},
        {"3", 1, 8, {{{1, 0, 0}, {10, 0, 0}, {10, 8, 0}, {1, 8, 0}}}},
        {"LEFT", -4, 0, {{{-4, 0, 0}, {10, 0, 0}, {10, 5, 0}, {-4, 5, 0}}}},
        {"right", 14, 0, {{{0, 0, 0}, {14, 0, 0}, {14, 5, 0}, {0, 5, 0}}}},
        {"bottom", 0, -2, {{{0, -2, 0}, {10, -2, 0}, {10, 5, 0}, {0, 5, 0}}}},
        {"center", 15, 12.5f, {{{10, 10, 0}, {20, 10, 0}, {20, 15, 0}, {10, 15, 0}}}},
        // Shrinking drags; an edge handle's other coordinate is ignored.
        {"top", 9, 3, {{{0, 0, 0}, {10, 0, 0}, {10, 3, 0}, {0, 3, 0}}}},
        {"bottom", 9, 1, {{{0, 1, 0}, {10, 1, 0}, {10, 5, 0}, {0, 5, 0}}}},
        {"left", 2, 4, {{{2, 0, 0}, {10, 0, 0}, {10, 5, 0}, {2, 5, 0}}}},
        {"right", 7, 1, {{{0, 0, 0}, {7, 0, 0}, {7, 5, 0}, {0, 5, 0}}}},
        {"0", 2, 1, {{{2, 1, 0}, {10, 1, 0}, {10, 5, 0}, {2, 5, 0}}}},
        {"1", 8, 1, {{{0, 1, 0}, {8, 1, 0}, {8, 5, 0}, {0, 5, 0}}}},
        {"2", 8, 4, {{{0, 0, 0}, {8, 0, 0}, {8, 4, 0}, {0, 4, 0}}}},
        {"3", 2, 4, {{{2, 0, 0}, {10, 0, 0}, {10, 4, 0}, {2, 4, 0}}}},
    };
    for (const Case& c : cases) {
        auto box = Box(0, 0, 10, 5);
        EXPECT_EQ(box->MoveContralPoint(c.name, c.x, c.y, 0), 1) << c.name;
        ExpectCorners(*box, c.expected, c.name);
        // The handles have to be renewed with the corners, or the next drag would start from the
        // old place. Point "2" stands for the upper right corner.
        const CKqContralPoint* point = box->GetContralPoints()->FindContralPointByName("2");
        EXPECT_FLOAT_EQ(static_cast<float>(point->X()), c.expected[2].x) << "control points follow";
        box->ClearMySelf();
    }
    auto box = Box(0, 0, 10, 5);
    // An unknown handle name returns 0 and must leave the corners as they were.
    EXPECT_EQ(box->MoveContralPoint("middle", 3, 3, 0), 0);
    ExpectCorners(*box, {{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}}, "unknown name");
}

TEST_F(Layout, ArrowKeysMoveTheBoxAndItsText) {
    // 37 to 40 are the virtual key codes for left, up, right and down. Up adds to y because sheet
    // coordinates grow upward. Key 65 is no arrow: the call still returns true, but nothing moves.
    struct Case {
        unsigned key;
        float dx, dy;
    };
    for (const Case c : {Case{37, -1, 0}, Case{39, 1, 0}, Case{38, 0, 1}, Case{40, 0, -1}, Case{65, 0, 0}}) {
        auto box = Box(0, 0, 10, 5, 4, 2);
        box->UpdateGraph();
        const scene::Point text = TextTopLeft(*box);
        EXPECT_TRUE(box->MoveObjByKey(c.key, 1));
        ExpectCorners(*box, {{{c.dx, c.dy, 0}, {10 + c.dx, c.dy, 0}, {10 + c.dx, 5 + c.dy, 0}, {c.dx, 5 + c.dy, 0}}},
                      std::to_string(c.key));
        EXPECT_FLOAT_EQ(TextTopLeft(*box).x, text.x + c.dx) << "the text follows the corners at once";
        EXPECT_FLOAT_EQ(TextTopLeft(*box).y, text.y + c.dy);
        box->ClearMySelf();
    }
    // Create() was never called on this box, so there is nothing to move and the call reports
    // false.
    SizedTextBox unplaced(&view_);
    EXPECT_FALSE(unplaced.MoveObjByLeft(1));
}

TEST_F(Layout, PasteWholeMovesAndTheDrawnCorner) {
    auto box = Box(5, 5, 15, 15);
    // Without a point the copy is shifted by (5, -5), so that it does not cover its source.
    EXPECT_EQ(box->AdjustCopyPaste(nullptr), 1);
    ExpectCorners(*box, {{{10, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}}}, "paste");
    // With a point, the centre of the box lands on it, wherever the box was before.
    scene::Point at(0, 0, 0);
    EXPECT_EQ(box->AdjustCopyPaste(&at), 1);
    ExpectCorners(*box, {{{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}}, "paste at a point");
    auto other = Box(5, 5, 15, 15);
    // Unequal coordinates would show a swap of x and y or a wrong sign, which (0, 0) cannot:
    // centre (2, -3) with half size 5 gives -3 to 7 and -8 to 2.
    scene::Point off(2, -3, 0);
    EXPECT_EQ(other->AdjustCopyPaste(&off), 1);
    ExpectCorners(*other, {{{-3, -8, 0}, {7, -8, 0}, {7, 2, 0}, {-3, 2, 0}}}, "paste at a point off the diagonal");
    EXPECT_EQ(box->MoveMark(1, 2, 0), 1);
    ExpectCorners(*box, {{{-4, -3, 0}, {6, -3, 0}, {6, 7, 0}, {-4, 7, 0}}}, "move");
    scene::Point delta(1, 1, 0);
    box->MoveDataObj(delta);
    ExpectCorners(*box, {{{-3, -2, 0}, {7, -2, 0}, {7, 8, 0}, {-3, 8, 0}}}, "move data");

    // The name must be a whole number from 0 to 3; trailing characters as in "1x" are refused too.
    for (const char* bad : {"4", "-1", "abc", "", "1x"}) EXPECT_EQ(box->MoveCornerCP(bad, 1, 1, 0), 0) << bad;
    // MoveCornerCP takes an offset, unlike MoveContralPoint, which takes a position: the drawn
    // corner goes from (7, 8) to (10, 11).
    EXPECT_EQ(box->MoveCornerCP("2", 3, 3, 0), 1);
    std::vector<scene::Point> frame;
    ASSERT_TRUE(scene::Show_Polygon(box->GetShapeKey(), frame));
    EXPECT_FLOAT_EQ(frame[2].x, 10);
    EXPECT_FLOAT_EQ(frame[2].y, 11);
    EXPECT_FLOAT_EQ(box->GetCorners()[2].x, 7) << "only the drawn frame changes";
}

TEST_F(Layout, IsInCircleOnAndBesideTheBorder) {
    auto box = Box(100, 50, 200, 150);
    const std::string overwrite = scene::Show_Segment(view_.GetOverwriteKey());
    // IsInCircle expects world coordinates, so a sheet point is turned into a window point first
    // and then into world coordinates through the overwrite segment.
    auto world = [&](float x, float y) {
        scene::Point point = CComFunction::NoCamaraPtToWindowPt(scene::Point(x, y, 0));
        scene::Compute_Coordinates(overwrite, "local window", point, "world", point);
        return point;
    };
    // The inside of the frame counts as a hit, not just its border; points 2 units outside the
    // frame do not.
    EXPECT_EQ(box->IsInCircle(world(150, 100)), 1);
    EXPECT_EQ(box->IsInCircle(world(100.01f, 100)), 1) << "on the border";
    EXPECT_EQ(box->IsInCircle(world(98, 100)), 0) << "beside it";
    EXPECT_EQ(box->IsInCircle(world(150, 152)), 0);
    // A mark without a view has to answer 0 instead of reaching for the view.
    EXPECT_EQ(SizedTextBox(nullptr).IsInCircle(world(150, 100)), 0);
}

}  // namespace
