#pragma once
// A camera of the scene turned into the mapping from world coordinates to the
// pixels of a window. The kit's coordinates are left-handed: the camera looks
// from its position to its target, x to the right, y up. The camera's field
// fits inside the window keeping its shape, except with the "stretched"
// projection, which fills the window.
#include "platform/render/draw_list.h"
#include "platform/scene/camera.h"
#include "platform/scene/types.h"

namespace plat::render {

// A point in camera coordinates: x right, y up, `depth` along the line of sight.
struct ViewPoint {
    double x = 0, y = 0, depth = 0;
};

class Projection {
public:
    Projection(const scene::Camera& camera, int width, int height);

    ViewPoint ToView(double x, double y, double z) const;
    // Only for points with depth above NearDepth() in a perspective view.
    ScreenPoint ToScreen(const ViewPoint& v) const;
    ScreenPoint Project(double x, double y, double z) const { return ToScreen(ToView(x, y, z)); }

    bool IsPerspective() const { return perspective_; }
    // Perspective views draw nothing nearer than this.
    double NearDepth() const { return near_; }
    // Pixels per world unit at a depth (for sizes given in world units).
    double PixelsPerUnit(double depth) const;
    // The direction the camera looks in, in world coordinates.
    const double* Forward() const { return forward_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    double position_[3];
    double right_[3], up_[3], forward_[3];
    double eyeDistance_ = 1;
    double near_ = 0;
    double scaleX_ = 1, scaleY_ = 1;  // pixels per unit at the target's depth
    double centreX_ = 0, centreY_ = 0;
    bool perspective_ = false;
    int width_, height_;
};

}  // namespace plat::render
