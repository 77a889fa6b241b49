// The mouse drawing tools: markers and rubber bands in the two temporary
// segments, the points each tool keeps, its click count and its end; the
// commands that install them; the line-cell tool.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/file_object.h"
#include "frame/draw_commands.h"
#include "frame/system_config.h"
#include "frame/tq_common_listener.h"
#include "frame/tq_base_view.h"
#include "markup/kq_paper.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "operator_fixture.h"
#include "operators/draw_3d_plane.h"
#include "operators/draw_circle_ops.h"
#include "operators/draw_cylinder.h"
#include "operators/draw_line_ops.h"
#include "operators/draw_mt_shape.h"
#include "operators/draw_rectangle_ops.h"
#include "operators/select_cell_by_line_op.h"
#include "platform/scene/maths.h"
#include "frame/tq_resources.h"
#include "markup/mark_collect.h"
#include "shapes/dlg_draw_cylinder.h"
#include "shapes/kq_mark3d_cylinder.h"
#include "frame/ui_manager.h"

namespace operators_test {
namespace {

// What one "TempDrawLine" segment holds: its items and attributes.
struct TempContents {
    // types and keys run in parallel: entry i of both describes the same item, in the order in
    // which the search finds them.
    std::vector<std::string> types;
    std::vector<scene::Key> keys;
    std::string visibility, color, rendering;
    // Stays at -1 when the parent segment cannot be opened.
    float weight = -1;
};

TempContents ReadTemp(scene::Key parent) {
    TempContents out;
    // A key that opens nothing gives an empty result, with no segment left open.
    if (!scene::Open_Segment_By_Key(parent)) return out;
    scene::Open_Segment("TempDrawLine");
    scene::Begin_Contents_Search(".", "geometry");
    std::string type;
    scene::Key key;
    while (scene::Find_Contents(type, key)) {
        out.types.push_back(type);
        out.keys.push_back(key);
    }
    scene::End_Contents_Search();
    out.visibility = scene::Show_Visibility();
    out.color = scene::Show_Color();
    out.rendering = scene::Show_Rendering_Options();
    scene::Show_Line_Weight(out.weight);
    scene::Close_Segment();
    // The second close belongs to Open_Segment_By_Key above. Each open needs its own close, or
    // later segment calls would work inside the wrong segment.
    scene::Close_Segment();
    return out;
}

// The normalised read-back of attribute strings, as a segment set with them shows them.
TempContents Normalised(const TempDrawLook& look) {
    TempContents out;
    // The strings are set on a throwaway segment and read back from it. This way both sides of a
    // comparison have passed through the same Show_ calls, and differences in spelling do not
    // matter.
    scene::Open_Segment("/scratch look");
    EXPECT_TRUE(scene::Set_Visibility(look.visibility));
    EXPECT_TRUE(scene::Set_Color(look.color));
    EXPECT_TRUE(scene::Set_Rendering_Options(look.rendering));
    out.visibility = scene::Show_Visibility();
    out.color = scene::Show_Color();
    out.rendering = scene::Show_Rendering_Options();
    scene::Close_Segment();
    scene::Delete_Segment("/scratch look");
    // The weight is a plain number with no spelling to normalise, so it does not pass through the
    // segment.
    out.weight = static_cast<float>(look.weight);
    return out;
}

// Compares what a temporary segment shows with what the look would show once set.
void ExpectLook(const TempContents& held, const TempDrawLook& look) {
    const TempContents want = Normalised(look);
    EXPECT_EQ(held.visibility, want.visibility);
    EXPECT_EQ(held.color, want.color);
    EXPECT_EQ(held.rendering, want.rendering);
    // A look with weight 0 has its line weight left unchecked.
    if (look.weight != 0) {
        EXPECT_FLOAT_EQ(held.weight, want.weight);
    }
}

void ExpectNear(const scene::Point& got, const scene::Point& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// A tool that hands its last points to the test when it is deleted.
template <class Tool>
class Watched : public Tool {
public:
    // The tool number is fixed at 7, since the tests that use Watched do not look at it.
    Watched(CTqModelView* modelView, std::function<void(Tool&)> onDelete)
        : Tool(modelView, 7), onDelete_(std::move(onDelete)) {}
    // The derived destructor runs before that of Tool, so First() and Second() can still be read
    // inside the callback. Whatever the callback captures by reference must outlive the tool.
    ~Watched() override { onDelete_(*this); }

private:
    std::function<void(Tool&)> onDelete_;
};

// Drives the tools with mouse events at fixed pixels and reads the result back from the two
// temporary segments. The usual course is a data set from ShowPlate() or ShowBrick(), Install(),
// then Move() and Click(), with Temp2D() for the cursor marker and Temp3D() for the rubber band.
class DrawToolsTest : public OperatorView {
protected:
    // The 4 x 4 plate at z = 0.5 seen from the front, fitted.
    CFileObject* ShowPlate() {
        // The plate lies at z = 0.5 and not at 0, so that a point picked on it (z 0.5) can be told
        // from one taken in the plane z = 0.
        CFileObject* file = AddBox({0, 0, 0.5f}, {4, 4, 0.5f}, false);
        view_.SetProjMode(scene::ProjOrthographic);
        view_.SetViewMode(scene::HViewXY, false, false);
        // The fit comes last, since the projection and the view direction decide what has to fit
        // into the window.
        modelView_->OnViewZoomwindow();
        return file;
    }
    TempContents Temp2D() { return ReadTemp(modelView_->GetPaper()->GetDrawingMarkKey()); }
    TempContents Temp3D() { return ReadTemp(modelView_->GetPaper()->GetDrawingMark3DKey()); }
    template <class Tool>
    Tool* Install(Tool* tool) {
        // The returned pointer is good only while the tool stays installed. A finishing click,
        // Escape or the next install ends the tool, and nothing may be read through the pointer
        // afterwards.
        modelView_->localSetTqOperator(tool);
        return tool;
    }
    scene::HBaseOperator* Installed() const { return view_.GetTqOperator(); }
    int Move(int x, int y) { return Send(scene::HE_MouseMove, x, y, 0); }
    // The tool's own answer to the release (the event manager answers with
    // the last listener's).
    int Click(int x, int y) {
        // The press goes through the view and the release goes straight to the tool.
        Send(scene::HE_LButtonDown, x, y, scene::MVO_LBUTTON);
        scene::HEventInfo event(&view_);
        event.SetPoint(scene::HE_LButtonUp, x, y, 0);
        // Looked up after the press and not touched after the release, because the release may
        // delete the tool.
        scene::HBaseOperator* tool = Installed();
        return tool ? tool->OnLButtonUp(event) : view_.HandleEvent(event);
    }
    // The world point where a pixel's ray meets the plane z = `z`, for an XY view.
    scene::Point WorldAt(int x, int y) {
        scene::HEventInfo event(&view_);
        event.SetPoint(scene::HE_MouseMove, x, y, 0);
        return event.GetMouseWorldPos();
    }
    scene::Point PixelOf(const scene::Point& world) {
        const scene::Point w = InWindow(world);
        // Turns window coordinates from -1 to 1 into pixels of the 800 by 400 window, with y
        // running down. The half pixel makes a pixel count by its centre: the middle (0, 0)
        // becomes (399.5, 199.5).
        return {(w.x + 1) * 400 - 0.5f, (1 - w.y) * 200 - 0.5f, 0};
    }
    // On the plate (its centre) and off it (the window's left edge).
    static constexpr int kOnX = 400, kOnY = 200, kOnX2 = 450, kOnY2 = 230, kOffX = 20, kOffY = 20, kOffX2 = 60,
                         kOffY2 = 380;
};

// ---- Two-click tools ----

struct TwoClickCase {
    // Serves both as the trace text and as the value expected from GetName().
    const char* name;
    // Makes a tool that reports its first and second point at the moment it is deleted.
    std::function<CDrawOpBase*(CTqModelView*, std::function<void(scene::Point, scene::Point)>)> make;
    const char* marker;  // geometry type of the cursor marker
    const char* band;    // geometry type of the rubber band
    TempDrawLook markerLook;
    TempDrawLook bandLook;
};

// Gives a factory for one tool class. Returning the common base CDrawOpBase lets tools of
// different classes stand in one table, while the lambda inside still knows the real type and can
// read its points.
template <class Tool>
std::function<CDrawOpBase*(CTqModelView*, std::function<void(scene::Point, scene::Point)>)> Maker() {
    return [](CTqModelView* modelView, std::function<void(scene::Point, scene::Point)> done) -> CDrawOpBase* {
        // `done` is captured by value, because it has to live in the tool until the tool is
        // deleted, long after this call has returned.
        return new Watched<Tool>(modelView, [done](Tool& tool) { done(tool.First(), tool.Second()); });
    };
}

TEST_F(DrawToolsTest, TwoClickToolsShowMarkerThenBandAndEndAfterTheSecondClick) {
    using namespace draw_look;
    const TwoClickCase cases[] = {
        {"HIOpDrawLine", Maker<HIOpDrawLine>(), "line", "line", kLineTick, kLineBand},
        {"HIOpDrawSelectionLine", Maker<HIOpDrawSelectionLine>(), "line", "line", kLineTick, kLineBand},
        {"HIOpDrawZQLine", Maker<HIOpDrawZQLine>(), "line", "line", kLineTick, kLineBand},
        {"HIOpDrawCircle", Maker<HIOpDrawCircle>(), "circle", "circle", kRing, kCircleBand},
        {"HIOpDrawZQCircle", Maker<HIOpDrawZQCircle>(), "circle", "circle", kRing, kCircleBand},
        {"HIOpDrawCircleModel", Maker<HIOpDrawCircleModel>(), "circle", "circle", kRing, kCircleBand},
        {"HIOpDrawRectangle", Maker<HIOpDrawRectangle>(), "line", "polygon", kRectangleTick, kRectangleBand},
        {"HIOpDrawJGZQRectangle", Maker<HIOpDrawJGZQRectangle>(), "line", "polygon", kRectangleTick,
         kRectangleBand},
        {"HIOpDraw3DBox", Maker<HIOpDraw3DBox>(), "line", "shell", kBoxTick, kBoxBand},
    };
    ShowPlate();
    for (const TwoClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh flag for each case, set from the tool's destructor. It shows that the tool is
        // really deleted and not just taken off the view.
        bool deleted = false;
        CDrawOpBase* tool = Install(c.make(modelView_, [&](scene::Point, scene::Point) { deleted = true; }));
        EXPECT_STREQ(tool->GetName(), c.name);
        const std::string first = tool->GetNotice();
        // The circle tools ask for the centre (圆心) where the others ask for a first point (第一点),
        // so either word will do.
        EXPECT_TRUE(first.find("第一点") != std::string::npos || first.find("圆心") != std::string::npos) << first;
        Move(kOnX, kOnY);
        const TempContents marker = Temp2D();
        // Comparing the whole list also shows that the marker is a single item.
        ASSERT_EQ(marker.types, std::vector<std::string>{c.marker});
        ExpectLook(marker, c.markerLook);
        EXPECT_TRUE(Temp3D().types.empty());

        // A click that the tool uses answers 3. One that it does not take answers 0, as without a
        // data set.
        EXPECT_EQ(Click(kOnX, kOnY), 3);
        EXPECT_EQ(tool->GetClickCount(), 1);
        const std::string second = tool->GetNotice();
        EXPECT_TRUE(second.find("第二点") != std::string::npos || second.find("半径") != std::string::npos) << second;
        Move(kOnX2, kOnY2);
        EXPECT_TRUE(Temp2D().types.empty()) << "the marker goes at the first click";
        // With the first point set, the preview changes segments: the marker leaves the 2D one and
        // the band appears in the 3D one.
        const TempContents band = Temp3D();
        ASSERT_EQ(band.types, std::vector<std::string>{c.band});
        ExpectLook(band, c.bandLook);

        EXPECT_EQ(Click(kOnX2, kOnY2), 3);
        // `tool` is gone from here on, so what follows asks only the flag, the view and the
        // segments.
        EXPECT_TRUE(deleted);
        EXPECT_EQ(Installed(), nullptr);
        EXPECT_TRUE(Temp2D().types.empty());
        EXPECT_TRUE(Temp3D().types.empty());
    }
}

// Which point each tool keeps where the cursor hits the plate (z 0.5) and
// where it misses it, on a 2D data set.
TEST_F(DrawToolsTest, PointSourcesOnAndOffThe2DPlate) {
    struct Case {
        const char* name;
        std::function<CDrawOpBase*(CTqModelView*, std::function<void(scene::Point, scene::Point)>)> make;
        float firstZOn, secondZOn;    // z of the points clicked on the plate
        float firstZOff, secondZOff;  // z of the points clicked off it
    };
    const Case cases[] = {
        {"line", Maker<HIOpDrawLine>(), 0.5f, 0.5f, 0, 0},
        {"reinforced line flat even on a hit", Maker<HIOpDrawZQLine>(), 0, 0, 0, 0},
        {"circle centre picked, rim flat", Maker<HIOpDrawCircle>(), 0.5f, 0, 0, 0},
        {"reinforced circle all flat", Maker<HIOpDrawZQCircle>(), 0, 0, 0, 0},
        {"circle outline world only", Maker<HIOpDrawCircleModel>(), 0, 0, 0, 0},
    };
    ShowPlate();
    const scene::Point onPlate = WorldAt(kOnX, kOnY);
    for (const Case& c : cases) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (on ? " on" : " off"));
            const int x1 = on ? kOnX : kOffX, y1 = on ? kOnY : kOffY, x2 = on ? kOnX2 : kOffX2,
                      y2 = on ? kOnY2 : kOffY2;
            scene::Point first, second;
            // The second click deletes the tool, which fills both points before they go out of
            // scope.
            Install(c.make(modelView_, [&](scene::Point f, scene::Point s) { first = f, second = s; }));
            Click(x1, y1);
            // Some tools keep the second point of the last move and not that of the click. Moving
            // to the pixel that is clicked next makes both the same, so this test does not depend
            // on it.
            Move(x2, y2);
            Click(x2, y2);
            const scene::Point world1 = WorldAt(x1, y1), world2 = WorldAt(x2, y2);
            // Looking along z, a pixel gives the same x and y at any depth. Only z tells whether
            // the point was picked on the plate, taken from the plane z = 0 or flattened to it.
            ExpectNear(first, {world1.x, world1.y, on ? c.firstZOn : c.firstZOff}, 1e-3f);
            ExpectNear(second, {world2.x, world2.y, on ? c.secondZOn : c.secondZOff}, 1e-3f);
        }
    }
    // Confirms that the "on" pixel really meets the plate, whose centre is at x = 2.
    EXPECT_NEAR(onPlate.x, 2, 0.05);
}

