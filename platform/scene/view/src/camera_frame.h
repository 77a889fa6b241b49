#pragma once
// The axes of a camera in world coordinates: which way is right on the
// screen (with the handedness), up, and the line of sight.
#include "platform/scene/camera.h"
#include "platform/scene/types.h"

namespace plat::scene::detail {

struct CameraFrame {
    Vector right;    // the world direction that points right on the screen
    Vector up;
    Vector forward;  // from the position to the target
    float eye = 1;   // the distance from the position to the target
};

CameraFrame FrameOf(const Camera& camera, bool rightHanded);

Vector Normalise(const Vector& v);
Vector Cross(const Vector& a, const Vector& b);
float Dot(const Vector& a, const Vector& b);
// `v` turned by `angle` radians about the unit `axis` (right-handed).
Vector Rotate(const Vector& v, const Vector& axis, double angle);

}  // namespace plat::scene::detail
