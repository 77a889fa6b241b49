// The curve chart on the sheet: its first drawing, its axes, the handles,
// keys, paste, hit test and highlight, property edits, the series
// bookkeeping and styles, the edit dialog on double-click and the rendered
// picture.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/com_function.h"
#include "output/dlg_operate_curve.h"
#include "output/tests/curve_mark_fixture.h"
#include "platform/scene/database.h"
#include "platform/scene/view/display.h"
#include "platform/system/numbers.h"
#include "platform/ui/keys.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_object.h"
#include "propgrid/prop_truetype_font.h"

namespace output_test {
namespace {

namespace scene = plat::scene;

class CurveMark : public CurveMarkFixture {
protected:
    static bool Inside(const Point& p, const std::array<Point, 4>& c) {
        return p.x >= c[0].x && p.x <= c[2].x && p.y >= c[0].y && p.y <= c[2].y;
    }
    static void ExpectCorners(const std::array<Point, 4>& actual, const std::array<Point, 4>& expected) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << "corner " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << "corner " << i;
        }
    }
    static std::array<Point, 4> Shifted(std::array<Point, 4> c, float dx, float dy) {
        for (Point& p : c) p.x += dx, p.y += dy;
        return c;
    }
    static Key SubSegment(Key parent, const char* name) {
        scene::Open_Segment_By_Key(parent);
        const Key key = scene::Open_Segment(name);
        scene::Close_Segment();
        scene::Close_Segment();
        return key;
    }
    static std::string Visibility(Key segment) {
        scene::Open_Segment_By_Key(segment);
        const std::string text = scene::Show_Visibility();
        scene::Close_Segment();
        return text;
    }
};

// A chart over the window's middle hid the model it was drawn for: a new
// one stands in the sheet's lower left corner, a margin off its edges.
TEST_F(CurveMark, ANewChartIsACanvasInTheLowerLeftCornerWithOneSeriesInsideIt) {
    auto mark = MakeChart(DispLoad());
    // The sheet here is too small for a 160 x 96 chart in a quarter: it
    // keeps its shape and fills the quarter's width or height.
    const Point c = CComFunction::WindowPtToNoCamaraPt(Point(0, 0, 0));
    const float scale = std::min((c.x - 12) / 160, (c.y - 12) / 96);
    ASSERT_LT(scale, 1);
    const float x = 6, y = 6, w = 160 * scale, h = 96 * scale;
    ExpectCorners(mark->GetCanvasPoints(), {Point(x, y, 0), Point(x + w, y, 0), Point(x + w, y + h, 0), Point(x, y + h, 0)});
    EXPECT_FALSE(Inside(c, mark->GetCanvasPoints())) << "the window's middle stays free";
    const float legendCentre = x + w / 2;
    EXPECT_EQ(mark->GetTypeId(), 171);
    EXPECT_EQ(mark->GetCurveNames(), std::vector<std::string>{"系列1"});
    EXPECT_EQ(mark->GetCurveKeys(), std::vector<std::string>{"ey,Sy"});
    ASSERT_EQ(mark->GetLegendItemKeys().size(), 1u);
    ASSERT_EQ(mark->GetCurveLineKeys().size(), 1u);
    EXPECT_GT(mark->GetTitleHeight(), 0);
    EXPECT_GT(mark->GetLegendWidth(), 16);
    // The legend is centred over the canvas.
    scene::Open_Segment_By_Key(mark->GetLegendKey());
    scene::Matrix legend{};
    scene::Show_Modelling_Matrix(legend);
    scene::Close_Segment();
    EXPECT_NEAR(legend[12] + mark->GetLegendWidth() / 2, legendCentre, 1e-3);
    const std::vector<Point> line = Polyline(mark->GetCurveLineKeys()[0]);
    ASSERT_EQ(line.size(), 4u);
    for (const Point& p : line) EXPECT_TRUE(Inside(p, mark->GetCanvasPoints())) << p.x << "," << p.y;
    // The series starts at the axes' zero and rises to the right.
    EXPECT_LT(line[0].x, line[3].x);
    EXPECT_LT(line[0].y, line[2].y);
    // Title and legend fonts keep the regular weight they were made with.
    EXPECT_EQ(mark->m_pTitleFontProp->GetWeight(), 0);
    EXPECT_EQ(mark->m_pLegendFontProp->GetWeight(), 0);
}

