#pragma once
// The mapping from world coordinates to the pixels of a window, taken from
// the scene's own `scene::WindowMapping`, so that pictures agree with
// coordinate conversions and picking: the camera looks from its position to
// its target, x to the right, y up, mirrored in x when the net handedness is
// "right"; segments that mask the camera are seen through the unit camera.
// The camera's field fits inside the window keeping its shape, except with
// the "stretched" projection, which fills the window.
#include "platform/render/draw_list.h"
#include "platform/scene/camera.h"
#include "platform/scene/types.h"
#include "platform/scene/window_mapping.h"

namespace plat::render {

// A point in camera coordinates: x right, y up, `depth` along the line of
// sight from the eye.
struct ViewPoint {
    double x = 0, y = 0, depth = 0;
};

class Projection {
public:
    // World to pixels as the scene maps them (camera, handedness, mask).
    explicit Projection(const scene::WindowMapping& mapping);
    // A left-handed camera in a width x height window.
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

private:
    // World to viewpoint (origin at the target), columns x, y, z.
    scene::DMatrix view_;
    double forward_[3];
    double eyeDistance_ = 1;
    double near_ = 0;
    double scaleX_ = 1, scaleY_ = 1;  // pixels per unit at the target's depth
    double centreX_ = 0, centreY_ = 0;
    bool perspective_ = false;
};

}  // namespace plat::render
