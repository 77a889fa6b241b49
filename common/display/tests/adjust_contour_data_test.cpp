/*
 * Pins three static helpers of CAdjustContourData: the text of a number, a whole power of a base,
 * and the default contour levels of a range. The level tests get their list from Levels, which
 * takes the maximum before the minimum, and most of them describe the expected list by its first
 * level, its step and its length, since levels run downwards.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "display/adjust_contour_data.h"

namespace {

struct ValueText {
    double value;
    const char* text;
};

TEST(AdjustDoubleData, ValueTextsKeepTheSignificantDigits) {
    // Magnitudes up to 5e-14 count as zero, while 5e-13 is still printed. Endless fractions are
    // cut to two decimals (2/3 gives 0.67), but short ones such as 999999.5 keep all their digits.
    const ValueText cases[] = {
        {0, "0"},
        {5e-14, "0"},
        {-5e-14, "0"},
        {-2.5, "-2.5"},
        {100, "100"},
        {12.5, "12.5"},
        {12.25, "12.25"},
        {1000000, "1e+06"},
        {2100000, "2.1e+06"},
        {1234000, "1.234e+06"},
        {-3000000, "-3e+06"},
        {0.1, "0.1"},
        {0.5, "0.5"},
        {0.0123, "0.0123"},
        {0.000123, "0.000123"},
        {0.30000000000000004, "0.3"},
        {2.0 / 3.0, "0.67"},
        {1.0 / 3.0, "0.33"},
        {3.14159265358979, "3.14"},
        {0.00001234, "1.234e-05"},
        {0.0000102, "1.02e-05"},
        {5e-13, "5.00000e-13"},
        {999999.5, "999999.5"},
        {1.2e20, "1.2e+20"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const ValueText& c : cases) {
        EXPECT_EQ(CAdjustContourData::AdjustDoubleData(c.value), c.text) << "value " << c.value;
    }
}

TEST(AdjustDoubleData, WholePowers) {
    EXPECT_EQ(CAdjustContourData::ComputeCFData(10, 0), 1);
    EXPECT_EQ(CAdjustContourData::ComputeCFData(10, 3), 1000);
    // 0.01 has no exact binary form, hence the tolerant comparison; the whole results must match
    // exactly.
    EXPECT_DOUBLE_EQ(CAdjustContourData::ComputeCFData(10, -2), 0.01);
    EXPECT_EQ(CAdjustContourData::ComputeCFData(2, 10), 1024);
}

std::vector<double> Levels(double max, double min, int count) {
    std::vector<double> levels;
    CAdjustContourData::GetDefualtContourData(max, min, levels, count);
    return levels;
}

void ExpectLevels(const std::vector<double>& actual, double first, double step, std::size_t count) {
    // Stops this helper on a wrong length, so the loop cannot read past the end of the list.
    ASSERT_EQ(actual.size(), count);
    for (std::size_t i = 0; i < count; ++i) EXPECT_NEAR(actual[i], first - step * i, 1e-9) << "level " << i;
}

TEST(DefaultContourLevels, StepsOfOneTwoOrFiveTimesAPowerOfTen) {
    ExpectLevels(Levels(100, 0, 11), 100, 10, 10);    // the minimum itself is no level
    // The raw step 49.7 / 11 = 4.5 becomes 5. The first level is the highest multiple of 5 within
    // the range, 35, and the tenth is -10, as -15 would lie below the minimum.
    ExpectLevels(Levels(37.2, -12.5, 11), 35, 5, 10);
    ExpectLevels(Levels(-20, -130, 11), -30, 10, 11);  // a negative exact multiple starts one step below
    ExpectLevels(Levels(1, 0, 11), 1, 0.1, 10);
    ExpectLevels(Levels(700, 0, 11), 700, 50, 14);     // raw step 63.6 rounds to 50
}

TEST(DefaultContourLevels, NarrowAndDegenerateRanges) {
    EXPECT_EQ(Levels(5, 5, 11), std::vector<double>{5});
    // A gap of 5e-14 counts as none, even with the minimum above the maximum.
    EXPECT_EQ(Levels(5, 5 + 5e-14, 11), std::vector<double>{5});
    // No significant digit in 15 decimals: the step becomes 10.
    EXPECT_EQ(Levels(1e-13, 0, 1000), std::vector<double>{0});
    // Never more than 101 levels.
    EXPECT_EQ(Levels(1e6, 0, 100000).size(), 101u);
}

}  // namespace