TEST_F(DrawToolsTest, OffTheMeshA3DLineTakesTheMouseWorldPoint) {
    ShowBrick();
    // A starting value that no click here should give, so a callback that never came would show up
    // as a failure.
    scene::Point first{9, 9, 9};
    Install(Maker<HIOpDrawLine>()(modelView_, [&](scene::Point f, scene::Point) { first = f; }));
    Click(kOffX, kOffY);
    // This click ends the tool, and only then does `first` receive its value.
    Click(kOffX2, kOffY2);
    ExpectNear(first, WorldAt(kOffX, kOffY));
}

TEST_F(DrawToolsTest, OnTheBrickAToolTakesThePickedSurfacePoint) {
    ShowBrick();
    auto* tool = Install(new HIOpDraw3DPlane(modelView_, 81));
    const scene::Point top = PixelOf({2, 3, 2});  // on the top face, seen from the iso side
    Click(static_cast<int>(top.x), static_cast<int>(top.y));
    EXPECT_NEAR(tool->Corner(1).y, 3, 1e-3) << "the picked point lies on the top face";
    // The mouse world point of the same pixel has another y. The corner therefore came from the
    // pick on the surface and not from the pixel alone.
    EXPECT_NE(WorldAt(static_cast<int>(top.x), static_cast<int>(top.y)).y, tool->Corner(1).y);
}

