// The colour-map editor page on a document with a data set and its colour
// bar: the point box per map, the base-map change, the sliders and the
// reset, each copied into the colour bar and the model's colour table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "display/dlg_color_map.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/contour_object.h"
#include "frame/system_config.h"
#include "frame/tq_resource_guard.h"
#include "hueband/builtin_maps.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/resources.h"
#include "platform/ui/styles.h"
#include "platform/ui/user_input.h"
#include "color_bar_dialog_fixture.h"

namespace {

namespace scene = plat::scene;
namespace ui = plat::ui;

class ColorMapPage : public display_test::ColorBarDocument {
protected:
    ~ColorMapPage() override { page_.DestroyWindow(); }

    // Hands the result back instead of asserting, so that the test itself can stop when the page
    // could not be made.
    bool Open() {
        const bool made = page_.Create(CDlgColorMap::IDD, &host_);
        page_.ShowWindow(ui::SW_SHOW);
        return made;
    }
    ui::ComboBox& Box(int id) { return *page_.GetDlgItemAs<ui::ComboBox>(id); }
    ui::SliderCtrl& Slider(int id) { return *page_.GetDlgItemAs<ui::SliderCtrl>(id); }
    std::vector<std::string> Entries(int id) {
        std::vector<std::string> entries;
        for (int i = 0; i < Box(id).GetCount(); ++i) entries.push_back(Box(id).GetLBText(i));
        return entries;
    }
    void ChooseMap(const std::string& name) { Box(1000).UserSelect(Box(1000).FindStringExact(-1, name)); }
    // The model's colour table: the document's texture image.
    std::vector<std::uint8_t> ColourTable() {
        // Looks for an image directly in the document's root segment and takes the first one
        // found. The search is ended and the segment closed before the image is read, since the
        // key alone is enough for Show_Image.
        scene::Open_Segment_By_Key(document_.GetRootKey());
        scene::Begin_Contents_Search(".", "image");
        std::string type;
        scene::Key key = -1;
        scene::Find_Contents(type, key);
        scene::End_Contents_Search();
        scene::Close_Segment();
        scene::Point at;
        std::string format;
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
        scene::Show_Image(key, at, format, width, height, pixels);
        return pixels;
    }
    // Grabs the thumb at its centre, moves it a little, and has a draw pass made by hand before
    // the final move; the page's live recolouring is checked after just such a pass. The target is
    // a distance in pixels from the left end of the channel, not a slider position.
    void DragSlider(int id, int to) {
        const ui::Rect thumb = Slider(id).GetThumbRect();
        const ui::Point from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
        ui::user::MouseDown(Slider(id), from);
        ui::user::MouseMove(Slider(id), {from.x + 20, from.y});
        Slider(id).CustomDrawPass(nullptr, [](unsigned, const ui::Rect&) {});
        ui::user::MouseMove(Slider(id), {Slider(id).GetChannelRect().left + to, from.y});
        ui::user::MouseUp(Slider(id), {Slider(id).GetChannelRect().left + to, from.y});
    }

    // Built with host_ from the base class, which is complete before this member is constructed.
    CDlgColorMap page_{&host_};
};

TEST_F(ColorMapPage, OpensOnTheColourBarsMapWithTheControlOverThePlaceholder) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(Entries(1000), (std::vector<std::string>{"GrayScale", "Large Rainbow", "Modern", "Raw User Define",
                                                       "Small Rainbow", "Two Color"}));
    EXPECT_EQ(Box(1000).GetLBText(Box(1000).GetCurSel()), "Small Rainbow");
    CHuebandCtrl& control = page_.GetHuebandCtrl();
    EXPECT_EQ(control.GetDlgCtrlID(), 11111);
    EXPECT_EQ(control.GetWindowText(), "ColorMapCtrol");
    // The colour control is created in code and has to cover exactly the rectangle that the
    // template reserves with 2183.
    EXPECT_EQ(control.GetWindowRect(), page_.GetDlgItem(2183)->GetWindowRect());
    EXPECT_EQ(Entries(1003), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Box(1003).GetCurSel(), 0);
    EXPECT_TRUE(Slider(1001).IsWindowEnabled()) << "point 1 is selected";
    EXPECT_EQ(Slider(1005).GetPos(), 255) << "blue";
    EXPECT_EQ(page_.GetDlgItemText(1019), "255");
}

TEST_F(ColorMapPage, WithoutAColourBarThePageCancelsItself) {
    document_.GetTirnContour().setColorBar(nullptr);
    // Open is not used here because it shows the page after creating it, which would hide whether
    // the page had cancelled itself.
    page_.Create(CDlgColorMap::IDD, &host_);
    EXPECT_FALSE(page_.IsWindowVisible());
    EXPECT_FALSE(page_.GetHuebandCtrl().IsCreated());
}