// A window narrower than the sheet cuts its left part off: the chart stands
// in the lower left corner of what is shown, not off the window.
TEST_F(CurveMark, ANewChartStandsInTheShownCornerOfASheetCutOffByANarrowWindow) {
    view_.SetWindowSize(300, 400);
    const Point shown = CComFunction::WindowPtToNoCamaraPt(Point(-1, -1, 0));
    ASSERT_GT(shown.x, 0) << "the window shows less than the sheet's width";
    auto mark = MakeChart(DispLoad());
    const auto canvas = mark->GetCanvasPoints();
    EXPECT_NEAR(canvas[0].x, shown.x + 6, 1e-3);
    EXPECT_NEAR(canvas[0].y, 6, 1e-3);
    const Point middle = CComFunction::WindowPtToNoCamaraPt(Point(0, 0, 0));
    EXPECT_NEAR(canvas[1].x, middle.x - 6, 1e-3) << "shrunk to the quarter's width, its shape kept";
    EXPECT_NEAR((canvas[1].x - canvas[0].x) / (canvas[3].y - canvas[0].y), 160.0 / 96, 1e-4);
}

TEST_F(CurveMark, TypeIdMakesAChartThatWaitsForATable) {
    std::unique_ptr<CKqMarkObject> made = CKqMarkObject::FromType(CKqMarkCurvePlotting::kTypeId);
    auto* chart = dynamic_cast<CKqMarkCurvePlotting*>(made.get());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->getName(), "曲线");
    EXPECT_EQ(chart->GetCanvasKey(), scene::kNoKey);
    chart->SetHightLight();
    EXPECT_EQ(chart->IsHightLight(), 0);
    chart->ReDrawCurve();
    EXPECT_EQ(chart->OnDataChanged(), 1);
    EXPECT_EQ(chart->GetCanvasKey(), scene::kNoKey);
    EXPECT_EQ(chart->ParseParam(""), 0);
}

TEST_F(CurveMark, AxisLabelsSpanTheRangeAndTicksStandOnWholeUnits) {
    auto mark = MakeChart(Table({{"x", {-3.2, 7.9}}, {"y", {0, 1}}}), "x", "y");
    const auto& x = mark->GetXAixsTexts();
    ASSERT_GE(x.size(), 2u);
    EXPECT_GE(plat::sys::AtoF(x.front()), 7.9);
    EXPECT_LE(plat::sys::AtoF(x.back()), -3.2);
    const Point start = mark->GetXAixsStart();
    int majors = 0;
    for (const auto& [a, b] : Lines(mark->GetXAixsKey())) {
        if (std::fabs(std::fabs(a.y - b.y) - 1.5f) > 1e-4f) continue;
        ++majors;
        const float offset = a.x - start.x;
        EXPECT_NEAR(offset, std::round(offset), 1e-3) << offset;
    }
    EXPECT_EQ(majors, static_cast<int>(x.size()));
    // The label "0" carries the y axis; the frame then has its left edge.
    EXPECT_GT(mark->GetYAixsStart().x, start.x);
    EXPECT_EQ(Lines(mark->GetAixFrameKey()).size(), 3u);
    // With a second y axis the y axis stays at the left end: only the top edge is framed.
    mark->SetYSecondary(mark->FindData("y"));
    mark->ReDrawCurve();
    EXPECT_FLOAT_EQ(mark->GetYAixsStart().x, mark->GetXAixsStart().x);
    EXPECT_EQ(Lines(mark->GetAixFrameKey()).size(), 1u);
    EXPECT_EQ(Count(mark->GetYSecondAixsKey(), "line") > 0, true);

    // A column drawn from origin 5 puts its value 5 where 0 lies on the axis.
    CCurveData* column = mark->FindData("x");
    const float zero = mark->GetXCoord(column, 0);
    column->SetOriginCoord(5);
    EXPECT_FLOAT_EQ(mark->GetXCoord(column, 5), zero);
}

