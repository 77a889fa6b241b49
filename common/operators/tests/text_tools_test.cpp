// Placing text on the drawing sheet: the text box dragged with the mouse and
// previewed in the text-box default style, the 2D text typed into its
// dialog, and the default look the line tools offer.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "display/dlg_text2d.h"
#include "foundation/com_function.h"
#include "frame/command_manager.h"
#include "frame/draw_commands.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark_text2d.h"
#include "markup/mark_collect.h"
#include "markup/mark_style.h"
#include "markup/tests/text_fixture.h"
#include "operators/draw_line_ops.h"
#include "operators/mark_text_box_op.h"
#include "operators/no_carama_pt.h"
#include "operators/text2d_op.h"
#include "operators/text_box_default_look.h"
#include "platform/imaging/image.h"
#include "platform/scene/view/display.h"
#include "platform/scene/view/event_info.h"
#include "platform/ui/messages.h"

namespace operators_test {
namespace {

namespace scene = plat::scene;

// Adds mouse input and scene queries to the text mark fixture. Send and Drag work in pixels;
// SheetAt gives the sheet point for a pixel, so a test can work out where a mark should land.
// Marks lists what a tool left in the document, while ColourOf and KeptColour allow a colour set
// by a tool to be compared with a colour text.
class TextTools : public text_test::TextMarks {
protected:
    TextTools() {
        std::string error;
        EXPECT_TRUE(LoadTqResources(LIBRARY_RES_DIR, &error)) << error;
    }
    // The tool goes first, while the inherited view_ is still there; some tests end with a tool
    // installed or a drag unfinished.
    ~TextTools() override { view_.SetTqOperator(nullptr); }

