/*
 * Small helpers: one takes the extension out of a file path, the other builds a matrix from a
 * camera's directions.
 */
#include "platform/scene/view/utility.h"

#include "camera_frame.h"

namespace plat::scene {

std::string HUtility::FindFileNameExtension(std::string_view file) {
    // The dot is sought after the last slash only: "a.b/part" has no extension, and "part.tar.gz"
    // gives "gz".
    const auto slash = file.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

void HUtility::GetMatrixFromCamera(const Point& target, const Point& position, const Vector& up,
                                   const Point& translation, Matrix& out) {
    Camera camera;
    camera.target = target;
    camera.position = position;
    camera.up = up;
    const detail::CameraFrame frame = detail::FrameOf(camera, false);
    // Four values at a time: right, up, forward, then the translation closed by 1.
    out = {frame.right.x, frame.right.y, frame.right.z, 0, frame.up.x, frame.up.y, frame.up.z, 0,
           frame.forward.x, frame.forward.y, frame.forward.z, 0, translation.x, translation.y, translation.z, 1};
}

}  // namespace plat::scene
