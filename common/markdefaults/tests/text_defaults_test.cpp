// The three text kinds: compiled-in values, readers, setters.
#include <gtest/gtest.h>

#include "store_fixture.h"

namespace {

using markdefaults_test::Store;

// This test reads no element first, so the expectations are the values of the kTextBox table: a
// blue edge (0, 0, 1), a yellow fill and an edge weight of 20, which is one point.
TEST_F(Store, TextBoxCompiledInValues) {
    const MarkTextBoxDefualPropty& box = CKqDefualtPropty::m_pMarkTextBoxDefualPropty;
    EXPECT_EQ(box.iEdgeSizeByText, 0);
    EXPECT_EQ(box.iEdgeDisplay, 1);
    EXPECT_EQ(box.iEdgeType, 1);
    EXPECT_FLOAT_EQ(box.fEdgeWeight, 20);
    EXPECT_FLOAT_EQ(box.fEdgeColorB, 1);
    EXPECT_FLOAT_EQ(box.fFillColorR, 1);
    EXPECT_FLOAT_EQ(box.fFillColorG, 1);
    EXPECT_EQ(box.FontName, "宋体");
    EXPECT_FLOAT_EQ(box.fFontHight, 14);
    EXPECT_FLOAT_EQ(box.fTextLineSpacing, 0);
    EXPECT_EQ(box.iTextVAlignment, 1);
    EXPECT_EQ(box.iTextHAlignment, 1);
    // The kinds differ in some defaults: line spacing is 0 for the box but 1 for the 2D text, and
    // only the arrow starts with a text weight of 400.
    EXPECT_FLOAT_EQ(CKqDefualtPropty::m_pMark2DTextDefualPropty.fTextLineSpacing, 1);
    EXPECT_EQ(CKqDefualtPropty::m_pMarkTextArrowDefualPropty.iTextWeight, 400);
}

// The fraction is cut off, not rounded, as 12.9 becomes 12. The arrow's table lists the same
// attribute without the whole-number flag, so 10.5 survives there.
TEST_F(Store, FontHeightIsWholeForTheBoxAndThe2DTextOnly) {
    ReadElement("<MarkTextBoxPropty fFontHight=\"10.500000\"/>");
    ReadElement("<Mark2DTextPropty fFontHight=\"12.900000\"/>");
    ReadElement("<MarkTextArrowPropty fFontHight=\"10.500000\"/>");
    EXPECT_FLOAT_EQ(CKqDefualtPropty::m_pMarkTextBoxDefualPropty.fFontHight, 10);
    EXPECT_FLOAT_EQ(CKqDefualtPropty::m_pMark2DTextDefualPropty.fFontHight, 12);
    EXPECT_FLOAT_EQ(CKqDefualtPropty::m_pMarkTextArrowDefualPropty.fFontHight, 10.5f);
}

TEST_F(Store, APartialElementTakesTheReaderValues) {
    // These values differ from the table's, so the test shows that an attribute absent from the
    // element falls back to its default and does not keep the old value.
    CKqDefualtPropty::m_pMarkTextBoxDefualPropty.iEdgeShape = 7;
    CKqDefualtPropty::m_pMarkTextBoxDefualPropty.FontName = "楷体";
    CKqDefualtPropty::m_pMarkTextArrowDefualPropty.fFillColorB = 0.7f;
    // Both spellings are given, with opposite values. The box's table has only iUnderLine, so the
    // other one must not reach the record.
    ReadElement("<MarkTextBoxPropty FontName=\"\" iEdgeType=\"dash\" iUnderLine=\"1\" iUnderline=\"0\"/>");
    ReadElement("<MarkTextArrowPropty fEdgeColorB=\"0.25\"/>");
    const MarkTextBoxDefualPropty& box = CKqDefualtPropty::m_pMarkTextBoxDefualPropty;
    EXPECT_EQ(box.FontName, "宋体");
    // Unparsable text gives 0, whereas an empty attribute would give the compiled-in 1.
    EXPECT_EQ(box.iEdgeType, 0) << "a text that is no number";
    EXPECT_EQ(box.iEdgeShape, 0);
    EXPECT_EQ(box.iUnderLine, 1) << "the box spells it with a capital L";
    EXPECT_FLOAT_EQ(CKqDefualtPropty::m_pMarkTextArrowDefualPropty.fFillColorB, 0);
    EXPECT_FLOAT_EQ(CKqDefualtPropty::m_pMarkTextArrowDefualPropty.fEdgeColorB, 0.25f);
}

TEST_F(Store, TextBoxSetDefualtWritesWhatTheStoreReadsBack) {
    const float edge[3] = {1, 0, 0}, fill[3] = {0, 1, 0}, text[3] = {0, 0, 1};
    ASSERT_TRUE(CKqMarkTextBoxDefualtPropty::SetDefualt(1, 0, 3, 2, 40, edge, 10, 0, fill, 20, text, 30, 2, "楷体",
                                                         1, 1, 1, 1, 18.5f, 1, 2, 3, 4, 0, 2));
    // A copy, not a reference, because the reset and the read below overwrite the shared record.
    const MarkTextBoxDefualPropty written = CKqDefualtPropty::m_pMarkTextBoxDefualPropty;
    markdefaults_test::ResetRecords();
    EXPECT_EQ(CKqDefualtPropty().ReadSettingFile(File()), 1);
    const MarkTextBoxDefualPropty& read = CKqDefualtPropty::m_pMarkTextBoxDefualPropty;
    EXPECT_EQ(read.iEdgeShape, 3);
    EXPECT_FLOAT_EQ(read.fEdgeWeight, 40);
    EXPECT_FLOAT_EQ(read.fEdgeColorR, 1);
    EXPECT_FLOAT_EQ(read.fTextColorB, 1);
    EXPECT_EQ(read.FontName, "楷体");
    EXPECT_FLOAT_EQ(written.fFontHight, 18.5f);
    EXPECT_FLOAT_EQ(read.fFontHight, 18) << "its whole part only";
    EXPECT_FLOAT_EQ(read.fTextBottomSpacing, 4);
    // 0 and 2 differ from each other and from the compiled-in 1, so a swapped or lost argument
    // would show.
    EXPECT_EQ(read.iTextVAlignment, 0);
    EXPECT_EQ(read.iTextHAlignment, 2);
}

TEST_F(Store, The2DTextAndTextArrowRoundTrip) {
    const float colour[3] = {0.2f, 0.4f, 0.6f};
    ASSERT_TRUE(CKqMark2DTextDefualtPropty::SetDefualt(colour, 5, 1.5f, "黑体", 1, 0, 1, 700, 20));
    ASSERT_TRUE(CKqMarkTextArrowDefualtPropty::SetDefualt(3, 10, colour, 1, 0, colour, 2, 0, 2, colour, "楷体", 1, 1,
                                                           1, 700, 9.5f, 0, 3));
    // One read checks both setters, since the second call rewrote the whole file while the 2D
    // text's new values were still in its record.
    markdefaults_test::ResetRecords();
    ASSERT_EQ(CKqDefualtPropty().ReadSettingFile(File()), 1);
    const Mark2DTextDefualPropty& text = CKqDefualtPropty::m_pMark2DTextDefualPropty;
    EXPECT_EQ(text.FontName, "黑体");
    EXPECT_FLOAT_EQ(text.fTextColorG, 0.4f);
    EXPECT_FLOAT_EQ(text.fTextLineSpacing, 1.5f);
    EXPECT_EQ(text.iTextWeight, 700);
    const MarkTextArrowDefualPropty& arrow = CKqDefualtPropty::m_pMarkTextArrowDefualPropty;
    EXPECT_EQ(arrow.strFontName, "楷体");
    EXPECT_FLOAT_EQ(arrow.fFontHight, 9.5f);
    EXPECT_EQ(arrow.iTextOnMid, 0);
    EXPECT_FLOAT_EQ(arrow.fLeftSpace, 3);
}

}  // namespace
