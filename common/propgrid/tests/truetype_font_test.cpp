// The TrueType font property in segment options, and the font table.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "../../frame/tests/view_stack_fixture.h"
#include "frame/truetype_func.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"
#include "platform/scene/unicode.h"
#include "propgrid/prop_truetype_font.h"
#include "propgrid/quoted_option_text.h"
#include "propgrid/truetype_font_table.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace scene = plat::scene;

// Checks that a font property survives being written as option text and read back from a scene
// segment, that font names get their style suffixes, and that the height table follows its file.
// FontOptions gives each test a scene database of its own, and SegmentWith makes the segments that
// are read. FontTable points the table at a scratch folder, and FontTableOnAView adds a view,
// since heights convert differently once a view with a model exists. The table is one shared
// instance, so both fixtures take their path override back at the end.
class FontOptions : public ::testing::Test {
protected:
    // A segment holding the options given.
    scene::Key SegmentWith(const std::string& options) {
        // The counter gives each call a new path, so the loop over 256 colours does not read
        // options left by an earlier round.
        const scene::Key key = scene::Open_Segment("/font" + std::to_string(++count_));
        if (!options.empty()) scene::Set_Unicode_Options(scene::ToUtf16(options));
        scene::Close_Segment();
        return key;
    }

    scene::Database scene_;
    // Declared after scene_, so it is built after the database it refers to and destroyed before
    // it.
    scene::UseDatabase use_{scene_};
    int count_ = 0;
};

TEST_F(FontOptions, WriteStringGivesTheOptionTextByteForByte) {
    CKqPropTrueTypeFont font;
    // A COLORREF holds red in its low byte, so 0x0000FF comes out as red 1.0. The last 0 before
    // the face name is a bold flag, written as weight 400.
    font.SetFontValue(0x0000FF, 14, 0, 0, 0, 0, "宋体");
    EXPECT_EQ(font.WriteString(),
              "textcolorr=1.000000,textcolorg=0.000000,textcolorb=0.000000,textfontname='宋体',textunderline=0,"
              "textstrikeout=0,textitalic=0,textweight=400,textfonthight=14");
    // The added form puts "add" behind each key; 24 characters take in the first pair, its comma
    // and the first letter of the next key.
    EXPECT_EQ(font.WriteString_Add().substr(0, 24), "textcolorradd=1.000000,t");
    EXPECT_NE(font.WriteString_Add().find("textfonthightadd=14"), std::string::npos);
}

TEST_F(FontOptions, ReadingASegmentWithoutOptionsGivesTheDefaults) {
    CKqPropTrueTypeFont font;
    EXPECT_EQ(font.GetWeight(), 1) << "weight 0 until set";
    font.ReadStringByKey(SegmentWith(""));
    EXPECT_EQ(font.GetFontName(), "宋体");
    EXPECT_EQ(font.GetFontValue().lfWeight, 400);
    EXPECT_EQ(font.GetPropHight(), 14);
    EXPECT_EQ(font.GetTextColor(), 0u);
    EXPECT_EQ(font.GetUnderLine() + font.GetStrikeOut() + font.GetItalic(), 0);

    CKqPropTrueTypeFont untouched;
    // These values differ from the defaults checked above, so a read without a key that fell back
    // to the defaults would show.
    untouched.SetFontValue(0x123456, 20, 1, 1, 1, 1, "黑体");
    untouched.ReadStringByKey(scene::kNoKey);
    EXPECT_EQ(untouched.GetFontName(), "黑体");
}

TEST_F(FontOptions, EveryColourByteAndQuotedFaceNameComesBack) {
    for (int byte = 0; byte < 256; ++byte) {
        CKqPropTrueTypeFont written;
        // Red and blue rise while green falls, so each channel passes through all 256 values: byte
        // 10 gives red 10, green 245, blue 10.
        written.SetFontValue(static_cast<COLORREF>(byte | (255 - byte) << 8 | byte << 16), 12, 1, 0, 1, 1,
                             "O'Neil 100%");
        // A second object does the reading, so values still held by the writer cannot make the
        // test pass.
        CKqPropTrueTypeFont read;
        read.ReadStringByKey(SegmentWith(written.WriteString()));
        ASSERT_EQ(read.GetTextColor(), written.GetTextColor()) << byte;
        ASSERT_EQ(read.GetFontName(), "O'Neil 100%");
    }
    CKqPropTrueTypeFont read;
    // 0.007843 * 255 is 1.999965, which truncation would turn into 1. The missing green and blue
    // keys leave those channels at 0.
    read.ReadStringByKey_Add(SegmentWith(
        "textcolorradd=0.007843,textfontnameadd='楷体',textitalicadd=1,textweightadd=700,textfonthightadd=9"));
    EXPECT_EQ(read.GetTextColor(), 2u) << "2/255 is rounded back to 2";
    EXPECT_EQ(read.GetFontName(), "楷体");
    EXPECT_EQ(read.GetItalic(), 1);
    // The weight read is 700 but GetWeight answers 1: it reports a flag, while the number is in
    // GetFontValue().lfWeight.
    EXPECT_EQ(read.GetWeight(), 1);
    EXPECT_EQ(read.GetPropHight(), 9);
}

