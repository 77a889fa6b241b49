// The text box: properties, stored options, style, format painter, default.
#include <gtest/gtest.h>

#include "markup/kq_mark_text2d.h"
#include "platform/scene/unicode.h"
#include "platform/system/numbers.h"
#include "propgrid/prop_collection.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_truetype_font.h"
#include "text_fixture.h"

namespace {

namespace scene = plat::scene;
using text_test::TextMarks;

// Follows a text box through its life: default properties, creation from five points, saving to
// the mark's segment, rebuilding from the segment key, and passing its style on. Setting a
// property changes the object alone; Save() is what redraws the frame and text and writes the
// options, so the tests call it before they look at the scene or rebuild. The segment key is the
// link between an object and its stored form. The fixture puts the shared default record back to
// its compiled-in values, since new boxes start from it.
TEST_F(TextMarks, ANewBoxTakesTheDefaultRecord) {
    const CKqMarkTextBox box(&view_);
    EXPECT_EQ(box.GetTypeId(), 6);
    EXPECT_EQ(box.getName(), "文本框");
    EXPECT_EQ(box.m_pEdgeDisplay->GetValue(), 1);
    EXPECT_EQ(box.m_pEdgeSizeByText->GetValue(), 0);
    EXPECT_EQ(box.m_pEdgeShape->GetValue(), 0);
    EXPECT_EQ(box.m_pEdgeShape->GetSize(), 15);
    EXPECT_EQ(box.m_pEdgeType->GetValue(), 1);
    EXPECT_FLOAT_EQ(box.m_pEdgeWeight->GetValue(), 20);
    EXPECT_FLOAT_EQ(box.m_pEdgeColor->GetB(), 1);
    EXPECT_EQ(box.m_pFilledDisplay->GetValue(), 1);
    EXPECT_FLOAT_EQ(box.m_pFillColor->GetR() + box.m_pFillColor->GetG() + box.m_pFillColor->GetB(), 2);
    EXPECT_EQ(box.m_pFont->GetFontName(), "宋体");
    EXPECT_EQ(box.m_pFont->GetPropHight(), 14);
    EXPECT_EQ(box.m_pFont->GetTextColor(), 0u);
    EXPECT_EQ(box.m_pFont->GetWeight(), 0);
    EXPECT_EQ(box.m_pLineSpacing->GetValue(), 0);
    // Line spacing starts out locked while the edge shape can be edited, so a change to one flag
    // must not spread to the other.
    EXPECT_EQ(box.m_pLineSpacing->GetEditable(), 0);
    EXPECT_EQ(box.m_pEdgeShape->GetEditable(), 1);
    EXPECT_EQ(box.m_pTextHAlignment->GetValue(), 1);
    EXPECT_EQ(box.m_pTextVAlignment->GetValue(), 1);
    EXPECT_FLOAT_EQ(box.m_pEdgeTransp->GetPropFloatMax(), 100);
    CKqPropCollection* props = box.GetPropCollection();
    EXPECT_EQ(props->GetSize(), 3 + 6) << "name, two switches and six groups";
    // The text property sits inside one of the groups, so the search by display name has to look
    // below the top level.
    EXPECT_EQ(props->FindPropByDisplayName("文字"), box.m_pText);
    EXPECT_NE(props->FindGroupByDisplayName("文字左右边距设置"), nullptr);
    CKqPropString* text = nullptr;
    // GetStringPropText is not const, hence the cast; it hands back the box's own property object,
    // not a copy.
    EXPECT_EQ(const_cast<CKqMarkTextBox&>(box).GetStringPropText(text), 1);
    EXPECT_EQ(text, box.m_pText);
}

TEST_F(TextMarks, CreateNeedsFivePointsAndBuildsTheSegments) {
    CKqMarkTextBox refused(&view_);
    // A box needs the closed rectangle, with the first corner repeated as the fifth point. Four
    // points are refused before any segment is made, so the key stays empty.
    scene::Point points[4] = {};
    EXPECT_EQ(refused.Create(4, points), 0);
    EXPECT_EQ(refused.GetMarkKey(), scene::kNoKey);

    // The rectangle is given from right to left on purpose. The corners are put in order, so
    // corner 0 is (0, 20) and corner 2 is (10, 25) whichever way the user dragged.
    const auto box = MakeBox(10, 20, 0, 25);
    const auto& c = box->GetCorners();
    EXPECT_FLOAT_EQ(c[0].x, 0);
    EXPECT_FLOAT_EQ(c[0].y, 20);
    EXPECT_FLOAT_EQ(c[2].x, 10);
    EXPECT_FLOAT_EQ(c[2].y, 25);
    EXPECT_NE(box->GetShapeKey(), scene::kNoKey);
    EXPECT_NE(box->GetTextKey(), scene::kNoKey);
    // Nine handles: four corners, four edges and the centre.
    EXPECT_EQ(box->GetContralPoints()->GetlistContralPoints().size(), 9u);
    EXPECT_EQ(CKqMarkObject::GetMarkTypeByKey(box->GetMarkKey()), 6);
    EXPECT_EQ(box->MoveText(0, 0, 0), 1);
}

// The texts that must survive the options: quotes, percent signs, commas
// and a long text.
TEST_F(TextMarks, OptionsRoundTripOnAFreshMark) {
    // Each text clashes with the option syntax in its own way. The third already looks like an
    // escaped quote and must not be turned into one when read. The last puts its quote after 5000
    // characters, so a cut at a fixed buffer length would show up.
    const std::string texts[] = {"it's 100% done, isn't it", "a,b='c'", "%27 stays %27", std::string(5000, 'x') + "'"};
    for (const std::string& content : texts) {
        auto box = MakeBox(0, 0, 10, 5);
        box->m_pText->SetValue(content);
        // The values differ from the defaults, so a property that is not stored or not read back
        // shows as a mismatch.
        box->m_pEdgeShape->SetValue(11);
        box->m_pEdgeType->SetValue(3);
        box->m_pEdgeWeight->SetValue(35);
        box->m_pEdgeColor->SetValue(0.25f, 0.5f, 0.75f);
        box->m_pFillTransp->SetValue(40);
        box->m_pTextTransp->SetValue(12);
        box->m_pTextTopSpacing->SetValue(3);
        box->m_pTextRightSpacing->SetValue(4);
        box->m_pTextVAlignment->SetValue(2);
        box->m_pLineSpacing->SetValue(4);
        box->m_pFont->SetFontValue(0x102030, 18, 1, 0, 1, 1, "Sans 100%");
        box->Save();

        // The new object gets nothing but the key and the view, so every value below has to come
        // from the segment. The type number stored there picks the class, which the cast then
        // confirms.
        const std::unique_ptr<CKqMarkObject> rebuilt = CKqMarkObject::FromKey(box->GetMarkKey(), &view_);
        ASSERT_NE(rebuilt, nullptr);
        const auto* read = dynamic_cast<CKqMarkTextBox*>(rebuilt.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_pText->GetValue(), content);
        EXPECT_EQ(read->m_pEdgeShape->GetValue(), 11);
        EXPECT_EQ(read->m_pEdgeType->GetValue(), 3);
        EXPECT_FLOAT_EQ(read->m_pEdgeWeight->GetValue(), 35);
        EXPECT_FLOAT_EQ(read->m_pEdgeColor->GetG(), 0.5f);
        EXPECT_FLOAT_EQ(read->m_pFillTransp->GetValue(), 40);
        EXPECT_FLOAT_EQ(read->m_pTextTransp->GetValue(), 12);
        EXPECT_FLOAT_EQ(read->m_pTextTopSpacing->GetValue(), 3);
        EXPECT_FLOAT_EQ(read->m_pTextRightSpacing->GetValue(), 4);
        EXPECT_EQ(read->m_pTextVAlignment->GetValue(), 2);
        EXPECT_EQ(read->m_pLineSpacing->GetValue(), 4);
        // The spacing of 4 has to come back with its unit flag set as well as its number.
        EXPECT_EQ(read->m_pLineSpacing->IsHasUnit(), 1);
        EXPECT_EQ(read->m_pFont->GetFontName(), "Sans 100%");
        EXPECT_EQ(read->m_pFont->GetTextColor(), 0x102030u);
        EXPECT_EQ(read->m_pFont->GetPropHight(), 18);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(read->GetCorners()[i].x, box->GetCorners()[i].x);
            EXPECT_FLOAT_EQ(read->GetCorners()[i].y, box->GetCorners()[i].y);
        }
        EXPECT_FLOAT_EQ(read->GetTextLength(), box->GetTextLength());
        EXPECT_NE(read->GetShapeKey(), scene::kNoKey) << "the frame is found again";
        EXPECT_NE(read->GetTextKey(), scene::kNoKey);
        box->ClearMySelf();
    }
    // Anything logged during the round trips fails the test, even when the values came back right.
    for (const std::string& line : log_) ADD_FAILURE() << line;
}

