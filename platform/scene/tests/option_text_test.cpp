/*
 * Pins down how option text is cut into names and values, how a value is brought to one canonical
 * spelling, and how the inside of a parenthesised group is taken out. The splitter passes nested
 * groups and quoted text through as written.
 */
#include "platform/scene/option_text.h"

#include <gtest/gtest.h>

namespace plat::scene {
namespace {

TEST(SplitOptions, CutsAtTopLevelCommasOnly) {
    struct Case {
        const char* text;
        std::vector<OptionItem> expected;
    };
    // Empty items between or after commas are dropped. Spaces around names and values are trimmed,
    // while those inside a name stay.
    const Case cases[] = {
        {"everything = off, faces=on", {{"everything", "off"}, {"faces", "on"}}},
        {"attribute lock = (visibility = (faces))", {{"attribute lock", "(visibility = (faces))"}}},
        {"no color interpolation, no color index interpolation, texture interpolation",
         {{"no color interpolation", {}}, {"no color index interpolation", {}}, {"texture interpolation", {}}}},
        {"textfontname='Song, Bold',x=1", {{"textfontname", "'Song, Bold'"}, {"x", "1"}}},
        {"color map segment = `./a,b`", {{"color map segment", "`./a,b`"}}},
        {"kq_mark_param=", {{"kq_mark_param", ""}}},
        {"  a ,, b ,", {{"a", {}}, {"b", {}}}},
        {"type =1", {{"type", "1"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<OptionItem> items;
        ASSERT_TRUE(SplitOptions(c.text, items)) << c.text;
        ASSERT_EQ(items.size(), c.expected.size()) << c.text;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].name, c.expected[i].name) << c.text;
            EXPECT_EQ(items[i].value, c.expected[i].value) << c.text;
        }
    }
}

TEST(SplitOptions, RefusesUnbalancedText) {
    for (const char* text : {"a=(1,2", "a=1)", "name='open", "=on", "a=((b)"}) {
        std::vector<OptionItem> items;
        EXPECT_FALSE(SplitOptions(text, items)) << text;
        // A failure leaves no partial items: in "a=1)" a name and a value come before the stray
        // parenthesis, yet the list must be empty.
        EXPECT_TRUE(items.empty()) << text;
    }
}

TEST(CanonicalValue, OneSpellingPerValue) {
    // Numbers lose trailing zeros, a plus sign and the sign of zero, and unquoted words become
    // lower case, so equal values compare equal as text. Quoted text keeps its case and spaces.
    const std::pair<const char*, const char*> cases[] = {
        {" (0, 0.100000) ", "(0,0.1)"},
        {"( visibility = ( faces ) )", "(visibility=(faces))"},
        {"0.020000   SRU", "0.02 sru"},
        {"'Times New Roman'", "'Times New Roman'"},
        {"(camera=(scale, rotation,translation))", "(camera=(scale,rotation,translation))"},
        {"On", "on"},
        {"+5", "5"},
        {"-0.0", "0"},
        {"(a)(b)", "(a)(b)"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(CanonicalValue(value), expected) << value;
}

TEST(Parenthesised, OnlyOneWholeGroup) {
    EXPECT_EQ(Parenthesised("(a,(b))"), "a,(b)");
    // The text starts and ends with parentheses, but the first one closes before the comma, so no
    // single pair encloses it all.
    EXPECT_FALSE(Parenthesised("(a),(b)"));
    EXPECT_FALSE(Parenthesised("a"));
    EXPECT_FALSE(Parenthesised("(a"));
}

}  // namespace
}  // namespace plat::scene
