// The curve window: tick values and labels, the pixel layout of the painted
// chart, selection and dragging of its parts with the mouse, and columns
// without a range, which draw no axis.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "output/curve_data.h"
#include "output/curve_table_reader.h"
#include "output/curve_wnd.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/styles.h"
#include "platform/ui/user_input.h"

namespace ui = plat::ui;

namespace {

// Checks number formatting and tick arithmetic without a window, then drives a real chart window
// on a headless desktop. The fixture puts two columns into a table and hands both to the window.
// Redraw() or a mouse action paints a picture, and the tests compare single pixels and node
// positions with values worked out by hand. Those values follow from an axis crossing at (200,
// 350) and axes 300 pixels long.
TEST(CurveWndFormatNumber, ShortensTheMantissaOfExponentForms)
{
    // Zero and magnitudes from 1 to below 10 keep their digits. Other values take an exponent and
    // at most one decimal, so 1234.5 gives 1.2e3 and 0.5 gives 5e-1.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},        {2.5, "2.5"},       {3.14159, "3.14159"}, {12.5, "1.2e1"},   {1234.5, "1.2e3"},
        {100, "1e2"},    {0.5, "5e-1"},      {-0.25, "-2.5e-1"},   {10, "1e1"},       {-1.6, "-1.6"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(CCurveWnd::FormatNumber(value), text) << value;
}

// Sets the range directly, without data or InitCoord(), so a case can use a gap that is zero,
// negative or tiny.
CCurveData Column(double min, double max, double gap, double origin = 0)
{
    CCurveData column(0, "c");
    column.SetMinCoord(min);
    column.SetMaxCoord(max);
    column.SetGapValue(gap);
    column.SetOriginCoord(origin);
    return column;
}

TEST(CurveNodeTicks, UpFromTheStartThenDown)
{
    // The order counts: from start upwards, then downwards without repeating start. For -1 to 7 by
    // 1.6 the next tick up would be 8 and the first one down -1.6, both out of range, so 6.4 is
    // the last.
    struct Case {
        double min, max, gap, start;
        std::vector<double> ticks;
    } cases[] = {
        {0, 10, 2, 0, {0, 2, 4, 6, 8, 10}},
        {-1, 7, 1.6, 0, {0, 1.6, 3.2, 4.8, 6.4}},
        {-4, 4, 2, 0, {0, 2, 4, -2, -4}},
        // Endless or undefined loops draw nothing.
        {2, 2, 1, 0, {}},
        {0, 10, 0, 0, {}},
        {0, 10, -2, 0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> ticks = CCurveNode::TickValues(Column(c.min, c.max, c.gap), c.start);
        // Stops on a wrong count, because the loop below indexes both vectors.
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.min << ".." << c.max;
        for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
    // A maximum missed by floating-point error still gets its tick.
    EXPECT_EQ(CCurveNode::TickValues(Column(0, 0.3, 0.1), 0).size(), 4u);
    // A tiny gap is bounded.
    EXPECT_EQ(CCurveNode::TickValues(Column(0, 1, 1e-12), 0).size(), static_cast<std::size_t>(CCurveNode::kMaxTicks));
}

class CurveWindow : public ::testing::Test {
protected:
    CurveWindow()
    {
        ui::Desktop::Get().Reset();
        ui::Desktop::Get().SetDriver(&driver_);
        parent_.Create(nullptr, 0, {0, 0, 640, 480}, ui::WS_VISIBLE);
        wnd_.CreateOver(&parent_, {0, 0, 600, 450});
        x_ = new CCurveData(0, "x");
        y_ = new CCurveData(1, "y");
        // On 300-pixel axes the middle point (5, 4) lies 150 right of the crossing and 120 above
        // it, at (350, 230).
        for (double v : {0.0, 5.0, 10.0}) x_->AddData(v);
        for (double v : {0.0, 4.0, 10.0}) y_->AddData(v);
        x_->InitCoord();
        y_->InitCoord();
        // Red is the lowest byte of the colour, so this value paints a red curve.
        x_->SetColor(0x0000FF);
        table_.Add(x_);
        table_.Add(y_);
        wnd_.SetCurveObject(&table_);
        wnd_.SetXData(x_);
        wnd_.SetYData(y_);
    }
    // Runs before the members are destroyed, so the desktop is reset while driver_ still exists.
    ~CurveWindow() override { ui::Desktop::Get().Reset(); }

    bool IsWhite(int x, int y) const
    {
        // An exact match, so even a faint tint counts as painted.
        return Rgb(x, y) == std::array<int, 3>{255, 255, 255};
    }
    std::array<int, 3> Rgb(int x, int y) const
    {
        const std::uint8_t* pixel = wnd_.Picture().Pixel(x, y);
        return {pixel[0], pixel[1], pixel[2]};
    }

    ui::HeadlessDriver driver_;
    ui::Window parent_;
    CCurveWnd wnd_;
    CCurveObject table_;
    CCurveData* x_;
    CCurveData* y_;
};

TEST_F(CurveWindow, DrawsAxesTicksAndCurveAtTheCrossing)
{
    EXPECT_EQ(wnd_.GetDlgCtrlID(), CCurveWnd::kControlId);
    EXPECT_EQ(wnd_.TitleNode().X(), 300);
    EXPECT_EQ(wnd_.TitleNode().Y(), 400);
    EXPECT_EQ(wnd_.LegendNode().X(), 480);
    wnd_.Redraw();
    // Axes cross at (200, 350); the x axis runs from 195 to 505, ticks every
    // 60 pixels rise 5 pixels above it.
    EXPECT_EQ(wnd_.CurveNode().Bounds(), (plat::img::Rect{195, 45, 505, 355}));
    EXPECT_FALSE(IsWhite(196, 350));
    EXPECT_FALSE(IsWhite(260, 347));
    EXPECT_TRUE(IsWhite(260, 344)) << "a tick rises 5 pixels, no more";
    // Halfway between the ticks at 200 and 260, so nothing may stand above the axis here.
    EXPECT_TRUE(IsWhite(230, 347));
    EXPECT_FALSE(IsWhite(200, 100));
    // The curve runs from (200, 350) through (350, 230) to (500, 50) in red.
    EXPECT_EQ(Rgb(350, 230)[0], 255);
    // White also has 255 in red, so only the low green value tells the curve from bare paper.
    EXPECT_LT(Rgb(350, 230)[1], 128);
    // The legend frame.
    EXPECT_EQ(wnd_.LegendNode().Bounds(), (plat::img::Rect{460, 30, 580, 130}));
    EXPECT_FALSE(IsWhite(520, 30));
}

TEST_F(CurveWindow, ClickSelectsAndDragMovesOnlyThatPart)
{
    wnd_.Redraw();
    // Inside the legend but right of 505, where the curve's bounds end; the two overlap from 460
    // on.
    ui::user::Click(wnd_, {540, 100});
    EXPECT_TRUE(wnd_.LegendNode().IsSelected());
    EXPECT_FALSE(wnd_.CurveNode().IsSelected());
    // No Redraw() comes first: the click itself has to repaint the frame in the selection's red.
    EXPECT_EQ(Rgb(580, 80), (std::array<int, 3>{255, 0, 0}));

    // The press is far from the legend, yet the selected part moves by the mouse's path: 30 right
    // and 10 up.
    ui::user::MouseDown(wnd_, {100, 100});
    ui::user::MouseMove(wnd_, {130, 90});
    ui::user::MouseUp(wnd_, {130, 90});
    EXPECT_EQ(wnd_.LegendNode().X(), 510);
    EXPECT_EQ(wnd_.LegendNode().Y(), 40);
    EXPECT_EQ(wnd_.CurveNode().X(), 200);

    // A click on nothing deselects all; the next drag moves nothing.
    ui::user::Click(wnd_, {20, 20});
    ui::user::MouseDown(wnd_, {20, 20});
    ui::user::MouseMove(wnd_, {60, 60});
    EXPECT_EQ(wnd_.LegendNode().X(), 510);
}

TEST_F(CurveWindow, ConstantColumnDrawsNoAxisAndCenteringLeavesThePosition)
{
    CCurveData* constant = new CCurveData(2, "k");
    constant->AddData(3);
    constant->AddData(3);
    constant->InitCoord();
    table_.Add(constant);
    wnd_.SetYData(constant);
    wnd_.CenterCurve();
    wnd_.Redraw();
    EXPECT_EQ(wnd_.CurveNode().X(), 200);
    // The x column still has a range, but its axis is not painted either once the y column has
    // none.
    EXPECT_TRUE(IsWhite(300, 350));
}

TEST_F(CurveWindow, ShortYColumnEndsTheCurveAndCenteringMovesTheCrossing)
{
    CCurveData* shortY = new CCurveData(2, "s");
    shortY->AddData(0);
    shortY->AddData(10);
    shortY->InitCoord();
    table_.Add(shortY);
    wnd_.SetYData(shortY);
    wnd_.SetLegendVisible(false);
    wnd_.SetTitleVisible(false);
    wnd_.Redraw();
    // Two points: (200, 350) to (350, 50); nothing towards x = 500.
    EXPECT_TRUE(IsWhite(450, 100));
    wnd_.CenterCurve();
    // Bounds 200..510 by 45..350 put in the middle of 600 by 450.
    EXPECT_EQ(wnd_.CurveNode().X(), 200 + 300 - 355);
    // The middle of the bounds is (355, 197), with 197.5 cut to a whole pixel, so the crossing
    // moves 55 left and 28 down.
    EXPECT_EQ(wnd_.CurveNode().Y(), 350 + 225 - 197);
}

}  // namespace