TEST_F(CurveMark, AConstantOrShortColumnNeitherHangsNorReadsPastItsEnd) {
    auto flat = MakeChart(Table({{"x", {0, 1, 2, 3}}, {"y", {2, 2, 2, 2}}}), "x", "y");
    EXPECT_TRUE(flat->GetYAixsTexts().empty());
    EXPECT_EQ(Count(flat->GetXAixsKey(), "line"), 0);
    EXPECT_EQ(Count(flat->GetYAixsKey(), "line"), 0);
    for (const Point& p : Polyline(flat->GetCurveLineKeys()[0])) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

    auto empty = MakeChart(Table({{"x", {}}, {"y", {}}}), "x", "y");
    EXPECT_TRUE(empty->GetXAixsTexts().empty());

    auto shortY = MakeChart(Table({{"x", {0, 1, 2, 3}}, {"y", {0, 1}}}), "x", "y");
    EXPECT_EQ(Polyline(shortY->GetCurveLineKeys()[0]).size(), 2u);
}

TEST_F(CurveMark, HandlesReshapeTheCanvasInTheMarksOwnFrame) {
    auto mark = MakeChart(DispLoad());
    const auto c = mark->GetCanvasPoints();
    // Corner 0 dragged past corner 1: corner 0 is again the lower left one.
    EXPECT_EQ(mark->MoveContralPoint("0", c[1].x + 20, c[0].y, 0), 1);
    ExpectCorners(mark->GetCanvasPoints(), {Point(c[1].x, c[0].y, 0), Point(c[1].x + 20, c[0].y, 0),
                                            Point(c[1].x + 20, c[2].y, 0), Point(c[1].x, c[2].y, 0)});
    EXPECT_NEAR(mark->GetCanvasWidth(), 20, 1e-3);

    auto top = MakeChart(DispLoad());
    EXPECT_EQ(top->MoveContralPoint("TOP", 0, c[2].y + 10, 0), 1);
    ExpectCorners(top->GetCanvasPoints(), {c[0], c[1], Point(c[2].x, c[2].y + 10, 0), Point(c[3].x, c[3].y + 10, 0)});
    EXPECT_NEAR(top->GetCanvasHeight(), c[2].y + 10 - c[0].y, 1e-3);
    EXPECT_EQ(top->MoveContralPoint("middle", 0, 0, 0), 0);

    // A whole-mark move lives in the segment's matrix; handles are measured
    // through it, the centre as well as the corners.
    auto moved = MakeChart(DispLoad());
    Point delta(30, 20, 0);
    moved->MoveDataObj(delta);
    EXPECT_EQ(moved->MoveContralPoint("2", c[2].x + 30 + 5, c[2].y + 20 + 5, 0), 1);
    const auto after = moved->GetCanvasPoints();
    EXPECT_NEAR(after[2].x, c[2].x + 5, 1e-3);
    EXPECT_NEAR(after[2].y, c[2].y + 5, 1e-3);
    const Point centre((after[0].x + after[2].x) / 2 + 30, (after[0].y + after[2].y) / 2 + 20, 0);
    EXPECT_EQ(moved->MoveContralPoint("center", centre.x + 1, centre.y, 0), 1);
    ExpectCorners(moved->GetCanvasPoints(), Shifted(after, 1, 0));
}

