#pragma once
// The box outline of a new 3D model, along the axes.
#include "shapes/mesh_outline_dialog.h"

class CDlgDraw3DBox : public CMeshOutlineDialog {
public:
    static constexpr int IDD = 7325;
    CDlgDraw3DBox(CTqModelView* modelView, plat::ui::Window* parent);

protected:
    plat::scene::Key DrawOutline(plat::scene::Key fileSegment, HPoint first, HPoint second) override;
    // The second corner keeps its side of the first.
    float SecondForExtent(int axis, float first, float second, float extent) const override;
    bool ExtentNeedsOutline() const override { return true; }
};