TEST_F(DrawToolsTest, RectangleSecondCornerIsTheLastMoveOrTheClickWithoutOne) {
    ShowPlate();
    scene::Point second;
    Install(Maker<HIOpDrawRectangle>()(modelView_, [&](scene::Point, scene::Point s) { second = s; }));
    Click(kOnX, kOnY);
    Move(kOnX2, kOnY2);
    // The click lies far from the last move, (60, 380) against (450, 230), so the result shows
    // which of the two was kept.
    Click(kOffX2, kOffY2);
    const scene::Point moved = WorldAt(kOnX2, kOnY2);
    // z is 0 although the cursor was over the plate at 0.5: the rectangle is kept flat.
    ExpectNear(second, {moved.x, moved.y, 0}, 1e-3f);

    Install(Maker<HIOpDrawJGZQRectangle>()(modelView_, [&](scene::Point, scene::Point s) { second = s; }));
    Click(kOnX, kOnY);
    // With no move since the first click there is no band corner to keep, and the click's own
    // position has to serve.
    Click(kOffX2, kOffY2);
    const scene::Point clicked = WorldAt(kOffX2, kOffY2);
    ExpectNear(second, {clicked.x, clicked.y, 0}, 1e-3f);
}

TEST_F(DrawToolsTest, RectangleBandIsTheAxisRectangleOfBothCorners) {
    ShowPlate();
    auto* tool = Install(new HIOpDrawRectangle(modelView_, 14));
    Click(kOnX, kOnY);
    Move(kOnX2, kOnY2);
    const TempContents band = Temp3D();
    ASSERT_EQ(band.keys.size(), 1u);
    std::vector<scene::Point> points;
    ASSERT_TRUE(scene::Show_Polygon(band.keys[0], points));
    ASSERT_EQ(points.size(), 4u);
    const scene::Point f = tool->First(), s = tool->Second();
    // The corners run round the rectangle, so that the polygon does not cross itself. With f = (2,
    // 2) and s = (3, 1) they are (2, 2), (3, 2), (3, 1), (2, 1).
    ExpectNear(points[0], f);
    ExpectNear(points[1], {s.x, f.y, 0});
    ExpectNear(points[2], s);
    ExpectNear(points[3], {f.x, s.y, 0});
}

