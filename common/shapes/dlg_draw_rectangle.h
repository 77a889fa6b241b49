#pragma once
// The rectangle outline of a new 2D model, in the x-y plane.
#include "shapes/mesh_outline_dialog.h"

class CDlgDrawRectangle : public CMeshOutlineDialog {
public:
    static constexpr int IDD = 7324;
    CDlgDrawRectangle(CTqModelView* modelView, plat::ui::Window* parent);

protected:
    plat::scene::Key DrawOutline(plat::scene::Key fileSegment, HPoint first, HPoint second) override;
    // A width puts the second x right of the first, a height the second y below it.
    float SecondForExtent(int axis, float first, float second, float extent) const override;
    bool ExtentNeedsOutline() const override { return false; }
    // The buttons let go of the outline, which stays drawn.
    void OnOK() override;
    void OnCancel() override;
};
