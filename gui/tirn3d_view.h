#pragma once
// The program's 3D view on screen: the scene view window of the program's
// view, with the view's own keys handled before the operators get them.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/wx/scene_view_window.h"

class CMainFrame;
class CTIRN3DApp;

class CTIRN3DView : public plat::wx::SceneViewWindow {
public:
    // Shows the program's view once the application has built it.
    void AttachCore();

protected:
    void OnSize(unsigned type, int cx, int cy) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnRButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnRButtonUp(unsigned flags, plat::ui::Point point) override;
    bool RouteCommand(int id, int code, plat::ui::CmdUI* ui, bool run) override;
};

// The view window as the application's view factory makes it.
std::unique_ptr<plat::ui::Window> MakeTIRN3DView(CMainFrame& frame);
// Starts the application with its frame and view and opens the files;
// false when a window cannot be made.
bool StartMorvane(CTIRN3DApp& app, const std::vector<std::filesystem::path>& files);
