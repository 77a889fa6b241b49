// The colour legend as a mark on a rendered view: saved as its own kind with
// its map type kept, found from a click, shown selected, hit inside its
// frame, dragged across the sheet and kept there, opened by a double click.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>

#include "color_bar_dialog_fixture.h"
#include "display/dlg_color_bar_setting.h"
#include "foundation/com_function.h"
#include "frame/hoops_settings.h"
#include "frame/ui_manager.h"
#include "markup/kq_paper.h"
#include "markup/mark_collect.h"
#include "operators/select_aperture.h"
#include "operators/select_data_obj.h"
#include "platform/scene/view/event_info.h"

namespace {

namespace scene = plat::scene;

struct Pixel {
    int x, y;
};

class LegendMark : public display_test::ColorBarDocument {
protected:
    LegendMark() {
        CHoopsSettings::ColorBarHasNothing = false;
        CHoopsSettings::ColorBarHasEdges = true;
        CHoopsSettings::ColorBarHasFill = true;
    }
    ~LegendMark() override { app_.getUIManager()->ClearUI(); }

    CColorMap& Map() { return *Bar().GetColorMap(); }
    scene::Point Translation() {
        scene::Open_Segment_By_Key(Map().GetMarkKey());
        scene::Matrix matrix{};
        scene::Show_Modelling_Matrix(matrix);
        scene::Close_Segment();
        return {matrix[12], matrix[13], matrix[14]};
    }
    // The middle of the vertical bar's cells, on the sheet: the bar lies on
    // the -x side of the legend's origin, 12 thick.
    scene::Point OnTheBar() {
        const scene::Point at = Translation();
        return {at.x - 6, at.y + 20, 0};
    }

