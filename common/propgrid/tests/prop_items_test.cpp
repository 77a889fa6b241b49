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
#include "propgrid/prop_slider_item.h"

namespace {

namespace ui = plat::ui;
using Calls = std::vector<std::string>;

const ui::Rect kRow{100, 40, 300, 58};  // y = 49

TEST(PropLineItem, SamplesOfLineTypes) {
    CKqPropLineType prop;
    CPropLineType item("线型", "实线", prop.GetEnumNames(), "", reinterpret_cast<ui::ItemData>(&prop));
    struct Case {
        int value;
        Calls lines;
        const char* label;
    };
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
    ASSERT_EQ(pixels.size(), 12u);
    EXPECT_EQ(pixels.front(), "pixel 100,49 ff0000");
    EXPECT_EQ(pixels.back(), "pixel 144,49 ff0000");
}

TEST(PropArrowItem, EndArrowHeadsSitAtTheLeft) {
    CKqPropArrowType end(0);
    end.SetValue(4);
    CPropArrawType item("终点箭头", "三角形箭头", end.GetEnumNames(), "", reinterpret_cast<ui::ItemData>(&end));
    ui::RecordingPainter painter;
    item.OnDrawValue(painter, kRow);
    EXPECT_EQ(painter.CallsStartingWith("line"), Calls({"line 100,49 145,49 pen=0 1 ff0000"}));
    EXPECT_EQ(painter.CallsStartingWith("polygon"),
              Calls({"polygon 106,46 100,49 106,52 pen=0 1 ff0000 brush=ff0000"}));

    CKqPropArrowType start(1);
    start.SetValue(4);
    CPropArrawType startItem("起点箭头", "三角形箭头", start.GetEnumNames(), "", reinterpret_cast<ui::ItemData>(&start));
    painter.Clear();
    startItem.OnDrawValue(painter, kRow);
    EXPECT_EQ(painter.CallsStartingWith("line"), Calls({"line 100,49 139,49 pen=0 1 ff0000"}));
    EXPECT_EQ(painter.CallsStartingWith("polygon"),
              Calls({"polygon 139,46 145,49 139,52 pen=0 1 ff0000 brush=ff0000"}));
}

// The tip drawn while the thumb is dragged: 6 pixels wider than the thumb
// below 10, 16 at 100, above the row and centred on the thumb's column.
TEST(PropSliderItem, TheValueTipWidensForThreeDigits) {
    plat::ui::HeadlessDriver driver;
    plat::ui::ScopedDriver useDriver(driver);
    plat::ui::PropertyGridCtrl grid;
    ASSERT_TRUE(grid.Create(nullptr, 0, {0, 0, 300, 200}, plat::ui::WS_OVERLAPPED | plat::ui::WS_VISIBLE));
    CKqPropDouble prop;
    auto* item = static_cast<CPropWihtSlider*>(
        grid.AddProperty(std::make_unique<CPropWihtSlider>("宽度", "5.000000", "", reinterpret_cast<ui::ItemData>(&prop))));
    ui::Rect over = item->GetRect();
    over.left = grid.GetPropertyColumnWidth();
    ASSERT_NE(item->CreateSliderCtrl(&grid, over), nullptr);
    CMarkSliderControl& slider = *item->GetSlideCtrl();
    const ui::Rect row = item->GetRect();
    for (const auto& [pos, margin] : {std::pair{5, 3}, std::pair{42, 5}, std::pair{100, 8}}) {
        slider.SetPos(pos);
        ui::RecordingPainter painter;
        slider.DrawValueTip(painter);
        const ui::Rect thumb = slider.GetThumbRect();
        const int c = row.right / 2;
        const ui::Rect box{thumb.left + c - margin, row.top - 13, thumb.right + c + margin, row.top + 1};
        EXPECT_EQ(painter.CallsStartingWith("rectangle"),
                  Calls({"rectangle " + std::to_string(box.left) + "," + std::to_string(box.top) + " " +
                         std::to_string(box.right) + "," + std::to_string(box.bottom) + " pen=0 1 000000 brush=a8f0fb"}))
            << pos;
        ASSERT_EQ(painter.CallsStartingWith("text").size(), 1u);
        EXPECT_EQ(painter.CallsStartingWith("text")[0].substr(painter.CallsStartingWith("text")[0].rfind(' ') + 1),
                  std::to_string(pos));
    }
}

}  // namespace
