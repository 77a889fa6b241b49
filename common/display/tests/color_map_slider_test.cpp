// The colour-map slider tells its parent once per mouse drag, after it has
// taken its final position, and never for clicks or keys.
#include <gtest/gtest.h>

#include <vector>

#include "display/color_map_slider_ctrl.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/styles.h"
#include "platform/ui/user_input.h"

namespace {

namespace ui = plat::ui;

// A slider 0..255 over 271 pixels: its channel runs from x 8 to 263, one
// pixel a step, so position p sits at x 8 + p.
class ColorMapSlider : public ::testing::Test {
protected:
    ColorMapSlider() {
        ui::Desktop::Get().Reset();
        parent_.Create(nullptr, 0, {0, 0, 300, 60}, ui::WS_POPUP | ui::WS_VISIBLE);
        parent_.Map().OnMessage(kMsgColorMapSliderReleased, [this](ui::WParam w, ui::LParam l) {
            EXPECT_EQ(w, 0u);
            EXPECT_EQ(l, 0);
            told_.push_back(slider_.GetPos());
            return ui::LResult{0};
        });
        slider_.Create(&parent_, 1001, {0, 0, 271, 20}, ui::WS_CHILD | ui::WS_VISIBLE | ui::TBS_NOTICKS);
        slider_.SetRange(0, 255);
        slider_.SetPos(0);
    }
    ~ColorMapSlider() override {
        slider_.DestroyWindow();
        parent_.DestroyWindow();
        ui::Desktop::Get().Reset();
    }

    ui::Window parent_;
    CColorMapSliderCtrl slider_;
    std::vector<int> told_;  // the slider's position at each message
};

TEST_F(ColorMapSlider, OneMessagePerDragAfterTheFinalPosition) {
    ui::user::MouseDown(slider_, {8, 10});
    ui::user::MouseMove(slider_, {50, 10});
    ui::user::MouseMove(slider_, {108, 10});
    EXPECT_TRUE(told_.empty()) << "nothing while the drag lasts";
    ui::user::MouseUp(slider_, {108, 10});
    EXPECT_EQ(told_, std::vector<int>{100});

    ui::user::MouseMove(slider_, {150, 10});
    EXPECT_EQ(slider_.GetPos(), 100) << "moves without the button do nothing";
    EXPECT_EQ(told_.size(), 1u);
}

TEST_F(ColorMapSlider, ClicksAndKeysTellNothing) {
    ui::user::Click(slider_, {8, 10});  // on the thumb
    ui::user::Click(slider_, {200, 10});  // beside it: a page step
    EXPECT_GT(slider_.GetPos(), 0);
    slider_.SetFocus();
    ui::user::KeyPress(ui::VK_RIGHT);
    ui::user::KeyPress(ui::VK_LEFT);
    EXPECT_TRUE(told_.empty());
}

}  // namespace
