// The colour picker: its popup, the shared recency table and its archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "frame/tq_resources.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/styles.h"
#include "platform/ui/user_input.h"
#include "propgrid/color_btn.h"
#include "propgrid/color_btn_table.h"
#include "propgrid/color_change_listener.h"

namespace {

namespace ui = plat::ui;

class RecordingListener : public CColorChangeListener {
public:
    void OnColorChange(COLORREF color) override { colors.push_back(color); }
    std::vector<COLORREF> colors;
};

class ColorPicker : public ::testing::Test {
protected:
    // The colour table is static and outlives a picker, so it is reset here and again in the
    // destructor. Otherwise the ranks left by one test would decide which slot the next one
    // replaces.
    ColorPicker() {
        CColorBtnTable::Reset();
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        parent_.Create(nullptr, 0, {100, 100, 400, 300}, ui::WS_OVERLAPPED | ui::WS_VISIBLE);
        picker_.Create(&parent_, 2029, {20, 20, 80, 40}, ui::WS_CHILD | ui::WS_VISIBLE);
        picker_.SetColorChangeListener(&listener_);
    }
    ~ColorPicker() override { CColorBtnTable::Reset(); }

    // Clicks the picker; `script` runs in the popup.
    void Run(const std::function<void(CColorBtnDlg&)>& script) {
        // The script is queued before the click because the popup runs modally inside UserClick.
        // The rectangle is copied while the popup is open, for tests to compare after Run returns.
        // A failed ASSERT leaves this lambda, not the test.
        driver_.QueueModal([&](ui::Dialog& dialog) {
            auto* popup = dynamic_cast<CColorBtnDlg*>(&dialog);
            ASSERT_NE(popup, nullptr);
            popupRect_ = popup->GetWindowRect();
            script(*popup);
        });
        picker_.UserClick();
    }
    static void ClickCell(CColorBtnDlg& popup, int id) {
        ui::Window* cell = popup.GetDlgItem(id);
        ASSERT_NE(cell, nullptr) << id;
        const ui::Point at = cell->GetRect().Center();
        // The mouse events go to the popup and not to the cell window, because the popup holds the
        // capture while it is open.
        ui::user::MouseDown(popup, at);
        ui::user::MouseUp(popup, at);
    }

    // Members are built in this order and destroyed in reverse, so the driver is in place before
    // the windows exist and goes after them.
    ui::HeadlessDriver driver_;
    ui::ScopedDriver useDriver_{driver_};
    ui::Window parent_;
    CColorBtn picker_;
    RecordingListener listener_;
    ui::Rect popupRect_;
};

std::vector<int> RecencyTable() {
    std::vector<int> recency;
    for (int i = 0; i < CColorBtnTable::kCount; ++i) recency.push_back(CColorBtnTable::GetRecency(i));
    return recency;
}

TEST_F(ColorPicker, ACellBecomesTheColourAndTheMostRecent) {
    const std::vector<int> before = RecencyTable();
    Run([](CColorBtnDlg& popup) { ClickCell(popup, 5103); });
    EXPECT_EQ(picker_.currentcolor, 0x008000u);
    EXPECT_EQ(listener_.colors, std::vector<COLORREF>({0x008000}));
    const std::vector<int> after = RecencyTable();
    EXPECT_EQ(after[2], 1);
    for (int i = 0; i < CColorBtnTable::kCount; ++i) {
        if (i != 2) {
            // Slots that were more recent than slot 2 move back by one and the rest stay. If slot
            // 2 had rank 5, ranks 1 to 4 become 2 to 5, while 6 and above keep theirs.
            EXPECT_EQ(after[i], before[i] < before[2] ? before[i] + 1 : before[i]) << i;
        }
    }
    std::vector<int> sorted = after;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < CColorBtnTable::kCount; ++i) EXPECT_EQ(sorted[i], i + 1);
}

TEST_F(ColorPicker, CustomColoursTakeTheirSlotOrTheLeastRecent) {
    // A colour the table holds: its slot, nothing replaced.
    driver_.QueueColor(0xFF0000);
    Run([](CColorBtnDlg& popup) { ClickCell(popup, CColorBtnDlg::kOtherButton); });
    EXPECT_EQ(picker_.currentcolor, 0xFF0000u);
    // Blue sits in slot 16, so the pick ranks that slot first and leaves slot 10 last, ready for
    // the next step.
    EXPECT_EQ(CColorBtnTable::GetRecency(16), 1);
    // A new colour replaces the least recently used slot (index 10).
    driver_.QueueColor(0x123456);
    Run([](CColorBtnDlg& popup) { ClickCell(popup, CColorBtnDlg::kOtherButton); });
    EXPECT_EQ(picker_.currentcolor, 0x123456u);
    EXPECT_EQ(CColorBtnTable::GetColor(10), 0x123456u);
    EXPECT_EQ(CColorBtnTable::GetRecency(10), 1);
    // Cancelling the colour dialog leaves the popup open and capturing.
    driver_.QueueColor(std::nullopt);
    Run([](CColorBtnDlg& popup) {
        ClickCell(popup, CColorBtnDlg::kOtherButton);
        EXPECT_FALSE(popup.IsEnded());
        EXPECT_EQ(ui::Window::GetCapture(), &popup);
    });
    EXPECT_EQ(picker_.currentcolor, 0x123456u);
}