    static Pixel PixelOf(const scene::Point& sheet) {
        const scene::Point w = CComFunction::NoCamaraPtToWindowPt(sheet);
        return {static_cast<int>(std::lround((w.x + 1) * 400 - 0.5f)), static_cast<int>(std::lround((1 - w.y) * 200 - 0.5f))};
    }
    // The sheet point an event at the pixel stands for.
    static scene::Point SheetOf(Pixel p) {
        return CComFunction::WindowPtToNoCamaraPt({(p.x + 0.5f) / 400 - 1, 1 - (p.y + 0.5f) / 200, 0});
    }
    int Send(scene::HEventType type, Pixel at, unsigned flags = 0) {
        scene::HEventInfo event(&view_);
        event.SetPoint(type, at.x, at.y, flags);
        return view_.HandleEvent(event);
    }
    void Click(Pixel at) {
        Send(scene::HE_LButtonDown, at, scene::MVO_LBUTTON);
        Send(scene::HE_LButtonUp, at);
    }
    void Drag(Pixel from, Pixel to) {
        Send(scene::HE_LButtonDown, from, scene::MVO_LBUTTON);
        for (int i = 1; i <= 4; ++i) {
            Send(scene::HE_MouseMove, {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4},
                 scene::MVO_LBUTTON);
        }
        Send(scene::HE_LButtonUp, to);
    }
    HIOpSelectDataObj& Picked() { return *modelView_->getSelectApertureOp()->GetSelectDataObjOp(); }
};

// Every map type is saved as the legend's own kind: a large rainbow used to
// come back as a 3D line (kind 1) and a modern map as a circle (kind 2).
TEST_F(LegendMark, IsSavedAsALegendWhateverItsMapType) {
    for (const int type : {0, 1, 2, 5}) {
        SCOPED_TRACE(type);
        Bar().ChangeType(type);
        document_.UpdateContourMap();
        const scene::Key key = Map().GetMarkKey();
        ASSERT_NE(key, scene::kNoKey);
        EXPECT_EQ(CKqMarkObject::GetMarkTypeByKey(key), CColorMap::kTypeId);
        EXPECT_EQ(Bar().GetColorBarType(), type) << "the map type is kept";
        const auto rebuilt = CKqMarkObject::FromKey(key, &view_);
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_TRUE(rebuilt->IsKindOf(&CColorMap::ClassInfo()));
        EXPECT_EQ(rebuilt->getGuid(), Map().getGuid());
        rebuilt->SetMarkKey(scene::kNoKey);  // the segment stays the bar's
    }
    EXPECT_TRUE(CKqMarkObject::FromType(CColorMap::kTypeId)->IsKindOf(&CColorMap::ClassInfo()));
}

TEST_F(LegendMark, ComFunctionKnowsTheLegendByItsSegment) {
    const scene::Key key = Map().GetMarkKey();
    EXPECT_EQ(CComFunction::IsColorMap(key), &Map());
    EXPECT_EQ(CComFunction::IsColorMap(scene::kNoKey), nullptr);
    EXPECT_EQ(CComFunction::IsColorMap(modelView_->GetPaper()->GetSymbolKey()), nullptr);
    app_.setActiveDocument(nullptr);
    EXPECT_EQ(CComFunction::IsColorMap(key), nullptr) << "no document";
}

// Inside the frame counts, the label column included; without a frame only
// the legend's box does, and the frame's margin no longer.
TEST_F(LegendMark, IsHitInsideItsFrameOrItsBox) {
    const scene::Point bar = OnTheBar();
    const scene::Point margin{bar.x - 8, bar.y, 0};  // left of the bar, inside the frame's margin
    struct Case {
        const char* name;
        bool nothing;
        scene::Point at;
        int inside;
    };
    const Case cases[] = {
        {"bar, frame", false, bar, 1},       {"margin, frame", false, margin, 1},
        {"far, frame", false, {20, 20, 0}, 0}, {"bar, no frame", true, bar, 1},
        {"margin, no frame", true, margin, 0}, {"far, no frame", true, {20, 20, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHoopsSettings::ColorBarHasEdges = CHoopsSettings::ColorBarHasFill = !c.nothing;
        document_.UpdateContourMap();
        EXPECT_EQ(Map().IsInCircle(c.at), c.inside);
    }
}

TEST_F(LegendMark, SelectedStyleColoursItsLinesAndSurvivesARedraw) {
    // Line and edge colours, then the rendering options, of the legend's segment.
    const auto style = [this] {
        scene::Open_Segment_By_Key(Map().GetMarkKey());
        std::string text = scene::Show_One_Color("lines") + "|" + scene::Show_One_Color("edges") + "|" +
                           scene::Show_Rendering_Options();
        scene::Close_Segment();
        return text;
    };
    const std::string plain = style();
    Map().SetHightLight();
    EXPECT_EQ(Map().IsHightLight(), 1);
    const std::string selected = style();
    EXPECT_TRUE(selected.starts_with("red|red|")) << selected;
    EXPECT_NE(selected.find("color=(lines,edges)"), std::string::npos) << "locked for the cells below: " << selected;
    document_.UpdateContourMap();
    EXPECT_EQ(style(), selected) << "a redraw keeps the selected legend selected";
    Map().UnSetHightLight();
    EXPECT_EQ(Map().IsHightLight(), 0);
    EXPECT_EQ(style(), plain);
}

// The road of the mouse: a click picks the legend and shows it selected, a
// drag moves it by the dragged sheet distance, a redraw with the same levels
// leaves it there and a new level places it again; a double click opens
// the colour-bar settings.
TEST_F(LegendMark, ClickDragAndDoubleClickThroughTheView) {
    const scene::Point start = Translation();
    const Pixel on = PixelOf(OnTheBar());
    Click(on);
    ASSERT_EQ(modelView_->getSelectApertureOp()->GetSelectMarkObj(), &Map());
    EXPECT_EQ(Map().IsHightLight(), 1);

    const Pixel to{on.x - 120, on.y + 40};
    Drag(on, to);
    // The first drag step only chooses what moves; the later ones cover
    // the whole distance from the press.
    const scene::Point moved = Translation();
    const scene::Point expected = start + (SheetOf(to) - SheetOf(on));
    EXPECT_NEAR(moved.x, expected.x, 0.01);
    EXPECT_NEAR(moved.y, expected.y, 0.01);
    EXPECT_NEAR(moved.z, expected.z, 0.01) << "kept in the sheet's plane";
    EXPECT_EQ(CKqMarkObject::GetMarkTypeByKey(Map().GetMarkKey()), CColorMap::kTypeId) << "saved at the release";
    EXPECT_EQ(Map().IsInCircle(OnTheBar()), 1) << "hit at its new place";

    document_.UpdateContourMap();
    EXPECT_EQ(Translation(), moved) << "same levels: the user's place";

    Send(scene::HE_LButtonDblClk, PixelOf(OnTheBar()), scene::MVO_LBUTTON);
    CDlgColorBarSetting* settings = app_.getUIManager()->GetColorBarSettingDlg();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsWindowVisible());

    Variable("Sx").AppendValue("55");
    document_.UpdateContourMap();
    EXPECT_NE(Translation(), moved) << "a new level: placed again";
}

// A new map type takes the old legend out of the pick list first; Delete's
// road leaves the legend to its bar.
TEST_F(LegendMark, NoRoadLeavesAFreedLegendPickedOrFreesItTwice) {
    Click(PixelOf(OnTheBar()));
    ASSERT_EQ(Picked().IsSelectThisMarkObj(&Map()), 1);
    CColorMap* legend = &Map();
    EXPECT_EQ(document_.DeleteMarkObjToCol(legend), 0);
    EXPECT_EQ(Bar().GetColorMap(), legend);
    EXPECT_NE(Map().GetMarkKey(), scene::kNoKey);

    Bar().ChangeType(3);
    EXPECT_FALSE(Picked().IsSelectObj());
    document_.UpdateContourMap();
    const Pixel on = PixelOf(OnTheBar());
    Drag(on, {on.x - 40, on.y});
    Click(on);
    EXPECT_EQ(modelView_->getSelectApertureOp()->GetSelectMarkObj(), &Map()) << "the new legend is picked";
}

}  // namespace