TEST(QuotedOptionText, OnlyQuoteAndPercentAreEscaped) {
    EXPECT_EQ(EncodeQuotedOptionText("it's 50%, a\nb"), "it%27s 50%25, a\nb");
    // Just the two escapes that the encoder writes are decoded; "%20" and the cut-off "%2" at the
    // end pass through unchanged.
    EXPECT_EQ(DecodeQuotedOptionText("it%27s 50%25, %20%2"), "it's 50%, %20%2");
    EXPECT_EQ(EncodeQuotedOptionText("宋体"), "宋体");
}

TEST(FontNames, StyleSuffixes) {
    CKqPropTrueTypeFont font;
    font.SetFontValue(0, 14, 1, 0, 1, 1, "宋体");
    EXPECT_EQ(CKqTrueTypeFontTable::GetInstance()->GetTextFontName(&font), "宋体-GDI-VECTOR-ITALIC-UNDERLINE-BOLD");
    EXPECT_EQ(CKqTrueTypeFontTable::GetInstance()->GetTextFontName(nullptr), "");
    // The braces zero the style bytes, so no suffix can come from them. The negative height is
    // reported as its size, 16.
    LOGFONTA heavy{};
    heavy.lfWeight = -800;
    heavy.lfHeight = -16;
    std::strcpy(heavy.lfFaceName, "Serif");
    font.SetFontValue(0xFF, &heavy);
    EXPECT_EQ(font.GetPropHight(), 16);
    EXPECT_EQ(CKqTrueTypeFontTable::GetInstance()->GetTextFontName(&font), "Serif-GDI-VECTOR") << "only 700 is bold";

    // Serves twice: as a parent that must not be copied, and below as a property that is not a
    // font and so must not be cloned.
    CKqPropBool parent;
    font.setParent(&parent);
    const CKqPropTrueTypeFont fresh(&font);
    EXPECT_EQ(fresh.getParent(), nullptr) << "a copy from a pointer has no parent";
    EXPECT_EQ(fresh.GetFontName(), "Serif");
    EXPECT_EQ(fresh.GetTextColor(), 0xFFu);
    EXPECT_EQ(fresh.GetType(), 10);
    CKqPropTrueTypeFont cloned;
    cloned.Clone(&parent);
    EXPECT_EQ(cloned.GetFontName(), "") << "only a font is cloned";
    cloned.Clone(&font);
    EXPECT_EQ(cloned.GetPropHight(), 16);
}

class FontTable : public ::testing::Test {
protected:
    // folder_ is a member, so it exists before this body runs. Nothing is written yet, so a first
    // lookup meets a missing file.
    FontTable() { CKqTrueTypeFontTable::OverrideTableFilePath(folder_ / "truetypefonttable.xml"); }
    ~FontTable() override { CKqTrueTypeFontTable::OverrideTableFilePath(std::nullopt); }

    void WriteTable(const std::string& entries) { folder_.Write("truetypefonttable.xml", "<t>" + entries + "</t>"); }
    float Height(long prop) { return CKqTrueTypeFontTable::GetInstance()->GetTextFontPrintHight(prop); }

    testsupport::ScratchFolder folder_;
};

