// Text on the drawing sheet of the program's view (run under xvfb-run):
// with the tunnel example loaded, a text box typed in two lines with a
// raised font and a 2D text are drawn over the model and listed as marks of
// the document; deleting the box takes it off the sheet. The pictures are
// kept as screenshots/text_marks.png and text_marks_deleted.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "main_frame.h"
#include "markup/kq_mark_text2d.h"
#include "markup/kq_mark_text_box.h"
#include "markup/kq_paper.h"
#include "markup/mark_collect.h"
#include "morvane_sandbox.h"
#include "morvane_screen_suite.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/kit.h"
#include "platform/wx/screen.h"
#include "propgrid/prop_object.h"
#include "propgrid/prop_truetype_font.h"
#include "screen_pixels.h"
#include "testsupport/screenshot.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"
#include "tunnel_example.h"

namespace {

using morvane_test::ChangedPixels;

namespace img = plat::img;
namespace scene = plat::scene;

class TextMarksScreen : public morvane_test::ScreenSuite {};

TEST_F(TextMarksScreen, ATextBoxAndA2DTextAreDrawnOnTheSheetAndTheBoxLeavesWhenDeleted) {
    morvane_test::Sandbox sandbox("CHS");
    CTIRN3DApp app(CDisplaySettingsFile(sandbox.SettingsFile()));
    ASSERT_TRUE(StartMorvane(app, {}));
    screen_->ProcessEventsFor(1000);
    // The program must be started first, because the helper returns null without an active
    // document. Its success also means that the document fetched on the next line exists.
    ASSERT_NE(morvane_test::OpenTunnelExample(), nullptr);
    CTqDocument* document = CTqApplication::getApp()->getActiveDocument();
    CComFunction::ForceUpdate();
    screen_->ProcessEventsFor(1500);
    // This picture has the model but no marks yet. It is the baseline for the later comparisons,
    // so it is taken after the view has been updated and given time to settle.
    const img::Image before = screen_->Capture(*app.GetViewWindow());

    CTqModelView* modelView = document->getModelView();
    CKqPaper* sheet = modelView->GetPaper();
    ASSERT_NE(sheet, nullptr);
    // The test does not delete the box itself: it is handed to the document below and leaves
    // through DeleteMarkObjToCol, after which the pointer is not used again.
    auto* box = new CKqMarkTextBox(modelView->getTqBaseView());
    // A rectangle takes five points because the last repeats the first to close the outline. It is
    // 70 wide, from 20 to 90, and 35 high, from 150 to 185.
    scene::Point points[5] = {{20, 150, 0}, {90, 150, 0}, {90, 185, 0}, {20, 185, 0}, {20, 150, 0}};
    // Create draws into whichever segment is open, so the sheet's segment is opened around it.
    // Each open needs its close, or later drawing would land in the wrong segment.
    scene::Open_Segment_By_Key(sheet->GetSymbolKey());
    ASSERT_EQ(box->Create(5, points), 1);
    scene::Close_Segment();
    box->m_pText->SetValue("隧道开挖\nTunnel face");
    // The colour and the name are read from the font and passed back unchanged, so just the values
    // between them are set.
    box->m_pFont->SetFontValue(box->m_pFont->GetTextColor(), 28, 0, 0, 0, 1, box->m_pFont->GetFontName());
    // The text and font were changed after Create, so they are saved to the mark before it joins
    // the document.
    box->Save();
    ASSERT_EQ(CComFunction::AppendMarkUp(box), 1);

    auto* text = new CKqmarkText2D(modelView->getTqBaseView());
    text->SetTextContent("2D文本");
    scene::Open_Segment_By_Key(sheet->GetSymbolKey());
    // An inner segment holds the font, position and colour, which keeps these settings from
    // applying to everything else on the sheet.
    scene::Open_Segment("");
    scene::Set_Text_Font("size=0.05 sru");
    scene::Matrix at = scene::kIdentityMatrix;
    // Elements 12 and 13 of the matrix are the shift in x and y. The text starts at (20, 130), in
    // line with the box's left side and 20 units from its edge at y = 150.
    at[12] = 20, at[13] = 130;
    scene::Set_Modelling_Matrix(at);
    scene::Set_Color("text=red");
    ASSERT_TRUE(text->Create());
    scene::Close_Segment();
    scene::Close_Segment();
    ASSERT_EQ(CComFunction::AppendMarkUp(text), 1);
    // Each mark is looked up by its key and must come back as the same object, which shows that
    // the document lists both and keeps them apart.
    EXPECT_EQ(document->GetMarkCol()->FindMarkObjectByKey(box->GetMarkKey()), box);
    EXPECT_EQ(document->GetMarkCol()->FindMarkObjectByKey(text->GetMarkKey()), text);

    CComFunction::ForceUpdate();
    screen_->ProcessEventsFor(1500);
    const img::Image placed = screen_->Capture(*app.GetViewWindow());
    img::Save(placed, testsupport::ScreenshotPath("text_marks"));
    // ChangedPixels gives -1 for pictures of different sizes, so a view that was resized in
    // between fails here as well.
    EXPECT_GT(ChangedPixels(before, placed), 500) << "box and text are drawn";

    EXPECT_EQ(document->DeleteMarkObjToCol(box), 1);
    CComFunction::ForceUpdate();
    screen_->ProcessEventsFor(1500);
    const img::Image deleted = screen_->Capture(*app.GetViewWindow());
    img::Save(deleted, testsupport::ScreenshotPath("text_marks_deleted"));
    // The box is the one thing removed between these two pictures, so the changed pixels are those
    // it covered.
    EXPECT_GT(ChangedPixels(placed, deleted), 500) << "the box has gone";
    // Compared with the picture without marks, the difference that remains is the 2D text. Any
    // change will do here, as the text covers far less than the box.
    EXPECT_GT(ChangedPixels(before, deleted), 0) << "the 2D text stays";
    app.ExitInstance();
}

}  // namespace