TEST_F(ColorMapPage, ChoosingABaseMapCopiesItsColoursAndSpansIntoTheBar) {
    ASSERT_TRUE(Open());
    struct Case {
        const char* name;
        int type;
        std::vector<std::string> points;
        bool pointsEnabled;
    };
    // The type is a number of its own and not the place in the list: GrayScale comes first in the
    // box but has type 5. The page opens on Small Rainbow, so the first row is a real change, and
    // the last row leads back there.
    const Case cases[] = {
        {"GrayScale", 5, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, true},
        {"Two Color", 3, {"1", "2", "3"}, true},
        // No spline points: nothing to pick.
        {"Raw User Define", 4, {}, false},
        {"Small Rainbow", 0, {"1", "2", "3", "4", "5"}, true},
    };
    for (const Case& c : cases) {
        ChooseMap(c.name);
        EXPECT_EQ(Bar().GetColorBarType(), c.type) << c.name;
        EXPECT_EQ(Entries(1003), c.points) << c.name;
        EXPECT_EQ(Box(1003).IsWindowEnabled(), c.pointsEnabled) << c.name;
    }
    // The loop ended on Small Rainbow, so this is a change again and not a second choice of the
    // same map.
    ChooseMap("GrayScale");
    EXPECT_EQ(Bar().GetColorMapList(), hueband::GrayScaleStops().colors);
    EXPECT_EQ(Bar().GetColorRadio(), hueband::GrayScaleStops().spans);
    const std::vector<std::uint8_t> table = ColourTable();
    ASSERT_FALSE(table.empty());
    // The table holds three bytes a colour; equal bytes in each triple mean grey. ASSERT stops at
    // the first coloured entry instead of reporting hundreds.
    for (std::size_t t = 0; t < table.size(); t += 3) {
        ASSERT_EQ(table[t], table[t + 1]) << "the model's colours are grey";
        ASSERT_EQ(table[t], table[t + 2]);
    }

    // The pointer is compared because a map built anew would have the same colours and so go
    // unnoticed.
    const CColorMap* map = Bar().GetColorMap();
    ChooseMap("GrayScale");
    EXPECT_EQ(Bar().GetColorMap(), map) << "the same map again changes nothing";
}

TEST_F(ColorMapPage, ASliderRecoloursTheBarOncePerDrag) {
    ASSERT_TRUE(Open());
    // Box index 2 is the third of five points and also its place in the bar's colour list. Its
    // colour is 0x00FF00, so red starts at 0.
    Box(1003).UserSelect(2);  // green
    EXPECT_EQ(Slider(1004).GetPos(), 255);
    // The drag is spelled out instead of calling DragSlider, because the bar has to be examined
    // between the last move and the release.
    const ui::Rect thumb = Slider(1001).GetThumbRect();
    const ui::Point from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    ui::user::MouseDown(Slider(1001), from);
    ui::user::MouseMove(Slider(1001), {Slider(1001).GetChannelRect().left + 100, from.y});
    Slider(1001).CustomDrawPass(nullptr, [](unsigned, const ui::Rect&) {});
    long rgb[3] = {};
    page_.GetHuebandCtrl().GetSplinePointColorByIndex(rgb, 2);
    EXPECT_EQ(rgb[0], Slider(1001).GetPos()) << "the band follows the slider at once";
    EXPECT_EQ(page_.GetDlgItemText(1017), std::to_string(Slider(1001).GetPos()));
    EXPECT_EQ(Bar().GetColorMapList()[2], 0x00FF00u) << "the bar waits for the release";
    ui::user::MouseUp(Slider(1001), {Slider(1001).GetChannelRect().left + 100, from.y});
    // Compared with the slider's position and not a fixed number, as the value reached after 100
    // pixels depends on the channel's width.
    EXPECT_EQ(hueband::RedOf(Bar().GetColorMapList()[2]), Slider(1001).GetPos());
    // Without this, a drag that did nothing would pass the comparisons, with 0 on both sides.
    EXPECT_GT(Slider(1001).GetPos(), 0);
}

TEST_F(ColorMapPage, DragsOfPointsAndTheResetReachTheBar) {
    ASSERT_TRUE(Open());
    CHuebandCtrl& control = page_.GetHuebandCtrl();
    ui::RecordingPainter painter;
    control.Paint(painter);
    const ui::Rect area = control.GetClientRect();
    // Two pixels above the bottom edge, in the strip where the points are grabbed.
    const int stripY = area.bottom - 2;
    ui::user::MouseDown(control, {area.Width() / 2, stripY});
    EXPECT_EQ(Box(1003).GetCurSel(), 2) << "the point picked in the control";
    // The point goes from half the width to six tenths. The span before it, index 1, grows by
    // about a tenth of the whole and has to end above 0.3.
    ui::user::MouseMove(control, {area.Width() * 6 / 10, stripY});
    ui::user::MouseUp(control, {area.Width() * 6 / 10, stripY});
    EXPECT_GT(Bar().GetColorRadio()[1], 0.3) << "the spans follow the drag";

    // Changes a colour as well as the spans, so that the reset has both to restore; the ASSERT
    // makes sure that there is something to undo.
    DragSlider(1001, 100);
    ASSERT_NE(Bar().GetColorMapList()[2], 0x00FF00u);
    page_.SendMessage(ui::WM_COMMAND, 1007, 0);
    EXPECT_EQ(Bar().GetColorRadio(), hueband::SmallRainbowStops().spans);
    EXPECT_EQ(Bar().GetColorMapList(), hueband::SmallRainbowStops().colors) << "the colours are restored too";
    // The selected point is green again, so its red slider has to return to 0 along with the bar.
    EXPECT_EQ(Slider(1001).GetPos(), 0);
}

}  // namespace

namespace {

// A failed change of type leaves the bar without a map: the page's
// handlers leave it alone and the page's own controls still follow.
TEST_F(ColorMapPage, ABarWithoutAMapIsLeftAlone) {
    // A result of 0 means failure. The bar itself still exists, which is why the page opens here,
    // unlike on a document with no bar.
    EXPECT_EQ(Bar().Create(9), 0);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Entries(1003).size(), 5u) << "the control's own map";
    // From here the point choice, the slider, the reset and the change of map are each run once
    // against the missing map.
    Box(1003).UserSelect(1);
    DragSlider(1001, 50);
    page_.SendMessage(ui::WM_COMMAND, 1007, 0);
    ChooseMap("GrayScale");
    EXPECT_EQ(Bar().GetColorMap(), nullptr);
    // The control took the nine points of GrayScale although the bar still has no map.
    EXPECT_EQ(Entries(1003).size(), 9u);
}

}  // namespace
