#pragma once
// Points of the drawing sheet, which keep their place whatever the camera does.
#include "platform/scene/types.h"

class CTqModelView;
namespace plat::scene {
class HBaseView;
}

class HNoCaramaPT {
public:
    // The width-to-height ratio of the view's window in pixels; true.
    static bool GetRatio(plat::scene::HBaseView* view, float& ratio);

    // The point of the model view's drawing sheet under a window point (x
    // and y from -1 to 1): sheet units from the sheet's lower left corner,
    // z = 0. The sheet's height fills the window's and its middle lies on
    // the window's middle. (0, 0, 0) for a point off the window plane (z
    // above 0.001), a window without width, or no sheet.
    static plat::scene::Point WindowPtToNoCamaraPt(CTqModelView* modelView, plat::scene::Point windowPoint);

protected:
    static bool ComputeAspectRatio(plat::scene::HBaseView* view, float& ratio);
};
