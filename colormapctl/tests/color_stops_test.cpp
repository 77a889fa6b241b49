#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "hueband/color_stops.h"

namespace {

using hueband::InterpolateStops;
using hueband::PackColor;

TEST(ColorStops, PackingKeepsTheLowByteOfEachChannel) {
    EXPECT_EQ(PackColor(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(PackColor(0, 0, 255), 0xFF0000u);
    EXPECT_EQ(PackColor(256, 1, 511), 0xFF0100u);
    EXPECT_EQ(hueband::RedOf(0x123456), 0x56);
    EXPECT_EQ(hueband::GreenOf(0x123456), 0x34);
    EXPECT_EQ(hueband::BlueOf(0x123456), 0x12);
}

TEST(ColorStops, MixingTruncatesTowardZeroInEitherDirection) {
    EXPECT_EQ(hueband::MixColors(0x000000, 0xFFFFFF, 0.5f), PackColor(127, 127, 127));
    EXPECT_EQ(hueband::MixColors(0xFFFFFF, 0x000000, 0.5f), PackColor(127, 127, 127));
    // Out-of-range and undefined fractions stay between the two stops.
    EXPECT_EQ(hueband::MixColors(0x000000, 0xFFFFFF, 3.0f), 0xFFFFFFu);
    EXPECT_EQ(hueband::MixColors(0x000000, 0xFFFFFF, -1.0f), 0x000000u);
    EXPECT_EQ(hueband::MixColors(0x102030, 0xFFFFFF, std::numeric_limits<float>::quiet_NaN()), 0x102030u);
}

TEST(ColorStops, DegenerateStopListsStillGiveAColour) {
    const std::vector<double> spans{0.5, 0.5};
    EXPECT_EQ(InterpolateStops({}, spans, 0.3f), 0xFFFFFFu);
    EXPECT_EQ(InterpolateStops({0x123456}, spans, 0.3f), 0x123456u);
    // Spans edited short of the range: past their end the last stop shows.
    EXPECT_EQ(InterpolateStops({0x0000FF, 0x00FF00, 0xFF0000}, {0.2, 0.2}, 0.7f), 0xFF0000u);
    // A zero span is passed over: the colour comes from the span that holds the ratio.
    EXPECT_EQ(InterpolateStops({0x0000FF, 0x00FF00, 0xFF0000}, {0.0, 1.0}, 0.5f), PackColor(0, 127, 127));
    // More spans than stops: only those between stops count.
    EXPECT_EQ(InterpolateStops({0x000000, 0xFFFFFF}, {0.5, 0.5}, 0.75f), 0xFFFFFFu);
}

}  // namespace
