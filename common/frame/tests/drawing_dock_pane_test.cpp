/*
 * Creates a docking pane inside a frame that counts context-menu requests, resizes it, then
 * right-clicks the frame and the pane in turn to show that the pane does not hand its menu request
 * up to its parent.
 */
#include <gtest/gtest.h>

#include "frame/drawing_dock_pane.h"
#include "platform/ui/desktop.h"
#include "platform/ui/user_input.h"

namespace {

class RecordingFrame : public plat::ui::Window {
public:
    int menuRequests = 0;

protected:
    void OnContextMenu(plat::ui::Window*, plat::ui::Point) override { ++menuRequests; }
};

TEST(DrawingDockPane, CreatesAndKeepsMenuRequestsToItself) {
    {
        RecordingFrame frame;
        ASSERT_TRUE(frame.Create(nullptr, 0, {0, 0, 400, 300}, plat::ui::WS_VISIBLE));
        CTqDrawingDockPane pane;
        ASSERT_TRUE(pane.Create("pane", &frame, {0, 0, 200, 300}, true, 1234,
                                plat::ui::WS_VISIBLE | plat::ui::CBRS_ALIGN_LEFT));
        EXPECT_TRUE(pane.IsCreated());
        EXPECT_TRUE(pane.GetChildren().empty());
        pane.MoveWindow(0, 0, 150, 250);
        EXPECT_EQ(pane.GetClientRect().Width(), 150);

        // At x 300 the click lies right of the pane, now 150 wide, so the frame itself is hit and
        // its counter is shown to work.
        plat::ui::user::RightClick(frame, {300, 10});
        EXPECT_EQ(frame.menuRequests, 1);
        plat::ui::user::RightClick(pane, {10, 10});
        EXPECT_EQ(frame.menuRequests, 1);
    }
    // Comes after the inner block, so pane and frame are already destroyed.
    plat::ui::Desktop::Get().Reset();
}

}  // namespace
