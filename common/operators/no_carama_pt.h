#pragma once
// Points of the drawing sheet, which keep their place whatever the camera does.
namespace plat::scene {
class HBaseView;
}

class HNoCaramaPT {
public:
    // The width-to-height ratio of the view's window in pixels; true.
    static bool GetRatio(plat::scene::HBaseView* view, float& ratio);
};
