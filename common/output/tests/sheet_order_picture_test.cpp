// Charts on the sheet as the view draws them: the one placed later lies over
// the earlier one where they overlap, however deep their canvases are.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/color_bar.h"
#include "display/color_map.h"
#include "frame/system_config.h"
#include "output/tests/curve_mark_fixture.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/display.h"

namespace output_test {
namespace {

class SheetOrderPicture : public CurveMarkFixture {
protected:
    // Pixels inside the chart's canvas (a few pixels in from its frame)
    // where the two pictures differ.
    int DifferencesInCanvas(const plat::img::Image& a, const plat::img::Image& b, const CKqMarkCurvePlotting& chart) {
        int left = a.width, right = 0, top = a.height, bottom = 0;
        for (const Point& corner : chart.GetCanvasPoints()) {
            const Point w = CComFunction::NoCamaraPtToWindowPt(corner);
            const int x = static_cast<int>((w.x + 1) / 2 * a.width), y = static_cast<int>((1 - w.y) / 2 * a.height);
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
        int count = 0;
        for (int y = std::max(top + 3, 0); y < std::min(bottom - 3, a.height); ++y)
            for (int x = std::max(left + 3, 0); x < std::min(right - 3, a.width); ++x)
                count += !std::equal(a.Pixel(x, y), a.Pixel(x, y) + 3, b.Pixel(x, y));
        return count;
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