TEST_F(TextMarks, StoredCornersAndAnotherVersion) {
    auto box = MakeBox(0, 0, 10, 5);
    scene::Open_Segment_By_Key(box->GetMarkKey());
    // Each coordinate is stored under its own name, made of the corner index and the axis, as text
    // with six decimals. Corner 1 is the lower right, so its x is 10; corner 2 is the upper right,
    // so its y is 5.
    EXPECT_EQ(scene::ToUtf8(scene::PShow_One_Net_Unicode_Opt(u"textbox1x")), "10.000000");
    EXPECT_EQ(scene::ToUtf8(scene::PShow_One_Net_Unicode_Opt(u"textbox2y")), "5.000000");
    scene::Close_Segment();
    box->m_pEdgeShape->SetValue(5);
    box->Save();

    CKqMarkTextBox old(&view_);
    old.SetMarkKey(box->GetMarkKey());
    // The version has to be set before ParseParam, which looks at it to decide what to read. For
    // 99 it returns 1 yet leaves the shape at 0 although 5 is stored, so a result of 1 does not
    // prove that properties were read.
    old.SetVersion(99);
    EXPECT_EQ(old.ParseParam({}), 1);
    EXPECT_EQ(old.m_pEdgeShape->GetValue(), 0) << "nothing of the box is read";
    // Without a segment key there is nothing to read from, and both calls return 0.
    CKqMarkTextBox none(&view_);
    EXPECT_EQ(none.ParseParam({}), 0);
    EXPECT_EQ(none.ParseGeom(), 0);
}