TEST_F(DrawToolsTest, EscapeAfterTheFirstClickLeavesNothing) {
    ShowPlate();
    // All three tools are constructed before the first one is installed. Each is handed over in
    // its own turn of the loop.
    for (CDrawOpBase* tool : std::initializer_list<CDrawOpBase*>{new HIOpDrawLine(modelView_, 12),
                                                                 new HIOpDraw3DPlane(modelView_, 81),
                                                                 new HIOpDrawCylinder(modelView_, 18)}) {
        SCOPED_TRACE(tool->GetName());
        Install(tool);
        Move(kOnX, kOnY);
        Click(kOnX, kOnY);
        Move(kOnX2, kOnY2);
        // Shows that there was a band to remove; otherwise the empty segments below would prove
        // nothing.
        EXPECT_FALSE(Temp3D().types.empty());
        tool->EscCurrentOp();
        EXPECT_EQ(Installed(), nullptr);
        EXPECT_TRUE(Temp2D().types.empty());
        EXPECT_TRUE(Temp3D().types.empty());
    }
}

TEST_F(DrawToolsTest, WithoutACurrentDataSetMovesAndClicksDoNothing) {
    // No plate or brick is shown here, so the document has no current data set. The tool must then
    // ignore the mouse, yet stay installed.
    auto* tool = Install(new HIOpDrawLine(modelView_, 12));
    Move(kOnX, kOnY);
    EXPECT_TRUE(Temp2D().types.empty());
    EXPECT_EQ(Click(kOnX, kOnY), 0);
    EXPECT_EQ(tool->GetClickCount(), 0);
    EXPECT_EQ(Installed(), tool);
}

TEST_F(DrawToolsTest, ADragGivesBothPointsAndItsBandFollowsTheMouse) {
    ShowPlate();
    scene::Point first, second;
    bool deleted = false;
    auto* tool = Install(Maker<HIOpDrawRectangle>()(modelView_, [&](scene::Point f, scene::Point s) {
        first = f;
        second = s;
        deleted = true;
    }));
    // One drag stands for both clicks. The move by (2, 1) pixels is still taken as jitter, while
    // the move by (50, 30) sets the first point and starts the band. The release sets the second
    // point and ends the tool.
    Send(scene::HE_LButtonDown, kOnX, kOnY, scene::MVO_LBUTTON);
    Send(scene::HE_MouseMove, kOnX + 2, kOnY + 1, scene::MVO_LBUTTON);
    EXPECT_EQ(tool->GetClickCount(), 0) << "a jitter of the press is no point yet";
    Send(scene::HE_MouseMove, kOnX2, kOnY2, scene::MVO_LBUTTON);
    EXPECT_EQ(tool->GetClickCount(), 1);
    EXPECT_EQ(Temp3D().types, std::vector<std::string>{"polygon"});
    Send(scene::HE_MouseMove, kOffX2, kOffY2, scene::MVO_LBUTTON);
    Send(scene::HE_LButtonUp, kOffX2, kOffY2, 0);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(Installed(), nullptr);
    const scene::Point press = WorldAt(kOnX, kOnY), release = WorldAt(kOffX2, kOffY2);
    // The first point is where the button went down, not where the drag was first recognised as
    // one.
    ExpectNear(first, {press.x, press.y, 0}, 1e-3f);
    ExpectNear(second, {release.x, release.y, 0}, 1e-3f);
}

TEST_F(DrawToolsTest, APressAndReleaseInPlaceIsOneClick) {
    ShowPlate();
    auto* tool = Install(new HIOpDrawLine(modelView_, 12));
    // The release is one pixel away from the press. If that already counted as a drag, the release
    // would set a second point and end the line.
    Send(scene::HE_LButtonDown, kOnX, kOnY, scene::MVO_LBUTTON);
    Send(scene::HE_MouseMove, kOnX + 1, kOnY, scene::MVO_LBUTTON);
    Send(scene::HE_LButtonUp, kOnX + 1, kOnY, 0);
    EXPECT_EQ(tool->GetClickCount(), 1);
    EXPECT_EQ(Installed(), tool);
}

// Keeps each status text in order of arrival, so that a test can compare the whole sequence and
// not just the last text.
class PromptListener : public CTqCommonListener {
public:
    bool setStatusTips(std::string text) override {
        tips.push_back(std::move(text));
        return true;
    }
    std::vector<std::string> tips;
};

TEST_F(DrawToolsTest, TheStatusBarSaysWhatTheNextClickSetsInTheConfiguredLanguage) {
    struct Case {
        const char* language;
        std::vector<std::string> rectangle, circle;
    };
    const Case cases[] = {
        {"CHS",
         {"请使用鼠标左键，确定矩形的第一点！", "请使用鼠标左键，确定矩形的第二点！"},
         {"请使用鼠标左键，确定圆心！", "请使用鼠标左键，确定圆的半径！"}},
        {"ENG",
         {"Click the first corner of the rectangle", "Click the second corner of the rectangle"},
         {"Click the centre of the circle", "Click a point on the circle to set its radius"}},
    };
    ShowPlate();
    PromptListener listener;
    app_.setListener(&listener);
    // The configuration is one shared object. The language is saved here and put back at the end,
    // or the tests that follow would read prompts in the wrong language.
    const std::string language = CSystemConfig::GetInstance()->GetLanguage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        CSystemConfig::GetInstance()->SetLanguage(c.language);
        // Cleared before the install, because the first prompt already comes with it. The two
        // expected texts are that one and the one after the first click.
        listener.tips.clear();
        Install(new HIOpDrawRectangle(modelView_, 14));
        Click(kOnX, kOnY);
        EXPECT_EQ(listener.tips, c.rectangle);
        modelView_->localSetTqOperator(nullptr);
        listener.tips.clear();
        Install(new HIOpDrawCircle(modelView_, 12));
        Click(kOnX, kOnY);
        EXPECT_EQ(listener.tips, c.circle);
        modelView_->localSetTqOperator(nullptr);
    }
    CSystemConfig::GetInstance()->SetLanguage(language);
    // The listener is a local variable, so it has to be detached before the test returns.
    app_.setListener(nullptr);
}