// Dragged inward, where no reordering of the corners can hide a side that
// moved at one end only, every handle moves exactly its own sides; an edge
// handle ignores the other coordinate.
TEST_F(CurveMark, ShrinkingDragsOfEveryHandleMoveExactlyItsSides) {
    struct Case {
        const char* handle;
        bool left, right, bottom, top;
    };
    const Case cases[] = {
        {"0", true, false, true, false},      {"1", false, true, true, false},
        {"2", false, true, false, true},      {"3", true, false, false, true},
        {"left", true, false, false, false},  {"right", false, true, false, false},
        {"bottom", false, false, true, false}, {"top", false, false, false, true},
    };
    constexpr float kInX = 10, kInY = 8;
    for (const Case& k : cases) {
        auto mark = MakeChart(DispLoad());
        const auto c = mark->GetCanvasPoints();
        const float x = k.left ? c[0].x : k.right ? c[1].x : (c[0].x + c[1].x) / 2;
        const float y = k.bottom ? c[0].y : k.top ? c[2].y : (c[0].y + c[2].y) / 2;
        const float dx = k.left ? kInX : k.right ? -kInX : 3;
        const float dy = k.bottom ? kInY : k.top ? -kInY : 3;
        EXPECT_EQ(mark->MoveContralPoint(k.handle, x + dx, y + dy, 0), 1) << k.handle;
        std::array<Point, 4> expected = c;
        if (k.left) expected[0].x += kInX, expected[3].x += kInX;
        if (k.right) expected[1].x -= kInX, expected[2].x -= kInX;
        if (k.bottom) expected[0].y += kInY, expected[1].y += kInY;
        if (k.top) expected[2].y -= kInY, expected[3].y -= kInY;
        SCOPED_TRACE(k.handle);
        ExpectCorners(mark->GetCanvasPoints(), expected);
    }
}

TEST_F(CurveMark, ArrowKeysAndPasteMoveTheCanvas) {
    auto mark = MakeChart(DispLoad());
    const auto c = mark->GetCanvasPoints();
    EXPECT_TRUE(mark->MoveObjByKey(plat::ui::VK_UP, 2));
    ExpectCorners(mark->GetCanvasPoints(), Shifted(c, 0, 2));
    EXPECT_TRUE(mark->MoveObjByKey(plat::ui::VK_LEFT, 3));
    EXPECT_TRUE(mark->MoveObjByKey('A', 3));
    ExpectCorners(mark->GetCanvasPoints(), Shifted(c, -3, 2));

    // The drawn canvas has no centre handle: a paste without a point stays.
    EXPECT_EQ(mark->AdjustCopyPaste(nullptr), 0);
    ExpectCorners(mark->GetCanvasPoints(), Shifted(c, -3, 2));
    mark->CreateContralPoint();
    EXPECT_EQ(mark->AdjustCopyPaste(nullptr), 1);
    ExpectCorners(mark->GetCanvasPoints(), Shifted(c, 2, -3));
    Point at(c[0].x, c[0].y, 0);
    EXPECT_EQ(mark->AdjustCopyPaste(&at), 1);
    EXPECT_NEAR((mark->GetCanvasPoints()[0].x + mark->GetCanvasPoints()[2].x) / 2, c[0].x, 1e-3);
    EXPECT_NEAR((mark->GetCanvasPoints()[0].y + mark->GetCanvasPoints()[2].y) / 2, c[0].y, 1e-3);

    CKqMarkCurvePlotting unplaced(&view_);
    EXPECT_TRUE(unplaced.MoveObjByKey(plat::ui::VK_UP, 2));
    ExpectCorners(unplaced.GetCanvasPoints(), {});
}

TEST_F(CurveMark, HitTestOnTheBorderAndHighlightOnlyWithACanvas) {
    auto mark = MakeChart(DispLoad());
    const auto c = mark->GetCanvasPoints();
    const float midY = (c[0].y + c[2].y) / 2;
    EXPECT_EQ(mark->IsInCircle(Point(c[0].x, midY, 0)), 1);
    EXPECT_EQ(mark->IsInCircle(Point(c[2].x, c[2].y, 0)), 1);
    EXPECT_EQ(mark->IsInCircle(Point(c[0].x - 0.5f, midY, 0)), 0);
    Point delta(10, 0, 0);
    mark->MoveDataObj(delta);
    EXPECT_EQ(mark->IsInCircle(Point(c[2].x + 5, midY, 0)), 1);
    mark->SetHightLight();
    EXPECT_EQ(mark->IsHightLight(), 1);
    mark->UnSetHightLight();
    EXPECT_EQ(mark->IsHightLight(), 0);

    CKqMarkCurvePlotting bare(&view_);
    bare.SetHightLight();
    EXPECT_EQ(bare.IsHightLight(), 0);
    EXPECT_EQ(bare.IsInCircle(Point(0, 0, 0)), 0);
    EXPECT_EQ(bare.ParseGeom(), 0);
}