TEST_F(TextMarks, FrameAndFillStyle) {
    auto box = MakeBox(0, 0, 40, 20);
    box->m_pEdgeWeight->SetValue(30);
    box->m_pEdgeTransp->SetValue(50);
    box->m_pEdgeType->SetValue(2);
    box->Save();
    // The style sits on the segment that owns the frame geometry, not on the mark's segment, so
    // the owner is looked up from the shape key.
    const scene::Key owner = scene::Show_Owner_By_Key(box->GetShapeKey());
    scene::Open_Segment_By_Key(owner);
    // The scene gets the width divided by 20, so 30 becomes 1.5. The transparency of 50 percent
    // shows up as 0.5 in the colour.
    EXPECT_DOUBLE_EQ(plat::sys::AtoF(scene::Show_Variable_Edge_Weight()), 1.5);
    const std::string colour = scene::Show_Color();
    EXPECT_NE(colour.find("0.5"), std::string::npos) << colour;
    EXPECT_NE(scene::Show_Edge_Pattern(), "");
    EXPECT_NE(scene::Show_Rendering_Options().find("depth range"), std::string::npos);
    scene::Close_Segment();

    box->m_pEdgeShape->SetValue(CKqMarkTextBox::kShapeUnderline);
    box->Save();
    // The frame is now a line instead of a polygon, so the shape key is read anew after Save(). A
    // line obeys the line weight and pattern, so these must carry the same values as the edge
    // attributes did.
    scene::Open_Segment_By_Key(scene::Show_Owner_By_Key(box->GetShapeKey()));
    EXPECT_DOUBLE_EQ(plat::sys::AtoF(scene::Show_Variable_Line_Weight()), 1.5);
    EXPECT_NE(scene::Show_Line_Pattern(), "") << "the underline is drawn in the line type";
    EXPECT_EQ(scene::Show_Line_Pattern(), scene::Show_Edge_Pattern());
    scene::Close_Segment();
    EXPECT_EQ(scene::Show_Key_Type(box->GetShapeKey()), "line");
}