TEST_F(DrawToolsTest, TheBoxMakesTheDataSet3DAndFollowsTheCursorBeforeItsFirstClick) {
    CFileObject* file = ShowPlate();
    auto* tool = Install(new HIOpDraw3DBox(modelView_, 15));
    // The plate was added as a 2D data set. Starting the box tool is enough to turn it into a 3D
    // one, before any click.
    EXPECT_EQ(file->GetModeType(), TIRN_MODE_3D);
    EXPECT_EQ(view_.GetViewMode(), scene::HViewUserDefined);
    EXPECT_EQ(tool->GetNotice(), "请使用鼠标左键，确定长方体的第一点！");
    Move(kOnX2, kOnY2);
    // The box differs here from the two-click tools that fix their first point only with the
    // click: First() follows the cursor from the first move on.
    ExpectNear(tool->First(), WorldAt(kOnX2, kOnY2));
}

TEST_F(DrawToolsTest, RectangleAndCircleOutlineLookAtTheXYPlane) {
    ShowBrick();
    view_.SetViewMode(scene::HViewIso, false, false);
    // Wrapped in a std::string to compare the text; two char pointers would be compared by
    // address.
    EXPECT_EQ(Install(new HIOpDrawRectangle(modelView_, 14))->GetName(), std::string("HIOpDrawRectangle"));
    EXPECT_EQ(view_.GetViewMode(), scene::HViewXY);
    // Back to the iso view, so that the next tool has to turn the view itself.
    view_.SetViewMode(scene::HViewIso, false, false);
    Install(new HIOpDrawCircleModel(modelView_, 36));
    EXPECT_EQ(view_.GetViewMode(), scene::HViewXY);
    view_.SetViewMode(scene::HViewIso, false, false);
    Install(new HIOpDrawJGZQRectangle(modelView_, 51));
    EXPECT_EQ(view_.GetViewMode(), scene::HViewIso) << "the reinforced rectangle leaves the view";
}

TEST_F(DrawToolsTest, AToolIsEndedWhileItsModelViewIsStillThere) {
    ShowPlate();
    bool ended = false;
    // The callback runs from the tool's destructor, so `ended` shows that the tool was deleted
    // although only one of its two clicks was made.
    Install(Maker<HIOpDrawLine>()(modelView_, [&](scene::Point, scene::Point) { ended = true; }));
    Click(kOnX, kOnY);
    Move(kOnX2, kOnY2);
    document_.setModelView(nullptr);
    // The fixture's pointer is cleared together with the document's, so that nothing uses the
    // model view after it has gone.
    modelView_ = nullptr;
    EXPECT_TRUE(ended);
    EXPECT_EQ(Installed(), nullptr);
}

// ---- The plane ----

TEST_F(DrawToolsTest, PlaneTurnsThroughThreeOrientationsWithTabAndKeepsItsMarker) {
    ShowBrick();
    auto* tool = Install(new HIOpDraw3DPlane(modelView_, 81));
    const scene::Point a = PixelOf({1.5f, 3, 1.5f}), b = PixelOf({2.5f, 3, 2.5f});
    Move(static_cast<int>(a.x), static_cast<int>(a.y));
    Click(static_cast<int>(a.x), static_cast<int>(a.y));
    // Moves the mouse again before reading, because a Tab alone does not promise fresh corners:
    // they are taken as they stand after a move in the new orientation.
    const auto corners = [&] {
        Move(static_cast<int>(b.x), static_cast<int>(b.y));
        return std::vector<scene::Point>{tool->Corner(1), tool->Corner(2), tool->Corner(3), tool->Corner(4)};
    };
    const std::vector<scene::Point> start = corners();
    const scene::Point c1 = start[0], c3 = start[2];
    // Corners 1 and 3 are the two given points, and 2 and 4 mix their coordinates. With c1 = (1,
    // 2, 3) and c3 = (4, 5, 6), this orientation gives corner 2 = (4, 5, 3) and corner 4 = (1, 2,
    // 6).
    ExpectNear(start[1], {c3.x, c3.y, c1.z});
    ExpectNear(start[3], {c1.x, c1.y, c3.z});
    EXPECT_EQ(Temp2D().types.size(), 1u) << "the plane keeps its marker";
    ExpectLook(Temp3D(), draw_look::kPlaneBand);

    const auto tab = [&] {
        scene::HEventInfo event(&view_);
        event.SetKey(scene::HE_KeyUp, 9, 1, 0);
        view_.HandleEvent(event);
    };
    tab();
    std::vector<scene::Point> now = corners();
    // Second orientation, with the same numbers: corner 2 = (4, 2, 6) and corner 4 = (1, 5, 3).
    ExpectNear(now[1], {c3.x, c1.y, c3.z});
    ExpectNear(now[3], {c1.x, c3.y, c1.z});
    tab();
    now = corners();
    // Third orientation: corner 2 = (4, 2, 3) and corner 4 = (1, 5, 6).
    ExpectNear(now[1], {c3.x, c1.y, c1.z});
    ExpectNear(now[3], {c1.x, c3.y, c3.z});
    tab();
    now = corners();
    for (int i = 0; i < 4; ++i) ExpectNear(now[static_cast<std::size_t>(i)], start[static_cast<std::size_t>(i)]);
    // After three Tabs the corners are back at the first orientation while the mode stands at 4.
    // Code that reads the mode must therefore take it in steps of three and not expect a value
    // from 1 to 3.
    EXPECT_EQ(tool->GetPlaneMode(), 4) << "never reset";

    std::vector<scene::Point> polygon;
    // The drawn polygon has to list the corners in the tool's own order. at(0) throws when no band
    // was drawn, which fails the test instead of reading past the end.
    ASSERT_TRUE(scene::Show_Polygon(Temp3D().keys.at(0), polygon));
    for (int i = 0; i < 4; ++i) ExpectNear(polygon[static_cast<std::size_t>(i)], start[static_cast<std::size_t>(i)]);
}