    // Cuts the pixel to whole numbers, as a mouse event carries no fractions. The return value is
    // the one the view's handler gives.
    int Send(scene::HEventType type, scene::Point pixel, unsigned flags = 0) {
        scene::HEventInfo event(&view_);
        event.SetPoint(type, static_cast<int>(pixel.x), static_cast<int>(pixel.y), flags);
        return view_.HandleEvent(event);
    }
    // The sheet point the tool takes for a pixel.
    scene::Point SheetAt(scene::Point pixel) {
        // Takes the window position from a mouse event, so that the pixel is converted as it is
        // for a tool, then maps it to the sheet. The event is not sent to the view.
        scene::HEventInfo event(&view_);
        event.SetPoint(scene::HE_MouseMove, static_cast<int>(pixel.x), static_cast<int>(pixel.y), 0);
        const scene::Point window = event.GetMouseWindowPos();
        return HNoCaramaPT::WindowPtToNoCamaraPt(modelView_, {window.x, window.y, 0});
    }
    // Press, three moves and a release. The steps in between may be cut to whole pixels, but the
    // third move falls on the end point exactly, where the release follows. From 300 to 500 the
    // moves are at 366, 433 and 500.
    void Drag(scene::Point from, scene::Point to) {
        Send(scene::HE_LButtonDown, from, scene::MVO_LBUTTON);
        for (int i = 1; i <= 3; ++i) {
            Send(scene::HE_MouseMove, {from.x + (to.x - from.x) * i / 3, from.y + (to.y - from.y) * i / 3, 0},
                 scene::MVO_LBUTTON);
        }
        Send(scene::HE_LButtonUp, to);
    }
    HIOpMarkTextBox* InstallTextBox() {
        // Handed over to the view and not deleted here. A completed drag takes the tool off the
        // view, so the returned pointer is of use only until then.
        auto* tool = new HIOpMarkTextBox(modelView_, 32773);
        view_.SetTqOperator(tool);
        return tool;
    }
    template <class Mark>
    std::vector<Mark*> Marks() const {
        // Picks the marks of one class by dynamic_cast, which also accepts classes derived from
        // it. The collection's order is kept, so a mark appended last is at the back.
        std::vector<Mark*> marks;
        for (CKqMarkObject* mark : document_.GetMarkCol()->GetMarkuObjList()) {
            if (auto* typed = dynamic_cast<Mark*>(mark)) marks.push_back(typed);
        }
        return marks;
    }
    std::string ColourOf(scene::Key segment) const {
        scene::Open_Segment_By_Key(segment);
        const std::string colour = scene::Show_Color();
        scene::Close_Segment();
        return colour;
    }
    // The colour text as the scene keeps it once set on a segment.
    std::string KeptColour(const std::string& text) const {
        // The scene may write a colour back in another form than it was given. Passing the
        // expected text through a scratch segment gives both sides of a comparison the same form.
        // The segment is deleted after closing, so it doesn't remain in the scene.
        const scene::Key scratch = scene::Open_Segment("/scratch colour");
        scene::Set_Color(text);
        const std::string kept = scene::Show_Color();
        scene::Close_Segment();
        scene::Delete_By_Key(scratch);
        return kept;
    }
};

TEST(TextBoxOutline, RunsFromThePressCornerRoundAndBack) {
    const auto outline = [](scene::Point a, scene::Point b) {
        std::vector<std::array<float, 3>> points;
        for (const scene::Point& p : HIOpMarkTextBox::Outline(a, b)) points.push_back({p.x, p.y, p.z});
        return points;
    };
    using Points = std::vector<std::array<float, 3>>;
    // From the press corner the outline first runs along y: (0, 0), (0, 5), (10, 5), (10, 0) and
    // back. The repeated first point closes it.
    EXPECT_EQ(outline({0, 0, 0}, {10, 5, 0}), (Points{{0, 0, 0}, {0, 5, 0}, {10, 5, 0}, {10, 0, 0}, {0, 0, 0}}));
    // Dragged the other way, it still starts at the press corner. The depths 2 and 3 are dropped
    // and z is 0 throughout.
    EXPECT_EQ(outline({10, 5, 2}, {0, 0, 3}), (Points{{10, 5, 0}, {10, 0, 0}, {0, 0, 0}, {0, 5, 0}, {10, 5, 0}}));
}

TEST(TextBoxDefaultLookTexts, ComeFromTheTextBoxRecord) {
    MarkTextBoxDefualPropty record = CKqMarkTextBoxDefualtPropty::CompiledIn();
    TextBoxDefaultLook look = MakeTextBoxDefaultLook(record);
    EXPECT_EQ(look.color,
              "edges = (r=0.000000 g=0.000000 b=1.000000),faces=(r=1.000000 g=1.000000 b=0.000000),"
              "faces=(transmission=(r=0.00 g=0.00 b=0.00)),edges=(transmission=(r=0.00 g=0.00 b=0.00))");
    EXPECT_EQ(look.weight, "1.000000 pt");
    EXPECT_EQ(look.pattern, CMarkStyle::GetLineTypeProp(1));

    // Only the edge's green changes, so its blue stays at 1. Transparencies are percentages, 25
    // becoming 0.25 in each channel, and the weight is in twentieths of a point: 30 / 20 = 1.5.
    record.fEdgeColorG = 0.5f;
    record.fFillTransp = 25;
    record.fEdgeTransp = 50;
    record.fEdgeWeight = 30;
    record.iEdgeType = 3;
    look = MakeTextBoxDefaultLook(record);
    EXPECT_EQ(look.color,
              "edges = (r=0.000000 g=0.500000 b=1.000000),faces=(r=1.000000 g=1.000000 b=0.000000),"
              "faces=(transmission=(r=0.25 g=0.25 b=0.25)),edges=(transmission=(r=0.50 g=0.50 b=0.50))");
    EXPECT_EQ(look.weight, "1.500000 pt");
    EXPECT_EQ(look.pattern, "...");
    record.fEdgeWeight = -1;  // a default made from a box without a frame line
    EXPECT_EQ(MakeTextBoxDefaultLook(record).weight, "0.000000 pt");
    // A line type without a pattern gives an empty text.
    record.iEdgeType = 9;
    EXPECT_EQ(MakeTextBoxDefaultLook(record).pattern, "");
}

// The line tools' default look, reached as their derived tools would.
class LookingLine : public HIOpDrawSelectionLine {
public:
    using HIOpDrawSelectionLine::HIOpDrawSelectionLine;
    using HIOpDrawSelectionLine::SetDefualtProp;
};

TEST_F(TextTools, TheLineToolsSetTheDefaultLookOnASegment) {
    LookingLine tool(modelView_, 13);
    // Without a segment nothing is set, and the result is 0 instead of 1.
    EXPECT_EQ(tool.SetDefualtProp(scene::kNoKey), 0);
    // The record is a static member, so the tool sees the change without being given it. 40
    // twentieths make 2 points.
    CKqDefualtPropty::m_pMarkTextBoxDefualPropty.fEdgeWeight = 40;
    const scene::Key segment = scene::Open_Segment("/looked");
    scene::Close_Segment();
    EXPECT_EQ(tool.SetDefualtProp(segment), 1);
    scene::Open_Segment_By_Key(segment);
    // The scene gives the weight back in short form, not as the 2.000000 pt that was set.
    EXPECT_EQ(scene::Show_Variable_Edge_Weight(), "2 pt");
    EXPECT_EQ(scene::Show_Edge_Pattern(), CMarkStyle::GetLineTypeProp(1));
    scene::Close_Segment();
    EXPECT_EQ(ColourOf(segment), KeptColour(MakeTextBoxDefaultLook(CKqDefualtPropty::m_pMarkTextBoxDefualPropty).color));
}

TEST_F(TextTools, ADragMakesANamedTextBoxOverTheRectangleAndEndsTheTool) {
    // Two boxes exist beforehand, so the number in the new box's name must follow from the
    // document: the third box gets a 3.
    for (int i = 0; i < 2; ++i) {
        auto box = MakeBox(10.0f * i, 10, 10.0f * i + 5, 15);
        ASSERT_EQ(CComFunction::AppendMarkUp(box.release()), 1);
    }
    InstallTextBox();
    const scene::Point from{300, 250, 0}, to{500, 150, 0};
    Drag(from, to);
    // One drag, one box: the release has also removed the tool.
    EXPECT_EQ(view_.GetTqOperator(), nullptr);
    const std::vector<CKqMarkTextBox*> boxes = Marks<CKqMarkTextBox>();
    ASSERT_EQ(boxes.size(), 3u);
    CKqMarkTextBox* made = boxes.back();
    EXPECT_EQ(made->getName(), "2D_文本框3");
    EXPECT_EQ(made->GetType(), "标记");
    const scene::Point a = SheetAt(from), b = SheetAt(to);
    const auto corners = made->GetCorners();
    // The smaller coordinates belong to corner 0 and the larger to corner 2, whichever way the
    // drag ran. Hence min and max instead of press and release.
    EXPECT_NEAR(corners[0].x, std::min(a.x, b.x), 1e-4);
    EXPECT_NEAR(corners[0].y, std::min(a.y, b.y), 1e-4);
    EXPECT_NEAR(corners[2].x, std::max(a.x, b.x), 1e-4);
    EXPECT_NEAR(corners[2].y, std::max(a.y, b.y), 1e-4);

    // The picture shows the yellow fill and the blue frame of the default style.
    const plat::img::Image picture = scene::RenderView(view_);
    // The middle of the dragged rectangle, which spans x from 300 to 500 and y from 150 to 250.
    // Yellow means high red and green with low blue.
    const std::uint8_t* inside = picture.Pixel(400, 200);
    EXPECT_GT(inside[0], 200);
    EXPECT_GT(inside[1], 200);
    EXPECT_LT(inside[2], 80);
    int blue = 0;
    // The frame's left edge should be at x = 300. Five pixels to either side leave room for its
    // width and for rounding, and a single blue pixel is enough.
    for (int x = 295; x <= 305; ++x) {
        const std::uint8_t* p = picture.Pixel(x, 200);
        if (p[2] > 150 && p[0] < 100 && p[1] < 100) ++blue;
    }
    EXPECT_GT(blue, 0) << "the frame's left edge";
}

TEST_F(TextTools, AClickWithoutADragMakesNothingAndTheNextDragWorks) {
    HIOpMarkTextBox* tool = InstallTextBox();
    // Press and release on the same pixel span no rectangle. The tool must stay installed and be
    // ready for another press.
    Send(scene::HE_LButtonDown, {300, 200, 0}, scene::MVO_LBUTTON);
    Send(scene::HE_LButtonUp, {300, 200, 0});
    EXPECT_EQ(view_.GetTqOperator(), tool);
    EXPECT_TRUE(Marks<CKqMarkTextBox>().empty());
    // This drag runs from right to left and upwards, so it tests the reverse direction as well.
    // Its box gets number 1, which shows that the click used up no name.
    Drag({420, 210, 0}, {380, 190, 0});
    EXPECT_EQ(view_.GetTqOperator(), nullptr);
    EXPECT_EQ(Marks<CKqMarkTextBox>().size(), 1u);
    EXPECT_EQ(Marks<CKqMarkTextBox>().front()->getName(), "2D_文本框1");
}

TEST_F(TextTools, ThePreviewFollowsChangedDefaultColours) {
    HIOpMarkTextBox* tool = InstallTextBox();
    // Changed after the tool was installed but before the press, so a look read once at
    // installation would fail. Red 0 and blue 1 turn the yellow fill to cyan.
    CKqDefualtPropty::m_pMarkTextBoxDefualPropty.fFillColorR = 0;
    CKqDefualtPropty::m_pMarkTextBoxDefualPropty.fFillColorB = 1;
    Send(scene::HE_LButtonDown, {300, 200, 0}, scene::MVO_LBUTTON);
    Send(scene::HE_MouseMove, {350, 150, 0}, scene::MVO_LBUTTON);
    const scene::Key preview = tool->GetPreviewKey();
    EXPECT_EQ(ColourOf(preview), KeptColour(MakeTextBoxDefaultLook(CKqDefualtPropty::m_pMarkTextBoxDefualPropty).color));
    // Guards the check above, which would prove little if the changed and the compiled-in colours
    // read the same.
    EXPECT_NE(ColourOf(preview), KeptColour(MakeTextBoxDefaultLook(CKqMarkTextBoxDefualtPropty::CompiledIn()).color));
    int polygons = 0;
    scene::Open_Segment_By_Key(preview);
    // Counts the polygons directly in the preview segment. After the move there must be one, not
    // one more for each event. The button is never released, so the drag is still under way here.
    scene::Begin_Contents_Search(".", "polygons");
    scene::Show_Contents_Count(polygons);
    scene::End_Contents_Search();
    scene::Close_Segment();
    EXPECT_EQ(polygons, 1);
}

class Text2D : public TextTools {
protected:
    HIOpText2D* Install() {
        document_.getCmdManager()->SendRunCommand(CText2D::kType, 0, 0);
        auto* tool = dynamic_cast<HIOpText2D*>(view_.GetTqOperator());
        EXPECT_NE(tool, nullptr);
        return tool;
    }
    // Types into the edit field and presses OK by message, so the dialog's own handler runs. The
    // dialog need not have been opened modally.
    static void Confirm(CDlgText2D& dialog, const std::string& text) {
        dialog.SetDlgItemText(CDlgText2D::kTextEdit, text);
        dialog.SendMessage(plat::ui::WM_COMMAND, plat::ui::IDOK, 0);
    }
};

TEST_F(Text2D, OneToolMakesOneTextAndAnEmptyTextMakesNone) {
    HIOpText2D* tool = Install();
    EXPECT_EQ(tool->GetID(), 14);
    CDlgText2D* dialog = tool->GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetWindowText(), "二维文本");

