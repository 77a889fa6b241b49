#include "platform/render/projection.h"

#include <algorithm>

namespace plat::render {
namespace {

using scene::CoordinateSystem;

// Going outwards every step is a plain product: no inverse, never empty.
scene::DMatrix Outwards(const scene::WindowMapping& mapping, CoordinateSystem from, CoordinateSystem to)
{
    return mapping.Transform(from, to).value_or(scene::DMatrix{});
}

}  // namespace

Projection::Projection(const scene::WindowMapping& mapping)
    : view_(Outwards(mapping, CoordinateSystem::World, CoordinateSystem::Viewpoint)),
      eyeDistance_(mapping.EyeDistance()), perspective_(mapping.IsPerspective())
{
    for (int i = 0; i < 3; ++i) forward_[i] = view_[i * 4 + 2];
    near_ = perspective_ ? eyeDistance_ * mapping.NearW() : 0;
    // Viewpoint to pixels is the scale on the diagonal and the window's
    // centre in the last row; the perspective division is ours (ToScreen).
    const scene::DMatrix pixels = Outwards(mapping, CoordinateSystem::Viewpoint, CoordinateSystem::Pixels);
    scaleX_ = pixels[0];
    scaleY_ = -pixels[5];
    centreX_ = pixels[12];
    centreY_ = pixels[13];
}

Projection::Projection(const scene::Camera& camera, int width, int height)
    : Projection(scene::WindowMapping(camera, false, scene::kIdentityMatrix, {width, height}))
{
}

ViewPoint Projection::ToView(double x, double y, double z) const
{
    const auto axis = [&](int j) { return x * view_[j] + y * view_[4 + j] + z * view_[8 + j] + view_[12 + j]; };
    // The viewpoint's origin is the target; depths count from the eye.
    return {axis(0), axis(1), axis(2) + eyeDistance_};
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
