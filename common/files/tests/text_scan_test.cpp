#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <random>
#include <cmath>
#include <string>
#include <vector>

#include "files/text_scan.h"

namespace {

TEST(TextScan, LinesEndInLineFeedWithOrWithoutCarriageReturn) {
    CTextScan scan;
    scan.Assign("a\r\n\nb\n\r\nlast");
    std::vector<std::string> lines;
    std::string_view line;
    while (scan.NextLine(line)) lines.emplace_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "b", "", "last"}));
    EXPECT_EQ(scan.RemainingBytes(), 0u);
}

TEST(TextScan, AnUnterminatedLastLineCanBeDropped) {
    for (const auto& [text, kept] : std::vector<std::pair<std::string, std::string>>{
             {"a\nb\ncut sh", "a|b|"}, {"a\nb\n", "a|b|"}, {"no line feed", ""}}) {
        CTextScan scan;
        scan.Assign(text);
        scan.DropUnterminatedLastLine();
        std::string lines;
        std::string_view line;
        while (scan.NextLine(line)) lines += std::string(line) + "|";
        EXPECT_EQ(lines, kept) << text;
    }
}

TEST(TextScan, TokensAtBlanksAndOptionallyTabs) {
    std::string_view rest = "  1.5   x\ty  ";
    std::string_view token;
    std::vector<std::string> tokens;
    while (NextToken(rest, token)) tokens.emplace_back(token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"1.5", "x\ty"}));
    rest = "a\tb c";
    tokens.clear();
    while (NextToken(rest, token, true)) tokens.emplace_back(token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextScan, NumbersReadLikeAtofAndAtoi) {
    struct Case {
        const char* text;
        double real;
        int integer;
    };
    const Case cases[] = {
        {"0.1", 0.1, 0},         {"  +2.5e3xyz", 2500.0, 2},  {"-7", -7.0, -7},  {"abc", 0.0, 0},
        {"", 0.0, 0},            {"1.25E-003", 0.00125, 1},   {"\t3", 3.0, 3},   {"99999999999", 99999999999.0, INT_MAX},
        {"-99999999999", -99999999999.0, INT_MIN},            {"1e400", HUGE_VAL, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanDouble(c.text), c.real) << c.text;
        EXPECT_EQ(ScanInt(c.text), c.integer) << c.text;
    }
    for (const Case& c : cases) {
        double real = -1.0;
        int integer = -1;
        const bool number = std::string_view(c.text).find_first_of("0123456789") != std::string_view::npos;
        EXPECT_EQ(TryScanDouble(c.text, real), number) << c.text;
        EXPECT_EQ(real, c.real) << c.text;
        EXPECT_EQ(TryScanInt(c.text, integer), number) << c.text;
        EXPECT_EQ(integer, c.integer) << c.text;
    }
    EXPECT_EQ(ScanTruncatedCount("8.9"), 8);
    EXPECT_EQ(ScanTruncatedCount("1e30"), INT_MAX);
    EXPECT_EQ(ScanTruncatedCount("nan"), 0);
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What from_chars makes of the whole text (after a '+' atof skips), as the
// conversion of every number was before the short forms got their own.
double FromChars(std::string_view text) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Numbers in the forms a solver or another program writes: "%e" at every
// precision, fixed, shortest and whole, over the magnitudes where the short
// conversion works and those beside it, where the general one takes over.
std::vector<std::string> WrittenNumbers() {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> power(-40, 40);
    std::vector<std::string> numbers;
    char buffer[64];
    const auto write = [&](auto... format) {
        const double value = mantissa(random) * std::pow(10.0, power(random));
        numbers.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format...).ptr);
    };
    for (int i = 0; i < 20000; ++i) {
        write(std::chars_format::scientific, i % 17);
        write(std::chars_format::fixed, i % 12);
        write();
        numbers.push_back(std::to_string(static_cast<long long>(mantissa(random) * 1e15)));
    }
    return numbers;
}

