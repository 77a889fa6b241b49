// Vector arrows: colours on the magnitude range, the shared range, lengths
// and the arrow heads.
#include <gtest/gtest.h>

#include <cmath>

#include "files/tests/drawing_fixture.h"
#include "foundation/kq_vector.h"
#include "foundation/vector_object.h"

namespace {

// The map has five colours, so the ratio from 0 to 1 falls into four segments of 0.25 each. The
// two tables below probe the ends, an inner boundary and points inside a segment.
TEST(VectorObject, ColoursAndMapSegmentsOfTheInitialMap) {
    CVectorObject settings;
    struct ColourCase {
        float value;
        COLORREF colour;
    };
    // Range still (0, 0): at or below 0 the first colour, above it the last.
    for (const ColourCase& c : {ColourCase{-1, 0xFF0000}, ColourCase{0, 0xFF0000}, ColourCase{0.5f, 0x0000FF}}) {
        EXPECT_EQ(settings.getColor(c.value), c.colour) << c.value;
    }
    // The first argument is the upper end. On the range 0 to 1 a value is its own ratio: 0.125
    // lies halfway through the first quarter, so the middle byte is halfway up, 255 / 2 cut to
    // 127, or 0x7F.
    settings.SetRange(1, 0);
    for (const ColourCase& c : {ColourCase{0, 0xFF0000}, ColourCase{1, 0x0000FF}, ColourCase{0.5f, 0x00FF00},
                                ColourCase{0.125f, 0xFF7F00}}) {
        EXPECT_EQ(settings.getColor(c.value), c.colour) << c.value;
    }
    struct SegmentCase {
        float ratio;
        int i;
        int j;
        float offset;
    };
    // A ratio on an inner boundary belongs to the segment below it, and offset receives the ratio
    // at which the segment starts, not the distance into it: 0.3 gives 1, 2 and 0.25, while 0.25
    // gives 0, 1 and 0. At exactly 0 and 1 only the indices are written.
    for (const SegmentCase& c : {SegmentCase{0.3f, 1, 2, 0.25f}, SegmentCase{0.25f, 0, 1, 0.0f},
                                 SegmentCase{1.0f, 3, 4, -7.0f}, SegmentCase{0.0f, 0, 1, -7.0f}}) {
        int i = -1;
        int j = -1;
        // No segment starts at -7, so this value survives only if the call leaves offset alone.
        float offset = -7.0f;
        settings.GetPositionByRadio(c.ratio, i, j, offset);
        EXPECT_EQ(i, c.i) << c.ratio;
        EXPECT_EQ(j, c.j) << c.ratio;
        EXPECT_FLOAT_EQ(offset, c.offset) << c.ratio;
    }
}

class Arrows : public drawing_test::DrawingFixture {
protected:
    CVectorObject& Settings() { return document_.GetVectorObject(); }

    // Every arrow: its shaft's length and its three lines.
    std::vector<std::vector<std::pair<plat::scene::Point, plat::scene::Point>>> Drawn() {
        std::vector<std::vector<std::pair<plat::scene::Point, plat::scene::Point>>> arrows;
        // The pattern matches the segments below the vector's own one, each of which holds one
        // arrow. All paths are collected and this search is closed before the searches for lines
        // begin.
        plat::scene::Begin_Segment_Search(plat::scene::Show_Segment(file_->GetVector()->GetKey()) + "/*");
        std::string segment;
        std::vector<std::string> segments;
        while (plat::scene::Find_Segment(segment)) segments.push_back(segment);
        plat::scene::End_Segment_Search();
        for (const std::string& path : segments) {
            auto& lines = arrows.emplace_back();
            plat::scene::Begin_Contents_Search(path, "lines");
            std::string type;
            plat::scene::Key key = plat::scene::kNoKey;
            while (plat::scene::Find_Contents(type, key)) {
                plat::scene::Point a;
                plat::scene::Point b;
                plat::scene::Show_Line(key, a, b);
                lines.emplace_back(a, b);
            }
            plat::scene::End_Contents_Search();
        }
        return arrows;
    }
    static float Length(const std::pair<plat::scene::Point, plat::scene::Point>& line) {
        return std::hypot(line.second.x - line.first.x, line.second.y - line.first.y, line.second.z - line.first.z);
    }

