// The main window's place from run to run.
#include <gtest/gtest.h>

#include "frame_placement.h"
#include "platform/system/profile_store.h"
#include "platform/ui/messages.h"
#include "testsupport/scratch_folder.h"

namespace {

using plat::ui::Rect;
using plat::ui::WindowPlacement;

class FramePlacement : public ::testing::Test {
protected:
    // Members are built before this body and destroyed after the destructor's, so the folder
    // exists for as long as the store points into it.
    FramePlacement() { plat::sys::ProfileStore::OverrideInstanceFile(folder_ / "profile.ini"); }
    ~FramePlacement() override { plat::sys::ProfileStore::OverrideInstanceFile({}); }
    testsupport::ScratchFolder folder_;
};

TEST_F(FramePlacement, ComesBackAsStoredAndNeverMinimised) {
    const struct {
        int stored, read;
    } cases[] = {{plat::ui::SW_SHOWNORMAL, plat::ui::SW_SHOWNORMAL},
                 {plat::ui::SW_SHOWMAXIMIZED, plat::ui::SW_SHOWMAXIMIZED},
                 {plat::ui::SW_SHOWMINIMIZED, plat::ui::SW_SHOWNORMAL}};
    for (const auto& c : cases) {
        StoreFramePlacement({c.stored, Rect{-8, 20, 992, 720}});
        const auto placement = StoredFramePlacement();
        // Stops here when nothing came back, since the lines below dereference the optional.
        ASSERT_TRUE(placement.has_value());
        EXPECT_EQ(placement->showCmd, c.read);
        EXPECT_EQ(placement->normalPosition, (Rect{-8, 20, 992, 720}));
    }
}

TEST_F(FramePlacement, NothingWhenNoneOrUnreadableOrEmpty) {
    EXPECT_FALSE(StoredFramePlacement().has_value());
    // Three numbers, a trailing letter, no numbers, and a rectangle whose left and right are both
    // 50, so its width is 0.
    for (const char* text : {"10,20,30", "10,20,30,40x", "a,b,c,d", "50,50,50,90"}) {
        // Section and key must be those StoredFramePlacement reads; otherwise it would find
        // nothing and the check would pass without testing the text.
        plat::sys::ProfileStore::Instance().WriteString("Workspace", "MainWindowRect", text);
        EXPECT_FALSE(StoredFramePlacement().has_value()) << text;
    }
}

}  // namespace
