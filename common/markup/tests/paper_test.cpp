// The drawing sheet on a model view's program view.
#include <functional>

#include "../../frame/tests/view_stack_fixture.h"
#include "markup/kq_paper.h"
#include "platform/scene/view/display.h"

namespace {

namespace scene = plat::scene;
using view_test::ViewStack;

class Paper : public ViewStack {
protected:
    // Looked up through modelView_ on each call, so it follows when a test puts another model view
    // in place.
    CKqPaper& Sheet() { return *modelView_->GetPaper(); }

    // Returns the matrix set on the 2D mark segment itself, which maps sheet millimetres to the
    // view.
    scene::Matrix Draw2DMatrix() {
        scene::Matrix matrix{};
        scene::Open_Segment_By_Key(Sheet().GetDrawingMarkKey());
        scene::Show_Modelling_Matrix(matrix);
        scene::Close_Segment();
        return matrix;
    }
};

TEST_F(Paper, KeysStartUnsetAndTheTreeIsBuiltOnTheSheetsOwnView) {
    // Without a view there is no place for a tree, so each key stays unset.
    const CKqPaper none(nullptr);
    for (scene::Key key : {none.GetDrawingKey(), none.GetDrawingMarkKey(), none.GetDrawingMark3DKey(), none.GetPaperKey(),
                           none.GetPaperAndTitlebarKey(), none.GetCoordinateKey(), none.Get3DSymbolKey(),
                           none.GetSymbolKey(), none.GetHandleGeomKey()}) {
        EXPECT_EQ(key, scene::kNoKey);
    }
    // The sheet works on its view even when no document is active.
    app_.setActiveDocument(nullptr);
    // The constructor alone builds the group segments. Only the sheet's own segment waits until it
    // is drawn.
    const CKqPaper sheet(&view_);
    const std::string overwrite = scene::Show_Segment(view_.GetOverwriteKey());
    EXPECT_EQ(scene::Show_Segment(sheet.GetDrawingMarkKey()), overwrite + "/drawings/Draw2DMark");
    EXPECT_EQ(scene::Show_Segment(sheet.GetCoordinateKey()), overwrite + "/drawings/Draw2DMark/Coordinate");
    EXPECT_EQ(scene::Show_Segment(sheet.Get3DSymbolKey()), overwrite + "/drawings/draw3DMark/3DSymbol");
    EXPECT_EQ(scene::Show_Segment(sheet.GetHandleGeomKey()), overwrite + "/HandleGeom");
    EXPECT_EQ(sheet.GetPaperKey(), scene::kNoKey) << "until the sheet is drawn";
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(Paper, TheTransformFollowsTheHandedness) {
    for (int handedness : {0, 1}) {
        view_.SetHandedness(handedness);
        // A new model view for each pass, made after the handedness is set, so that its sheet is
        // drawn for that handedness.
        modelView_ = new CTqModelView(&document_);
        document_.setModelView(modelView_);
        modelView_->setTqBaseView(&view_);
        Init();
        EXPECT_EQ(Sheet().GetPaperSize(), 4);
        EXPECT_EQ(Sheet().GetPaperDirect(), 0);
        const float sign = handedness == 1 ? -1.0f : 1.0f;
        // On the 297 x 210 sheet y = 0 goes to -1 and y = 210 to 2 - 1 = 1. The same scale takes x
        // = 0 to -297 / 210 = -1.414 and x = 297 to 1.414. Handedness 1 flips the sign of both x
        // terms, which mirrors the sheet about its centre.
        const scene::Matrix matrix = Draw2DMatrix();
        EXPECT_FLOAT_EQ(matrix[0], sign * 2 / 210.0f) << handedness;
        EXPECT_FLOAT_EQ(matrix[5], 2 / 210.0f);
        EXPECT_FLOAT_EQ(matrix[10], 2 / 210.0f);
        EXPECT_FLOAT_EQ(matrix[12], sign * -297 / 210.0f) << handedness;
        EXPECT_FLOAT_EQ(matrix[13], -1);
        EXPECT_FLOAT_EQ(matrix[14], 0);
        // The sheet's own copy must agree with the matrix in the segment in all 16 elements.
        EXPECT_EQ(std::vector<float>(Sheet().Getmatrix(), Sheet().Getmatrix() + 16),
                  std::vector<float>(matrix.begin(), matrix.end()));
    }
}

TEST_F(Paper, SizesByNameCodeAndMeasure) {
    Init();
    struct Case {
        std::function<void(CKqPaper&)> set;
        int code;
        float width, height;
    };
    // The cases run in order on one sheet, so each starts from the size the one before left. Names
    // match by exact case: "a3" is unknown and gives 250 x 176, as does code 7. The step to code 4
    // makes 420 x 297 a change of both sides; in the last case the width already equals 420, so
    // the call does nothing.
    const std::vector<Case> cases = {
        {[](CKqPaper& p) { p.SetPaperSize(std::string("A3")); }, 3, 420, 297},
        {[](CKqPaper& p) { p.SetPaperSize(std::string("a3")); }, 5, 250, 176},
        {[](CKqPaper& p) { p.SetPaperSize(7); }, 5, 250, 176},
        {[](CKqPaper& p) { p.SetPaperSize(0); }, 0, 1189, 841},
        {[](CKqPaper& p) { p.SetPaperSize(4); }, 4, 297, 210},
        {[](CKqPaper& p) { p.SetPaperSize(420.0f, 297.0f); }, 3, 420, 297},
        {[](CKqPaper& p) { p.SetPaperSize(420.0f, 150.0f); }, 3, 420, 297},  // a side is equal: nothing
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].set(Sheet());
        EXPECT_EQ(Sheet().GetPaperSize(), cases[i].code) << i;
        EXPECT_EQ(Sheet().GetPaperWidth(), cases[i].width) << i;
        EXPECT_EQ(Sheet().GetPaperHeight(), cases[i].height) << i;
    }
    // This overload only looks up a code and leaves the sheet alone. 300 x 200 is no listed size
    // and still answers 4.
    EXPECT_EQ(Sheet().GetPaperSize(300, 200), 4);
    EXPECT_EQ(Sheet().GetPaperSize(250, 176), 5);
    // The scale comes from the height, here 297 of the A3 sheet, so a new size must also renew the
    // matrix.
    EXPECT_FLOAT_EQ(Draw2DMatrix()[5], 2 / 297.0f) << "the last drawn size";
}

TEST_F(Paper, HidingReadsBackAsTheToggleExpects) {
    Init();
    auto renderingOptions = [&] {
        scene::Open_Segment_By_Key(Sheet().GetPaperKey());
        const std::string options = scene::Show_Rendering_Options();
        scene::Close_Segment();
        return options;
    };
    EXPECT_EQ(Sheet().IsShow(), 1);
    EXPECT_EQ(Sheet().HidePaper(), 1);
    EXPECT_EQ(Sheet().IsShow(), 0);
    // Hiding locks the visibility on the sheet's segment. ShowPaper() has to remove that lock as
    // well, which leaves no rendering option behind.
    EXPECT_EQ(renderingOptions(), "attribute lock=visibility");
    EXPECT_EQ(Sheet().ShowPaper(), 1);
    EXPECT_EQ(Sheet().IsShow(), 1);
    EXPECT_EQ(renderingOptions(), "");
}

TEST_F(Paper, TheSheetIsRestoredFromItsSegments) {
    Init();
    Sheet().SetPaperSize(std::string("A3"));
    // Stores direction and size in a sub-segment of the sheet. BuildPaper() below has no other
    // source for them.
    Sheet().WritePaperInformation();
    scene::Open_Segment_By_Key(Sheet().GetPaperKey());
    scene::Open_Segment("PaperInformation");
    EXPECT_EQ(scene::Show_User_Options(), "paperdirect=0,paperwidth=420.000000,paperheight=297.000000");
    scene::Close_Segment();
    scene::Close_Segment();

    CKqPaper restored(&view_);
    // A second sheet object on the same view takes over the existing segment instead of drawing
    // another, which is why both end with the same paper key. Its matrix is set from the size it
    // read.
    restored.BuildPaper();
    EXPECT_EQ(restored.GetPaperSize(), 3);
    EXPECT_EQ(restored.GetPaperWidth(), 420);
    EXPECT_EQ(restored.GetPaperHeight(), 297);
    EXPECT_EQ(restored.GetPaperDirect(), 0);
    EXPECT_EQ(restored.GetPaperKey(), Sheet().GetPaperKey());
    EXPECT_FLOAT_EQ(restored.Getmatrix()[5], 2 / 297.0f);
}

TEST_F(Paper, TheEdgesAndBandsLieWhereTheSheetEnds) {
    Init();
    // 800 x 400 pixels: the sheet's 210 mm fill the height, its edges lie
    // at 400 -+ 200 x 297 / 210 = 117.1 and 682.9.
    const plat::img::Image picture = scene::RenderView(view_);
    // Samples row 200, halfway down the window, where just the sheet's upright edges are crossed.
    auto dark = [&](int x) {
        const std::uint8_t* p = picture.Pixel(x, 200);
        return p[0] < 100 && p[1] < 100 && p[2] < 100;
    };
    // The edge falls between two pixels, at 117.1, so either of them may carry the line. The
    // columns checked afterwards lie on both sides of each edge and must stay light.
    EXPECT_TRUE(dark(117) || dark(118));
    EXPECT_TRUE(dark(682) || dark(683));
    for (int x : {110, 125, 400, 675, 690}) EXPECT_FALSE(dark(x)) << x;
    // The bands: shaded from the lower colour (3, 65, 157) to the upper one
    // (155, 182, 251), half transparent over the white window.
    for (int x : {50, 750}) {
        const std::uint8_t* low = picture.Pixel(x, 398);
        const std::uint8_t* high = picture.Pixel(x, 1);
        // Half of the colour and half of the white window: (3 + 255) / 2 = 129 near the bottom and
        // (155 + 255) / 2 = 205 near the top. The margin of 12 allows for rows 398 and 1 not lying
        // exactly at the ends of the shading.
        EXPECT_NEAR(low[0], (3 + 255) / 2, 12) << x;
        EXPECT_NEAR(high[0], (155 + 255) / 2, 12) << x;
        EXPECT_NEAR(high[2], (251 + 255) / 2, 12) << x;
    }
    // Column 300 lies between the two edges, where no band may tint the white.
    const std::uint8_t* inside = picture.Pixel(300, 200);
    EXPECT_EQ(inside[0], 255);
}

}  // namespace
