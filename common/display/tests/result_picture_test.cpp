// A small 3D result with contour lines, a slice at mid-x and spheres on the
// slice, rendered headless: the picture shows each of them.
#include <gtest/gtest.h>

#include "display/contour_equation.h"
#include "display/slices_object.h"
#include "display/sphere.h"
#include "display/sphere_object.h"
#include "display/tests/picture_fixture.h"
#include "files/file_object.h"

namespace display_test {
namespace {

using ResultPicture = PictureFixture;

TEST_F(ResultPicture, LinesSliceAndSpheresAreInThePicture) {
    Renew();
    AddBrick(4, 2, 2);
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(0) + c.GetData(1); });  // 0 .. 6
    document_.GetShowProp().SetShowMode(NODE_MODE);
    Complete();
    CContourEquation::UpdateCurrentContour("T");
    // Faces off, so that the slice inside shows; the lines stay on the surface.
    document_.GetShowProp().m_nContour = 0;
    document_.GetShowProp().m_nSameValueLine = 1;
    file_->UpdateFile();

    CSlicesObject& slices = *document_.GetSlicesObj();
    slices.Show(1);
    slices.SetPlaneType("X");
    slices.SetValue(2.0f);
    slices.UpdateSlices(true);
    CSphereObject& spheres = *document_.GetShereSetParam();
    spheres.SetVariableName("T");
    spheres.SetMinValue(0);
    spheres.SetMaxValue(6);
    spheres.SetBaseSize(0.5);
    spheres.ShowOnSlice(1);
    file_->GetSphere()->DrawShpere(file_);

    view_.SetProjMode(scene::ProjOrthographic);
    view_.SetViewMode(scene::HViewIso, false, false);
    document_.getModelView()->OnViewZoomwindow();
    const plat::img::Image picture = scene::RenderView(view_);
    plat::img::Save(picture, testsupport::ScreenshotPath("display_result"));

    // The lines are black.
    const auto black = [](const Rgb& c) { return c.r < 60 && c.g < 60 && c.b < 60; };
    // The line of level T = 1 on the bottom face z = 0 runs from (1, 0) to (0, 1).
    EXPECT_TRUE(Near(picture, Pixel({0.5f, 0.5f, 0}), 3, black));
    // The slice node (2, 2, 2) has T = 4: a sphere coloured past green towards yellow.
    const auto sphere = [](const Rgb& c) { return c.g > 150 && c.r > 100 && c.b < 80; };
    EXPECT_TRUE(Near(picture, Pixel({2, 2, 2}), 2, sphere));
    // Between the slice's nodes its faces carry the colour table's colours.
    const auto coloured = [](const Rgb& c) {
        return std::abs(c.r - c.g) > 40 || std::abs(c.g - c.b) > 40 || std::abs(c.r - c.b) > 40;
    };
    EXPECT_TRUE(Near(picture, Pixel({2, 0.5f, 1.5f}), 1, coloured));
    const auto [lowX, lowY] = Pixel({2, 0.3f, 1.7f});
    const auto [highX, highY] = Pixel({2, 1.7f, 1.7f});
    const Rgb low = At(picture, lowX, lowY);
    const Rgb high = At(picture, highX, highY);
    EXPECT_TRUE(low.r != high.r || low.g != high.g || low.b != high.b);  // the slice follows T = x + y
    EXPECT_TRUE(log_.empty()) << log_.front();
}

}  // namespace
}  // namespace display_test
