#pragma once
// How the coordinates of a segment reach the pixels of its window. The
// systems, from the inside out:
// - "object": the segment's own coordinates;
// - "world": after the net modelling matrix;
// - "viewpoint": the camera's axes (x right, y up, z along the line of
//   sight) with the origin at the camera target, in world units;
// - "local window" / "outer window": x and y from -1 to 1 across the window,
//   y up; z is the depth from the target plane (in a perspective view the
//   projective depth z' = z * e / (e + z), e the eye distance, so that every
//   step is a 4x4 matrix);
// - "local pixels" / "outer pixels": whole numbers at pixel centres from the
//   upper-left corner, y down (the renderer's screen coordinates).
// Windows have no sub-windows here, so local and outer are the same.
//
// The camera fits its field into the window keeping its shape, except the
// "stretched" projection, which fills the window. Handedness "right" mirrors
// x. A segment whose net rendering option "mask transform" masks the camera
// (scale, rotation and translation) is seen through the unit camera: world
// x and y are window coordinates, x divided by the window's aspect ratio.
#include <array>
#include <optional>
#include <string_view>

#include "platform/scene/camera.h"
#include "platform/scene/net.h"
#include "platform/scene/text_extent.h"
#include "platform/scene/types.h"

namespace plat::scene {

enum class CoordinateSystem { Object, World, Viewpoint, Window, Pixels };

// "object", "world", "viewpoint", "local window", "outer window", "local
// pixels", "outer pixels", without regard to case and blanks.
std::optional<CoordinateSystem> FindCoordinateSystem(std::string_view name);

// A 4x4 transform in double precision, row vectors (p' = p * M) as Matrix.
using DMatrix = std::array<double, 16>;
DMatrix ToDouble(const Matrix& m);
Matrix ToFloat(const DMatrix& m);
DMatrix Multiply(const DMatrix& a, const DMatrix& b);
std::optional<DMatrix> Inverse(const DMatrix& m);

// A point carried through a DMatrix: x, y, z after the perspective division
// and w before it (w <= 0 lies behind the eye).
struct Projected {
    double x = 0, y = 0, z = 0, w = 1;
};
Projected Apply(const DMatrix& m, const Point& p);

// Whether a "mask transform" value masks the camera's scale, rotation and
// translation: "camera", "(camera=(scale,rotation,translation))".
bool MasksCamera(std::string_view maskTransform);

class WindowMapping {
public:
    // The net camera, handedness, mask and modelling matrix of `net`.
    WindowMapping(const NetResolver& net, MeasureWindow window);
    WindowMapping(const Camera& camera, bool rightHanded, const Matrix& modelling, MeasureWindow window);

    // From one system to another; nullopt when a matrix on the way cannot
    // be inverted (a singular modelling matrix).
    std::optional<DMatrix> Transform(CoordinateSystem from, CoordinateSystem to) const;
    std::optional<Point> Convert(CoordinateSystem from, const Point& point, CoordinateSystem to) const;

    // The camera in use (the unit camera for a masked segment).
    const Camera& UsedCamera() const { return camera_; }
    bool IsPerspective() const { return perspective_; }
    double EyeDistance() const { return eye_; }
    // In a perspective view, what lies nearer than this fraction of the eye
    // distance is not drawn (nor picked): w must exceed it.
    double NearW() const { return nearW_; }
    MeasureWindow Window() const { return window_; }

private:
    void Build(const Camera& camera, bool rightHanded, const Matrix& modelling);

    Camera camera_;
    MeasureWindow window_;
    bool perspective_ = false;
    double eye_ = 1;
    double nearW_ = 0;
    // object -> world -> viewpoint -> window -> pixels
    std::array<DMatrix, 4> steps_{};
};

}  // namespace plat::scene