TEST(TextScan, ShortNumbersGiveTheBitsOfTheGeneralConversion) {
    std::vector<std::string> numbers = WrittenNumbers();
    // The edges: exact powers of ten and the first beyond, 15 and 16 digits,
    // 2^53 + 1, negative zero, forms atof takes and trailing text.
    for (const char* edge : {"1e22", "1e23", "1e-22", "1e-23", "9.999999e+22", "1.000000e-16", "123456789012345",
                             "1234567890123456", "9007199254740993", "-0.000000e+00", "-0", "1.e5", ".5e1", "5.",
                             "+2.5", "1e+", "1e-", "1e", "1e5x", "1.5e0005", "1.5E+002", "-.25", "0.1e-22",
                             "4.9406564584124654e-324", "1.7976931348623157e+308", "00000000000000000001.5"}) {
        numbers.emplace_back(edge);
    }
    std::string row;
    std::vector<double> wanted;
    for (const std::string& number : numbers) {
        double value = -1.0;
        ASSERT_TRUE(TryScanDouble(number, value)) << number;
        const double general = FromChars(number);
        EXPECT_TRUE(SameBits(value, general)) << number << ": " << value << " against " << general;
        row += number + (wanted.size() % 3 == 0 ? "  " : " ");
        wanted.push_back(general);
    }
    std::vector<double> values;
    ASSERT_TRUE(ScanNumberRow(row, values));
    ASSERT_EQ(values.size(), wanted.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_TRUE(SameBits(values[i], wanted[i])) << numbers[i];
}

// Runs of 0 to 17 digits before and after the point, ended by the end of
// the text, a blank, an exponent or a character beside the digits in ASCII
// (eight bytes are looked at together, so each run length ends inside and
// outside such a window): the bits of the general conversion.
TEST(TextScan, DigitRunsOfEveryLengthGiveTheBitsOfTheGeneralConversion) {
    const std::string pattern = "98765432101234567";
    for (std::size_t whole = 0; whole <= 17; ++whole) {
        for (std::size_t fraction = 0; fraction <= 17; ++fraction) {
            const std::string digits = pattern.substr(0, whole) + "." + pattern.substr(17 - fraction);
            if (whole + fraction == 0) continue;
            for (const char* after : {"", "e+05", "e-3", "/", ":", "\xfa"}) {
                const std::string number = digits + after;
                double value = -1.0;
                const bool read = TryScanDouble(number, value);
                EXPECT_TRUE(read) << number;
                EXPECT_TRUE(SameBits(value, FromChars(number))) << number << ": " << value;
                std::vector<double> values;
                ScanNumberRow(number + " 1.5 25", values);
                ASSERT_FALSE(values.empty()) << number;
                EXPECT_TRUE(SameBits(values[0], FromChars(number))) << number << " in a row";
            }
        }
    }
}

// A row's numbers are its tokens, each as TryScanDouble reads it: a tab
// inside a token, and the first token that is no number stops the row.
TEST(TextScan, ARowOfNumbersStopsAtItsFirstTokenThatIsNoNumber) {
    struct Case {
        const char* row;
        bool numbers;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"", true, {}},
        {"   ", true, {}},
        {" 1.5e+00  -2 3\t4 ", true, {1.5, -2.0, 3.0}},
        {"1 x 2", false, {1.0, 0.0}},
        {"\t7 +8e1 5e9x", true, {7.0, 80.0, 5e9}},
        {"1 -", false, {1.0, 0.0}},
    };
    for (const Case& c : cases) {
        std::vector<double> values{99.0};
        EXPECT_EQ(ScanNumberRow(c.row, values), c.numbers) << c.row;
        std::vector<double> wanted{99.0};
        wanted.insert(wanted.end(), c.values.begin(), c.values.end());
        EXPECT_EQ(values, wanted) << c.row;
    }
}

// Node numbers of every length: those of nine digits and fewer on their
// own road, the longer ones clamped as before.
TEST(TextScan, WholeNumbersOfEveryLength) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"0", 0},
                          {"7", 7},
                          {"000000007", 7},
                          {"123456789", 123456789},
                          {"999999999", 999999999},
                          {"1234567890", 1234567890},
                          {"2147483647", 2147483647},
                          {"2147483648", INT_MAX},
                          {"99999999999999999999", INT_MAX},
                          {"-123456789", -123456789},
                          {"12a", 12},
                          {"1.5", 1}};
    for (const Case& c : cases) {
        int value = -1;
        EXPECT_TRUE(TryScanInt(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    int value = -1;
    EXPECT_FALSE(TryScanInt("x1", value));
    EXPECT_EQ(value, 0);
}

TEST(TextScan, FixedWidthIntegerFields) {
    struct Case {
        const char* field;
        bool integer;
        int value;
    };
    const Case cases[] = {{"     123", true, 123}, {"-7      ", true, -7}, {"   +12  ", true, 12}, {"        ", false, 0},
                          {"", false, 0},          {"  12a   ", false, 0}, {"   1.5  ", false, 0}, {"1 2", false, 0}};
    for (const Case& c : cases) {
        int value = -1;
        EXPECT_EQ(ScanFieldInt(c.field, value), c.integer) << c.field;
        EXPECT_EQ(value, c.value) << c.field;
    }
}

TEST(TextScan, NamesInGbkBecomeUtf8) {
    EXPECT_EQ(DecodeName("\xcb\xae\xcd\xb7"), "水头");
    EXPECT_EQ(DecodeName("水头"), "水头");
    EXPECT_EQ(DecodeName("\xce\xbb\xd2\xc6"), "位移");
    EXPECT_EQ(DecodeName("Sxx"), "Sxx");
}

}  // namespace