// ---- Cylinder ----

TEST_F(DrawToolsTest, CylinderOnThePlateWaitsForARealHeight) {
    ShowPlate();
    auto* tool = Install(new HIOpDrawCylinder(modelView_, 18));
    Move(kOnX, kOnY);
    EXPECT_EQ(Temp2D().types, std::vector<std::string>{"circle"});
    Click(kOnX, kOnY);
    ExpectNear(tool->Normal(), {0, 0, 1});
    Move(kOnX2, kOnY2);
    // Kept for the comparison after the second click, which lands elsewhere and must not change
    // Radius().
    const double bandRadius = tool->Radius();
    float shownRadius = 0;
    scene::Point centre;
    scene::Vector normal;
    ASSERT_TRUE(scene::Show_Circle_By_Radius(Temp3D().keys.at(0), centre, shownRadius, normal));
    EXPECT_NEAR(shownRadius, bandRadius, 1e-4);
    // The click's radius is that of its own position; the member keeps the move's.
    Click(kOffX2, kOffY2);
    const scene::Point clicked = WorldAt(kOffX2, kOffY2);
    ExpectNear(tool->RadiusPoint(), {clicked.x, clicked.y, 0}, 1e-3f);
    EXPECT_NEAR(tool->Radius(), bandRadius, 1e-6);
    EXPECT_TRUE(Temp3D().types.empty());
    EXPECT_EQ(tool->GetClickCount(), 2);

    // Every point of the plate lies in the base plane: no height.
    Move(kOnX2, kOnY2);
    EXPECT_TRUE(Temp3D().types.empty());
    // A height of 0 is refused: the click answers 0, the count stays at 2 and the tool waits for
    // another point. Accepting it would make a cylinder without volume.
    EXPECT_EQ(Click(kOnX2, kOnY2), 0);
    EXPECT_EQ(tool->GetClickCount(), 2);
    EXPECT_EQ(Installed(), tool);
    EXPECT_DOUBLE_EQ(tool->Height(), 0);

    // Seen from aside, a point off the plate lies off the base plane.
    view_.SetViewMode(scene::HViewIso, false, false);
    // The third click is now accepted, because its point has a distance from the base plane. It
    // ends the tool.
    EXPECT_EQ(Click(kOffX, kOffY), 3);
    EXPECT_EQ(Installed(), nullptr);
}

TEST_F(DrawToolsTest, CylinderOnTheBrickStandsOnTheClickedFaceUpToTheHeightPoint) {
    ShowBrick();
    auto* tool = Install(new HIOpDrawCylinder(modelView_, 18));
    const scene::Point top = PixelOf({2, 3, 2});
    Click(static_cast<int>(top.x), static_cast<int>(top.y));
    // The brick's top face is at y = 3. The base centre is therefore the picked surface point and
    // not the mouse world point.
    EXPECT_NEAR(tool->BaseCentre().y, 3, 1e-3);
    const scene::Point rim = PixelOf({2.5f, 3, 2});
    // The move comes first because the radius follows the cursor; the click then closes this step
    // and the height begins.
    Move(static_cast<int>(rim.x), static_cast<int>(rim.y));
    Click(static_cast<int>(rim.x), static_cast<int>(rim.y));
    // Off the brick, towards the viewer: a point above the base plane.
    Move(780, 20);
    const TempContents band = Temp3D();
    ASSERT_EQ(band.types, std::vector<std::string>{"cylinder"});
    ExpectLook(band, draw_look::kCylinderBand);
    scene::Point first, second;
    float radius = 0;
    std::string caps;
    ASSERT_TRUE(scene::Show_Cylinder(band.keys[0], first, second, radius, caps));
    EXPECT_EQ(caps, "both");
    ExpectNear(first, tool->BaseCentre());
    // The band's axis runs from the base centre over the full height, so its two ends lie exactly
    // Height() apart. Direction() is a unit vector and carries no length.
    EXPECT_NEAR(Distance(first, second), tool->Height(), 1e-3);
    EXPECT_NEAR(scene::Compute_Vector_Length(tool->Direction()), 1, 1e-5);
    EXPECT_EQ(Click(780, 20), 3);
    EXPECT_EQ(Installed(), nullptr);
    EXPECT_EQ(log_, std::vector<std::string>{});
}

// While the pointer picks the height, the dialog follows it with the height
// and the direction: a cylinder made from the dialog's boxes at that moment
// stands along the axis the band shows, not along the previous one.
TEST_F(DrawToolsTest, CylinderDialogFollowsHeightAndDirectionWhileThePointerMoves) {
    std::string error;
    // The resources are loaded before the tool is installed, and the dialog is asked for only
    // after that.
    ASSERT_TRUE(LoadTqResources(LIBRARY_RES_DIR, &error)) << error;
    ShowBrick();
    auto* tool = Install(new HIOpDrawCylinder(modelView_, 18));
    CDlgDrawCylinder* dialog = app_.getUIManager()->GetDrawCylinderDlg();
    ASSERT_NE(dialog, nullptr);
    const scene::Point top = PixelOf({2, 3, 2});
    Click(static_cast<int>(top.x), static_cast<int>(top.y));
    const scene::Point rim = PixelOf({2.5f, 3, 2});
    Click(static_cast<int>(rim.x), static_cast<int>(rim.y));
    // There is no third click: the height is still being picked when the dialog's values are used.
    Move(780, 20);
    ASSERT_GT(tool->Height(), 0);
    // Builds a cylinder from what the dialog's boxes hold now. Comparing the new mark with the
    // tool thus checks the boxes without reading their text.
    dialog->CreateFromInput();
    const auto& marks = document_.GetMarkCol()->GetMarkuObjList();
    ASSERT_FALSE(marks.empty());
    // The new mark is the last in the list.
    const auto* cylinder = dynamic_cast<const CKqMark3DCylinder*>(marks.back());
    ASSERT_NE(cylinder, nullptr);
    EXPECT_NEAR(cylinder->GetHeight(), tool->Height(), 1e-5);
    EXPECT_NEAR(cylinder->GetAxis().x, tool->Direction().x, 1e-6);
    EXPECT_NEAR(cylinder->GetAxis().y, tool->Direction().y, 1e-6);
    EXPECT_NEAR(cylinder->GetAxis().z, tool->Direction().z, 1e-6);
}

