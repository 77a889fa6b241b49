/*
 * Exercises the colour-map objects from CreateColorMapCtrl on their own, without a window: colour
 * lookup, cell and mark layout, painting, hit testing, dragging, editing and reset. The map keeps
 * the area of its last bar layout, and the mark operations work from it, so a test first calls
 * LayoutColorMap or DrawColorMap with an area and only then lays out, hits or drags marks. Tests
 * that skip that step check that the map refuses. Pixel expectations follow from the area's width
 * times the running sum of the spans.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "color_map_variants.h"
#include "platform/ui/recording_painter.h"

namespace {

using hueband::PackColor;
using hueband::Point;
using hueband::Rect;

// The valid ids are 0 to kMapCount - 1, so kMapCount itself serves as the first id that must yield
// no map.
constexpr int kMapCount = 6;

// ASSERT_NE cannot be used in a function that returns a value, so a null map is recorded as a
// failure here and still handed to the caller.
std::unique_ptr<CColorMapCtrl> Map(int id) {
    auto map = CreateColorMapCtrl(id);
    EXPECT_NE(map, nullptr);
    return map;
}

// A map with n points has n - 1 spans, hence the i + 1 bound. Raw User Define reports 0 points and
// so gives an empty list, although its getter answers 1.0 for an index.
std::vector<double> Spans(const CColorMapCtrl& map) {
    std::vector<double> spans;
    for (int i = 0; i + 1 < map.GetSplinePointCount(); ++i) spans.push_back(map.GetSplinePointVectorValueByIndex(i));
    return spans;
}

// The colours are raw COLORREF values with red in the low byte, so 0xFF0000 is blue and 0x0000FF
// is red.
struct BuiltinMap {
    int id;
    std::string name;
    int points;
    COLORREF first;
    COLORREF last;
};

TEST(ColorMapCtrl, BuiltinMapsByIdWithTheirEndsAndSpans) {
    const BuiltinMap maps[] = {
        {0, "Small Rainbow", 5, 0xFF0000, 0x0000FF}, {1, "Large Rainbow", 7, 0xFF0000, 0xFFFFFF},
        {2, "Modern", 8, 0x642364, 0x0000FF},        {3, "Two Color", 3, 0x0000FF, 0xFF0000},
        {4, "Raw User Define", 0, 0x000000, 0xFFFFFF}, {5, "GrayScale", 9, 0x000000, 0xFFFFFF},
    };
    for (const BuiltinMap& expected : maps) {
        SCOPED_TRACE(expected.name);
        auto map = Map(expected.id);
        EXPECT_EQ(map->GetType(), expected.id);
        EXPECT_EQ(map->GetName(), expected.name);
        EXPECT_EQ(map->GetSplinePointCount(), expected.points);
        EXPECT_EQ(map->GetColor(0.0f), expected.first);
        EXPECT_EQ(map->GetColor(1.0f), expected.last);
        // Ratios outside 0..1 are held to the end stops rather than extrapolated.
        EXPECT_EQ(map->GetColor(-0.5f), expected.first);
        EXPECT_EQ(map->GetColor(1.5f), expected.last);
        if (expected.points > 0) {
            float sum = 0;
            // Adds up in float just as FindSpan does. If the sum stopped short of 1, ratios just
            // below 1 would find no span and jump to the last stop instead of mixing.
            for (double span : Spans(*map)) sum += static_cast<float>(span);
            EXPECT_EQ(sum, 1.0f) << "the spans must reach the end of the range in single precision";
        }
    }
    // The ids on either side of the valid range give null, which callers have to check for.
    EXPECT_EQ(CreateColorMapCtrl(-1), nullptr);
    EXPECT_EQ(CreateColorMapCtrl(kMapCount), nullptr);
}

struct Lookup {
    int id;
    float ratio;
    COLORREF color;
};

TEST(ColorMapCtrl, ColourLookupsMixLinearlyBetweenStops) {
    // For map 1 at 0.745 the running sums are 0.16, 0.32, 0.49, 0.66 and 0.83, so the fifth span
    // holds the ratio. It starts at 0.66, the fraction is 0.085 / 0.17 = 0.5, and blue comes to
    // 127.5, cut to 127. Map 4 has no spans to search, yet must still mix black and white evenly.
    const Lookup lookups[] = {
        {0, 0.125f, PackColor(0, 127, 255)},   // halfway blue to cyan, truncated
        {0, 0.25f, PackColor(0, 255, 255)},    // on a stop
        {0, 0.375f, PackColor(0, 255, 127)},
        {0, 0.5f, PackColor(0, 255, 0)},
        {0, 0.75f, PackColor(255, 255, 0)},
        {1, 0.32f, PackColor(0, 255, 0)},      // second stop boundary of 0.16 + 0.16
        {1, 0.745f, PackColor(255, 0, 127)},  // halfway red to magenta
        {2, 0.07f, PackColor(177, 17, 177)},   // halfway dark purple to magenta
        {3, 0.25f, PackColor(191, 0, 63)},
        {3, 0.5f, PackColor(127, 0, 127)},
        {3, 0.75f, PackColor(63, 0, 191)},
        {4, 0.5f, PackColor(127, 127, 127)},
        {5, 0.0625f, PackColor(16, 16, 16)},
        {5, 0.5f, PackColor(128, 128, 128)},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(::testing::Message() << "map " << lookup.id << " ratio " << lookup.ratio);
        EXPECT_EQ(Map(lookup.id)->GetColor(lookup.ratio), lookup.color);
    }
}

TEST(ColorMapCtrl, BarLayoutFillsCellsAboveTheStrip) {
    for (int id = 0; id < kMapCount; ++id) {
        SCOPED_TRACE(id);
        auto map = Map(id);
        // 512 pixels over 256 cells makes each cell 2 pixels wide. Of the 40 rows, the lower 8 go
        // to the marks and 32 remain for the cells.
        const auto cells = map->LayoutColorMap(Rect{0, 0, 512, 40});
        ASSERT_TRUE(cells.has_value());
        ASSERT_EQ(cells->size(), 256u);
        EXPECT_EQ(cells->front().rect, (Rect{0, 0, 2, 32}));
        EXPECT_EQ(cells->back().rect, (Rect{510, 0, 512, 32}));
        // Holds for both ways of sampling: cell 255 is read at 256.5 / 256, which is held to the
        // last stop, or at exactly 256 / 256.
        EXPECT_EQ(cells->back().color, map->GetColor(1.0f));
        EXPECT_EQ(map->GetSplinePointRect(), (Rect{0, 32, 512, 40}));
        EXPECT_EQ(map->GetWidth(), 512);
        EXPECT_EQ(map->GetHeight(), 40);
    }
    // The rainbow family samples the middle of the next cell, the two-colour
    // maps the end of the cell.
    auto rainbow = Map(0);
    EXPECT_EQ(rainbow->LayoutColorMap(Rect{0, 0, 512, 40})->at(0).color, rainbow->GetColor(1.5f / 256));
    auto twoColor = Map(3);
    EXPECT_EQ(twoColor->LayoutColorMap(Rect{0, 0, 512, 40})->at(0).color, twoColor->GetColor(1.0f / 256));
    // Rows are counted from the area's top.
    EXPECT_EQ(rainbow->LayoutColorMap(Rect{0, 10, 512, 50})->front().rect, (Rect{0, 10, 2, 42}));
}

TEST(ColorMapCtrl, PaintsTheBarThenTheMarks) {
    auto map = Map(0);
    plat::ui::RecordingPainter painter;
    const Rect area{0, 0, 512, 40};
    // The marks take their place from the area of the last bar, so drawing them first must fail
    // and paint nothing.
    EXPECT_FALSE(map->DrawSplinePoints(&painter)) << "no bar drawn yet";
    EXPECT_FALSE(map->DrawColorMap(nullptr, &area));
    EXPECT_FALSE(map->DrawColorMap(&painter, nullptr));
    EXPECT_TRUE(painter.Calls().empty());

    // Selecting point 1 beforehand makes its mark black among the grey ones, which the polygon
    // checks below rely on.
    map->SetCurSel(1);
    ASSERT_TRUE(map->DrawColorMap(&painter, &area));
    const auto& calls = painter.Calls();
    ASSERT_EQ(painter.CallsStartingWith("fill").size(), 256u);
    ASSERT_EQ(painter.CallsStartingWith("polygon").size(), 5u);
    // The ratio 1.5 / 256 lies in the first span of 0.25, at the fraction 0.0234. Green is 255 *
    // 0.0234 = 5.98, truncated to 5, and the colour is written as blue, green, red.
    EXPECT_EQ(calls.front(), "fill 0,0 2,32 ff0500");  // blue turning cyan at 1.5 / 256
    EXPECT_EQ(calls.at(255), "fill 510,0 512,32 0000ff");
    // Index 256 is the first call after the 256 cells, so this also fixes the order: the marks
    // come after the whole bar.
    EXPECT_EQ(calls.at(256), "polygon 0,40 4,40 0,32 pen=0 1 aaaaaa brush=aaaaaa");
    // Point 1 sits at 0.25 * 512 = 128, and its mark reaches 4 pixels to either side.
    EXPECT_EQ(calls.at(257), "polygon 124,40 132,40 128,32 pen=0 1 000000 brush=000000");

    painter.Clear();
    auto user = Map(4);
    ASSERT_TRUE(user->DrawColorMap(&painter, &area));
    EXPECT_EQ(painter.CallsStartingWith("fill").size(), 256u);
    EXPECT_TRUE(painter.CallsStartingWith("polygon").empty());
}

// A width or height of 0 is refused without being kept as the map's area, so the marks still count
// as having no bar.
TEST(ColorMapCtrl, NothingIsLaidOutInAnEmptyArea) {
    auto map = Map(0);
    EXPECT_FALSE(map->LayoutColorMap(Rect{0, 0, 0, 40}).has_value());
    EXPECT_FALSE(map->LayoutColorMap(Rect{0, 0, 100, 0}).has_value());
    EXPECT_FALSE(map->LayoutSplinePoints().has_value()) << "no bar laid out yet";
    EXPECT_EQ(map->GetWidth(), 0);
}

// The mark size is state of the map, so the low area has to come first and the tall one second on
// the same object; two fresh maps would not show that the reduced size stays.
TEST(ColorMapCtrl, MarkSizeShrinksForLowAreasAndNeverGrowsBack) {
    auto map = Map(0);
    map->LayoutColorMap(Rect{0, 0, 100, 5});
    EXPECT_EQ(map->GetMarkSize(), 1);
    map->LayoutColorMap(Rect{0, 0, 100, 40});
    EXPECT_EQ(map->GetMarkSize(), 1);
}

TEST(ColorMapCtrl, MarksShowTheSelectionAndSitAtTheSplinePoints) {
    auto map = Map(0);
    map->LayoutColorMap(Rect{0, 0, 400, 40});
    map->SetCurSel(1);
    const auto marks = map->LayoutSplinePoints();
    ASSERT_TRUE(marks.has_value());
    ASSERT_EQ(marks->size(), 5u);
    // The selected mark is black and the others are grey.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(marks->at(i).color, i == 1 ? 0x000000u : 0xAAAAAAu);
    // End marks are the inner halves of a triangle; inner marks whole ones.
    EXPECT_EQ(marks->at(0).vertices, (std::array<Point, 3>{Point{0, 40}, Point{4, 40}, Point{0, 32}}));
    // 0.25 * 400 puts the tip at x 100, with the base 4 pixels to each side.
    EXPECT_EQ(marks->at(1).vertices, (std::array<Point, 3>{Point{96, 40}, Point{104, 40}, Point{100, 32}}));
    EXPECT_EQ(marks->at(4).vertices, (std::array<Point, 3>{Point{396, 40}, Point{400, 40}, Point{400, 32}}));

    // SetCurSel stores what it is given. Laying out the marks is what replaces an index outside
    // the points with 0, so the getter can report a bad index until then.
    for (int outside : {-1, 5}) {
        map->SetCurSel(outside);
        EXPECT_EQ(map->GetCurSel(), outside);
        map->LayoutSplinePoints();
        EXPECT_EQ(map->GetCurSel(), 0);
    }
}

TEST(ColorMapCtrl, HitTestFindsTheMarkUnderThePoint) {
    auto map = Map(0);
    // Starts with a value that is no point of this map, to show that a miss overwrites it with -1.
    int index = 7;
    Point point{100, 35};
    EXPECT_FALSE(map->HitTestSplinePoint(&point, &index)) << "no bar laid out yet";
    EXPECT_EQ(index, -1);

    map->LayoutColorMap(Rect{0, 0, 400, 40});
    // The mark at x 100 covers 96 to 104, so 98 hits it without being its centre.
    point = {98, 35};
    EXPECT_TRUE(map->HitTestSplinePoint(&point, &index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(point.x, 100) << "the point moves onto the mark";

    point = {98, 20};  // on the bar above the strip
    EXPECT_FALSE(map->HitTestSplinePoint(&point, &index));
    EXPECT_EQ(index, -1);
    point = {400, 40};  // box bounds are inclusive
    EXPECT_TRUE(map->HitTestSplinePoint(&point, &index));
    EXPECT_EQ(index, 4);

    // Overlapping boxes: the lower index wins.
    map->SetSplinePointRadioByIndex(0.01, 0);
    // Puts point 1 at 0.01 * 400 = 4, so its box from 0 to 8 overlaps that of point 0. The 0.49 on
    // the next line keeps point 2 at 0.5.
    map->SetSplinePointRadioByIndex(0.49, 1);
    point = {3, 35};
    EXPECT_TRUE(map->HitTestSplinePoint(&point, &index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(point.x, 0);
}

TEST(ColorMapCtrl, DragMovesOnePointAndKeepsTheProportionsOnItsRight) {
    auto map = Map(0);
    map->LayoutColorMap(Rect{0, 0, 1000, 40});
    int index = 2;
    Point point{600, 35};
    // Point 2 goes from 0.5 to 0.6. Span 1 becomes 0.6 - 0.25 = 0.35, and the remaining 0.4 is
    // shared by spans 2 and 3 in their old proportion of 1 to 1, giving 0.2 each. Span 0, left of
    // the neighbour, is untouched.
    EXPECT_TRUE(map->DragSplinePoint(&index, &point));
    const std::vector<double> spans = Spans(*map);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_NEAR(spans[0], 0.25, 1e-6);
    EXPECT_NEAR(spans[1], 0.35, 1e-6);
    EXPECT_NEAR(spans[2], 0.2, 1e-6);
    EXPECT_NEAR(spans[3], 0.2, 1e-6);
    // The stop colours never change; the middle of the range moved into the
    // span from cyan to green.
    long rgb[3];
    ASSERT_TRUE(map->GetSplinePointColorByIndex(rgb, 2));
    EXPECT_EQ((std::vector<long>{rgb[0], rgb[1], rgb[2]}), (std::vector<long>{0, 255, 0}));
    // The ratio 0.6 now falls on the green stop; with the built-in spans it would be a mix of
    // green and yellow.
    EXPECT_EQ(map->GetColor(0.6f), PackColor(0, 255, 0));
}

TEST(ColorMapCtrl, DragRefusesEndsAndMovesPastANeighbour) {
    auto map = Map(0);
    int index = 2;
    Point point{600, 35};
    EXPECT_FALSE(map->DragSplinePoint(&index, &point)) << "no bar laid out yet";

    map->LayoutColorMap(Rect{0, 0, 1000, 40});
    // Compared exactly at the end, because a refused drag must not write the spans at all.
    const std::vector<double> before = Spans(*map);
    for (int end : {0, 4}) {
        index = end;
        point = {500, 35};
        EXPECT_FALSE(map->DragSplinePoint(&index, &point));
    }
    index = 2;
    // Point 1 lies at 0.25 * 1000 = 250, so this move would leave span 1 with no width.
    point = {250, 35};  // onto its left neighbour
    EXPECT_FALSE(map->DragSplinePoint(&index, &point));
    // Here spans 2 and 3 would have nothing left to share.
    point = {1000, 35};  // to the right end: no room left
    EXPECT_FALSE(map->DragSplinePoint(&index, &point));
    EXPECT_EQ(Spans(*map), before);
}

TEST(ColorMapCtrl, IndexOperationsIgnoreIndexesOutsideThePoints) {
    auto map = Map(0);
    long rgb[3] = {1, 2, 3};
    for (int outside : {-1, 5}) {
        EXPECT_FALSE(map->GetSplinePointColorByIndex(rgb, outside));
        map->SetSplinePointColorByIndex(rgb, outside);
    }
    // A refused read leaves the caller's array as it was.
    EXPECT_EQ(rgb[0], 1);
    EXPECT_FALSE(map->GetSplinePointColorByIndex(nullptr, 0));
    EXPECT_EQ(map->GetSplinePointVectorValueByIndex(-1), 0.0);
    // Index 4 is a valid point but has no span to its right, so reading gives 0 and writing does
    // nothing.
    EXPECT_EQ(map->GetSplinePointVectorValueByIndex(4), 0.0);
    map->SetSplinePointRadioByIndex(0.9, 4);
    map->SetSplinePointRadioByIndex(0.9, -1);
    EXPECT_EQ(Spans(*map), (std::vector<double>{0.25, 0.25, 0.25, 0.25}));

    ASSERT_TRUE(map->GetSplinePointColorByIndex(rgb, 1));
    EXPECT_EQ((std::vector<long>{rgb[0], rgb[1], rgb[2]}), (std::vector<long>{0, 255, 255}));
    // Only the low byte of a channel is kept: 256 becomes 0 and 300 becomes 300 - 256 = 44.
    const long edited[3] = {256, 17, 300};
    map->SetSplinePointColorByIndex(edited, 1);
    ASSERT_TRUE(map->GetSplinePointColorByIndex(rgb, 1));
    EXPECT_EQ((std::vector<long>{rgb[0], rgb[1], rgb[2]}), (std::vector<long>{0, 17, 44}));
}

TEST(ColorMapCtrl, ResetRestoresTheTableAndKeepsTheSelection) {
    auto map = Map(1);
    map->LayoutColorMap(Rect{0, 0, 1000, 40});
    int index = 3;
    Point point{700, 35};
    // Asserted, since after a refused drag the span check below would pass without a reset.
    ASSERT_TRUE(map->DragSplinePoint(&index, &point));
    const long black[3] = {0, 0, 0};
    map->SetSplinePointColorByIndex(black, 2);
    map->SetCurSel(3);

    map->ResetSplinePoints();
    // A fresh map of the same id supplies the expected values, so the test needs no copy of the
    // table.
    EXPECT_EQ(Spans(*map), Spans(*Map(1)));
    // The blackened stop 2 lies at 0.16 + 0.16 = 0.32, so that ratio would reveal an edit that
    // survived.
    for (float ratio : {0.1f, 0.32f, 0.5f, 0.9f}) EXPECT_EQ(map->GetColor(ratio), Map(1)->GetColor(ratio));
    EXPECT_EQ(map->GetCurSel(), 3);
}

TEST(ColorMapCtrl, RawUserDefineHasNoSplinePoints) {
    auto map = Map(4);
    map->LayoutColorMap(Rect{0, 0, 400, 40});
    EXPECT_EQ(map->GetSplinePointCount(), 0);
    // After a layout the result holds an empty list, which differs from the missing result given
    // before one.
    EXPECT_TRUE(map->LayoutSplinePoints()->empty());
    long rgb[3] = {0, 0, 0};
    EXPECT_FALSE(map->GetSplinePointColorByIndex(rgb, 0));
    // This map answers 1.0 even for a negative index, where the maps with points give 0, and
    // writing does not change it.
    EXPECT_EQ(map->GetSplinePointVectorValueByIndex(0), 1.0);
    EXPECT_EQ(map->GetSplinePointVectorValueByIndex(-3), 1.0);
    map->SetSplinePointRadioByIndex(0.3, 0);
    EXPECT_EQ(map->GetSplinePointVectorValueByIndex(0), 1.0);
    Point point{0, 38};
    int index = 5;
    EXPECT_FALSE(map->HitTestSplinePoint(&point, &index));
    // Unlike the maps with points, this one leaves the index alone on a miss instead of setting
    // -1, so callers must go by the return value.
    EXPECT_EQ(index, 5);
    EXPECT_EQ(point, (Point{0, 38}));
}

}  // namespace
