// Pictures of the view before and after the program's mouse gestures, sent
// through the event manager: the brick moves with a middle drag, turns about
// its middle with a right drag and grows with a wheel notch; a 2D model does
// not turn. The pictures are left in the folder's build folder, wherever
// the test is run from.
#include <cmath>
#include <string>

#include "operator_fixture.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/view/display.h"

namespace operators_test {
namespace {

// Where the red faces of the model are in a picture.
struct RedArea {
    int count = 0;
    double x = 0, y = 0;  // centroid, pixels
    int left = 1 << 30, right = -1;
};

bool IsRed(const plat::img::Image& image, int x, int y) {
    const std::uint8_t* p = image.Pixel(x, y);
    return p[0] >= 90 && p[1] <= p[0] / 3 && p[2] <= p[0] / 3;
}

// The number of pixels red in one picture and not in the other.
int RedChanges(const plat::img::Image& a, const plat::img::Image& b) {
    int changes = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) changes += IsRed(a, x, y) != IsRed(b, x, y);
    }
    return changes;
}

RedArea FindRed(const plat::img::Image& image) {
    RedArea area;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!IsRed(image, x, y)) continue;
            ++area.count;
            area.x += x, area.y += y;
            area.left = std::min(area.left, x), area.right = std::max(area.right, x);
        }
    }
    if (area.count > 0) area.x /= area.count, area.y /= area.count;
    return area;
}

class MousePicture : public OperatorView {
protected:
    plat::img::Image Picture(const std::string& name) {
        plat::img::Image image = scene::RenderView(view_);
        plat::img::Save(image, std::string(OPERATORS_PICTURE_DIR) + "/mouse_" + name + ".png");
        return image;
    }
    // Where a world point is drawn, in pixels from the upper left.
    scene::Point Pixel(const scene::Point& world) {
        const scene::Point window = InWindow(world);
        return {(window.x + 1) * 400, (1 - window.y) * 200, 0};
    }
};

TEST_F(MousePicture, TheBrickMovesTurnsAndGrowsWithTheMouse) {
    ShowBrick();
    view_.ZoomCamera(0.6);  // room to move
    const RedArea start = FindRed(Picture("start"));
    ASSERT_GT(start.count, 1000);

    Drag(scene::HE_MButtonDown, scene::MVO_MBUTTON, 400, 200, 460, 230);
    const plat::img::Image pannedPicture = Picture("panned");
    const RedArea panned = FindRed(pannedPicture);
    EXPECT_NEAR(panned.x - start.x, 60, 1.5);
    EXPECT_NEAR(panned.y - start.y, 30, 1.5);
    EXPECT_NEAR(panned.count, start.count, start.count * 0.02);

    const scene::Point middle = Pixel({2, 2, 2});
    const scene::Camera before = CurrentCamera();
    Drag(scene::HE_RButtonDown, scene::MVO_RBUTTON, 300, 250, 420, 150);
    const plat::img::Image turnedPicture = Picture("turned");
    const RedArea turned = FindRed(turnedPicture);
    EXPECT_NE(CurrentCamera(), before);
    EXPECT_NEAR(Pixel({2, 2, 2}).x, middle.x, 0.5);
    EXPECT_NEAR(Pixel({2, 2, 2}).y, middle.y, 0.5);
    // A brick turned about its middle stays centred on it, and shows other faces.
    EXPECT_NEAR(turned.x, middle.x, 2);
    EXPECT_NEAR(turned.y, middle.y, 2);
    EXPECT_GT(RedChanges(pannedPicture, turnedPicture), panned.count / 20);

    // A forward turn of the wheel zooms in, with the view's wheel inverted as
    // the program sets it up.
    view_.SetInvertMouseWheelZoom(true);
    scene::HEventInfo wheel(&view_);
    wheel.SetMouseWheel(400, 200, 120, 0);
    view_.HandleEvent(wheel);
    const RedArea zoomed = FindRed(Picture("zoomed"));
    EXPECT_NEAR(double(zoomed.right - zoomed.left) / (turned.right - turned.left), 1.1, 0.02);
}

TEST_F(MousePicture, ARightDragLeavesA2DModelAsItWas) {
    AddBox({0, 0, 0}, {2, 1, 0}, false);
    view_.SetViewMode(scene::HViewXY, false, false);
    modelView_->OnViewZoomwindow();
    const plat::img::Image before = Picture("flat_before");
    ASSERT_GT(FindRed(before).count, 1000);
    Drag(scene::HE_RButtonDown, scene::MVO_RBUTTON, 300, 250, 360, 200);
    EXPECT_EQ(Picture("flat_after").rgba, before.rgba);
}

}  // namespace
}  // namespace operators_test
