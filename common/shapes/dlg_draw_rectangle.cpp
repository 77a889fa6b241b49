/*
 * Supplies what is particular to the rectangle: its control ids, the drawing call and the way a
 * typed extent moves the second corner.
 */
#include "shapes/dlg_draw_rectangle.h"

#include "shapes/mesh_outline_segments.h"

CDlgDrawRectangle::CDlgDrawRectangle(CTqModelView* modelView, plat::ui::Window* parent)
    : CMeshOutlineDialog({IDD, {2324, 2325, 2326}, {2327, 2328, 2329}, {2320, 2321, 0}, 2, "HIOpDrawRectangle"},
                         modelView, parent) {}

plat::scene::Key CDlgDrawRectangle::DrawOutline(plat::scene::Key fileSegment, HPoint first, HPoint second) {
    return mesh_outline::DrawRectangle(fileSegment, first, second);
}

// With first 10 and extent 4, axis 0 gives 14 and another axis gives 6.
float CDlgDrawRectangle::SecondForExtent(int axis, float first, float, float extent) const {
    return axis == 0 ? first + extent : first - extent;
}

void CDlgDrawRectangle::OnOK() {
    CMeshOutlineDialog::OnOK();
    ForgetOutline();
}

void CDlgDrawRectangle::OnCancel() {
    ForgetOutline();
    CMeshOutlineDialog::OnCancel();
}
