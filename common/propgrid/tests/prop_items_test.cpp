// The drawings of the line-type, arrow-type and slider items, recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/styles.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_line_items.h"
#include "propgrid/prop_object.h"
#include "propgrid/prop_sample_combos.h"
#include "propgrid/prop_slider_item.h"

namespace {

namespace ui = plat::ui;
using Calls = std::vector<std::string>;

// Left, top, right, bottom: the row is 18 pixels high, so samples are centred on (40 + 58) / 2 =
// 49. They start at the left edge, 100, and the label's rectangle starts at 146.
const ui::Rect kRow{100, 40, 300, 58};  // y = 49

TEST(PropLineItem, SamplesOfLineTypes) {
    CKqPropLineType prop;
    // The item is tied to the property through its address, passed as item data. Its own text
    // stays "实线" below, yet the drawn label changes with prop.SetValue, so drawing reads the
    // property and not the item's text.
    CPropLineType item("线型", "实线", prop.GetEnumNames(), "", reinterpret_cast<ui::ItemData>(&prop));
    struct Case {
        // Line type values count from 1 while pen styles and names count from 0: value 1 draws
        // with pen 0 and value 4 with pen 3.
        int value;
        Calls lines;
        const char* label;
    };
    // The dash-dot sample repeats every 17 pixels: a stroke of 10, a gap of 2, a stroke of 2, a
    // gap of 3. Strokes therefore start at 100, 117 and 134, and the last short one ends at 148, a
    // little past the 145 where a solid sample stops.
    const std::vector<Case> cases = {
        {1, {"line 100,49 145,49 pen=0 1 ff0000"}, "实线"},
        {4,
         {"line 100,49 110,49 pen=3 1 ff0000", "line 112,49 114,49 pen=3 1 ff0000",
          "line 117,49 127,49 pen=3 1 ff0000", "line 129,49 131,49 pen=3 1 ff0000",
          "line 134,49 144,49 pen=3 1 ff0000", "line 146,49 148,49 pen=3 1 ff0000"},
         "点划线"},
    };
    for (const Case& c : cases) {
        prop.SetValue(c.value);
        ui::RecordingPainter painter;
        EXPECT_TRUE(item.OnDrawValue(painter, kRow));
        EXPECT_EQ(painter.CallsStartingWith("line"), c.lines) << c.value;
        // Asserted rather than expected because the next checks index element 0.
        ASSERT_EQ(painter.CallsStartingWith("text").size(), 1u);
        EXPECT_NE(painter.CallsStartingWith("text")[0].find(std::string("146,40 300,58 36 ") ), std::string::npos)
            << painter.CallsStartingWith("text")[0];
        EXPECT_NE(painter.CallsStartingWith("text")[0].find(c.label), std::string::npos) << c.value;
    }
}

TEST(PropLineItem, DotsArePixels) {
    CKqPropLineType prop;
    prop.SetValue(3);
    CPropLineType item("线型", "点线", prop.GetEnumNames(), "", reinterpret_cast<ui::ItemData>(&prop));
    ui::RecordingPainter painter;
    item.OnDrawValue(painter, kRow);
    const Calls pixels = painter.CallsStartingWith("pixel");
    // Dots come out as single pixels and not as short lines. Twelve of them from 100 to 144 fit a
    // step of 4, since (144 - 100) / 11 = 4.
    ASSERT_EQ(pixels.size(), 12u);
    EXPECT_EQ(pixels.front(), "pixel 100,49 ff0000");
    EXPECT_EQ(pixels.back(), "pixel 144,49 ff0000");
}

TEST(PropArrowItem, EndArrowHeadsSitAtTheLeft) {
    // The constructor argument chooses the side: 0 makes an end arrow, 1 a start arrow. The head's
    // shape comes from the value alone.
    CKqPropArrowType end(0);
    end.SetValue(4);
    CPropArrawType item("终点箭头", "三角形箭头", end.GetEnumNames(), "", reinterpret_cast<ui::ItemData>(&end));
    ui::RecordingPainter painter;
    item.OnDrawValue(painter, kRow);
    // The line of an end arrow keeps its full length and the head lies over it, tip at 100, base 6
    // pixels in at 106 and 3 pixels to either side of y = 49.
    EXPECT_EQ(painter.CallsStartingWith("line"), Calls({"line 100,49 145,49 pen=0 1 ff0000"}));
    EXPECT_EQ(painter.CallsStartingWith("polygon"),
              Calls({"polygon 106,46 100,49 106,52 pen=0 1 ff0000 brush=ff0000"}));

    CKqPropArrowType start(1);
    start.SetValue(4);
    CPropArrawType startItem("起点箭头", "三角形箭头", start.GetEnumNames(), "", reinterpret_cast<ui::ItemData>(&start));
    // The recorder keeps what was drawn before, so without this the end arrow's calls would be
    // compared with the start arrow's.
    painter.Clear();
    startItem.OnDrawValue(painter, kRow);
    // Here the line stops at 139, the base of the head, and the head alone covers the last 6
    // pixels up to its tip at 145.
    EXPECT_EQ(painter.CallsStartingWith("line"), Calls({"line 100,49 139,49 pen=0 1 ff0000"}));
    EXPECT_EQ(painter.CallsStartingWith("polygon"),
              Calls({"polygon 139,46 145,49 139,52 pen=0 1 ff0000 brush=ff0000"}));
}

// The tip drawn while the thumb is dragged: 6 pixels wider than the thumb
// below 10, 16 at 100, above the row and centred on the thumb's column.
TEST(PropSliderItem, TheValueTipWidensForThreeDigits) {
    plat::ui::HeadlessDriver driver;
    // Declared before the grid, so that the grid is destroyed first, while the driver still
    // exists.
    plat::ui::ScopedDriver useDriver(driver);
    plat::ui::PropertyGridCtrl grid;
    ASSERT_TRUE(grid.Create(nullptr, 0, {0, 0, 300, 200}, plat::ui::WS_OVERLAPPED | plat::ui::WS_VISIBLE));
    CKqPropDouble prop;
    auto* item = static_cast<CPropWihtSlider*>(
        grid.AddProperty(std::make_unique<CPropWihtSlider>("宽度", "5.000000", "", reinterpret_cast<ui::ItemData>(&prop))));
    ui::Rect over = item->GetRect();
    // The slider is to cover the value column only; the name column to its left stays free.
    over.left = grid.GetPropertyColumnWidth();
    ASSERT_NE(item->CreateSliderCtrl(&grid, over), nullptr);
    CMarkSliderControl& slider = *item->GetSlideCtrl();
    const ui::Rect row = item->GetRect();
    // The margin is added on both sides of the thumb and grows with the number of digits: 3 for
    // one, 5 for two, 8 for three. At 42 the tip is thus 10 pixels wider than the thumb.
    for (const auto& [pos, margin] : {std::pair{5, 3}, std::pair{42, 5}, std::pair{100, 8}}) {
        slider.SetPos(pos);
        ui::RecordingPainter painter;
        slider.DrawValueTip(painter);
        const ui::Rect thumb = slider.GetThumbRect();
        // The thumb's rectangle is shifted by half the row's right edge to get the tip's columns;
        // a right edge of 300 would shift it by 150. Vertically the tip is 14 pixels high and
        // reaches 1 pixel into the row.
        const int c = row.right / 2;
        const ui::Rect box{thumb.left + c - margin, row.top - 13, thumb.right + c + margin, row.top + 1};
        EXPECT_EQ(painter.CallsStartingWith("rectangle"),
                  Calls({"rectangle " + std::to_string(box.left) + "," + std::to_string(box.top) + " " +
                         std::to_string(box.right) + "," + std::to_string(box.bottom) + " pen=0 1 000000 brush=a8f0fb"}))
            << pos;
        ASSERT_EQ(painter.CallsStartingWith("text").size(), 1u);
        // The drawn string ends the recorded call, so what follows the last space is the number
        // shown in the tip.
        EXPECT_EQ(painter.CallsStartingWith("text")[0].substr(painter.CallsStartingWith("text")[0].rfind(' ') + 1),
                  std::to_string(pos));
    }
}

// The drop-down lists the line-type and arrow-type rows open in a grid.
class SampleLists : public testing::Test {
protected:
    SampleLists() : useDriver_(driver_) {
        grid_.Create(nullptr, 0, {0, 0, 300, 200}, ui::WS_OVERLAPPED | ui::WS_VISIBLE);
    }
    template <class Item, class Prop>
    Item* AddItem(Prop& prop, const std::string& value) {
        // The grid takes ownership of the new item and hands back a plain pointer, cast to the
        // concrete type to reach its combo box.
        return static_cast<Item*>(grid_.AddProperty(
            std::make_unique<Item>("样式", value, prop.GetEnumNames(), "", reinterpret_cast<ui::ItemData>(&prop))));
    }
    // Draws entry `index` of `box` at the row y = 49, as the list does.
    static ui::RecordingPainter DrawEntry(ui::ComboBox& box, int index) {
        // A new painter for each entry keeps the recorded calls of one entry apart from those of
        // another.
        ui::RecordingPainter painter;
        ui::DrawItemInfo info;
        info.itemID = index;
        info.rcItem = kRow;
        info.control = &box;
        box.DrawItem(painter, info);
        return painter;
    }

