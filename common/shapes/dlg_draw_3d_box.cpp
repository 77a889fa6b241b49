/*
 * Fits a box into the shared outline dialog by supplying its control ids, its drawing and its
 * corner rule.
 */
#include "shapes/dlg_draw_3d_box.h"

#include "shapes/mesh_outline_segments.h"

CDlgDraw3DBox::CDlgDraw3DBox(CTqModelView* modelView, plat::ui::Window* parent)
    : CMeshOutlineDialog({IDD, {2333, 2334, 2335}, {2336, 2337, 2338}, {2339, 2340, 2322}, 3, "HIOpDraw3DBox"},
                         modelView, parent) {}

plat::scene::Key CDlgDraw3DBox::DrawOutline(plat::scene::Key fileSegment, HPoint first, HPoint second) {
    return mesh_outline::DrawBox(fileSegment, first, second);
}

float CDlgDraw3DBox::SecondForExtent(int, float first, float second, float extent) const {
    // With first 5 and extent 4, second 8 becomes 9 and second 2 becomes 1; equal corners take the
    // lower side.
    return first < second ? first + extent : first - extent;
}
