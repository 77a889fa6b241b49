/*
 * Checks the conversion between numbers and text in both directions. Format is held to exponents
 * of at least three digits and FormatC to the C library's two. ParseDouble and ParseInt accept a
 * token only when the whole of it is a number, while AtoF, AtoI and LeadingDouble read the number
 * a text begins with. The locale test changes LC_NUMERIC for the whole process and puts it back
 * before it checks its results.
 */
#include "platform/system/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace plat::sys {
namespace {

// The third exponent digit counts towards the field width. 1.25 becomes 13 characters, so "%15e"
// adds two spaces, and "%015e" of -1.25 has 14 with its sign and gets one zero, placed after the
// sign.
TEST(Format, WindowsExponents) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // The conversions run while the array is built, so each row already holds finished text.
    // Infinity is padded with spaces even under the zero flag, and "%g" of 0.5 has no exponent to
    // widen.
    const Case cases[] = {
        {Format("%e", 1.25), "1.250000e+000"},
        {Format("%e", -1.25e-3), "-1.250000e-003"},
        {Format("%15e", 1.25), "  1.250000e+000"},
        {Format("%-15e|", 1.25), "1.250000e+000  |"},
        {Format("%015e", -1.25), "-01.250000e+000"},
        {Format("%+e", 1.25), "+1.250000e+000"},
        {Format("%E", 1.25), "1.250000E+000"},
        {Format("%.3e", 12345.678), "1.235e+004"},
        {Format("%*.*e", 12, 2, 1.25), "   1.25e+000"},
        {Format("%e", 1e100), "1.000000e+100"},
        {Format("%e", 1e-300), "1.000000e-300"},
        {Format("%g", 1e-5), "1e-005"},
        {Format("%G", 2.5e20), "2.5E+020"},
        {Format("%g", 0.5), "0.5"},
        {Format("%Le", 1.25L), "1.250000e+000"},
        {Format("%d %s %.2f %e %%", 7, "mm", 3.14159, 0.5), "7 mm 3.14 5.000000e-001 %"},
        {Format("%5d|%-4s|%x|%lld|%zu", 42, "ab", 255u, 1LL << 40, std::size_t{9}),
         "   42|ab  |ff|1099511627776|9"},
        {Format("%c%c", 'o', 'k'), "ok"},
        {Format("no conversions"), "no conversions"},
        {Format("%e", std::numeric_limits<double>::infinity()), "inf"},
        {Format("%8e", -std::numeric_limits<double>::infinity()), "    -inf"},
        {Format("%08e", std::numeric_limits<double>::infinity()), "     inf"},
        {Format("%e", std::nan("")), "nan"},
        {FormatC("%e", 1.25), "1.250000e+00"},
        {FormatC("%15e|%g", 1.25, 1e-5), "   1.250000e+00|1e-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Blanks around the number are allowed; any other character left over makes the result empty.
TEST(Parse, WholeTokens) {
    EXPECT_EQ(ParseDouble("1.5"), 1.5);
    EXPECT_EQ(ParseDouble("  -2.5e-3 \t"), -2.5e-3);
    EXPECT_EQ(ParseDouble("+4"), 4.0);
    EXPECT_EQ(ParseDouble("1e-400"), 0.0);  // underflow is still a number
    // Too large a value is refused, unlike the underflow above: "1e999" gives nothing where
    // "1e-400" gives 0. A comma or the exponent letter D ends the number early and so spoils the
    // token.
    for (const char* bad : {"", "  ", "abc", "1.5x", "1,5", "1.5 2", "1e999", "1.5D3"}) {
        EXPECT_EQ(ParseDouble(bad), std::nullopt) << bad;
    }
    // The explicit length keeps the NUL and the x in the view. A parser that stopped at the NUL
    // would take this for a plain 1.5.
    EXPECT_EQ(ParseDouble(std::string_view("1.5\0x", 5)), std::nullopt);

    EXPECT_EQ(ParseInt(" 42 "), 42);
    // Needs more than 32 bits, so the result type has to be wider than that.
    EXPECT_EQ(ParseInt("-9000000000"), -9000000000LL);
    for (const char* bad : {"", "4.2", "12abc", "abc", "99999999999999999999"}) {
        EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
    }
}

// The same bits as strtod for every form a file may hold, decimal tokens
// near the rounding boundaries and the forms strtod alone reads among them.
TEST(Parse, DoublesHaveTheBitsOfStrtod) {
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and the long 1.000... token is 1
    // + 2^-53, also a tie. Both must round to the even neighbour, 9007199254740992 and 1.
    std::vector<std::string> tokens = {
        "0", "-0", "0.1", "-1.5", "1.", ".5", "-.5", "1e5", "1E+05", "2.5e-003", "+7.25", " 3.5", "0x1p3",
        "0x10", "9007199254740993", "9007199254740992.5", "2.2250738585072011e-308", "4.9e-324", "1e-310",
        "1.7976931348623157e308", "0.30000000000000004", "123456789012345678901234567890", "1e-400",
        "1.00000000000000011102230246251565404236316680908203125", "-nan", "nan(123)", "inf", "-Infinity"};
    for (int i = 0; i < 2000; ++i) {
        // Scattered values that are the same on each run. The scale runs from 2^-20 to 2^19, so
        // the largest has 11 digits before the point and every format below fits the 64 bytes.
        const double value = std::ldexp(std::sin(i * 12.9898) * 43758.5453, i % 40 - 20);
        for (const char* format : {"%.17g", "%.6e", "%.9f", "%.3g"}) {
            char text[64];
            std::snprintf(text, sizeof text, format, value);
            tokens.push_back(text);
        }
    }
    for (const std::string& token : tokens) {
        const std::optional<double> parsed = ParseDouble(token);
        // Stops the test here, since the empty optional must not be dereferenced below.
        ASSERT_TRUE(parsed.has_value()) << token;
        const double expected = std::strtod(token.c_str(), nullptr);
        // Comparing bits tells -0 from 0 and lets a NaN match itself; == on the doubles would do
        // neither.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*parsed), std::bit_cast<std::uint64_t>(expected)) << token;
    }
    EXPECT_EQ(ParseInt("+12"), 12);
    EXPECT_EQ(ParseInt(" -12"), -12);
    EXPECT_EQ(ParseInt("9223372036854775807"), 9223372036854775807LL);
    // One above the largest 64-bit value is refused, not clamped as AtoI does.
    EXPECT_EQ(ParseInt("9223372036854775808"), std::nullopt);
}

// With no number at the start the result is 0, so a caller cannot tell "abc" from "0" here.
// "1.5D3" stops at the D and gives 1.5, not 1500.
TEST(Parse, AtofAndAtoiTakeTheLeadingNumber) {
    EXPECT_EQ(AtoF("12abc"), 12.0);
    EXPECT_EQ(AtoF("abc"), 0.0);
    EXPECT_EQ(AtoF("  -3.5e2x"), -350.0);
    EXPECT_EQ(AtoF("1.5D3"), 1.5);
    EXPECT_EQ(AtoF(""), 0.0);
    EXPECT_EQ(AtoI("12abc"), 12);
    EXPECT_EQ(AtoI("abc"), 0);
    // Reading stops at the point, which cuts the value towards zero.
    EXPECT_EQ(AtoI("  -7.9"), -7);
    EXPECT_EQ(AtoI("99999999999"), std::numeric_limits<int>::max());
}

// The optional keeps "0" apart from text without a number. "e5" counts as none, because an
// exponent needs digits before it.
TEST(Parse, LeadingDoubleTellsANumberFromNone) {
    EXPECT_EQ(LeadingDouble("2%"), 2.0);
    EXPECT_EQ(LeadingDouble("  -3.5e2x"), -350.0);
    EXPECT_EQ(LeadingDouble("0"), 0.0);
    for (const char* none : {"", "abc", "  ", "%2", "e5"}) EXPECT_EQ(LeadingDouble(none), std::nullopt) << none;
}

// The fraction is dropped before the range counts: 2147483647.9 still gives 2147483647, while
// 2147483648.0 gives nothing. In C++ converting a double whose integer part does not fit an int is
// undefined, so such values and NaN need an empty result.
TEST(Parse, IntegerPartOnlyWhereItFitsAnInt) {
    const struct {
        double value;
        std::optional<int> part;
    } cases[] = {{2.9, 2},
                 {-2.9, -2},
                 {2147483647.0, 2147483647},
                 {2147483647.9, 2147483647},
                 {2147483648.0, std::nullopt},
                 {-2147483648.0, -2147483647 - 1},
                 {-2147483648.9, -2147483647 - 1},
                 {-2147483649.0, std::nullopt},
                 {1e300, std::nullopt},
                 {-HUGE_VAL, std::nullopt},
                 {NAN, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(IntegerPart(c.value), c.part) << c.value;
}

// A GUI toolkit may switch the process to the user's locale; numbers in files
// must not follow it.
TEST(Numbers, IgnoreTheProcessLocale) {
    // Copied into a string, because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
    bool switched = false;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_NUMERIC, name)) {
            switched = true;
            break;
        }
    }
    // Nothing has to be restored on this path, as each setlocale call failed and left the locale
    // alone.
    if (!switched) GTEST_SKIP() << "no locale with a decimal comma is installed";
    // All results are gathered before the locale is restored, and checked only afterwards, so a
    // failed check cannot leave the comma locale behind for other tests.
    const std::string format = Format("%.2f %e", 1.5, 1.25);
    const std::string formatC = FormatC("%g", 0.25);
    const auto parsed = ParseDouble("2.75");
    const double atof = AtoF("3.5");
    std::setlocale(LC_NUMERIC, saved.c_str());

    EXPECT_EQ(format, "1.50 1.250000e+000");
    EXPECT_EQ(formatC, "0.25");
    EXPECT_EQ(parsed, 2.75);
    EXPECT_EQ(atof, 3.5);
}

}  // namespace
}  // namespace plat::sys
