/*
 * Pins down the text helpers: reading and writing numbers, shortening them, padding columns,
 * splitting, trimming and building keys. Most tests run a table of inputs through one function or,
 * where several share a signature, through a function pointer held in the row. Many helpers change
 * their argument in place, so each row works on a fresh copy. Several near-twins differ only in
 * edge cases such as empty text, tabs or repeated separators, and those rows keep them apart.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>
#include <vector>

#include "foundation/com_function.h"

namespace {

using Strings = std::vector<std::string>;

TEST(Conversions, LeadingNumbersOfTexts) {
    // Leading blanks are skipped and reading stops at the first character that does not fit; with
    // no number at all the result is 0.
    EXPECT_EQ(CComFunction::atoi_Tool(" 42abc"), 42);
    EXPECT_EQ(CComFunction::atoi_Tool("abc"), 0);
    EXPECT_FLOAT_EQ(CComFunction::atof_Tool("2.5e1x"), 25.0f);
    EXPECT_EQ(CComFunction::atof_Tool("0.1"), 0.1f);
    EXPECT_DOUBLE_EQ(CComFunction::atod_Tool(" -1.25E2"), -125);
    EXPECT_EQ(CComFunction::atod_Tool(""), 0);

    struct Case {
        const char* text;
        long value;
    };
    // The text is read as a floating-point number and then cut toward zero, so "1e3" is 1000 and
    // not 1. Values beyond the range of long stop at its limits.
    const Case cases[] = {{"3.99", 3},   {"-3.99", -3}, {"2.9", 2},  {"1e3", 1000}, {"abc", 0},
                          {"1e300", std::numeric_limits<long>::max()},
                          {"-1e300", std::numeric_limits<long>::min()}};
    for (const Case& c : cases) EXPECT_EQ(CComFunction::atol_Tool(c.text), c.value) << c.text;
}

TEST(Conversions, IndependentOfTheProcessLocale) {
    // German writes a decimal comma, so a conversion that followed the locale would read "1.5" as
    // 1 and print "1,500000".
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (german == nullptr) GTEST_SKIP() << "no German locale installed";
    EXPECT_DOUBLE_EQ(CComFunction::atod_Tool("1.5"), 1.5);
    EXPECT_EQ(CComFunction::ToString(1.5), "1.500000");
    // The locale belongs to the whole process and is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(Conversions, NumberTexts) {
    EXPECT_EQ(CComFunction::ToString(2.5), "2.500000");
    struct Case {
        double value;
        const char* text;
    };
    // The exponent appears only when it is not 0, without a plus sign or leading zeros: 1500 is
    // 1.5e3, while 1 stays 1.
    const Case cases[] = {{1500.0, "1.5e3"}, {0.00025, "2.5e-4"}, {1.0, "1"},    {0.0, "0"},
                          {-2.5, "-2.5"},    {1234.5, "1.2345e3"}, {0.5, "5e-1"}, {1e-300, "1e-300"}};
    for (const Case& c : cases) EXPECT_EQ(CComFunction::ToEFormatString(c.value), c.text) << c.value;
}

TEST(Shortening, TrailingAndLeadingZeros) {
    struct Case {
        void (*shorten)(std::string&);
        const char* before;
        const char* after;
    };
    // Zeros are removed from the end only behind a decimal point, and the point goes too once
    // nothing follows it. AdjustEFloatData applies this to the mantissa and strips the exponent:
    // "1.500000e+003" becomes "1.5e3", and an exponent of 0 disappears.
    const Case cases[] = {
        {CComFunction::AdjustStrvalue, "10.500", "10.5"},
        {CComFunction::AdjustStrvalue, "2.000", "2"},
        {CComFunction::AdjustStrvalue, "100", "100"},
        {CComFunction::AdjustStrvalue, ".0", ""},
        {CComFunction::AdjustStrvalue, "-0.000000", "-0"},
        {CComFunction::DeleteZero, "2.500000000000000000", "2.5"},
        {CComFunction::DeleteZero, "0.000000000000000000", "0"},
        // Integer texts keep their zeros: "100" is not "1".
        {CComFunction::DeleteZero, "100", "100"},
        {CComFunction::DeleteZero, "100.000", "100"},
        {CComFunction::DeleteZero, "0", "0"},
        {CComFunction::DeleteBeforeZero, "005", "5"},
        {CComFunction::DeleteBeforeZero, "000", ""},
        {CComFunction::DeleteBeforeZero, "010", "10"},
        {CComFunction::AdjustEFloatData, "1.500000e+003", "1.5e3"},
        {CComFunction::AdjustEFloatData, "-2.500000e-05", "-2.5e-5"},
        {CComFunction::AdjustEFloatData, "1.000000e+00", "1"},
        {CComFunction::AdjustEFloatData, "7.000000e-06", "7e-6"},
        {CComFunction::AdjustEFloatData, "1.000000e+10", "1e10"},
        {CComFunction::AdjustEFloatData, "1.000000e-000", "1"},
        {CComFunction::AdjustEFloatData, "12.50", "12.50"},     // no exponent: unchanged
        {CComFunction::AdjustEFloatData, "1.50e3", "1.50e3"},   // exponent without sign: unchanged
    };
    for (const Case& c : cases) {
        std::string text = c.before;
        c.shorten(text);
        EXPECT_EQ(text, c.after) << c.before;
    }
}

TEST(Columns, RightAlignedNeverCut) {
    EXPECT_EQ(CComFunction::AdjustStringToTargetLength("12", 5), "   12");
    EXPECT_EQ(CComFunction::AdjustStringToTargetLength("123456", 5), "123456");
    EXPECT_EQ(CComFunction::AdjustStringToTargetLength("12345", 5), "12345");
    // A width smaller than the text, even a negative one, adds nothing.
    EXPECT_EQ(CComFunction::AdjustStringToTargetLength("1", -3), "1");

    // 16 at 5 and 31 at 10 fit 3n + 1, which is already 13 at 4; smaller numbers get that 13 as
    // well.
    for (int n = 0; n <= 4; ++n) EXPECT_EQ(CComFunction::GetLenghtByIndex(n), 13);
    EXPECT_EQ(CComFunction::GetLenghtByIndex(5), 16);
    EXPECT_EQ(CComFunction::GetLenghtByIndex(10), 31);

    std::string longest = "unchanged";
    // An empty list is reported by -1 and leaves the output text as it was.
    EXPECT_EQ(CComFunction::FindMaxIndexOnList({}, longest), -1);
    EXPECT_EQ(longest, "unchanged");
    // The result is the greatest length, not a position: "cde" has 3 characters but stands at
    // index 1. Among equal lengths the first text wins.
    EXPECT_EQ(CComFunction::FindMaxIndexOnList({"ab", "cde", "fgh", "i"}, longest), 3);
    EXPECT_EQ(longest, "cde");
}

TEST(Splitting, SplitStringAppendsTrimmedPieces) {
    struct Case {
        const char* text;
        const char* separator;
        Strings pieces;
    };
    // Blank or empty text still produces one empty piece, and an empty separator leaves the text
    // whole.
    const Case cases[] = {
        {"  1   2.5  3 ", " ", {"1", "2.5", "3"}},
        {"", " ", {""}},
        {"   ", " ", {""}},
        {"a\tb\t c", "\t", {"a", "b", "c"}},
        // Two tabs in a row: the rest, separator included, is the last piece.
        {"a\t\tb", "\t", {"a", "\tb"}},
        {"a b", "", {"a b"}},
    };
    for (const Case& c : cases) {
        // The entry already present must survive, because this function appends to the list.
        Strings pieces = {"kept"};
        CComFunction::SplitString(c.text, c.separator, pieces);
        Strings expected = {"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(pieces, expected) << "[" << c.text << "]";
    }
}

TEST(Splitting, SplitStringToArrayReplacesAndKeepsEmptyPieces) {
    struct Case {
        const char* separator;
        const char* text;
        Strings pieces;
    };
    // Only the outer blanks of the whole text are trimmed; empty pieces between or after
    // separators are kept.
    const Case cases[] = {
        {",", "a,,b", {"a", "", "b"}},
        {",", "a,", {"a", ""}},
        {",", " \t a,b \r\n", {"a", "b"}},
        {"::", "x::y::z", {"x", "y", "z"}},
        {",", "abc", {"abc"}},
        {",", "  \t ", {}},
        {"", "a,b", {"a,b"}},
    };
    for (const Case& c : cases) {
        Strings pieces = {"old"};
        CComFunction::SplitStringToArray(c.separator, c.text, pieces);
        EXPECT_EQ(pieces, c.pieces) << "[" << c.text << "]";
    }
    // Empty text returns without touching the list, whereas text of blanks only, as in the table,
    // clears it.
    Strings untouched = {"old"};
    CComFunction::SplitStringToArray(",", "", untouched);
    EXPECT_EQ(untouched, Strings{"old"});
}

TEST(Trimming, EachTrimsItsOwnCharacters) {
    struct Case {
        void (*trim)(std::string&);
        const char* before;
        const char* after;
    };
    // TrimRight and DeleteNULL remove spaces only and stop at a tab; the _New pair removes both.
    // Each works on one end and leaves the other alone.
    const Case cases[] = {
        {CComFunction::TrimRight, "a \t  ", "a \t"},
        {CComFunction::TrimRight, "    ", ""},
        {CComFunction::TrimRight_New, "a \t \t", "a"},
        {CComFunction::TrimLeft_New, " \t a ", "a "},
        {CComFunction::TrimLeft_New, "\t\t", ""},
        {CComFunction::DeleteNULL, "  \ta", "\ta"},
    };
    for (const Case& c : cases) {
        std::string text = c.before;
        c.trim(text);
        EXPECT_EQ(text, c.after) << "[" << c.before << "]";
    }
}

TEST(Keys, ToleranceAndOrderIndependentNames) {
    // The two offsets bracket the tolerance, which lies between 1e-14 and 1e-12.
    EXPECT_TRUE(CComFunction::isEqual(1.0, 1.0 + 1e-14));
    EXPECT_FALSE(CComFunction::isEqual(1.0, 1.0 + 1e-12));

    std::vector<int> ids = {5, 2, 9};
    // The ids are sorted in the caller's vector, so the same set gives the same name in whatever
    // order it arrives. The dash after each id keeps 2, 5 apart from 25.
    EXPECT_EQ(CComFunction::GetNameFromOrderData(ids), "2-5-9-");
    EXPECT_EQ(ids, (std::vector<int>{2, 5, 9}));
    std::vector<int> none;
    EXPECT_EQ(CComFunction::GetNameFromOrderData(none), "");

    // The returned owner is kept in a variable so that the characters are still alive when they
    // are compared.
    const auto characters = CComFunction::String2AnChar("a.xml");
    EXPECT_STREQ(characters.get(), "a.xml");
}

}  // namespace
