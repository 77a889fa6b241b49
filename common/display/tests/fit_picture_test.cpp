// Fitting as the view shows it: the model beside the legend, inside the
// sheet with a margin, whatever the camera did before.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/color_bar.h"
#include "display/contour_equation.h"
#include "display/tests/picture_fixture.h"
#include "files/file_object.h"
#include "markup/kq_paper.h"
#include "platform/scene/view/view_modes.h"

namespace display_test {
namespace {

// The edges start inside out, so the first Add sets all four: Add(5, 7) on a new box gives left
// and right 5, top and bottom 7. Both ends are inclusive, so right - left is one less than the
// number of columns.
struct PixelBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    void Add(int x, int y) { left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y); }
    // One edge is enough to tell, as pixel columns start at 0 and an added pixel lifts right from
    // -1 to at least 0.
    bool Empty() const { return right < 0; }
};

class FitPicture : public PictureFixture {
protected:
    // A long 12 x 1 x 1 row of bricks with a node variable and its legend.
    void LongModel() {
        Renew();
        AddBrick(12, 1, 1);
        AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
        document_.GetShowProp().SetShowMode(NODE_MODE);
        Complete();
        CContourEquation::UpdateCurrentContour("T");
    }
    CColorBar& Bar() { return *document_.GetTirnContour().GetColorBar(); }
    // The picture with the model, the legend, both or neither.
    plat::img::Image With(bool model, bool legend) {
        file_->ShowFile(model ? 1 : 0);
        if (legend) Bar().Show();
        else Bar().Hide();
        plat::img::Image picture = scene::RenderView(view_);
        // Model and legend are both shown again before returning, whatever was asked for, so one
        // call's choice does not leak into the next picture.
        file_->ShowFile(1);
        Bar().Show();
        return picture;
    }
    // Where the picture differs from the empty one.
    static std::vector<bool> Drawn(const plat::img::Image& picture, const plat::img::Image& empty) {
        std::vector<bool> drawn(picture.rgba.size() / 4);
        // A pixel is four bytes and the compared range stops before the fourth, so alpha does not
        // count. Both pictures must have the same size, because the empty one is read at the same
        // index.
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            drawn[i] = !std::equal(&picture.rgba[4 * i], &picture.rgba[4 * i + 3], &empty.rgba[4 * i]);
        }
        return drawn;
    }
    static PixelBox BoxOf(const std::vector<bool>& drawn, int width) {
        PixelBox box;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            // The flags run row by row: with a width of 800, index 1605 is column 5 of row 2.
            if (drawn[i]) box.Add(static_cast<int>(i) % width, static_cast<int>(i) / width);
        }
        return box;
    }
    // The white sheet along the middle row of the empty picture.
    static PixelBox SheetOf(const plat::img::Image& empty) {
        PixelBox box;
        for (int x = 0; x < empty.width; ++x) {
            const Rgb c = At(empty, x, empty.height / 2);
            // Only pure white counts as sheet. A single row is read, so left and right are the
            // useful edges here; top and bottom both name that row.
            if (c.r == 255 && c.g == 255 && c.b == 255) box.Add(x, empty.height / 2);
        }
        return box;
    }
};

TEST_F(FitPicture, TheModelFillsTheSheetBesideTheLegendWithAMargin) {
    struct Case {
        int handedness, projection;
    };
    for (const Case c : {Case{scene::HandednessLeft, scene::ProjOrthographic}, Case{scene::HandednessRight, scene::ProjOrthographic},
                         Case{scene::HandednessRight, scene::ProjPerspective}}) {
        SCOPED_TRACE(testing::Message() << "handedness " << c.handedness << ", projection " << c.projection);
        LongModel();
        view_.SetHandedness(c.handedness);
        document_.getModelView()->GetPaper()->SetDrawing2DModeMatix();  // as the program's view set-up does
        LookAlong(scene::HViewXY, c.projection);
        // Taken once the camera is set: the later pictures are compared with it pixel by pixel and
        // so need the same view.
        const plat::img::Image empty = With(false, false);
        const std::vector<bool> model = Drawn(With(true, false), empty);
        const std::vector<bool> legend = Drawn(With(false, true), empty);
        plat::img::Save(With(true, true), testsupport::ScreenshotPath("display_fit"));

        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_FALSE(model[i] && legend[i]) << "legend over the model at pixel " << i % 800 << ", " << i / 800;
        }
        const PixelBox sheet = SheetOf(empty);
        const PixelBox drawn = BoxOf(model, empty.width);
        const PixelBox key = BoxOf(legend, empty.width);
        ASSERT_FALSE(sheet.Empty() || drawn.Empty() || key.Empty());
        const int width = sheet.right - sheet.left;
        const int free = key.left - sheet.left;  // the legend stands at the sheet's right
        // Whole pixels, rounded down: a sheet 520 wide asks for 10.
        const int margin = width / 50;           // at least 2 % on either side
        EXPECT_GE(drawn.left - sheet.left, margin);
        EXPECT_GE(key.left - drawn.right, margin);
        // The margins alone would also pass for a tiny model. With 400 free pixels the drawing
        // must span at least 320.
        EXPECT_GE(drawn.right - drawn.left, free * 8 / 10) << "the model fills the free part";
    }
}

TEST_F(FitPicture, FitViewUndoesAPanAndAZoom) {
    LongModel();
    LookAlong(scene::HViewXY);
    scene::HCamera fitted;
    view_.GetCamera(fitted);
    scene::HCamera moved = fitted;
    // Position and target move by the same vector, so the direction of view stays and just the
    // place looked at shifts.
    moved.position = moved.position + scene::Vector{30, -7, 0};
    moved.target = moved.target + scene::Vector{30, -7, 0};
    view_.SetCamera(moved);
    view_.ZoomCamera(8);
    // LookAlong ended with this same call, so the camera saved above is the fit's own result and
    // the test needs no absolute figures.
    document_.getModelView()->OnViewZoomwindow();
    scene::HCamera again;
    view_.GetCamera(again);
    EXPECT_NEAR(again.target.x, fitted.target.x, 1e-3f);
    EXPECT_NEAR(again.target.y, fitted.target.y, 1e-3f);
    EXPECT_NEAR(again.fieldWidth, fitted.fieldWidth, 1e-3f);
}

}  // namespace
}  // namespace display_test
