#include <gtest/gtest.h>

#include <climits>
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
