// Numbers on curve chart axes: round tick values, the text of one axis
// number and the short exponent text of tick labels, each on its own rule.
#include "output/curve_axis_numbers.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/com_function.h"

namespace {

std::vector<double> Ticks(double upper, double lower, int divisions)
{
    std::vector<double> out;
    CCurveAxisNumbers::GetDefualtContourDataNew(upper, lower, out, divisions);
    return out;
}

void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

TEST(CurveAxisTicks, RoundValuesFromTheTopDown)
{
    ExpectValues(Ticks(10, 0, 5), {10, 8, 6, 4, 2});
    ExpectValues(Ticks(-2, -10, 4), {-4, -6, -8, -10});
    // Zero range: the one value, so the axis has too few labels to draw.
    ExpectValues(Ticks(3, 3, 5), {3});
}

TEST(CurveAxisTicks, StepRoundingByTheSecondDigit)
{
    // Raw step r = range / 1: the step is the second value minus the first.
    const std::pair<double, double> cases[] = {
        {0.0123, 0.01}, {0.046, 0.045}, {0.0089, 0.016}, {0.2275, 0.2}, {23.7, 25}, {18, 20}, {4.2, 4},
    };
    for (const auto& [raw, step] : cases) {
        const std::vector<double> ticks = Ticks(raw * 10, 0, 10);
        ASSERT_GE(ticks.size(), 2u) << raw;
        EXPECT_NEAR(ticks[0] - ticks[1], step, 1e-7) << raw;
    }
}

TEST(CurveAxisTicks, AtMostOneHundredAndOneValues)
{
    std::vector<double> out{42};
    CCurveAxisNumbers::GetDefualtContourDataNew(1000, -1000000, out, 3);
    EXPECT_EQ(out.front(), 42);  // appended, not replaced
    EXPECT_LE(out.size(), 102u);
    EXPECT_EQ(Ticks(1e6, 0, 3).size(), 3u);
}

TEST(CurveAxisTicks, PowersByRepeatedMultiplication)
{
    EXPECT_EQ(CCurveAxisNumbers::ComputeCFData(10, 0), 1);
    EXPECT_EQ(CCurveAxisNumbers::ComputeCFData(10, 3), 1000);
    EXPECT_DOUBLE_EQ(CCurveAxisNumbers::ComputeCFData(10, -2), 0.01);
}

TEST(CurveAxisNumberText, AdjustDoubleDataExamples)
{
    const std::pair<double, const char*> cases[] = {
        {0, "0"},           {1e-14, "0"},          {12.0, "12"},     {12.5, "12.5"},     {12.25, "12.25"},
        {3.14159265358979, "3.14"},                {-2.5, "-2.5"},   {1234000, "1.234e+06"},
        {0.0000123, "1.23e-5"},                    {-0.5, "-5e-1"},  {100, "100"},       {2000000, "2e+06"},
        {0.25, "2.5e-1"},   {3e9, "3e+09"},        {-4294967296.0, "-4.29497e+09"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(CCurveAxisNumbers::AdjustDoubleData(value), text) << value;
}

TEST(CurveAxisNumberText, FormatValueKeepsOneDecimalOfExponentForms)
{
    const std::pair<double, const char*> cases[] = {
        {0, "0"}, {2.5, "2.5"}, {3.14159, "3.14159"}, {12.5, "1.2e1"}, {1234.5, "1.2e3"},
        {100, "1e2"}, {0.5, "5e-1"}, {-0.25, "-2.5e-1"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(CCurveAxisNumbers::FormatValue(value), text) << value;
        EXPECT_EQ(CComFunction::ToEFormatString(value).find('e') == std::string::npos,
                  std::string(text).find('e') == std::string::npos);
    }
}

}  // namespace
