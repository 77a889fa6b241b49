#pragma once
// A dockable pane of the library that draws nothing of its own and has no
// child to lay out.
#include "platform/ui/dock_pane.h"

class CTqDrawingDockPane : public plat::ui::DockablePane {
public:
    CTqDrawingDockPane() = default;
    ~CTqDrawingDockPane() override;

    void AdjustLayout() override;

protected:
    int OnCreate(const plat::ui::CreateParams& params) override;
    void OnSize(unsigned type, int cx, int cy) override;
    // The pane offers no menu, and keeps the request from its frame.
    void OnContextMenu(plat::ui::Window* window, plat::ui::Point screen) override;
};