TEST_F(CurveMark, HidingTheTitleGivesTheAxesItsHeight) {
    auto mark = MakeChart(DispLoad());
    const float length = mark->GetYAixsLength();
    mark->m_pTitleShowProp->SetValue(1);
    mark->Save();
    EXPECT_NE(Visibility(mark->GetTitleKey()).find("off"), std::string::npos);
    EXPECT_NEAR(mark->GetYAixsLength(), length + mark->GetTitleHeight(), 1e-3);
    // The property pane lists the chart's groups.
    EXPECT_EQ(mark->m_pAixsFontProp->GetIndexName(0), "Times New Roman");
    EXPECT_EQ(mark->m_pAixsFontHightProp->GetValue(), 12);
    // The pane takes only a height above zero for the axes' numbers.
    EXPECT_FALSE(mark->m_pAixsFontHightProp->GetEntryRange().Contains(0));
    EXPECT_TRUE(mark->m_pAixsFontHightProp->GetEntryRange().Contains(1));
}

// The texts drawn below a segment: where each stands and what it says.
std::vector<std::pair<plat::scene::Point, std::string>> TextsUnder(plat::scene::Key segment) {
    std::vector<std::pair<plat::scene::Point, std::string>> texts;
    if (segment == plat::scene::kNoKey || !plat::scene::Open_Segment_By_Key(segment)) return texts;
    plat::scene::Begin_Contents_Search("...", "text");
    std::string type;
    plat::scene::Key key = plat::scene::kNoKey;
    std::vector<plat::scene::Key> keys;
    while (plat::scene::Find_Contents(type, key)) keys.push_back(key);
    plat::scene::End_Contents_Search();
    plat::scene::Close_Segment();
    for (plat::scene::Key text : keys) {
        plat::scene::Point at;
        std::string words;
        if (plat::scene::Show_Text(text, at, words)) texts.emplace_back(at, words);
    }
    return texts;
}

// The axes carry the titles the user typed: the x title over the x axis'
// right end, the y title right of the y axis' top; an empty title draws
// nothing, and a redraw keeps them.
TEST_F(CurveMark, AxisTitlesStandAtTheAxisEndsOnceTyped) {
    auto mark = MakeChart(DispLoad());
    EXPECT_TRUE(TextsUnder(mark->GetAxisTitlesKey()).empty()) << "no titles until typed";
    mark->m_pXTitleProp->SetValue("Axial strain");
    mark->m_pYTitleProp->SetValue("Axial stress");
    mark->Save();
    auto titles = TextsUnder(mark->GetAxisTitlesKey());
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].second, "Axial strain");
    EXPECT_FLOAT_EQ(titles[0].first.x, mark->GetXAixsEnd().x);
    EXPECT_FLOAT_EQ(titles[0].first.y, mark->GetXAixsEnd().y + 1.5f);
    EXPECT_EQ(titles[1].second, "Axial stress");
    EXPECT_FLOAT_EQ(titles[1].first.x, mark->GetYAixsStart().x + 1.5f);
    EXPECT_FLOAT_EQ(titles[1].first.y, mark->GetYAixsStart().y + mark->GetYAixsLength());
    mark->m_pXTitleProp->SetValue("");
    mark->Save();
    titles = TextsUnder(mark->GetAxisTitlesKey());
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].second, "Axial stress");
    mark->ReDrawCurve();
    EXPECT_EQ(TextsUnder(mark->GetAxisTitlesKey()).size(), 1u);
}

