// A small 3D result with contour lines, a slice at mid-x and spheres on the
// slice, rendered headless: the picture shows each of them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "display/contour_equation.h"
#include "display/slices_object.h"
#include "display/sphere.h"
#include "display/sphere_object.h"
#include "display/tests/contour_line_fixture.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_model_view.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/view/display.h"
#include "testsupport/screenshot.h"

namespace display_test {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const plat::img::Image& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

class ResultPicture : public DisplayFixture {
protected:
    // Where a world point is drawn, in pixels from the upper left of the 800 x 400 view.
    std::pair<int, int> Pixel(const scene::Point& world) {
        scene::Point window;
        scene::Open_Segment_By_Key(view_.GetSceneKey());
        scene::Compute_Coordinates(".", "world", world, "local window", window);
        scene::Close_Segment();
        return {static_cast<int>((window.x + 1) * 400), static_cast<int>((1 - window.y) * 200)};
    }
    // Whether a pixel of the colour lies within `radius` of the point.
    static bool Near(const plat::img::Image& image, std::pair<int, int> at, int radius,
                     bool (*wanted)(const Rgb&)) {
        for (int y = at.second - radius; y <= at.second + radius; ++y)
            for (int x = at.first - radius; x <= at.first + radius; ++x) {
                if (x >= 0 && y >= 0 && x < image.width && y < image.height && wanted(At(image, x, y))) return true;
            }
        return false;
    }
};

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

    // The configured line colour is red.
    ASSERT_EQ(CSystemConfig::GetInstance()->m_clrContourLineColor, 0x0000FFu);
    const auto red = [](const Rgb& c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    // The line of level T = 1 on the bottom face z = 0 runs from (1, 0) to (0, 1).
    EXPECT_TRUE(Near(picture, Pixel({0.5f, 0.5f, 0}), 3, red));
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
