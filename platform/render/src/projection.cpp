#include "platform/render/projection.h"

#include <algorithm>
#include <cmath>

namespace plat::render {
namespace {

void Normalise(double v[3])
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0) v[0] /= length, v[1] /= length, v[2] /= length;
}

void Cross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

Projection::Projection(const scene::Camera& camera, int width, int height) : width_(width), height_(height)
{
    position_[0] = camera.position.x, position_[1] = camera.position.y, position_[2] = camera.position.z;
    forward_[0] = camera.target.x - position_[0];
    forward_[1] = camera.target.y - position_[1];
    forward_[2] = camera.target.z - position_[2];
    eyeDistance_ = std::sqrt(forward_[0] * forward_[0] + forward_[1] * forward_[1] + forward_[2] * forward_[2]);
    if (!(eyeDistance_ > 0)) {
        // A camera on its target looks along +z, as the default camera does.
        forward_[0] = 0, forward_[1] = 0, forward_[2] = 1;
        eyeDistance_ = 1;
    }
    Normalise(forward_);
    double up[3] = {camera.up.x, camera.up.y, camera.up.z};
    Cross(up, forward_, right_);
    if (std::sqrt(right_[0] * right_[0] + right_[1] * right_[1] + right_[2] * right_[2]) < 1e-12) {
        // An up vector along the line of sight: any perpendicular will do.
        const double fallback[3] = {std::abs(forward_[1]) < 0.9 ? 0.0 : 1.0, std::abs(forward_[1]) < 0.9 ? 1.0 : 0.0, 0};
        Cross(fallback, forward_, right_);
    }
    Normalise(right_);
    Cross(forward_, right_, up_);

    perspective_ = camera.projection == "perspective";
    const double limit = camera.nearLimit > 0 && camera.nearLimit < 1 ? camera.nearLimit : 0.001;
    near_ = eyeDistance_ * limit;

    const double fieldWidth = camera.fieldWidth > 0 ? camera.fieldWidth : 1;
    const double fieldHeight = camera.fieldHeight > 0 ? camera.fieldHeight : 1;
    scaleX_ = width / fieldWidth;
    scaleY_ = height / fieldHeight;
    if (camera.projection != "stretched") scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    centreX_ = width / 2.0 - 0.5;
    centreY_ = height / 2.0 - 0.5;
}

ViewPoint Projection::ToView(double x, double y, double z) const
{
    const double d[3] = {x - position_[0], y - position_[1], z - position_[2]};
    return {d[0] * right_[0] + d[1] * right_[1] + d[2] * right_[2], d[0] * up_[0] + d[1] * up_[1] + d[2] * up_[2],
            d[0] * forward_[0] + d[1] * forward_[1] + d[2] * forward_[2]};
}

ScreenPoint Projection::ToScreen(const ViewPoint& v) const
{
    if (perspective_) {
        const double k = eyeDistance_ / v.depth;
        // -1/depth is affine across the screen, so depths interpolate exactly.
        return {static_cast<float>(centreX_ + v.x * k * scaleX_), static_cast<float>(centreY_ - v.y * k * scaleY_),
                static_cast<float>(-1.0 / v.depth)};
    }
    return {static_cast<float>(centreX_ + v.x * scaleX_), static_cast<float>(centreY_ - v.y * scaleY_),
            static_cast<float>(v.depth)};
}

double Projection::PixelsPerUnit(double depth) const
{
    const double scale = std::min(scaleX_, scaleY_);
    return perspective_ && depth > 0 ? scale * eyeDistance_ / depth : scale;
}

}  // namespace plat::render