// A width of -1 (or any below zero) is no frame line: the scene is given 0,
// both for a frame and for an underline, and the box keeps what it was given.
TEST_F(TextMarks, ANegativeFrameWidthGivesTheSceneNoLine) {
    auto box = MakeBox(0, 0, 40, 20);
    for (const int shape : {0, static_cast<int>(CKqMarkTextBox::kShapeUnderline)}) {
        // The values lie on both sides of the limit: -0.01 must give 0, while 0.02 must still
        // arrive as 0.001.
        for (const float width : {-1.0F, -0.01F, 0.0F, 0.02F}) {
            SCOPED_TRACE(std::to_string(shape) + " " + std::to_string(width));
            box->m_pEdgeShape->SetValue(shape);
            box->m_pEdgeWeight->SetValue(width);
            box->Save();
            scene::Open_Segment_By_Key(scene::Show_Owner_By_Key(box->GetShapeKey()));
            // The polygon takes its width from the edge weight, the underline from the line
            // weight, so each shape is checked on the attribute that draws it.
            const std::string weight = shape == 0 ? scene::Show_Variable_Edge_Weight() : scene::Show_Variable_Line_Weight();
            scene::Close_Segment();
            EXPECT_NEAR(plat::sys::AtoF(weight), width > 0 ? width / 20.0 : 0.0, 1e-6) << weight;
            EXPECT_FLOAT_EQ(box->m_pEdgeWeight->GetValue(), width);
        }
    }
}

TEST_F(TextMarks, EveryShapeHasAFrameAndShapesSwitchBack) {
    auto box = MakeBox(0, 0, 40, 20);
    for (int shape = 0; shape < CKqMarkTextBox::kShapeCount; ++shape) {
        box->m_pEdgeShape->SetValue(shape);
        box->Save();
        ASSERT_NE(box->GetShapeKey(), scene::kNoKey) << shape;
        // The kind of geometry depends on the shape: 2 is an ellipse, 6 the underline, and the
        // rest are polygons.
        const std::string expected = shape == 2 ? "ellipse" : shape == 6 ? "line" : "polygon";
        EXPECT_EQ(scene::Show_Key_Type(box->GetShapeKey()), expected) << shape;
        // The frame is the one a rebuild finds.
        auto rebuilt = CKqMarkObject::FromKey(box->GetMarkKey(), &view_);
        // A rebuild searches the segment for the frame, so a frame left over from the previous
        // shape could be found instead of the current one.
        EXPECT_EQ(static_cast<CKqMarkTextBox*>(rebuilt.get())->GetShapeKey(), box->GetShapeKey()) << shape;
    }
    // Switching from 0 to 3 and back replaces the frame twice. The long text then forces the box
    // past its width of 40, and the drawn polygon must follow the new corners.
    box->m_pEdgeShape->SetValue(0);
    box->Save();
    box->m_pEdgeShape->SetValue(3);
    box->Save();
    box->m_pEdgeShape->SetValue(0);
    box->Save();
    box->m_pText->SetValue(std::string(60, 'W'));
    box->Save();
    EXPECT_GT(box->GetTextLength(), 40);
    EXPECT_GT(box->GetCorners()[1].x - box->GetCorners()[0].x, box->GetTextLength()) << "the frame was fitted";
    std::vector<scene::Point> frame;
    ASSERT_TRUE(scene::Show_Polygon(box->GetShapeKey(), frame));
    EXPECT_FLOAT_EQ(frame[1].x, box->GetCorners()[1].x);
}