    // An empty text makes no mark and doesn't use up the tool: the next OK still makes one.
    Confirm(*dialog, "");
    EXPECT_TRUE(Marks<CKqmarkText2D>().empty());
    Confirm(*dialog, "隧道 A");
    // The tool has made its text by now, so this OK adds no mark, though the dialog does store the
    // new text.
    Confirm(*dialog, "second");
    const std::vector<CKqmarkText2D*> texts = Marks<CKqmarkText2D>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetTextContent(), "隧道 A");
    EXPECT_EQ(tool->GetCreatedMark(), texts[0]);
    EXPECT_EQ(dialog->GetText(), "second");

    // The dialog is kept for the next tool.
    view_.SetTqOperator(nullptr);
    // The same pointer shows that removing the tool did not destroy the dialog.
    EXPECT_EQ(Install()->GetDialog(), dialog);
}

TEST_F(Text2D, WithAnotherToolTheDialogOnlyStoresTheText) {
    InstallTextBox();
    // Opened through the UI manager while the text box tool is current, so OK finds no text tool
    // to make a mark for. The text is stored and the dialog hides.
    CDlgText2D* dialog = app_.getUIManager()->ShowText2DDlg();
    ASSERT_NE(dialog, nullptr);
    Confirm(*dialog, "kept");
    EXPECT_EQ(dialog->GetText(), "kept");
    EXPECT_TRUE(Marks<CKqmarkText2D>().empty());
    EXPECT_FALSE(dialog->IsWindowVisible());
}

}  // namespace
}  // namespace operators_test
