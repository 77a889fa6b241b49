#pragma once
// A drawn data set rendered headless as the 800 x 400 view shows it, with
// readers of the picture's pixels at world points.
#include <cstdlib>
#include <string>
#include <utility>

#include "display/tests/contour_line_fixture.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_model_view.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/view/display.h"
#include "testsupport/screenshot.h"

namespace display_test {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline Rgb At(const plat::img::Image& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

inline Rgb RgbOf(COLORREF colour) {
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF), static_cast<int>((colour >> 16) & 0xFF)};
}

// Colours within a few steps of each other (the light leaves a face turned
// to the eye its colour, up to rounding).
inline bool Close(const Rgb& a, const Rgb& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class PictureFixture : public DisplayFixture {
protected:
    // A legend of the size the shipped settings give.
    PictureFixture() { CSystemConfig::GetInstance()->SetColorBarParam(100, 10); }

    // Where a world point is drawn, in pixels from the upper left of the view.
    std::pair<int, int> Pixel(const scene::Point& world) {
        scene::Point window;
        scene::Open_Segment_By_Key(view_.GetSceneKey());
        scene::Compute_Coordinates(".", "world", world, "local window", window);
        scene::Close_Segment();
        return {static_cast<int>((window.x + 1) * 400), static_cast<int>((1 - window.y) * 200)};
    }
    Rgb ColourAt(const plat::img::Image& image, const scene::Point& world) {
        const auto [x, y] = Pixel(world);
        return At(image, x, y);
    }
    // Whether a pixel of the colour lies within `radius` of the point.
    template <class Wanted>
    static bool Near(const plat::img::Image& image, std::pair<int, int> at, int radius, Wanted wanted) {
        for (int y = at.second - radius; y <= at.second + radius; ++y)
            for (int x = at.first - radius; x <= at.first + radius; ++x) {
                if (x >= 0 && y >= 0 && x < image.width && y < image.height && wanted(At(image, x, y))) return true;
            }
        return false;
    }
    // The view as it is, kept as a screenshot under the name.
    plat::img::Image Picture(const std::string& name) {
        plat::img::Image picture = scene::RenderView(view_);
        plat::img::Save(picture, testsupport::ScreenshotPath(name));
        return picture;
    }
    // Looks along the direction at the whole model, as the view's fit does.
    void LookAlong(int mode, int projection = scene::ProjOrthographic) {
        view_.SetProjMode(projection);
        view_.SetViewMode(mode, false, false);
        document_.getModelView()->OnViewZoomwindow();
    }
    // The show mode as the view's buttons set it: legend, colour table, colours.
    void ShowMode(MShowMode mode) {
        document_.GetShowProp().SetShowMode(mode);
        document_.UpdateContourMap();
        file_->UpdateFile();
    }
};

}  // namespace display_test