TEST_F(TextMarks, ClearingTheTextEmptiesItsSegment) {
    auto box = MakeBox(0, 0, 40, 20);
    // The text must be there first; otherwise the checks after clearing would pass on a segment
    // that was empty all along.
    box->m_pText->SetValue("some text");
    box->Save();
    EXPECT_GT(box->GetTextLength(), 0);
    box->m_pText->SetValue("");
    box->Save();
    EXPECT_EQ(box->GetTextLength(), 0);
    EXPECT_EQ(box->GetTextHeight(), 0);
    scene::Open_Segment_By_Key(box->GetTextKey());
    // The text lives in a subsegment of the text segment. Inserting an empty text leaves an
    // earlier one in place, so clearing has to remove that subsegment itself, and the measured
    // size has to go back to 0.
    EXPECT_EQ(scene::Show_Existence("segments"), 0);
    scene::Close_Segment();
}

TEST_F(TextMarks, FormatPainter) {
    auto source = MakeBox(0, 0, 40, 20);
    auto target = MakeBox(50, 0, 90, 20);
    source->m_pEdgeShape->SetValue(9);
    source->m_pEdgeWeight->SetValue(44);
    source->m_pTextLeftSpacing->SetValue(7);
    source->m_pFont->SetFontValue(0x0000FF, 20, 0, 1, 0, 1, "黑体");
    source->m_pText->SetValue("source");
    source->m_pLineSpacing->SetValue(2);
    target->m_pText->SetValue("target");

    // A mark of another type is refused with a message, because its properties do not match those
    // of a box. Using a box as its own source is refused too.
    CKqmarkText2D text(&view_);
    EXPECT_FALSE(target->UseThisPropty(&text));
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver_.MessageBoxes()[0].text, "使用格式刷的两个对象类型不同,无法进行格式刷操作。");
    EXPECT_FALSE(target->UseThisPropty(target.get()));

    // Frame, margins and font are taken over. The text stays the target's own, and so does the
    // line spacing, which remains 0 although the source has 2.
    EXPECT_TRUE(target->UseThisPropty(source.get()));
    EXPECT_EQ(target->m_pEdgeShape->GetValue(), 9);
    EXPECT_FLOAT_EQ(target->m_pEdgeWeight->GetValue(), 44);
    EXPECT_FLOAT_EQ(target->m_pTextLeftSpacing->GetValue(), 7);
    EXPECT_EQ(target->m_pFont->GetFontName(), "黑体");
    EXPECT_EQ(target->m_pFont->GetPropHight(), 20);
    EXPECT_EQ(target->m_pFont->GetTextColor(), 0xFFu);
    EXPECT_EQ(target->m_pText->GetValue(), "target");
    EXPECT_EQ(target->m_pLineSpacing->GetValue(), 0);
}

TEST_F(TextMarks, ABoxStyleBecomesTheDefaultAndIsWritten) {
    auto box = MakeBox(0, 0, 40, 20);
    box->m_pEdgeShape->SetValue(3);
    box->m_pEdgeWeight->SetValue(40);
    box->m_pText->SetValue("not carried");
    // This updates the shared record that new boxes start from and also writes the settings file.
    // The text is content, not style, and is left out.
    box->SetDefualtPropty();
    const CKqMarkTextBox next(&view_);
    EXPECT_EQ(next.m_pEdgeShape->GetValue(), 3);
    EXPECT_FLOAT_EQ(next.m_pEdgeWeight->GetValue(), 40);
    EXPECT_EQ(next.m_pText->GetValue(), "");

    // The record in memory is put back first, so the values checked after reading can come from
    // the file alone.
    CKqDefualtPropty::m_pMarkTextBoxDefualPropty = CKqMarkTextBoxDefualtPropty::CompiledIn();
    EXPECT_EQ(CKqDefualtPropty().ReadSettingFile(CKqDefualtPropty::SettingFilePath()), 1);
    EXPECT_EQ(CKqDefualtPropty::m_pMarkTextBoxDefualPropty.iEdgeShape, 3);
    EXPECT_FLOAT_EQ(CKqDefualtPropty::m_pMarkTextBoxDefualPropty.fEdgeWeight, 40);
    EXPECT_TRUE(driver_.MessageBoxes().empty());
}

}  // namespace
