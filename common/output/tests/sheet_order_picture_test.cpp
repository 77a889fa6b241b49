// Charts on the sheet as the view draws them: the one placed later lies over
// the earlier one where they overlap, however deep their canvases are.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/color_bar.h"
#include "display/color_map.h"
#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "output/probe_drawing.h"
#include "output/probe_records.h"
#include "output/tests/curve_mark_fixture.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/display.h"

namespace output_test {
namespace {

class SheetOrderPicture : public CurveMarkFixture {
protected:
    struct Box {
        int left, top, right, bottom;
    };
    // The chart's canvas in pixels of the picture, a few pixels in from its frame.
    static Box CanvasBox(const plat::img::Image& picture, const CKqMarkCurvePlotting& chart) {
        Box box{picture.width, picture.height, 0, 0};
        for (const Point& corner : chart.GetCanvasPoints()) {
            const Point w = CComFunction::NoCamaraPtToWindowPt(corner);
            const int x = static_cast<int>((w.x + 1) / 2 * picture.width);
            const int y = static_cast<int>((1 - w.y) / 2 * picture.height);
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
        return {std::max(box.left + 3, 0), std::max(box.top + 3, 0), std::min(box.right - 3, picture.width),
                std::min(box.bottom - 3, picture.height)};
    }
    // Pixels of the box for which wanted(x, y) holds.
    template <class Wanted>
    static int CountIn(const Box& box, Wanted wanted) {
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) count += wanted(x, y);
        return count;
    }
    // Pixels inside the chart's canvas where the two pictures differ.
    static int DifferencesInCanvas(const plat::img::Image& a, const plat::img::Image& b, const CKqMarkCurvePlotting& chart) {
        return CountIn(CanvasBox(a, chart), [&](int x, int y) { return !std::equal(a.Pixel(x, y), a.Pixel(x, y) + 3, b.Pixel(x, y)); });
    }
};

TEST_F(SheetOrderPicture, AChartPlacedLaterCoversTheEarlierOne) {
    auto first = MakeChart(DispLoad());
    const std::vector<Point> line = Polyline(first->GetCurveLineKeys()[0]);
    ASSERT_GE(line.size(), 3u);
    const Point middle((line[1].x + line[2].x) / 2, (line[1].y + line[2].y) / 2, 0);
    ASSERT_GT(SeriesPixelsNear(plat::scene::RenderView(view_), middle), 0);

    // A second chart over the first, its own series blue and elsewhere.
    auto second = MakeChart(DispLoad(), "ex", "Sx");
    second->ModifyCurveColor(0, 0xFF0000);
    EXPECT_EQ(SeriesPixelsNear(plat::scene::RenderView(view_), middle), 0);

    // The first placed again on top.
    plat::scene::Bring_To_Front_By_Key(first->GetMarkKey());
    EXPECT_GT(SeriesPixelsNear(plat::scene::RenderView(view_), middle), 0);
}

}  // namespace
}  // namespace output_test

namespace output_test {
namespace {

// The colour legend was placed when the data set opened: a chart placed over
// it later hides it; the legend placed again lies on top.
TEST_F(SheetOrderPicture, TheLegendGoesUnderAChartPlacedLater) {
    CSystemConfig::GetInstance()->SetColorBarParam(100, 10);
    CColorBar bar;
    bar.Create(0);
    bar.SetMaxMinValue(8, 0);
    bar.SetList({"0", "2", "4", "6", "8"});
    ASSERT_EQ(bar.Draw(), 1);
    ASSERT_NE(bar.GetColorMap()->GetMarkKey(), plat::scene::kNoKey);
    auto chart = MakeChart(DispLoad());
    const auto canvas = chart->GetCanvasPoints();
    bar.SetPosition(Point((canvas[0].x + canvas[2].x) / 2, (canvas[0].y + canvas[2].y) / 2, 0));
    bar.Hide();
    const plat::img::Image without = plat::scene::RenderView(view_);
    bar.Show();
    EXPECT_EQ(DifferencesInCanvas(plat::scene::RenderView(view_), without, *chart), 0);

    plat::scene::Bring_To_Front_By_Key(bar.GetColorMap()->GetMarkKey());
    EXPECT_GT(DifferencesInCanvas(plat::scene::RenderView(view_), without, *chart), 100);
}

}  // namespace
}  // namespace output_test

namespace output_test {
namespace {

// A probe drawn through the model, in front of its faces, still goes under
// a chart on the sheet.
TEST_F(SheetOrderPicture, AChartLiesOverAProbeInTheModel) {
    const Key root = document_.GetRootKey();
    ASSERT_TRUE(plat::scene::Open_Segment_By_Key(root));
    const Key probes = plat::scene::Open_Segment("");
    plat::scene::Close_Segment();
    plat::scene::Close_Segment();
    Point low, high;
    ASSERT_TRUE(plat::scene::Compute_Circumcuboid_By_Key(root, low, high));
    OutPutBLLineData probe;
    probe.start = {low.x, (low.y + high.y) / 2, high.z};
    probe.end = {high.x, (low.y + high.y) / 2, high.z};
    probe.divisionCount = 2;
    probe.lineColour = 0x00FF00;
    DrawProbeLine(probes, probe, {(high.x - low.x) / 20, 0, true});
    const plat::img::Image without = plat::scene::RenderView(view_);

    auto chart = MakeChart(DispLoad());
    // A new chart stands in a corner: the user drags it over the model.
    const Point middle = CComFunction::WindowPtToNoCamaraPt(Point(0, 0, 0));
    ASSERT_EQ(chart->MoveContralPoint("center", middle.x, middle.y, 0), 1);
    const plat::img::Image with = plat::scene::RenderView(view_);
    const Box canvas = CanvasBox(with, *chart);
    auto green = [](const plat::img::Image& picture) {
        return [&picture](int x, int y) {
            const std::uint8_t* rgb = picture.Pixel(x, y);
            return rgb[1] > 100 && rgb[0] < 80 && rgb[2] < 80;
        };
    };
    EXPECT_GT(CountIn(canvas, green(without)), 100) << "the probe runs under the canvas";
    EXPECT_EQ(CountIn(canvas, green(with)), 0);
}

}  // namespace
}  // namespace output_test
