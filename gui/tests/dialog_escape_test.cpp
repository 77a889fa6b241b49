// Escape ends every dialog the program's resources hold, whichever of its
// controls has the focus: the list of dialogs is read from the resource
// files themselves, so a dialog added later is swept too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/resources.h"
#include "platform/ui/static_ctrl.h"
#include "platform/ui/user_input.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

std::vector<fs::path> ResourceFiles() {
    std::vector<fs::path> files;
    for (const char* folder : {COMMON_RES_DIR, GUI_RES_DIR}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".uires") files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool TakesFocus(const ui::Window& control) {
    return control.IsWindowVisible() && control.IsWindowEnabled() && dynamic_cast<const ui::Static*>(&control) == nullptr;
}

class DialogEscape : public ::testing::Test {
protected:
    DialogEscape() { ui::Desktop::Get().SetDriver(&driver_); }
    ~DialogEscape() override { ui::Desktop::Get().Reset(); }

    // Runs the dialog of `shape` with the focus on its control number
    // `focus` (-1: where the dialog put it) and presses Escape; answers
    // whether that ended it as Cancel, and gives the controls that take the focus.
    bool EscapeEnds(const ui::DialogTemplate& shape, int focus, std::vector<int>* focusable) {
        ui::Dialog dialog(shape.id);
        dialog.SetTemplate(shape);
        bool ended = false;
        driver_.QueueModal([&](ui::Dialog& shown) {
            if (focusable != nullptr) {
                for (ui::Window* child : shown.GetChildren()) {
                    if (TakesFocus(*child)) focusable->push_back(child->GetDlgCtrlID());
                }
            }
            if (focus >= 0) shown.GotoDlgCtrl(shown.GetDlgItem(focus));
            ui::user::KeyPress(ui::VK_ESCAPE);
            ended = shown.IsEnded();
            if (!ended) shown.EndDialog(ui::IDABORT);
        });
        return dialog.DoModal() == ui::IDCANCEL && ended;
    }

    ui::HeadlessDriver driver_;
};

TEST_F(DialogEscape, EscapeEndsEveryDialogOfTheResourcesWhateverHasTheFocus) {
    int dialogs = 0;
    int focusCases = 0;
    for (const fs::path& file : ResourceFiles()) {
        ui::ResourceModule module(file.stem().string());
        std::string error;
        ASSERT_TRUE(module.LoadFile(file, &error)) << error;
        for (const auto& [id, shape] : module.Dialogs()) {
            // Pages inside another dialog leave the keys to it.
            if ((shape.style & ui::WS_CHILD) != 0) continue;
            SCOPED_TRACE(file.filename().string() + ", dialog " + std::to_string(id) + " " + shape.caption);
            ++dialogs;
            std::vector<int> focusable;
            EXPECT_TRUE(EscapeEnds(shape, -1, &focusable)) << "with the first focus";
            for (int control : focusable) {
                if (control <= 0) continue;  // a control without its own number cannot be told apart
                ++focusCases;
                EXPECT_TRUE(EscapeEnds(shape, control, nullptr)) << "with the focus on " << control;
            }
        }
    }
    EXPECT_GT(dialogs, 0) << "no dialog found in the resources";
    std::printf("Escape ended %d dialogs, with the focus on %d controls\n", dialogs, focusCases);
}

}  // namespace
