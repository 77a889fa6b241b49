/*
 * Supplies small vector helpers and turns a camera into unit axes for right, up and forward. The
 * camera's own up vector only serves to find right; up is then computed again from forward and
 * right, so the three are perpendicular even when the given up leans.
 */
#include "camera_frame.h"

#include <cmath>

namespace plat::scene::detail {

Vector Normalise(const Vector& v) {
    const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    return length > 0 ? v * static_cast<float>(1 / length) : Vector{};
}

Vector Cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector Rotate(const Vector& v, const Vector& axis, double angle) {
    // Rodrigues' formula.
    const double c = std::cos(angle), s = std::sin(angle);
    const Vector k = Normalise(axis);
    const Vector kv = Cross(k, v);
    const double kd = Dot(k, v);
    return {static_cast<float>(v.x * c + kv.x * s + k.x * kd * (1 - c)),
            static_cast<float>(v.y * c + kv.y * s + k.y * kd * (1 - c)),
            static_cast<float>(v.z * c + kv.z * s + k.z * kd * (1 - c))};
}

CameraFrame FrameOf(const Camera& camera, bool rightHanded) {
    CameraFrame frame;
    Vector forward = camera.target - camera.position;
    frame.eye = std::sqrt(Dot(forward, forward));
    // A camera whose position equals its target has no direction, so it is taken to look along +z
    // from distance 1.
    if (!(frame.eye > 0)) forward = {0, 0, 1}, frame.eye = 1;
    frame.forward = Normalise(forward);
    Vector right = Cross(camera.up, frame.forward);
    if (Dot(right, right) < 1e-20f) {
        // Reached when up is zero or parallel to the line of sight. The fallback is y, unless
        // forward itself lies close to y; then x.
        const Vector fallback = std::abs(frame.forward.y) < 0.9f ? Vector{0, 1, 0} : Vector{1, 0, 0};
        right = Cross(fallback, frame.forward);
    }
    right = Normalise(right);
    frame.up = Normalise(Cross(frame.forward, right));
    frame.right = rightHanded ? right * -1.0f : right;
    return frame;
}

}  // namespace plat::scene::detail
