/*
 * Pins the chain from a value to its ratio on the bar, from the ratio to a colour, and from the
 * levels to the table of texels that colours the model. MakeBar prepares bars with a range and
 * levels. The table tests call BuildColorMap for one show mode, read the texel of a value through
 * ShownColor and compare it with the map's own getColor, so that model and legend agree. The table
 * has 4096 texels, and its layout depends on the show mode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "display/color_bar.h"

namespace {

using hueband::PackColor;
using Texts = std::list<std::string>;

// A bar with its map holding the bar's levels, as the bar's drawing leaves it.
std::unique_ptr<CColorBar> MakeBar(double max, double min, const Texts& levels) {
    // Create has to come first, because the bar has no map before it. The levels are then handed
    // to the map as well, since BuildColorMap is called on the map and not on the bar.
    auto bar = std::make_unique<CColorBar>();
    EXPECT_EQ(bar->Create(0), 1);
    bar->SetMaxMinValue(max, min);
    bar->SetList(levels);
    bar->GetColorMap()->SetList(bar->GetList());
    return bar;
}

// Three bytes a texel in the order red, green, blue: texel 1366 starts at byte 4098.
COLORREF TexelColor(const unsigned char* table, int texel) {
    const unsigned char* rgb = table + 3 * texel;
    return PackColor(rgb[0], rgb[1], rgb[2]);
}

// The colour the model shows for a value: the texel at the value's ratio.
COLORREF ShownColor(const CColorBar& bar, const unsigned char* table, double value) {
    const CColorMap& map = *bar.GetColorMap();
    const auto texel = std::lround(map.getColorIndexByValue(bar.GetRadio(value)));
    return TexelColor(table, static_cast<int>(texel));
}

TEST(ColorBarRatio, PlacesAValueOnTheRange) {
    const auto bar = MakeBar(10, 0, {"0", "2", "4", "6", "8", "10"});
    struct Case {
        double value;
        double ratio;
    };
    // The maximum gives 0.999999 and not 1. Values outside the range are clamped, so 12 gives the
    // same as 10 and -1 gives 0, and 1e-14 counts as zero.
    const Case cases[] = {{0, 0}, {5, 0.5}, {10, 0.999999}, {12, 0.999999}, {-1, 0}, {2.5, 0.25}, {1e-14, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(bar->GetRadio(c.value), c.ratio) << "value " << c.value;

    EXPECT_EQ(MakeBar(10, 0, {})->GetRadio(5), 0) << "no levels";
    // A range given upside down: values above the maximum given are at the top.
    EXPECT_DOUBLE_EQ(MakeBar(0, 10, {"0", "10"})->GetRadio(2.5), 0.999999);
}

TEST(ColorBarRatio, ASingleLevelSplitsAtItsValue) {
    struct Case {
        const char* level;
        double value;
        double ratio;
    };
    // At or below the level is the bottom, above it the top, for a level of
    // either sign (a negative level must not be taken by its magnitude).
    const Case cases[] = {
        {"3", -4, 0},  {"3", 2, 0},  {"3", 3, 0},  {"3", 4, 0.9999999},
        {"-3", -4, 0}, {"-3", -3, 0}, {"-3", -2, 0.9999999}, {"-3", 2, 0.9999999}, {"-3", 4, 0.9999999},
        {"0", 0, 0},   {"0", 1e-9, 0.9999999},
    };
    // The range of -10 to 10 has no say here: placed linearly, the value 4 would get 14 / 20 = 0.7
    // and not the top ratio.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(MakeBar(10, -10, {c.level})->GetRadio(c.value), c.ratio)
            << "level " << c.level << ", value " << c.value;
    }
    // The colour of a value follows the same split.
    const auto bar = MakeBar(10, -10, {"-3"});
    EXPECT_EQ(bar->getColorByValue(-2.0f), bar->GetColorByRadio(0.999999f));
    EXPECT_EQ(bar->getColorByValue(-4.0f), bar->GetColorByRadio(0.0f));
}

TEST(ColorBarRatio, ColourOfAValue) {
    CColorBar empty;
    EXPECT_EQ(empty.getColorByValue(5.0f), 0u) << "no map";
    const auto bar = MakeBar(10, 0, {"0", "5", "10"});
    EXPECT_EQ(bar->getColorByValue(5.0f), PackColor(0, 255, 0));
    EXPECT_EQ(bar->getColorByValue(-5.0f), PackColor(0, 0, 255));
    EXPECT_EQ(bar->getColorByValue(10.0f), bar->GetColorByRadio(0.99999f));
    EXPECT_EQ(MakeBar(10, 0, {"3"})->getColorByValue(4.0f), MakeBar(10, 0, {"3"})->GetColorByRadio(0.999999f));
    // Without levels the ratio is 0 for a value inside the range too, so 7 takes the lowest
    // colour, blue.
    EXPECT_EQ(MakeBar(10, 0, {})->getColorByValue(7.0f), PackColor(0, 0, 255));
}

TEST(ColorBar, MapsByTypeAndTheirStopEditing) {
    CColorBar bar;
    EXPECT_EQ(bar.GetColorBarType(), 0);
    EXPECT_EQ(bar.GetColorByRadio(0.5f), 0u);
    const long red[3] = {255, 0, 0};
    bar.AppendColorToColorMap(red);  // nothing without a map
    // An unknown type is refused with 0 and leaves the bar without a map.
    EXPECT_EQ(bar.Create(9), 0);
    EXPECT_EQ(bar.GetColorMap(), nullptr);

    bar.SetMaxMinValue(8, 2);
    ASSERT_EQ(bar.Create(5), 1);
    EXPECT_EQ(bar.GetColorBarType(), 5);
    EXPECT_EQ(bar.GetColorMap()->GetMax(), 8) << "the new map takes the bar's range";
    EXPECT_EQ(bar.GetColorMap()->GetMin(), 2);
    bar.SetSplinePointColorByIndex(red, 0);
    EXPECT_EQ(bar.GetColorMapList().front(), 0x0000FFu);
    bar.UpdateColorMapRadio({0.5, 0.5});
    EXPECT_EQ(bar.GetColorRadio().size(), 2u);
    bar.ClearColorMap();
    EXPECT_TRUE(bar.GetColorMapList().empty());
    bar.AppendColorToColorMap(red);
    EXPECT_EQ(bar.GetColorMapList().size(), 1u);

    // Values outside the bar's range of 2 to 8, so that an untouched output can be told from a
    // written one.
    double first = -1;
    double second = -1;
    bar.GetRealyMaxAndMin(first, second);
    EXPECT_EQ(first, -1) << "left alone without levels";
    bar.SetList({"3"});
    bar.GetRealyMaxAndMin(first, second);
    // The minimum comes first and the maximum second, against the order in the method's name. Both
    // are the bar's range; the level 3 only makes the call write them.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 8);
}

TEST(ColorTable, AValueTakesTheColourOfTheBandItLiesIn) {
    // Default levels of a 0..100 variable start at 10, not at the minimum.
    auto bar = MakeBar(100, 0, {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"});
    const unsigned char* table = bar->GetColorMap()->BuildColorMap(kShowNodeContour, 0, 0);
    ASSERT_NE(table, nullptr);

    const CColorMap& map = *bar->GetColorMap();
    // The 10-20 band has the legend's colour of its middle (15 on the span 10..100).
    EXPECT_EQ(ShownColor(*bar, table, 15), map.getColor(static_cast<float>(5.0 / 90.0)));
    // Below the first level there is no band, so 5 takes the lowest colour.
    EXPECT_EQ(ShownColor(*bar, table, 5), map.getColor(0));
    // Steps of 0.5 from 0.25 never land on a level, where rounding to a texel could pick either
    // neighbour.
    for (double value = 0.25; value < 100; value += 0.5) {
        int band = 0;
        while (band < 10 && (band + 1) * 10 < value) ++band;
        // For the value 15 the band is 1 and the middle 15, which gives (15 - 10) / 90 = 0.056.
        // Band 0 uses the first level itself and so the ratio 0.
        const double middle = band == 0 ? 10 : band * 10 + 5;
        EXPECT_EQ(ShownColor(*bar, table, value), map.getColor(static_cast<float>((middle - 10) / 90)))
            << "value " << value;
    }
}

TEST(ColorTable, UnevenLevelsAndLevelsBeyondTheRange) {
    auto uneven = MakeBar(100, 0, {"0", "1", "10", "100"});
    const unsigned char* table = uneven->GetColorMap()->BuildColorMap(kShowElementContour, 0, 0);
    const CColorMap& map = *uneven->GetColorMap();
    // The band middles 0.5, 5.5 and 55 over the span of 100 give the three ratios. The value 5
    // therefore takes the colour of 5.5, not its own.
    EXPECT_EQ(ShownColor(*uneven, table, 0.5), map.getColor(0.005f));
    EXPECT_EQ(ShownColor(*uneven, table, 5), map.getColor(0.055f));
    EXPECT_EQ(ShownColor(*uneven, table, 50), map.getColor(0.55f));

    auto wide = MakeBar(100, 0, {"0", "50", "100", "150", "200"});
    table = wide->GetColorMap()->BuildColorMap(kShowNodeContourAlt, 0, 0);
    // 99 lies in the band from 50 to 100. Its middle, 75, is measured on the levels' span of 200
    // and not on the bar's range of 100, hence 0.375.
    EXPECT_EQ(ShownColor(*wide, table, 99), wide->GetColorMap()->getColor(0.375f));
}

TEST(ColorTable, SingleLevel) {
    auto bar = MakeBar(10, 0, {"3"});
    const unsigned char* table = bar->GetColorMap()->BuildColorMap(kShowNodeContour, 0, 0);
    EXPECT_EQ(ShownColor(*bar, table, 2), bar->GetColorMap()->getColor(0));
    EXPECT_EQ(ShownColor(*bar, table, 4), bar->GetColorMap()->getColor(1));
}

TEST(ColorTable, MaterialBandsAreEqual) {
    auto bar = MakeBar(3, 1, {"1", "2", "3"});
    const CColorMap& map = *bar->GetColorMap();
    const unsigned char* table = bar->GetColorMap()->BuildColorMap(kShowMaterial, 3, 0);
    // Material n takes the colour at the start of its third, (n - 1) / 3, and not at the middle as
    // contour bands do.
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(ShownColor(*bar, table, id), map.getColor(static_cast<float>(id - 1) / 3)) << "material " << id;
    }
    // 4096 / 3 = 1365.33, so 1365 is the last texel of the first band and 1366 the first of the
    // second.
    EXPECT_EQ(TexelColor(table, 1365), map.getColor(0));
    EXPECT_EQ(TexelColor(table, 1366), map.getColor(1.0f / 3));

    // With a count of 0 the last texel has the lowest colour.
    table = bar->GetColorMap()->BuildColorMap(kShowMaterial, 0, 0);
    EXPECT_EQ(TexelColor(table, 4095), map.getColor(0));
}

TEST(ColorTable, StrengthModeEndsInTheFailureColour) {
    constexpr COLORREF kFailure = 0x123456;
    auto bar = MakeBar(22, 10, {});
    // Without levels the strength mode yields no table at all, so callers must expect null.
    EXPECT_EQ(bar->GetColorMap()->BuildColorMap(kShowStrength, 0, kFailure), nullptr);

    bar = MakeBar(22, 10, {"10", "12", "14", "16", "18", "20"});
    const unsigned char* table = bar->GetColorMap()->BuildColorMap(kShowStrength, 0, kFailure);
    ASSERT_NE(table, nullptr);
    // The last ten texels, 4086 to 4095, are kept for failure. The ratio 0.9999999, which a
    // single-level bar gives above its level, lands among them.
    for (int texel = 4086; texel < 4096; ++texel) EXPECT_EQ(TexelColor(table, texel), kFailure);
    EXPECT_NE(TexelColor(table, 4085), kFailure);
    EXPECT_EQ(TexelColor(table, static_cast<int>(std::lround(bar->GetColorMap()->getColorIndexByValue(0.9999999)))),
              kFailure);
    // 19 is the middle of the band from 18 to 20, and (19 - 10) / 10 = 0.9 on the levels' span,
    // although the bar's range reaches 22.
    EXPECT_EQ(ShownColor(*bar, table, 19), bar->GetColorMap()->getColor(0.9f));
}

TEST(ColorTable, OtherModesLeaveTheTableBlack) {
    auto bar = MakeBar(10, 0, {"0", "10"});
    // A mode without a colouring of its own still returns a table, unlike the strength mode
    // without levels; its first and last texels are checked.
    const unsigned char* table = bar->GetColorMap()->BuildColorMap(7, 0, 0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(TexelColor(table, 0), 0u);
    EXPECT_EQ(TexelColor(table, 4095), 0u);
}

}  // namespace
