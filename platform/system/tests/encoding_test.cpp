/*
 * Checks conversion between UTF-8 and GBK in both directions, the replacement of bad input, UTF-8
 * validation and ASCII case folding.
 */
#include "platform/system/encoding.h"

#include <gtest/gtest.h>

namespace plat::sys {
namespace {

TEST(Encoding, ChineseTextRoundTrips) {
    struct Case {
        std::string utf8;
        std::string gbk;
    };
    const Case cases[] = {
        {"打开完成!", "\xB4\xF2\xBF\xAA\xCD\xEA\xB3\xC9!"},
        {"文件", "\xCE\xC4\xBC\xFE"},
        {"plain ASCII", "plain ASCII"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
        EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.utf8;
    }
}

TEST(Encoding, InvalidBytesAreReplaced) {
    // A lone lead byte at the end, a byte GBK never uses.
    EXPECT_EQ(GbkToUtf8("A\xB4"), "A\xEF\xBF\xBD");
    // The bad byte costs one replacement character and the two-byte character after it is still
    // read whole.
    EXPECT_EQ(GbkToUtf8("\xFF" "\xCE\xC4"), "\xEF\xBF\xBD文");
    // Broken UTF-8 byte by byte; a character GBK lacks as one '?'.
    EXPECT_EQ(Utf8ToGbk("a\xC3(b"), "a?(b");
    EXPECT_EQ(Utf8ToGbk("x😀文"), "x?\xCE\xC4");
}

TEST(Encoding, ValidatesUtf8) {
    EXPECT_TRUE(IsValidUtf8("打开 ok 😀"));
    EXPECT_TRUE(IsValidUtf8(""));
    // In turn: a stray continuation byte, an overlong "/", the surrogate U+D800, U+110000 beyond
    // the last code point, and a three-byte character cut short.
    for (const char* bad : {"\xB4\xF2", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE6\x89"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    }
}

TEST(Encoding, AsciiCaseFolding) {
    // Only ASCII letters are folded; the bytes of other characters pass unchanged.
    EXPECT_EQ(ToLowerAscii("Bolt.TXT 文"), "bolt.txt 文");
    EXPECT_TRUE(EqualsNoCase("Disp_React", "disp_REACT"));
    EXPECT_FALSE(EqualsNoCase("Disp_React", "Disp_Reac"));
    EXPECT_FALSE(EqualsNoCase("a", "b"));
}

}  // namespace
}  // namespace plat::sys