    // A hexahedron with U, V, W per node from the function; drawn in node mode.
    void Field(const std::function<double(const CCell&, int component)>& value) {
        AddBrick(1, 1, 1);
        // The callback receives component 0, 1 or 2 for U, V or W, so one function describes the
        // whole vector at a node.
        for (int component = 0; component < 3; ++component) {
            const char* name = component == 0 ? "U" : component == 1 ? "V" : "W";
            AddNodeVariable(name, [&](const CCell& c) { return value(c, component); });
        }
        document_.GetShowProp().SetShowMode(NODE_MODE);
        Complete();
        // Directions are chosen by variable name, so the variables are added first. The default
        // length is not worked out here: tests that compare lengths call OnitialVectorLength
        // before they draw.
        Settings().SetUDirect("U");
        Settings().SetVDirect("V");
        Settings().SetWDirect("W");
        Settings().SetArrowLength(0.1);
    }
};

TEST_F(Arrows, LengthsFollowTheMagnitudeOnTheRangeFromBottomToFullLength) {
    // The node ids 1 to 8 serve as magnitudes, which is where the expected range of 1 to 8 comes
    // from.
    Field([](const CCell& c, int k) { return k == 0 ? c.GetCellId() : 0.0; });
    Settings().OnitialVectorLength();
    const double full = Settings().GetDefualVectorLength();
    ASSERT_GT(full, 0);
    file_->GetVector()->DrawVector(file_);
    EXPECT_EQ(Settings().GetRangeMax(), 8);
    EXPECT_EQ(Settings().GetRangeMin(), 1);
    const auto arrows = Drawn();
    ASSERT_EQ(arrows.size(), 8u);
    float longest = 0;
    // The shaft is the first line of an arrow; the other two are the barbs.
    for (const auto& arrow : arrows) longest = std::max(longest, Length(arrow.front()));
    EXPECT_NEAR(longest, full, 1e-6);
    EXPECT_EQ(Settings().m_nShown, 1);
}

TEST_F(Arrows, EqualMagnitudesDrawEveryArrowAtFullLength) {
    // Every magnitude is 2, so the range has no width and a plain (value - min) / (max - min)
    // would be 0 / 0. The finite check would catch a NaN end point.
    Field([](const CCell&, int k) { return k == 1 ? 2.0 : 0.0; });
    Settings().OnitialVectorLength();
    file_->GetVector()->DrawVector(file_);
    const auto arrows = Drawn();
    ASSERT_EQ(arrows.size(), 8u);
    for (const auto& arrow : arrows) {
        EXPECT_TRUE(std::isfinite(arrow.front().second.x));
        EXPECT_NEAR(Length(arrow.front()), Settings().GetDefualVectorLength(), 1e-6);
    }
}

TEST_F(Arrows, AnEmptyDrawingKeepsTheRangeUnset) {
    // Zero vectors get no arrow and contribute nothing to the range, which therefore stays at (0,
    // 0).
    Field([](const CCell&, int) { return 0.0; });
    file_->GetVector()->DrawVector(file_);
    EXPECT_EQ(Settings().GetRangeMax(), 0);
    EXPECT_EQ(Settings().GetRangeMin(), 0);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(Arrows, AnArrowAlongZHasAnOpenHead) {
    // Along z a cross product of the shaft with the z axis vanishes, so a head derived from that
    // alone would collapse.
    Field([](const CCell& c, int k) { return k == 2 ? c.GetCellId() : 0.0; });
    Settings().OnitialVectorLength();
    file_->GetVector()->DrawVector(file_);
    for (const auto& arrow : Drawn()) {
        ASSERT_EQ(arrow.size(), 3u);
        // The barbs leave the tip sideways, not along the shaft.
        const std::pair<plat::scene::Point, plat::scene::Point> across(arrow[1].second, arrow[2].second);
        EXPECT_GT(Length(across), 0.0f);
        EXPECT_TRUE(std::isfinite(Length(across)));
    }
}

TEST_F(Arrows, ATwoDimensionalDataSetIgnoresW) {
    // X is 1 at two nodes of the plate and 0 at the others. If W were read, the nodes at 0 would
    // get arrows too, and the largest magnitude would be sqrt(1 + 25), about 5.1, instead of 1.
    AddPlate(1);
    AddNodeVariable("W", [](const CCell&) { return 5.0; });
    document_.GetShowProp().SetShowMode(NODE_MODE);
    Complete();
    Settings().SetUDirect("X");
    Settings().SetVDirect("Missing");
    Settings().SetWDirect("W");
    file_->GetVector()->DrawVector(file_);
    // Only the nodes with x > 0 have an arrow: W is not read.
    EXPECT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(Settings().GetRangeMax(), 1);
}

}  // namespace
