// A shown slice as the view shows it: never hidden behind the model that
// surrounds it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "display/contour_equation.h"
#include "display/slices_object.h"
#include "display/tests/picture_fixture.h"
#include "files/file_object.h"

namespace display_test {
namespace {

class SlicePicture : public PictureFixture {
protected:
    // A 4 x 2 x 2 brick with T = x + y in node mode, faces shown, seen from +x.
    void Brick() {
        Renew();
        AddBrick(4, 2, 2);
        AddNodeVariable("T", [](const CCell& c) { return c.GetData(0) + c.GetData(1); });
        document_.GetShowProp().SetShowMode(NODE_MODE);
        Complete();
        CContourEquation::UpdateCurrentContour("T");
        LookAlong(scene::HViewYZ);
    }
    void Slice(int show) {
        CSlicesObject& slices = *document_.GetSlicesObj();
        slices.Show(show);
        slices.SetPlaneType("X");
        slices.SetValue(1.5f);
        slices.UpdateSlices(true);
    }
    // How many pixels over the slice's middle part differ clearly between the pictures.
    int Changed(const plat::img::Image& a, const plat::img::Image& b) {
        const auto [left, top] = Pixel({1.5f, 0.5f, 1.5f});
        const auto [right, bottom] = Pixel({1.5f, 1.5f, 0.5f});
        int changed = 0;
        for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y)
            for (int x = std::min(left, right); x <= std::max(left, right); ++x) {
                const Rgb p = At(a, x, y), q = At(b, x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ++changed;
            }
        return changed;
    }
    int Area() {
        const auto [left, top] = Pixel({1.5f, 0.5f, 1.5f});
        const auto [right, bottom] = Pixel({1.5f, 1.5f, 0.5f});
        return (std::abs(right - left) + 1) * (std::abs(bottom - top) + 1);
    }
};

TEST_F(SlicePicture, AShownSliceIsSeenThroughTheModelAndTheModelIsWholeAgainWithout) {
    Brick();
    const plat::img::Image before = Picture("display_slice_off");
    Slice(1);
    const plat::img::Image sliced = Picture("display_slice");
    // The slice at x = 1.5 (T from 1.5 to 3.5) lies behind the face x = 4 (T from 4 to 6).
    EXPECT_GT(Changed(before, sliced), Area() * 9 / 10);
    Slice(0);
    EXPECT_EQ(Changed(before, Picture("display_slice_off_again")), 0);
    EXPECT_TRUE(log_.empty()) << log_.front();
}

}  // namespace
}  // namespace display_test
