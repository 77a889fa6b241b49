// TrueType text insertion and the 2D text mark.
#include <gtest/gtest.h>

#include "frame/document.h"
#include "markup/insert_truetype_text.h"
#include "markup/kq_mark_text2d.h"
#include "markup/mark_collect.h"
#include "platform/scene/unicode.h"
#include "platform/system/numbers.h"
#include "text_fixture.h"

namespace {

namespace scene = plat::scene;
using text_test::TextMarks;

// Checks text insertion into a bare segment, then the 2D text mark from creation to deletion.
// Insert() writes into segment_, which the constructor makes below the symbol segment, and stores
// the measured size in length_ and height_; both start at -1, so a size that was never written is
// noticeable. The helpers open the segment, read one thing and close it again, because scene
// queries act on the open segment and each open needs its own close.
class Insertion : public TextMarks {
protected:
    Insertion() {
        scene::Open_Segment_By_Key(SymbolKey());
        segment_ = scene::Open_Segment("text");
        scene::Close_Segment();
        scene::Close_Segment();
    }
    void Insert(const std::string& text, float spacing) {
        CInsertTrueTypeText::Insert_TrueType_UniCode_Text(&view_, text, segment_, "宋体-GDI-VECTOR", 0.02f, spacing,
                                                          length_, height_);
    }
    int SubSegments() {
        int count = 0;
        scene::Open_Segment_By_Key(segment_);
        // The pattern "*" matches direct children, so deeper segments are not counted.
        scene::Begin_Segment_Search("*");
        scene::Show_Segment_Count(count);
        scene::End_Segment_Search();
        scene::Close_Segment();
        return count;
    }
    std::string TextFont(const char* name) {
        scene::Open_Segment_By_Key(segment_);
        std::string value = scene::Show_One_Text_Font(name);
        scene::Close_Segment();
        return value;
    }