TEST_F(DrawToolsTest, CylinderFirstClickOnEmptySpaceOfA3DModelKeepsTheXYPlane) {
    ShowBrick();
    auto* tool = Install(new HIOpDrawCylinder(modelView_, 18));
    // Pixel (20, 20) misses the brick. With no face under the cursor there is no normal to take,
    // so the default (0, 0, 1) stays and the mouse world point becomes the base centre.
    Click(kOffX, kOffY);
    ExpectNear(tool->BaseCentre(), WorldAt(kOffX, kOffY));
    ExpectNear(tool->Normal(), {0, 0, 1});
    auto* horseshoe = Install(new HIOpDrawMTShape(modelView_, 14));
    Click(kOffX, kOffY);
    ExpectNear(horseshoe->Normal(), {0, 0, 1});
}

// ---- Horseshoe ----

class HorseshoeTest : public DrawToolsTest {
protected:
    // A horseshoe started at the plate's centre, its chord drawn to the
    // point at `length` and `degrees` from the x axis.
    HIOpDrawMTShape* StartChord(float length, float degrees) {
        ShowPlate();
        auto* tool = Install(new HIOpDrawMTShape(modelView_, 14));
        Click(kOnX, kOnY);
        // The start is read back from the tool, so that the chord's length and angle are measured
        // from the point it really kept.
        const scene::Point f = tool->First();
        const float radians = degrees * 3.14159265f / 180;
        const scene::Point end = PixelOf({f.x + length * std::cos(radians), f.y + length * std::sin(radians), f.z});
        // Rounds to the nearest pixel, since cutting off the fraction would tilt a chord whose
        // angle is only a few degrees. The chord is left open: the second point comes from the
        // move and has not been clicked yet.
        Move(static_cast<int>(std::lround(end.x)), static_cast<int>(std::lround(end.y)));
        return tool;
    }
};

TEST_F(HorseshoeTest, AChordWithinFiveDegreesOfAnAxisIsMadeParallelToIt) {
    {
        auto* tool = StartChord(1.5f, 3);
        // At 3 degrees a chord of 1.5 would end about 0.08 higher. Equality up to float rounding
        // therefore shows that it was straightened and is not merely close.
        EXPECT_FLOAT_EQ(tool->Second().y, tool->First().y);
        EXPECT_FLOAT_EQ(tool->Second().z, tool->First().z) << "in the plane through the first point";
    }
    {
        auto* tool = StartChord(1.5f, 6);
        // At 6 degrees the end lies 1.5 * sin(6°), about 0.16, higher and must stay there. The
        // limit of 0.1 leaves room for pixel rounding.
        EXPECT_GT(tool->Second().y - tool->First().y, 0.1f);
    }
    {
        // 92 degrees is 2 degrees from the y axis, so here x is the coordinate taken over from the
        // first point.
        auto* tool = StartChord(1.5f, 92);
        EXPECT_FLOAT_EQ(tool->Second().x, tool->First().x);
    }
    const TempContents band = Temp3D();
    EXPECT_EQ(band.types, std::vector<std::string>{"line"});
    ExpectLook(band, draw_look::kHorseshoeBand);
}

TEST_F(HorseshoeTest, TheThirdPointPutsTheWallsOnItsSideAndTheArchOnTheOther) {
    auto* tool = StartChord(1.2f, 0);
    EXPECT_EQ(Click(kOnX2, kOnY2), 3) << "the second click keeps the last move's chord";
    const scene::Point f = tool->First(), s = tool->Second();
    // The third point is put first above the chord and then below it, without a click in between,
    // so the same tool has to turn its shape over.
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        const scene::Point third = PixelOf({(f.x + s.x) / 2, f.y + side * 0.8f, f.z});
        Move(static_cast<int>(std::lround(third.x)), static_cast<int>(std::lround(third.y)));
        // The arch is a half circle over the chord: a chord of about 1.2 gives a radius of about
        // 0.6.
        EXPECT_NEAR(tool->Radius(), Distance(f, s) / 2, 1e-5);
        const TempContents band = Temp3D();
        ASSERT_EQ(band.types, (std::vector<std::string>{"polyline", "circular arc"}));
        std::vector<scene::Point> walls;
        ASSERT_TRUE(scene::Show_Polyline(band.keys[0], walls));
        ASSERT_EQ(walls.size(), 4u);
        // The polyline starts at the first point, runs along one wall, across, and back along the
        // other wall to the second point. Its ends are thus also the ends of the arc.
        ExpectNear(walls[0], f);
        ExpectNear(walls[3], s);
        // The wall should reach 0.8 from the chord; 0.7 allows for the rounding to whole pixels.
        // Multiplying by `side` lets one check serve both directions.
        EXPECT_GT(side * (walls[1].y - f.y), 0.7f);
        EXPECT_NEAR(walls[1].y, walls[2].y, 1e-5);
        scene::Point start, apex, end;
        ASSERT_TRUE(scene::Show_Circular_Arc(band.keys[1], start, apex, end));
        ExpectNear(start, f);
        ExpectNear(end, s);
        // The apex lies one radius from the chord on the side away from the walls. With the chord
        // at y = 2 and side = 1, the walls end near 2.8 and the apex is near 1.4.
        EXPECT_NEAR(apex.y, f.y - side * tool->Radius(), 1e-4);
    }
    // The last click takes the last move's values, wherever it is.
    EXPECT_EQ(Click(kOffX, kOffY), 3);
    EXPECT_EQ(Installed(), nullptr);
}

