/*
 * Joins the on-screen 3D window to the program's view core. StartMorvane runs InitInstance with
 * MakeTIRN3DView as its factory and then calls AttachCore. The window exists before the core is
 * made and is destroyed before it, so the handlers look the core up on each call and do without it
 * when it is null.
 */
#include "tirn3d_view.h"

#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "main_frame.h"
#include "tirn3d_app.h"
#include "tirn3d_view_core.h"

namespace {
constexpr int kViewId = 59648;
}  // namespace

// Has an effect only after InitInstance has built the core; earlier calls return without attaching
// anything.
void CTIRN3DView::AttachCore() {
    CTIRN3DApp* app = CTIRN3DApp::Get();
    CTIRN3DViewCore* core = app ? app->GetViewCore() : nullptr;
    if (core == nullptr) return;
    SetView(core->GetHoopsView());
    Invalidate();
}

void CTIRN3DView::OnSize(unsigned type, int cx, int cy) {
    SceneViewWindow::OnSize(type, cx, cy);
    CTIRN3DApp* app = CTIRN3DApp::Get();
    CTIRN3DViewCore* core = app ? app->GetViewCore() : nullptr;
    if (core != nullptr && core->GetModelView() != nullptr) core->GetModelView()->OnSize(type, cx, cy);
}

void CTIRN3DView::OnKeyDown(unsigned key, unsigned repeat, unsigned flags) {
    CTIRN3DApp* app = CTIRN3DApp::Get();
    CTIRN3DViewCore* core = app ? app->GetViewCore() : nullptr;
    // A key the core reports as handled stops here; others go on to the base class.
    if (core != nullptr && core->OnKeyDown(key)) return;
    SceneViewWindow::OnKeyDown(key, repeat, flags);
}

void CTIRN3DView::OnRButtonDown(unsigned flags, plat::ui::Point point) {
    if (CTIRN3DViewCore* core = CTIRN3DApp::Get() ? CTIRN3DApp::Get()->GetViewCore() : nullptr) core->OnRButtonDown(point);
    SceneViewWindow::OnRButtonDown(flags, point);
}

// The reverse of the press: the base class handles the release first, then the core.
void CTIRN3DView::OnRButtonUp(unsigned flags, plat::ui::Point point) {
    SceneViewWindow::OnRButtonUp(flags, point);
    if (CTIRN3DViewCore* core = CTIRN3DApp::Get() ? CTIRN3DApp::Get()->GetViewCore() : nullptr) core->OnRButtonUp(point);
}

bool CTIRN3DView::RouteCommand(int id, int code, plat::ui::CmdUI* ui, bool run) {
    CTIRN3DApp* app = CTIRN3DApp::Get();
    CTIRN3DViewCore* core = app ? app->GetViewCore() : nullptr;
    return core != nullptr && core->GetCommands().OnCmdMsg(id, code, ui, run);
}

std::unique_ptr<plat::ui::Window> MakeTIRN3DView(CMainFrame& frame) {
    auto view = std::make_unique<CTIRN3DView>();
    if (!view->Create(&frame, kViewId, plat::ui::Rect::FromSize(200, 150, 900, 600),
                      plat::ui::WS_CHILD | plat::ui::WS_VISIBLE)) {
        return nullptr;
    }
    return view;
}

bool StartMorvane(CTIRN3DApp& app, const std::vector<std::filesystem::path>& files) {
    if (!app.InitInstance(files, MakeTIRN3DView)) return false;
    // The cast holds because the factory passed above makes nothing but a CTIRN3DView.
    static_cast<CTIRN3DView*>(app.GetViewWindow())->AttachCore();
    return true;
}