    scene::Key segment_ = scene::kNoKey;
    float length_ = -1, height_ = -1;
};

TEST_F(Insertion, TwiceIntoOneSegmentLeavesOneSubSegmentWithTheSecondText) {
    // The second text must replace the first. If it were added beside it, the count would be 2 and
    // both would be drawn.
    Insert("first", 0);
    Insert("second\nline", 0);
    EXPECT_EQ(SubSegments(), 1);
    scene::Open_Segment_By_Key(segment_);
    std::string path;
    scene::Begin_Segment_Search("*");
    scene::Find_Segment(path);
    scene::End_Segment_Search();
    scene::Close_Segment();
    const scene::Key sub = scene::Open_Segment(path);
    EXPECT_EQ(scene::ToUtf8(scene::Show_Unicode_Options()), "specialtype=0");
    scene::Begin_Contents_Search(".", "text");
    std::string type;
    scene::Key text = scene::kNoKey;
    ASSERT_TRUE(scene::Find_Contents(type, text));
    scene::End_Contents_Search();
    scene::Close_Segment();
    // The point starts at (1, 1, 1), so a sum of 0 shows that the call really filled it in with
    // the origin.
    scene::Point at{1, 1, 1};
    std::u16string content;
    scene::Show_Unicode_Text(text, at, content);
    EXPECT_EQ(scene::ToUtf8(content), "second\nline");
    EXPECT_EQ(at.x + at.y + at.z, 0);
    EXPECT_NE(sub, scene::kNoKey);
    EXPECT_GT(length_, 0);
    EXPECT_GT(height_, 0);
    EXPECT_EQ(CInsertTrueTypeText::IsHasTextOnSegment(segment_), 1);
}

TEST_F(Insertion, TheSegmentCarriesFontSizeAlignmentWeightAndSpacing) {
    Insert("a", 1.5f);
    EXPECT_NE(TextFont("name").find("宋体-GDI-VECTOR"), std::string::npos) << TextFont("name");
    EXPECT_NE(TextFont("size").find("sru"), std::string::npos) << TextFont("size");
    EXPECT_DOUBLE_EQ(plat::sys::AtoF(TextFont("line spacing")), 1.5);
    scene::Open_Segment_By_Key(segment_);
    // The text is anchored at its top left corner, which the layout relies on when it places the
    // text by its matrix.
    EXPECT_EQ(scene::Show_Text_Alignment(), "<^");
    EXPECT_NE(scene::Show_Variable_Line_Weight().find("pt"), std::string::npos);
    scene::Close_Segment();
    // The same segment still holds the spacing of 1.5, so an empty result also shows that the
    // earlier value is removed, not merely left unset.
    Insert("a", 1500);
    EXPECT_EQ(TextFont("line spacing"), "") << "a spacing above 1000 sets none";
}

TEST_F(Insertion, AnEmptyTextChangesNothing) {
    Insert("kept", 0);
    const float length = length_, height = height_;
    // An empty text returns early: the old text stays, and the caller's length and height are not
    // overwritten with 0.
    Insert("", 0);
    EXPECT_EQ(SubSegments(), 1);
    EXPECT_EQ(length_, length);
    EXPECT_EQ(height_, height);
}

TEST_F(Insertion, OldFormTextsAndRows) {
    scene::Open_Segment_By_Key(segment_);
    // Text put straight into the segment, without a subsegment, is the old form and is reported as
    // 0. A missing key answers 1, so that result alone does not prove there is a text; the two
    // calls together raise one message box.
    scene::Insert_Text(0, 0, 0, "old");
    scene::Close_Segment();
    EXPECT_EQ(CInsertTrueTypeText::IsHasTextOnSegment(segment_), 0);
    EXPECT_EQ(CInsertTrueTypeText::IsHasTextOnSegment(scene::kNoKey), 1);
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    std::list<std::string> rows;
    CInsertTrueTypeText::SpliceTextByRow("a\nb\n", rows);
    // A line break at the end yields one more, empty row, while a text without breaks is a single
    // row.
    EXPECT_EQ(rows, (std::list<std::string>{"a", "b", ""}));
    rows.clear();
    CInsertTrueTypeText::SpliceTextByRow("one", rows);
    EXPECT_EQ(rows, std::list<std::string>{"one"});
}

TEST_F(TextMarks, A2DTextIsAMarkThatCanBeDeleted) {
    CKqmarkText2D empty(&view_);
    scene::Open_Segment_By_Key(SymbolKey());
    // Without content Create() fails and leaves no segment behind, so the key stays empty.
    EXPECT_FALSE(empty.Create());
    scene::Close_Segment();
    EXPECT_EQ(empty.GetMarkKey(), scene::kNoKey);

    auto text = std::make_unique<CKqmarkText2D>(&view_);
    text->SetTextContent("abc");
    // Create() builds the mark inside the open segment, so the symbol segment must be open here to
    // become its owner.
    scene::Open_Segment_By_Key(SymbolKey());
    ASSERT_TRUE(text->Create());
    scene::Close_Segment();
    const scene::Key key = text->GetMarkKey();
    ASSERT_NE(key, scene::kNoKey);
    EXPECT_EQ(scene::Show_Owner_By_Key(key), SymbolKey());
    EXPECT_EQ(CKqMarkObject::IsMarkObject(key), 1);
    EXPECT_EQ(CKqMarkObject::GetMarkTypeByKey(key), 179);
    scene::Open_Segment_By_Key(key);
    EXPECT_EQ(scene::ToUtf8(scene::PShow_One_Net_Unicode_Opt(u"specialtype")), "0");
    scene::Close_Segment();

    const std::unique_ptr<CKqMarkObject> rebuilt = CKqMarkObject::FromKey(key, &view_);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(static_cast<CKqmarkText2D*>(rebuilt.get())->GetTextContent(), "abc");

    text->SetHightLight();
    EXPECT_EQ(text->IsHightLight(), 1);
    text->UnSetHightLight();
    CKqmarkText2D* held = text.get();
    // The collection takes over ownership through release(). The raw pointer is kept to find and
    // delete the mark, and must not be used after the deletion.
    ASSERT_EQ(document_.AppendMarkObjToCol(text.release()), 1);
    EXPECT_EQ(document_.GetMarkCol()->FindMarkObjectByKey(key), held);
    EXPECT_EQ(document_.DeleteMarkObjToCol(held), 1);
    // The key was copied earlier, so it can still be queried once the mark is gone; an empty type
    // means the geometry was removed from the scene too.
    EXPECT_EQ(scene::Show_Key_Type(key), "") << "the text left the sheet";
}

}  // namespace
