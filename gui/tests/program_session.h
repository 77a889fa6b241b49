#pragma once
// The program started on a display with one model, and the user's hands on
// its ribbon and view window, as the screen tests of the drawing and mark
// tools use them: every gesture gives the toolkit time to deliver it.
#include <filesystem>

#include "display_settings_file.h"
#include "main_frame.h"
#include "morvane_sandbox.h"
#include "platform/imaging/image.h"
#include "platform/ui/ribbon.h"
#include "platform/ui/user_input.h"
#include "platform/wx/screen.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"

namespace morvane_test {

class ProgramSession {
public:
    explicit ProgramSession(plat::wx::Screen& screen)
        : screen_(screen), app_(CDisplaySettingsFile(sandbox_.SettingsFile())) {}
    ~ProgramSession() { app_.ExitInstance(); }
    bool Started() const { return started_; }

    void Press(int id) {
        app_.GetMainFrame()->GetRibbon().FindByID(id)->UserClick();
        screen_.ProcessEventsFor(300);
    }
    // A point of the view window given as fractions of its size.
    plat::ui::Point At(double fx, double fy) const {
        const plat::ui::Rect client = ViewWindow().GetClientRect();
        return {static_cast<int>(client.Width() * fx), static_cast<int>(client.Height() * fy)};
    }
    void Move(plat::ui::Point p) {
        plat::ui::user::MouseMove(ViewWindow(), p);
        screen_.ProcessEventsFor(300);
    }
    void Click(plat::ui::Point p) {
        plat::ui::user::Click(ViewWindow(), p);
        screen_.ProcessEventsFor(300);
    }
    void RightClick(plat::ui::Point p) {
        plat::ui::user::RightClick(ViewWindow(), p);
        screen_.ProcessEventsFor(300);
    }
    void Drag(plat::ui::Point from, plat::ui::Point to) {
        plat::ui::user::MouseDown(ViewWindow(), from);
        for (int i = 1; i <= 4; ++i) {
            plat::ui::user::MouseMove(ViewWindow(), {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
            screen_.ProcessEventsFor(100);
        }
        plat::ui::user::MouseUp(ViewWindow(), to);
        screen_.ProcessEventsFor(400);
    }
    plat::img::Image Shot() { return screen_.Capture(ViewWindow()); }

protected:
    void Open(const std::filesystem::path& model) {
        started_ = StartMorvane(app_, {model});
        screen_.ProcessEventsFor(1500);
    }
    const Sandbox& GetSandbox() const { return sandbox_; }

private:
    plat::ui::Window& ViewWindow() const { return *app_.GetViewWindow(); }

    plat::wx::Screen& screen_;
    Sandbox sandbox_{"CHS"};
    CTIRN3DApp app_;
    bool started_ = false;
};

}  // namespace morvane_test