TEST_F(FontTable, ListedHeightsDuplicatesAndNoFile) {
    EXPECT_FLOAT_EQ(Height(20), 20) << "no file";
    // "FontValue" counts whatever its case, "other" is passed over so 16 stands for itself, and 12
    // is listed twice.
    WriteTable("<fontvalue prophight=\"12\" worldhight=\"4.2\"/><FontValue prophight=\"14\" worldhight=\"4.9\"/>"
               "<other prophight=\"16\" worldhight=\"1\"/><fontvalue prophight=\"12\" worldhight=\"9\"/>");
    EXPECT_FLOAT_EQ(Height(12), 4.2f) << "the first of two elements wins";
    EXPECT_FLOAT_EQ(Height(14), 4.9f);
    EXPECT_FLOAT_EQ(Height(16), 16);
    // The text differs in length, so the table reloads and drops the 4.2 it held for 12.
    folder_.Write("truetypefonttable.xml", "<t><fontvalue");
    EXPECT_FLOAT_EQ(Height(12), 12) << "a broken file";
}

TEST_F(FontTable, AFileEditedBetweenTwoCallsIsSeen) {
    WriteTable("<fontvalue prophight=\"12\" worldhight=\"4.2\"/>");
    EXPECT_FLOAT_EQ(Height(12), 4.2f);
    // One character longer than the first text, so the size differs even when both writes get the
    // same file time.
    WriteTable("<fontvalue prophight=\"12\" worldhight=\"5.25\"/>");
    EXPECT_FLOAT_EQ(Height(12), 5.25f);
    std::filesystem::remove(folder_ / "truetypefonttable.xml");
    EXPECT_FLOAT_EQ(Height(12), 12);
}

TEST_F(FontTable, ShowHeightAndShxWeightWithoutAView) {
    CTirn3DCommonTrueTypeFunc* func = CTirn3DCommonTrueTypeFunc::GetInstance();
    // Without a view the paper height is 5 for 0.5 and for the 0.01 below, hence the SHX weight
    // 0.5 + 2 * 0.1 = 0.7.
    EXPECT_FLOAT_EQ(func->GetTextFontPaperHightByShowHight(0.5f), 5.0f);
    // The -1 is a mark to show that the call for no key leaves the length alone.
    float length = -1, height = -1;
    EXPECT_EQ(func->ComputeTextLengthByTextkey(scene::kNoKey, length, height), 0);
    EXPECT_EQ(length, -1);
    CKqTrueTypeFontTable* table = CKqTrueTypeFontTable::GetInstance();
    EXPECT_FLOAT_EQ(table->GetTextFontShowHight(20), 20);
    EXPECT_FLOAT_EQ(table->GetFontShxWeightFromTextHight(0.01f), 0.7f) << "paper height 5";
    EXPECT_EQ(CKqTrueTypeFontTable::GetInstance(), table);
}

class FontTableOnAView : public view_test::ViewStack {
protected:
    FontTableOnAView() {
        Init();
        // This file is never written, so each height is its own world height and the conversion
        // alone is under test.
        CKqTrueTypeFontTable::OverrideTableFilePath(folder_ / "none.xml");
    }
    ~FontTableOnAView() override { CKqTrueTypeFontTable::OverrideTableFilePath(std::nullopt); }
    testsupport::ScratchFolder folder_;
};

TEST_F(FontTableOnAView, ShowHeightIsAFractionOfTheSheet) {
    EXPECT_FLOAT_EQ(CTirn3DCommonTrueTypeFunc::GetInstance()->GetTextFontPaperHightByShowHight(0.5f), 105.0f);
    CKqTrueTypeFontTable* table = CKqTrueTypeFontTable::GetInstance();
    // A point is 25.4 / 72 = 0.3527778 mm, so 20 points are about 7.06 mm, or 0.0336 of the 210 mm
    // sheet.
    EXPECT_FLOAT_EQ(table->GetTextFontShowHight(20), static_cast<float>(20 * 0.3527778 / 210));
    EXPECT_FLOAT_EQ(table->GetTextFontShowHight(14) * 210, 4.9388892f) << "14 points are 4.9 mm on the sheet";
    struct Case {
        float paper, weight;
    };
    // Dividing by 210 undoes the sheet conversion. The cases lie below 3, within the first
    // millimetre above it, two whole millimetres above, and at 9.5, which counts as 9.
    for (const Case c : {Case{2.9f, 0.5f}, Case{3.5f, 0.5f}, Case{5.0f, 0.7f}, Case{12.5f, 1.4f}}) {
        EXPECT_NEAR(table->GetFontShxWeightFromTextHight(c.paper / 210), c.weight, 1e-5) << c.paper;
    }
}

}  // namespace