TEST_F(HorseshoeTest, APlaneSeenEdgeOnKeepsTheLastCursorPoint) {
    auto* tool = StartChord(1.2f, 0);
    const scene::Point before = tool->Second();
    // Seen from the side, the viewing line runs in the x-y plane of the shape.
    view_.SetViewMode(scene::HViewXZ, false, false);
    Move(kOnX2, kOnY2);
    ExpectNear(tool->Second(), before);
    // A line of sight parallel to the plane has no single point in common with it. Dividing by the
    // zero slope would give NaN, which would then spread into the chord.
    EXPECT_FALSE(std::isnan(tool->Second().x));
}

// ---- Commands ----

TEST_F(DrawToolsTest, EachCommandInstallsItsToolWithItsNumber) {
    struct Case {
        int type;
        const char* tool;
        // Numbers are shared between tools: 237, 238 and 244 all give 14. The name has to be
        // checked as well to tell which tool was installed.
        int number;
    };
    const Case cases[] = {{235, "HIOpDrawLine", 12},          {236, "HIOpDrawCircle", 13},
                          {237, "HIOpDrawMTShape", 14},       {238, "HIOpDrawRectangle", 14},
                          {241, "HIOpDraw3DBox", 15},         {242, "HIOpDrawCylinder", 18},
                          {243, "HIOpDrawZQCircle", 13},      {244, "HIOpDrawZQMTShape", 14},
                          {245, "HIOpDrawZQLine", 31},        {249, "HIOpDrawJGZQRectangle", 51},
                          {250, "HIOpDrawCircleModel", 36},   {251, "HIOpDraw3DPlane", 81},
                          {252, "HIOpDrawSelectionLine", 13}};
    ShowPlate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CCommandObject> command = CCommandObject::FromType(c.type);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->Run(0, 0));
        // The view knows its tool only as a general operator; GetID() needs the program's own base
        // class.
        auto* tool = dynamic_cast<CMyBaseOp*>(Installed());
        ASSERT_NE(tool, nullptr);
        EXPECT_STREQ(tool->GetName(), c.tool);
        EXPECT_EQ(tool->GetID(), c.number);
    }
    app_.setActiveDocument(nullptr);
    // The tool of the last case is taken off first, so that the null check at the end shows that
    // none of the refused commands installed anything.
    modelView_->localSetTqOperator(nullptr);
    for (const Case& c : cases) EXPECT_FALSE(CCommandObject::FromType(c.type)->Run(0, 0)) << c.type;
    EXPECT_EQ(Installed(), nullptr);
}

TEST_F(DrawToolsTest, OutlineCommandsMakeAnEmptyDataSetOfTheirMode) {
    struct Case {
        int type;
        TIRNModeType mode;
    };
    CFileObject* plate = ShowPlate();
    plate->GetElementTable()->SetElementSize(1);
    auto element = std::make_unique<CElement>(plate);
    element->SetElementID(1);
    // With an element in its table the plate is a data set in use, which the outline commands must
    // leave alone. The table takes over ownership of the element.
    plate->GetElementTable()->AddElement(std::move(element));
    for (const Case& c : {Case{238, TIRN_MODE_2D}, Case{250, TIRN_MODE_2D}, Case{241, TIRN_MODE_3D}}) {
        SCOPED_TRACE(c.type);
        // Each command makes its new data set the current one. Without this step the next case
        // would start from that empty set and not from the plate.
        document_.SetCurrentFile(plate->GetFileID());
        const std::size_t before = document_.GetFileList().size();
        ASSERT_TRUE(CCommandObject::FromType(c.type)->Run(0, 0));
        ASSERT_EQ(document_.GetFileList().size(), before + 1);
        CFileObject* made = document_.GetCurrentFile();
        EXPECT_NE(made, plate);
        // The new set starts without elements, so nothing of the plate's content was carried over.
        EXPECT_EQ(made->GetElementTable()->GetElementSize(), 0);
        EXPECT_EQ(made->GetModeType(), c.mode);
    }
}

// ---- Line-cell tool ----

TEST_F(DrawToolsTest, LineCellToolEmptiesBothTemporarySegmentsWhenRemoved) {
    ShowPlate();
    Install(new HIOpDrawLine(modelView_, 12));
    Click(kOnX, kOnY);
    Move(kOnX2, kOnY2);
    // A marker left beside the band, as the plane leaves it.
    Install(new HIOpDraw3DPlane(modelView_, 81));
    Move(kOnX, kOnY);
    auto* tool = Install(new HIOpSelectCellByLine(modelView_, 14));
    EXPECT_EQ(tool->GetNotice(), "请使用鼠标左键，确定直线的第一点！");
    EXPECT_EQ(Click(kOnX, kOnY), 3);
    // A move answers 0 even after the first click.
    EXPECT_EQ(Move(kOnX2, kOnY2), 0);
    // A line is put by hand into each of the two segments, so that the removal below has something
    // to empty in both, whatever the tool itself has drawn.
    scene::Open_Segment_By_Key(modelView_->GetPaper()->GetDrawingMarkKey());
    scene::Open_Segment("TempDrawLine");
    scene::Insert_Line(scene::Point{0, 0, 0}, scene::Point{1, 1, 0});
    scene::Close_Segment();
    scene::Close_Segment();
    scene::Open_Segment_By_Key(modelView_->GetPaper()->GetDrawingMark3DKey());
    scene::Open_Segment("TempDrawLine");
    scene::Insert_Line(scene::Point{0, 0, 0}, scene::Point{1, 1, 0});
    scene::Close_Segment();
    scene::Close_Segment();
    modelView_->localSetTqOperator(nullptr);
    EXPECT_TRUE(Temp2D().types.empty());
    EXPECT_TRUE(Temp3D().types.empty());
    // Held nothing: removed again without complaint.
    Install(new HIOpSelectCellByLine(modelView_, 14));
    modelView_->localSetTqOperator(nullptr);
    EXPECT_TRUE(Temp2D().types.empty());
}

TEST_F(DrawToolsTest, LineCellToolAnswersNothingWithoutACurrentDataSet) {
    Install(new HIOpSelectCellByLine(modelView_, 14));
    // Without a current data set the click is not taken and answers 0, where it answered 3 on the
    // plate.
    EXPECT_EQ(Click(kOnX, kOnY), 0);
}

}  // namespace
}  // namespace operators_test