TEST_F(CurveMark, ATitleFontHeightChangeRedrawsTheChartOnce) {
    auto mark = MakeChart(DispLoad());
    const auto centred = mark->GetCanvasPoints();
    // A full redraw is seen by the canvas going back to its corner.
    mark->MoveObjByKey(plat::ui::VK_RIGHT, 10);
    const float titleHeight = mark->GetTitleHeight();
    CKqPropTrueTypeFont* font = mark->m_pTitleFontProp;
    font->SetFontValue(font->GetTextColor(), 28, 0, 0, 0, 0, font->GetFontName());
    mark->Save();
    ExpectCorners(mark->GetCanvasPoints(), centred);
    EXPECT_GT(mark->GetTitleHeight(), titleHeight);
    mark->MoveObjByKey(plat::ui::VK_RIGHT, 10);
    mark->m_pBackColorProp->SetValue(0.9f, 0.9f, 1.0f);
    mark->Save();
    ExpectCorners(mark->GetCanvasPoints(), Shifted(centred, 10, 0));
}

TEST_F(CurveMark, SeriesKeepTheirNamesWhenTheColumnsChange) {
    auto mark = MakeChart(DispLoad());
    CCurveData* ex = mark->FindData("EX");
    CCurveData* sx = mark->FindData("Sx");
    CCurveData* ey = mark->FindData("ey");
    EXPECT_EQ(mark->GetDefualtCurveName(), "系列2");
    mark->SetYSecondary(sx);
    EXPECT_EQ(mark->GetCurveNames(), (std::vector<std::string>{"系列1", "系列2"}));
    EXPECT_EQ(mark->GetCurveKeys().back(), "ey,Sx");
    mark->SetYSecondary(nullptr);
    EXPECT_EQ(mark->GetCurveNames().size(), 1u);

    mark->SetXSecondary({ex}, {sx});
    mark->ReDrawCurve();
    mark->ModifyCurveName(1, "load");
    mark->SetXSecondary({ex, ey}, {sx, sx});
    EXPECT_EQ(mark->GetCurveNames(), (std::vector<std::string>{"系列1", "load", "系列2"}));
    mark->SetYSecondary(mark->FindData("Sy"));
    mark->SetXSecondary({ex}, {sx});
    EXPECT_EQ(mark->GetCurveNames(), (std::vector<std::string>{"系列1", "load", "系列3"}));
    EXPECT_EQ(mark->GetCurveKeys(), (std::vector<std::string>{"ey,Sy", "ex,Sx", "ey,Sy"}));

    // A pair with a missing column is no series in any per-series list.
    mark->SetYSecondary(nullptr);
    mark->SetXSecondary({ex, nullptr}, {sx, sx});
    mark->ReDrawCurve();
    EXPECT_EQ(mark->GetCurveNames().size(), 2u);
    EXPECT_EQ(mark->GetLegendItemKeys().size(), 2u);
    EXPECT_EQ(mark->GetCurveLineKeys().size(), 2u);
}

// Drawing a chart, with or without a second axis, leaves open only what was
// open before it: later drawing must not land inside the chart.
TEST_F(CurveMark, DrawingLeavesNoSegmentOpen) {
    auto mark = MakeChart(DispLoad());
    const std::size_t open = scene::CurrentDatabase().OpenItems().size();
    for (CCurveData* second : {static_cast<CCurveData*>(nullptr), mark->FindData("Sx")}) {
        mark->SetYSecondary(second);
        mark->ReDrawCurve();
        EXPECT_EQ(scene::CurrentDatabase().OpenItems().size(), open) << (second ? "second axis" : "one axis");
    }
}

// A second-axis series is drawn against the second axis' scale, the others
// against the first.
TEST_F(CurveMark, EachSeriesIsDrawnAgainstItsOwnAxis) {
    auto mark = MakeChart(DispLoad());
    CCurveData* sx = mark->FindData("Sx");
    mark->SetYSecondary(sx);
    mark->ReDrawCurve();
    ASSERT_EQ(mark->GetCurveLineKeys().size(), 2u);
    const std::vector<Point> line = Polyline(mark->GetCurveLineKeys()[1]);
    const std::vector<double>& values = sx->GetDatas();
    ASSERT_EQ(line.size(), values.size());
    bool scalesDiffer = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_FLOAT_EQ(line[i].y, mark->GetYSecondCoord(sx, values[i])) << i;
        scalesDiffer = scalesDiffer || std::fabs(mark->GetYCoord(sx, values[i]) - line[i].y) > 1e-3f;
    }
    EXPECT_TRUE(scalesDiffer) << "the two axes must differ for this check to mean anything";
}

