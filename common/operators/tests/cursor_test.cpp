// The cursors of the camera tools: the library's own for turning and
// zooming, the standard hand for panning, the arrow after every release.
#include <filesystem>
#include <functional>
#include <memory>

#include "frame/tq_resource_guard.h"
#include "operator_fixture.h"
#include "operators/file_rotate_by_axis.h"
#include "operators/view_pan.h"
#include "operators/view_rotate.h"
#include "operators/view_zoom.h"
#include "platform/ui/cursor.h"
#include "platform/ui/resources.h"

namespace operators_test {
namespace {

namespace ui = plat::ui;

// Loads the library's cursor resources into the shared desktop, then looks the cursors up by
// number and drags each camera tool to see which cursor shows. The constructor does the loading
// and leaves the outcome in loaded_, which each test asserts before it goes on. The destructor
// resets the desktop, so a test does not inherit the module of the one before.
class Cursors : public OperatorView {
protected:
    Cursors() {
        std::string error;
        loaded_ = ui::Desktop::Get().GetResources().AddModule(CTqResourceGuard::kModuleName).LoadFile(
            std::filesystem::path(LIBRARY_RES_DIR) / "cursors.uires", &error);
        // A constructor cannot use ASSERT_TRUE, which returns from the function, hence the loaded_
        // flag.
        EXPECT_TRUE(loaded_) << error;
    }
    ~Cursors() override { ui::Desktop::Get().Reset(); }

    bool loaded_ = false;
};

TEST_F(Cursors, TheLibraryHasItsOwnCursorFiles) {
    ASSERT_TRUE(loaded_);
    for (int id : {kOrbitCursorResource, kZoomCursorResource}) {
        const std::filesystem::path* file = ui::Desktop::Get().GetResources().FindCursor(id);
        ASSERT_NE(file, nullptr) << id;
        EXPECT_GT(std::filesystem::file_size(*file), 22u) << *file;
    }
    // The blanking dialog has the orbit cursor's number; both stay.
    ui::ResourceModule& library = *ui::Desktop::Get().GetResources().FindModule(CTqResourceGuard::kModuleName);
    // Adding a dialog under a number that a cursor already has must hide neither: the lookups go
    // by kind as well as by number.
    ASSERT_TRUE(library.LoadText("dialog 2017 { caption \"消隐\" }", "."));
    EXPECT_NE(library.FindDialog(kOrbitCursorResource), nullptr);
    EXPECT_NE(library.FindCursor(kOrbitCursorResource), nullptr);
}

TEST_F(Cursors, EachDragShowsItsCursorUntilTheRelease) {
    ASSERT_TRUE(loaded_);
    ShowBrick();
    struct Case {
        // A factory, so that each tool is constructed just before its own drag.
        std::function<scene::HBaseOperator*()> make;
        ui::Cursor during;
    };
    const Case cases[] = {
        {[this] { return new HOpViewPan(&view_); }, ui::LoadStandardCursor(ui::IDC_HAND)},
        {[this] { return new HOpViewZoom(&view_); }, ui::Cursor{kZoomCursorResource, true}},
        {[this] { return new HOpViewRotate(&view_); }, ui::Cursor{kOrbitCursorResource, true}},
        {[this] { return new HOpFileRotateByZAixs(&view_); }, ui::Cursor{kOrbitCursorResource, true}},
    };
    for (const Case& c : cases) {
        scene::HBaseOperator* tool = c.make();
        SCOPED_TRACE(tool->GetName());
        modelView_->localSetTqOperator(tool);
        Send(scene::HE_LButtonDown, 400, 200, scene::MVO_LBUTTON);
        Send(scene::HE_MouseMove, 420, 210, scene::MVO_LBUTTON);
        // Read between the move and the release, while the button is still held.
        EXPECT_EQ(ui::GetCursor(), c.during);
        Send(scene::HE_LButtonUp, 420, 210);
        // The last two cases share the orbit cursor. Without the arrow in between, a cursor left
        // over from the third could make the fourth pass.
        EXPECT_EQ(ui::GetCursor(), ui::LoadStandardCursor(ui::IDC_ARROW));
    }
}

}  // namespace
}  // namespace operators_test
