// Without a window manager a dialog still paints as soon as it is shown.
#include "journey.h"

namespace journey {

namespace {

class BareScreen : public Journey {
protected:
    bool WithWindowManager() const override { return false; }
};

// Most of a painted dialog is its light face; an unpainted one is black.
double DarkShare(const plat::img::Image& picture) {
    long dark = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.Pixel(x, y);
            dark += p[0] + p[1] + p[2] < 60 ? 1 : 0;
        }
    }
    return picture.empty() ? 1.0 : double(dark) / (double(picture.width) * picture.height);
}
}  // namespace

TEST_F(BareScreen, bare_screen) {
    const std::filesystem::path data = SolveExample("uniaxial_compression_2d") / "data";
    StartMorvane({data / "stress_strain30-0.3dtirn"});
    for (const std::string item : {"分析类型", "计算控制"}) {
        SCOPED_TRACE(item);
        DoubleClick(MainWindow(), Label(item, "tree item"));
        const WindowId dialog = WaitForDialog();
        ASSERT_NE(dialog, 0u);
        Shot("dialog_" + item);
        EXPECT_LT(DarkShare(X().Capture(dialog)), 0.2) << "the dialog is not painted";
        X().Key("Escape");
        EXPECT_TRUE(WaitForWindowToClose(dialog));
    }
}

}  // namespace journey