TEST_F(CurveMark, SeriesStylesReachLegendAndLine) {
    auto mark = MakeChart(DispLoad());
    const Key line = mark->GetCurveLineKeys()[0];
    mark->ModifyCurveColor(0, 0x0000FF);
    EXPECT_EQ(mark->GetCurveColor(0), Point(255, 0, 0));
    mark->ModfiyCurveLineWidth(0, 0.25f);
    EXPECT_FLOAT_EQ(mark->GetLegendWidth(0), 0.25f);
    mark->SetSymboSize(-1);
    mark->ModifyCurveStytle(0, 3);
    EXPECT_FLOAT_EQ(mark->GetSymboSize(), 2);
    EXPECT_EQ(mark->GetCurveStytle(0), "圆形");
    EXPECT_EQ(Count(SubSegment(line, "shape"), "circle"), 4);
    mark->SetSymboSize(0);
    mark->ModifyCurveStytle(0, 3);
    EXPECT_EQ(Count(SubSegment(line, "shape"), "circle"), 0);
    // Queries beyond the series answer their defaults; edits do nothing.
    mark->ModifyCurveColor(5, 0xFF);
    EXPECT_EQ(mark->GetCurveColor(5), Point(0, 0, 0));
    EXPECT_TRUE(mark->GetCurveVisible(5));
    EXPECT_FLOAT_EQ(mark->GetLegendWidth(5), 2);
    EXPECT_EQ(mark->GetCurveStytle(5), "无");

    // A hidden second-axis series stays hidden when the canvas is reshaped.
    mark->SetYSecondary(mark->FindData("Sx"));
    mark->ReDrawCurve();
    const int last = static_cast<int>(mark->GetCurveNames().size()) - 1;
    ASSERT_EQ(last, 1);
    EXPECT_EQ(mark->GetYSecondAixsTexts().empty(), false);
    mark->ModifyCurveVisible(last, false);
    const auto c = mark->GetCanvasPoints();
    mark->MoveContralPoint("2", c[2].x + 10, c[2].y + 10, 0);
    EXPECT_NE(Visibility(mark->GetCurveLineKeys()[1]).find("lines=off"), std::string::npos)
        << Visibility(mark->GetCurveLineKeys()[1]);
}

TEST_F(CurveMark, DoubleClickShowsOneEditDialog) {
    auto mark = MakeChart(DispLoad());
    mark->OnLButtonDblClk();
    CDlgOperateCurve* dialog = mark->GetOperateDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    dialog->ShowWindow(plat::ui::SW_HIDE);
    mark->OnLButtonDblClk();
    EXPECT_EQ(mark->GetOperateDlg(), dialog);
    EXPECT_TRUE(dialog->IsWindowVisible());
}

TEST_F(CurveMark, TheRenderedSheetShowsTheLineAndFollowsADraggedCorner) {
    auto mark = MakeChart(DispLoad());
    const auto middle = [](const Point& a, const Point& b) { return Point((a.x + b.x) / 2, (a.y + b.y) / 2, 0); };
    std::vector<Point> line = Polyline(mark->GetCurveLineKeys()[0]);
    const Point before = middle(line[1], line[2]);
    EXPECT_GT(SeriesPixelsNear(scene::RenderView(view_), before), 0);

    const auto c = mark->GetCanvasPoints();
    mark->MoveContralPoint("2", c[2].x + 60, c[2].y + 40, 0);
    line = Polyline(mark->GetCurveLineKeys()[0]);
    const Point after = middle(line[1], line[2]);
    ASSERT_GT(std::fabs(after.x - before.x) + std::fabs(after.y - before.y), 5);
    const plat::img::Image picture = scene::RenderView(view_);
    EXPECT_GT(SeriesPixelsNear(picture, after), 0);
    for (const Point& p : line) EXPECT_TRUE(Inside(p, mark->GetCanvasPoints()));
}

}  // namespace
}  // namespace output_test