    // The order of these members matters: the scoped driver is built from driver_, and the grid is
    // created after both and destroyed before them.
    ui::HeadlessDriver driver_;
    ui::ScopedDriver useDriver_;
    ui::PropertyGridCtrl grid_;
};

TEST_F(SampleLists, TheLineListDrawsEveryTypeInRowsOf18Pixels) {
    CKqPropLineType prop;
    auto* item = AddItem<CPropLineType>(prop, "实线");
    // The combo box is fetched only after this call, because editing the row is what opens it.
    ASSERT_TRUE(grid_.EditItem(item));
    auto* box = dynamic_cast<CComboxLineType*>(item->GetComboBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetCount(), 5);
    EXPECT_EQ(box->GetDlgCtrlID(), 105);
    // Checks that these style bits are all set; others may be set as well.
    EXPECT_EQ(box->GetStyle() & 0x40200413u, 0x40200413u);
    EXPECT_EQ(box->GetRect().left, grid_.GetPropertyColumnWidth());
    // The box starts 8 pixels above its row, for line types and arrow types alike.
    EXPECT_EQ(box->GetRect().top, item->GetRect().top - 8);
    EXPECT_EQ(box->GetRect().Height(), 400) << "the list reaches 400 pixels down";
    ui::MeasureItemInfo measure;
    measure.itemID = 3;
    box->MeasureItem(measure);
    EXPECT_EQ(measure.itemHeight, 18);

    struct Case {
        int entry;
        // How many strokes or dots make up the sample. A pattern uses one or the other: dots
        // record 12 pixels and no line, the others lines and no pixel.
        std::size_t lines, pixels;
        const char* label;
    };
    // Entry i draws pen style i with the name at i: 0 solid, 2 dots.
    for (const Case& c : std::vector<Case>{{0, 1, 0, "实线"}, {1, 5, 0, "虚线"}, {2, 0, 12, "点线"}, {4, 9, 0, "双点划线"}}) {
        const ui::RecordingPainter painter = DrawEntry(*box, c.entry);
        EXPECT_EQ(painter.CallsStartingWith("line").size(), c.lines) << c.entry;
        // The trailing space keeps out calls that start with "pixels", the name under which the
        // recorder notes a copied bitmap.
        EXPECT_EQ(painter.CallsStartingWith("pixel ").size(), c.pixels) << c.entry;
        ASSERT_EQ(painter.CallsStartingWith("text").size(), 1u);
        EXPECT_NE(painter.CallsStartingWith("text")[0].find(c.label), std::string::npos) << c.entry;
        EXPECT_NE(painter.CallsStartingWith("text")[0].find("146,40 300,58"), std::string::npos) << "beside the sample";
    }
    EXPECT_EQ(DrawEntry(*box, 0).CallsStartingWith("line"), Calls({"line 100,49 145,49 pen=0 1 ff0000"}));
    EXPECT_TRUE(DrawEntry(*box, -1).Calls().empty()) << "an empty box draws nothing";
    const ui::RecordingPainter beyond = DrawEntry(*box, 7);
    EXPECT_TRUE(beyond.CallsStartingWith("line").empty());
    ASSERT_EQ(beyond.CallsStartingWith("text").size(), 1u);
    // Each of the five names contains this character, so its absence shows that none of them was
    // drawn, though a text call is still made.
    EXPECT_EQ(beyond.CallsStartingWith("text")[0].find("线"), std::string::npos) << "no name outside the list";
}

TEST_F(SampleLists, TheArrowListPointsAsItsPropertySays) {
    CKqPropArrowType end(0);
    auto* item = AddItem<CPropArrawType>(end, "无");
    ASSERT_TRUE(grid_.EditItem(item));
    auto* box = dynamic_cast<CComboxStartArrowType*>(item->GetComboBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetCount(), 7);
    EXPECT_EQ(box->GetDlgCtrlID(), 103);
    EXPECT_EQ(box->GetRect().top, item->GetRect().top - 8);
    // Every head of an end arrow sits at the left end of a full line.
    for (int entry = 0; entry <= 6; ++entry) {
        const Calls lines = DrawEntry(*box, entry).CallsStartingWith("line");
        // Guards lines[0] below. Even entry 0, "无", draws the plain line.
        ASSERT_FALSE(lines.empty()) << entry;
        EXPECT_EQ(lines[0], "line 100,49 145,49 pen=0 1 ff0000") << entry;
    }
    EXPECT_EQ(DrawEntry(*box, 4).CallsStartingWith("polygon"),
              Calls({"polygon 106,46 100,49 106,52 pen=0 1 ff0000 brush=ff0000"}));
    // The open head is two strokes meeting at the tip: both start 8 pixels in, 4 above and 4 below
    // the line.
    EXPECT_EQ(DrawEntry(*box, 6).CallsStartingWith("line"),
              Calls({"line 100,49 145,49 pen=0 1 ff0000", "line 108,53 100,49 pen=0 1 ff0000",
                     "line 108,45 100,49 pen=0 1 ff0000"}));
    EXPECT_NE(DrawEntry(*box, 6).CallsStartingWith("text")[0].find("常规箭头2"), std::string::npos);
    EXPECT_TRUE(DrawEntry(*box, 9).CallsStartingWith("line").empty());

    // A start arrow's heads sit at the right end.
    CKqPropArrowType start(1);
    auto* startItem = AddItem<CPropArrawType>(start, "无");
    // Editing the second row ends the edit of the first, which then has no combo box. The pointer
    // in box must not be used from here on.
    ASSERT_TRUE(grid_.EditItem(startItem));
    EXPECT_EQ(item->GetComboBox(), nullptr) << "one edit at a time";
    // The mirror image of the end arrow's head, each x turned into 245 - x: 106 becomes 139 and
    // 100 becomes 145.
    EXPECT_EQ(DrawEntry(*startItem->GetComboBox(), 4).CallsStartingWith("polygon"),
              Calls({"polygon 139,46 145,49 139,52 pen=0 1 ff0000 brush=ff0000"}));
}

// The slider's channel stands on what the grid draws under it, read once
// per place; without a view with a model it shows no thumb.
TEST(PropSliderItem, TheChannelStandsOnTheGridsPixelsReadOncePerPlace) {
    ui::HeadlessDriver driver;
    ui::ScopedDriver useDriver(driver);
    int reads = 0;
    // Stands in for the screen under the window: counts each request and answers with a bitmap of
    // the client size, 4 bytes to a pixel, every byte 255.
    driver.SetBackgroundSource([&](ui::Window& window) -> std::optional<ui::Pixels> {
        ++reads;
        const ui::Rect r = window.GetClientRect();
        return ui::Pixels{r.Width(), r.Height(), std::vector<std::uint8_t>(static_cast<std::size_t>(r.Width() * r.Height() * 4), 255)};
    });
    ui::PropertyGridCtrl grid;
    ASSERT_TRUE(grid.Create(nullptr, 0, {0, 0, 300, 200}, ui::WS_OVERLAPPED | ui::WS_VISIBLE));
    CKqPropDouble prop;
    prop.SetValue(37.9);
    auto* item = static_cast<CPropWihtSlider*>(
        grid.AddProperty(std::make_unique<CPropWihtSlider>("宽度", "37.900000", "", reinterpret_cast<ui::ItemData>(&prop))));
    ui::Rect over = item->GetRect();
    over.left = grid.GetPropertyColumnWidth();
    ASSERT_NE(item->CreateSliderCtrl(&grid, over), nullptr);
    CMarkSliderControl& slider = *item->GetSlideCtrl();
    EXPECT_EQ(slider.GetPos(), 37) << "the value truncated";

    std::vector<unsigned> defaults;
    const auto draw = [&] {
        ui::RecordingPainter painter;
        defaults.clear();
        // The callback receives the parts the slider leaves to the default drawing, so an empty
        // list means it drew or suppressed them itself.
        slider.CustomDrawPass(&painter, [&](unsigned part, const ui::Rect&) { defaults.push_back(part); });
        return painter;
    };
    const ui::RecordingPainter first = draw();
    const ui::Rect client = slider.GetClientRect();
    EXPECT_EQ(first.CallsStartingWith("pixels"),
              Calls({"pixels " + std::to_string(client.Width()) + "x" + std::to_string(client.Height()) + " 0,0 " +
                     std::to_string(client.right) + "," + std::to_string(client.bottom)}));
    EXPECT_EQ(first.CallsStartingWith("fill").size(), 8u) << "a sunken edge round the channel";
    EXPECT_TRUE(defaults.empty()) << "no default channel, and no thumb without a view";
    draw();
    EXPECT_EQ(reads, 1) << "the background is kept";
    // Drops the kept background, which makes the next drawing ask the source again.
    slider.DrawTransparent(false);
    draw();
    EXPECT_EQ(reads, 2) << "forgotten, it is read again";

    // A grid row's value text is not drawn under the slider.
    ui::RecordingPainter row;
    // A value beyond the slider's scale: 250 is shown as position 100. The slider control itself
    // takes the new position when it is next drawn.
    prop.SetValue(250);
    EXPECT_TRUE(item->OnDrawValue(row, over));
    EXPECT_TRUE(row.Calls().empty());
    EXPECT_EQ(item->GetPos(), 100);
    draw();
    EXPECT_EQ(slider.GetPos(), 100) << "each drawing shows the owner's position";
}

}  // namespace