TEST_F(ColorPicker, AClickOutsideClosesUnchangedAndStillTellsTheListener) {
    picker_.currentcolor = 0x00FF00;
    Run([](CColorBtnDlg& popup) {
        EXPECT_EQ(ui::Window::GetCapture(), &popup);
        // A negative x lies left of the popup, yet the press reaches it through the capture. The
        // press alone ends it, with no release needed.
        ui::user::MouseDown(popup, {-30, 200});
        EXPECT_TRUE(popup.IsEnded());
        EXPECT_EQ(popup.GetResult(), ui::IDCANCEL);
    });
    EXPECT_EQ(picker_.currentcolor, 0x00FF00u);
    // The listener hears the unchanged colour once, so a call to it is no proof of a change.
    EXPECT_EQ(listener_.colors, std::vector<COLORREF>({0x00FF00}));
    EXPECT_FALSE(picker_.m_bIsRestoreBtn);
}

TEST_F(ColorPicker, ThePopupOpensBelowThePickerOrAboveItNearTheBottom) {
    Run([](CColorBtnDlg&) {});
    const ui::Rect picker = picker_.GetWindowRect();
    EXPECT_EQ(popupRect_.left, picker.left);
    EXPECT_EQ(popupRect_.top, picker.bottom);
    const ui::Size screen = ui::Desktop::Get().GetDriver().ScreenSize();
    // The picker's bottom is 40 pixels below its parent's top, which leaves about 20 pixels of
    // screen under it, too few for the popup. About 30 pixels remain to the right of its left
    // edge, so a wider popup must shift left.
    parent_.MoveWindow(ui::Rect::FromSize(screen.cx - 50, screen.cy - 60, 300, 200));
    Run([](CColorBtnDlg&) {});
    const ui::Rect low = picker_.GetWindowRect();
    EXPECT_EQ(popupRect_.bottom, low.top);
    EXPECT_LE(popupRect_.right, screen.cx);
}

TEST(ColorTable, TheArchiveRoundTripsAndACorruptOneIsRefused) {
    CColorBtnTable::Reset();
    // All four bytes of a colour are kept, its flag byte too.
    CColorBtnTable::Choose(0x01445566);
    CColorBtnTable::Touch(3);
    std::vector<std::uint8_t> archive;
    ASSERT_TRUE(CColorBtn::Serialize(archive, true));
    // 20 colours of 4 bytes fill bytes 0 to 79 and 20 recency bytes follow. Slot 10 starts at 10 *
    // 4 = 40, where 0x01445566 is stored as 66 55 44 01.
    ASSERT_EQ(archive.size(), 100u);
    EXPECT_EQ(archive[40], 0x66) << "slot 10, little-endian";
    EXPECT_EQ(archive[41], 0x55);
    EXPECT_EQ(archive[43], 0x01);
    EXPECT_EQ(archive[80 + 3], 1);
    // Without this reset the checks below would pass on values still in the table, even if loading
    // did nothing.
    CColorBtnTable::Reset();
    ASSERT_TRUE(CColorBtn::Serialize(archive, false));
    EXPECT_EQ(CColorBtnTable::GetColor(10), 0x01445566u);
    EXPECT_EQ(CColorBtnTable::GetRecency(3), 1);

    // Recency bytes that are no ranking of 1..20 keep the table.
    using Corruption = std::function<void(std::vector<std::uint8_t>&)>;
    for (const Corruption& corrupt : std::vector<Corruption>{[](std::vector<std::uint8_t>& a) { a[80] = a[81]; },
                                [](std::vector<std::uint8_t>& a) { a[99] = 21; },
                                [](std::vector<std::uint8_t>& a) { a[85] = 0; },
                                [](std::vector<std::uint8_t>& a) { a.pop_back(); }}) {
        std::vector<std::uint8_t> bad = archive;
        // Byte 0 is the low byte of slot 0. A loader that wrote colours before checking the ranks
        // would leave 0x000077 there, so finding black below shows that the refusal came first.
        bad[0] = 0x77;
        corrupt(bad);
        EXPECT_FALSE(CColorBtn::Serialize(bad, false));
        EXPECT_EQ(CColorBtnTable::GetColor(0), 0x000000u);
    }
    CColorBtnTable::Reset();
}

TEST(ColorButtonDrawing, TheSwatchFillsTheFaceInsideTheBorder) {
    CColorBtn picker;
    picker.currentcolor = 0x3366CC;
    ui::RecordingPainter painter;
    picker.DrawItem(painter, {0, 0, {0, 0, 60, 20}, 0, &picker});
    // The last fill is the swatch, inset by 5 at the sides and by 4 at top and bottom: a 60 by 20
    // face gives 5,4 to 55,16.
    EXPECT_EQ(painter.CallsStartingWith("fill").back(), "fill 5,4 55,16 3366cc");
    painter.Clear();
    picker.DrawItem(painter, {0, ui::ODS_SELECTED, {0, 0, 60, 20}, 0, &picker});
    EXPECT_EQ(painter.CallsStartingWith("fill").back(), "fill 6,5 56,17 3366cc") << "pressed: shifted by one";
}

}  // namespace
