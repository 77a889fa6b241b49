// A text box on a rendered sheet: typed, enlarged, fitted, deleted.
#include <gtest/gtest.h>

#include "foundation/com_function.h"
#include "frame/document.h"
#include "markup/kq_mark_text2d.h"
#include "markup/mark_collect.h"
#include "platform/scene/view/display.h"
#include "propgrid/prop_truetype_font.h"
#include "text_fixture.h"

namespace {

namespace scene = plat::scene;
using text_test::TextMarks;

// Checks marks by their picture as well as their numbers: Pixel turns a sheet point into an image
// position, and BlueAround tells whether a frame line passes there. The view and the document come
// from the base fixture.
class Sheet : public TextMarks {
protected:
    // The pixel of a sheet point.
    std::pair<int, int> Pixel(float x, float y) {
        // Window coordinates run from -1 to 1 with y upwards, while image rows count downwards, so
        // y is flipped: w = (0, 1) lands at half the width on row 0.
        const scene::Point w = CComFunction::NoCamaraPtToWindowPt(scene::Point(x, y, 0));
        return {static_cast<int>((w.x + 1) / 2 * view_.GetWindowWidth()),
                static_cast<int>((1 - w.y) / 2 * view_.GetWindowHeight())};
    }
    // Blue pixels (the frame's edge) within two pixels of the sheet point.
    static int BlueAround(const plat::img::Image& picture, std::pair<int, int> at) {
        int count = 0;
        for (int y = at.second - 2; y <= at.second + 2; ++y) {
            for (int x = at.first - 2; x <= at.first + 2; ++x) {
                const std::uint8_t* p = picture.Pixel(x, y);
                // Each comparison adds 0 or 1, so the result lies between 0 and 25. White fails
                // because its other two channels are high as well.
                count += p[2] > 150 && p[0] < 100 && p[1] < 100;
            }
        }
        return count;
    }
};

TEST_F(Sheet, TheFrameGrowsAroundATypedTextAndLeavesWithTheBox) {
    auto box = MakeBox(120, 90, 135, 100);
    CKqMarkTextBox* held = box.get();
    // The document takes the box over here; held stays usable only until DeleteMarkObjToCol.
    ASSERT_EQ(document_.AppendMarkObjToCol(box.release()), 1);
    held->m_pText->SetValue("Hello\nWorld");
    held->Save();
    const float smallLength = held->GetTextLength();
    held->m_pFont->SetFontValue(held->m_pFont->GetTextColor(), 36, 0, 0, 0, 0, held->m_pFont->GetFontName());
    held->Save();
    // Read again after the second Save, because the larger font changes the extents the frame must
    // fit.
    const float L = held->GetTextLength(), H = held->GetTextHeight();
    EXPECT_GT(L, smallLength);
    // A copy: the corners are read again after the box is gone.
    const auto c = held->GetCorners();
    // The frame took the text with one millimetre all round.
    EXPECT_NEAR(c[1].x - c[0].x, L + 2, 1e-3);
    EXPECT_NEAR(c[2].y - c[1].y, H + 2, 1e-3);

    // Elements 12 and 13 are the translation of the matrix, used here as the text's x and y.
    const float textLeft = held->GetTextMatrix()[12], textTop = held->GetTextMatrix()[13];
    EXPECT_LT(c[0].x, textLeft);
    EXPECT_GT(c[2].y, textTop);
    const float midY = (c[0].y + c[2].y) / 2, midX = (c[0].x + c[2].x) / 2;
    const plat::img::Image picture = scene::RenderView(view_);
    // Frame edges lie outside the text's extent.
    EXPECT_GT(BlueAround(picture, Pixel(c[0].x, midY)), 0) << "left edge";
    EXPECT_GT(BlueAround(picture, Pixel(c[2].x, midY)), 0) << "right edge";
    EXPECT_GT(BlueAround(picture, Pixel(midX, c[2].y)), 0) << "top edge";
    // Catches a frame drawn too wide, which the three checks above could miss.
    EXPECT_EQ(BlueAround(picture, Pixel(c[0].x - 4, midY)), 0) << "nothing beyond the frame";

    EXPECT_EQ(document_.DeleteMarkObjToCol(held), 1);
    const plat::img::Image cleared = scene::RenderView(view_);
    // The same points that were blue must now be empty, so the box has left the picture and not
    // just the collection.
    EXPECT_EQ(BlueAround(cleared, Pixel(c[0].x, midY)), 0);
    EXPECT_EQ(BlueAround(cleared, Pixel(midX, c[2].y)), 0);
}

TEST_F(Sheet, StoredTextMarksAreRebuiltFromTheSheet) {
    // The test itself appends neither mark to the collection; it looks both up there only after
    // the rebuild.
    auto box = MakeBox(10, 10, 50, 30);
    box->m_pText->SetValue("rebuilt, isn't it");
    box->Save();
    CKqmarkText2D text(&view_);
    text.SetTextContent("free text");
    // Create runs while the symbol's segment is open, and the segment is closed again before the
    // rebuild.
    scene::Open_Segment_By_Key(SymbolKey());
    ASSERT_TRUE(text.Create());
    scene::Close_Segment();

    CKqMarkCollect* marks = document_.GetMarkCol();
    marks->ReBuildAllDataObject(&view_);
    // The cast gives null for a missing mark and for one of the wrong type, so the assertion
    // covers both.
    const auto* rebuiltBox = dynamic_cast<CKqMarkTextBox*>(marks->FindMarkObjectByKey(box->GetMarkKey()));
    ASSERT_NE(rebuiltBox, nullptr);
    EXPECT_EQ(rebuiltBox->m_pText->GetValue(), "rebuilt, isn't it");
    EXPECT_EQ(rebuiltBox->getGuid(), box->getGuid());
    const auto* rebuiltText = dynamic_cast<CKqmarkText2D*>(marks->FindMarkObjectByKey(text.GetMarkKey()));
    ASSERT_NE(rebuiltText, nullptr);
    EXPECT_EQ(rebuiltText->GetTextContent(), "free text");
}

}  // namespace
