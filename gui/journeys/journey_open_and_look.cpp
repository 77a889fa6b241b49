// A new user opens the solver's results and looks at them.
#include <algorithm>

#include "journey.h"

namespace journey {

namespace {
// The ribbon's box of contour variables (gui/res/ribbons.uires).
constexpr int kContourBox = 32861;

// How wide the model shows along the row `y` of the window's picture: its
// contour colours are saturated, the view's background is grey, white or
// pale blue.
int ModelWidth(const plat::img::Image& picture, int y) {
    int width = 0;
    for (int x = 0; x < picture.width; ++x) {
        const std::uint8_t* p = picture.Pixel(x, y);
        width += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 150 ? 1 : 0;
    }
    return width;
}
}  // namespace

TEST_F(Journey, open_and_look) {
    const std::filesystem::path data = SolveExample("uniaxial_compression_2d") / "data";
    StartMorvane();
    EXPECT_TRUE(WaitForTitle(MainWindow(), "Morvane"));
    Shot("started");

    // Ctrl+O with the focus on the 3D view opens the file dialog.
    const Place view = ViewPlace(MainWindow());
    const int centreX = view.x + view.width / 2, centreY = view.y + view.height / 2;
    X().Click(centreX, centreY);
    X().Key("ctrl+o");
    WindowId dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u) << "Ctrl+O opened no dialog";
    Shot("open_dialog");
    // The results folder lists the solver's .3dtirn files.
    X().Key("ctrl+l");
    X().Type(data.string());
    X().Key("Return");
    WaitForPicture(dialog);
    Shot("data_folder");
    X().Key("ctrl+l");
    X().Type("stress_strain30-0.3dtirn");
    X().Key("Return");
    ASSERT_TRUE(WaitForWindowToClose(dialog));
    EXPECT_TRUE(WaitForTitle(MainWindow(), "stress_strain30-0.3dtirn - Morvane")) << X().Title(MainWindow());
    WaitForPicture(MainWindow());
    Shot("opened");

    // The contour variable is chosen from the ribbon's box.
    plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Id(kContourBox, "ribbon combo"));
    Shot("contour_list");
    X().Key("Down");
    X().Key("Return");
    WaitForPicture(MainWindow(), before);
    Shot("contour_changed");

    // Orbiting with the mouse turns the model.
    before = X().Capture(MainWindow());
    X().Drag(centreX, centreY, centreX + 120, centreY + 60);
    WaitForPicture(MainWindow(), before);
    Shot("orbited");

    // Turning the wheel forward zooms in.
    before = X().Capture(MainWindow());
    X().Wheel(centreX, centreY, 3);
    const plat::img::Image zoomed = WaitForPicture(MainWindow(), before);
    Shot("wheel_forward");
    const int row = centreY - X().Where(MainWindow()).y;
    EXPECT_GT(ModelWidth(zoomed, row), ModelWidth(before, row) * 6 / 5)
        << ModelWidth(before, row) << " -> " << ModelWidth(zoomed, row);

    X().Click(centreX, centreY);
    X().Key("ctrl+o");
    dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u) << "Ctrl+O opened no dialog the second time";
    X().Key("Escape");
    EXPECT_TRUE(WaitForWindowToClose(dialog));
}

}  // namespace journey
