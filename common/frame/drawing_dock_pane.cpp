/*
 * The pane passes creation and sizing to its base class, then calls its empty layout step.
 */
#include "frame/drawing_dock_pane.h"

CTqDrawingDockPane::~CTqDrawingDockPane() = default;

int CTqDrawingDockPane::OnCreate(const plat::ui::CreateParams& params) {
    // A failed base creation is passed on as -1, before any layout.
    if (DockablePane::OnCreate(params) == -1) return -1;
    AdjustLayout();
    return 0;
}

void CTqDrawingDockPane::OnSize(unsigned type, int cx, int cy) {
    DockablePane::OnSize(type, cx, cy);
    AdjustLayout();
}

// There is no child window to place.
void CTqDrawingDockPane::AdjustLayout() {}

void CTqDrawingDockPane::OnContextMenu(plat::ui::Window*, plat::ui::Point) {}
