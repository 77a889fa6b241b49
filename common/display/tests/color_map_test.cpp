/*
 * Checks the colour maps by themselves, without a view or a drawn legend. A map holds colour stops
 * from the bottom to the top of the range, and most types also hold spans, one fewer than the
 * stops, that add up to 1. A ratio is looked up by finding the span it falls in and mixing the two
 * stops around it, with fractions cut off. The tests go from the built-in types through editing
 * and reversing stops to the plain base map and its index of a value among the levels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display/builtin_color_maps.h"

namespace {

using hueband::PackColor;
using Stops = std::vector<COLORREF>;

// Makes a new map of a type from 0 to 5. Each call gives a separate object, so a test can edit one
// and compare it with a fresh one.
std::unique_ptr<CColorMap> Map(int type) {
    auto map = CreateBuiltinColorMap(type);
    EXPECT_NE(map, nullptr);
    return map;
}

TEST(BuiltinColorMaps, TypesStopsAndSpans) {
    struct Expected {
        int type;
        Stops stops;
        std::vector<double> spans;
    };
    // Stops are COLORREF values with red in the lowest byte, so 0xFF0000 is blue: type 0 runs from
    // blue at the bottom to red at the top.
    const Expected maps[] = {
        {0, {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF}, {0.25, 0.25, 0.25, 0.25}},
        {1, {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF}, {0.16, 0.16, 0.17, 0.17, 0.17, 0.17}},
        {2, {0x642464, 0xFF00FF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x1A75D9, 0x0000FF},
         {0.14, 0.14, 0.14, 0.14, 0.14, 0.15, 0.15}},
        {3, {0x0000FF, 0x7F007F, 0xFF0000}, {0.5, 0.5}},
        {4, {0x000000, 0xFFFFFF}, {}},
        {5, {0x000000, 0x202020, 0x404040, 0x606060, 0x808080, 0xA0A0A0, 0xC0C0C0, 0xE0E0E0, 0xFFFFFF},
         std::vector<double>(8, 0.125)},
    };
    for (const Expected& expected : maps) {
        SCOPED_TRACE(expected.type);
        auto map = Map(expected.type);
        EXPECT_EQ(map->GetColorMapType(), expected.type);
        EXPECT_EQ(map->GetTypeId(), CColorMap::kTypeId) << "the mark kind stays the legend's";
        EXPECT_EQ(map->GetColorMapList(), expected.stops);
        EXPECT_EQ(map->GetColorRadio(), expected.spans);
    }
    EXPECT_EQ(CreateBuiltinColorMap(6), nullptr);
    EXPECT_EQ(CreateBuiltinColorMap(-1), nullptr);
    EXPECT_EQ(CColorMap().GetTypeId(), 170);
    EXPECT_EQ(CColorMap().GetColorMapType(), 170);
}

TEST(BuiltinColorMaps, ColourLookups) {
    struct Lookup {
        int type;
        float ratio;
        COLORREF color;
    };
    // Type 0 at 0.375 is halfway through the span from 0.25 to 0.5, between (0, 255, 255) and (0,
    // 255, 0): blue is 127.5, cut to 127. Ratios below 0 or above 1 get the first or last stop.
    const Lookup lookups[] = {
        {0, 0.0f, PackColor(0, 0, 255)},    {0, 0.375f, PackColor(0, 255, 127)}, {0, 0.5f, PackColor(0, 255, 0)},
        {0, 1.0f, PackColor(255, 0, 0)},    {0, -3.0f, PackColor(0, 0, 255)},    {0, 4.0f, PackColor(255, 0, 0)},
        {1, 0.32f, PackColor(0, 255, 0)},   {1, 1.0f, 0xFFFFFF},                 {2, 0.0f, PackColor(100, 36, 100)},
        {2, 0.07f, PackColor(177, 18, 177)}, {3, 0.75f, PackColor(63, 0, 191)},  {3, 0.25f, PackColor(191, 0, 63)},
        {4, 0.5f, PackColor(127, 127, 127)}, {5, 0.0f, 0x000000},                {5, 0.0625f, PackColor(16, 16, 16)},
        {5, 1.0f, 0xFFFFFF},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(::testing::Message() << "type " << lookup.type << " ratio " << lookup.ratio);
        EXPECT_EQ(Map(lookup.type)->getColor(lookup.ratio), lookup.color);
    }
}

TEST(BuiltinColorMaps, SegmentLookup) {
    CSmallRainbowColorMap map;
    int index = -1;
    int next = -1;
    float start = -1;
    map.GetPositionByRadio(0.375f, index, next, start);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(next, 2);
    EXPECT_FLOAT_EQ(start, 0.25f);
    // Set back to -1 to show that the lookup at ratio 0 does not write the start at all; a caller
    // has to give it a value beforehand.
    start = -1;
    map.GetPositionByRadio(0.0f, index, next, start);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(start, -1) << "left alone at the low end";
    // The top end belongs to the last segment, 3 to 4, so the next index stays within the five
    // stops.
    map.GetPositionByRadio(1.0f, index, next, start);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(next, 4);
}

TEST(BuiltinColorMaps, UserDefinedMixesItsFirstTwoStopsOnly) {
    CUserDefindColor map;
    map.ClearColorMap();  // keeps its stops
    const long green[3] = {0, 255, 0};
    map.AppendColorToColorMap(green);
    EXPECT_EQ(map.GetColorMapList(), (Stops{0x000000, 0xFFFFFF, 0x00FF00}));
    // The green third stop does not enter the mix: 0.5 and 0.999 still lie between black and
    // white, where 0.999 x 255 = 254.7 is cut to 254. At ratio 1 the last stop answers, which is
    // green.
    EXPECT_EQ(map.getColor(0.5f), PackColor(127, 127, 127));
    EXPECT_EQ(map.getColor(0.999f), PackColor(254, 254, 254));
    EXPECT_EQ(map.getColor(1.0f), 0x00FF00u);
}

TEST(BuiltinColorMaps, StopEditing) {
    CSmallRainbowColorMap map;
    // The first channel is wider than a byte; its low byte, 0x10, is what arrives in the stop.
    const long grey[3] = {0x110, 0x20, 0x30};
    // The indexes -1 and 5 lie just outside the five stops and change nothing.
    map.SetSplinePointColorByIndex(grey, -1);
    map.SetSplinePointColorByIndex(grey, 5);
    EXPECT_EQ(map.GetColorMapList(), Map(0)->GetColorMapList());
    map.SetSplinePointColorByIndex(grey, 4);
    EXPECT_EQ(map.GetColorMapList().back(), PackColor(0x10, 0x20, 0x30));

    map.UpdateColorMapRadio({0.1, 0.2, 0.3, 0.4});
    // The value already in the vector shows that copying appends to the target and does not
    // replace it.
    std::vector<double> spans{9.0};
    map.CopyColorVectorList(spans);
    EXPECT_EQ(spans, (std::vector<double>{9.0, 0.1, 0.2, 0.3, 0.4}));
    Stops stops{1};
    map.CopyColorMapList(stops);
    EXPECT_EQ(stops.size(), 6u);

    map.ClearColorMap();
    EXPECT_TRUE(map.GetColorMapList().empty());
    EXPECT_EQ(map.GetColorRadio().size(), 4u) << "the spans stay";
    EXPECT_EQ(map.getColor(0.3f), 0xFFFFFFu) << "a map without stops answers white";
}

TEST(BuiltinColorMaps, ReverseFlagMirrorsTheStopsAtTheNextFill) {
    CTwoColorMap map;
    // The flag takes effect when the stops are filled again by the next call. Until then the map
    // still starts with red.
    map.SetReserve(1);
    EXPECT_EQ(map.GetColorMapList().front(), 0x0000FFu) << "setting the flag rebuilds nothing";
    map.OnitialColorMap();
    EXPECT_EQ(map.GetColorMapList(), (Stops{0xFF0000, 0x7F007F, 0x0000FF}));
    EXPECT_EQ(map.GetColorRadio(), (std::vector<double>{0.5, 0.5}));
}

TEST(ColorMap, TheFrameItselfIsAGreyRamp) {
    CColorMap map;
    EXPECT_EQ(map.getColor(0.5f), PackColor(127, 127, 127));
    EXPECT_EQ(map.getColor(1.0f), 0xFFFFFFu);
    // Outside 0 to 1 the base map answers black, while the built-in type 0 holds such ratios to
    // its end colours.
    EXPECT_EQ(map.getColor(-0.1f), 0u);
    EXPECT_EQ(map.getColor(1.1f), 0u);
}

// The index is that of the legend cell, 0 to n for n levels. A value on an inner level belongs to
// the cell below it, so 10 gives 1, but the top level 30 gives the last cell, 4.
TEST(ColorMap, LevelIndexOfAValue) {
    CColorMap map;
    EXPECT_EQ(map.getIndexByValue(3), 0);
    map.SetList({"0", "10", "20", "30"});
    EXPECT_EQ(map.getLastIndex(), 4);
    EXPECT_EQ(map.getIndexByValue(-1), 0);
    EXPECT_EQ(map.getIndexByValue(0), 0);
    EXPECT_EQ(map.getIndexByValue(5), 1);
    EXPECT_EQ(map.getIndexByValue(10), 1);
    EXPECT_EQ(map.getIndexByValue(25), 3);
    EXPECT_EQ(map.getIndexByValue(30), 4);
    EXPECT_FLOAT_EQ(map.getColorIndexByValue(0.5), 2047.5001f);
}

}  // namespace
