/*
 * Turns pointer travel into a turn of the camera about a chosen centre. Press lifts the first
 * pointer position onto a virtual sphere; DragStep lifts the next one, takes the cross product of
 * the two as the axis, splits it into three angles and rotates the camera. The caller keeps the
 * sphere point and the pointer position between steps, so Press has to run before the first
 * DragStep.
 */
#include "operators/orbit_step.h"

#include <cmath>
#include <numbers>

#include "platform/scene/camera.h"
#include "platform/scene/kit.h"
#include "platform/scene/maths.h"
#include "platform/scene/view/base_view.h"
#include "platform/scene/view/utility.h"
#include "platform/scene/view/view_modes.h"

namespace scene = plat::scene;

namespace orbit_step {

namespace {

// acos of a cosine that rounding may have pushed beyond ±1; values near ±1
// count as no angle at all.
double ClampedAcos(double cosine) {
    // Values around -1 also land here: -1.0005 gives 0, while -1.002 falls through to pi.
    if (std::fabs(cosine) >= 0.999 && std::fabs(cosine) <= 1.001) return 0;
    if (cosine < -1) return std::numbers::pi;
    if (cosine > 1) return 0;
    return std::acos(cosine);
}

}  // namespace

scene::Point FromCentre(scene::HBaseView& view, scene::Point window, const scene::Point& centre,
                        std::string_view system, bool mirrored) {
    if (mirrored && view.GetHandedness() == scene::HandednessRight) window.x = -window.x;
    scene::Point centreInWindow;
    if (scene::Open_Segment_By_Key(view.GetSceneKey())) {
        scene::Compute_Coordinates(".", "world", centre, system, centreInWindow);
        scene::Close_Segment();
    }
    return {window.x - centreInWindow.x, window.y - centreInWindow.y, 0};
}

scene::Point OnVirtualSphere(scene::Point point) {
    // (1, 1) gives s = 2 and z = √2; (3, 4) gives s = 25 and becomes (0.6, 0.8, 0). With s above 4
    // already gone, the last root never gets a negative argument.
    const float s = point.x * point.x + point.y * point.y;
    if (s > 4) {
        const float length = std::sqrt(s);
        return {point.x / length, point.y / length, 0};
    }
    return {point.x, point.y, std::sqrt(4 - s)};
}

Angles AxisAngles(const scene::Vector& axis, double step) {
    const float components[3] = {axis.x, axis.y, axis.z};
    Angles angles{};
    for (int k = 0; k < 3; ++k) {
        scene::Vector without = axis;
        (k == 0 ? without.x : k == 1 ? without.y : without.z) = 0;
        // For a unit axis the dot product is 1 less the square of the dropped component. Axis (0,
        // 0, 1) with step 10 gives acos(0) · 30, about 47.1, for z and 0 for x and y; a component
        // below about 0.03 counts as none.
        const double angle = ClampedAcos(scene::Compute_Dot_Product(axis, without)) * step * 3;
        angles[k] = static_cast<float>(components[k] < 0 ? -angle : angle);
    }
    return angles;
}

scene::Vector SphereStepAxis(scene::HBaseView& view, const scene::Point& from, const scene::Point& to) {
    scene::Camera camera;
    if (!scene::Open_Segment_By_Key(view.GetSceneKey())) return {};
    scene::PShow_Net_Camera(camera);
    scene::Close_Segment();
    scene::Matrix toWorld;
    scene::HUtility::GetMatrixFromCamera(camera.target, camera.position, camera.up, {0, 0, 0}, toWorld);
    scene::Vector axis;
    scene::Compute_Cross_Product(scene::TransformPoint(from, toWorld), scene::TransformPoint(to, toWorld), axis);
    return axis;
}

void TurnCamera(scene::HBaseView& view, const Angles& angles, const scene::Point& centre) {
    if (!scene::Open_Segment_By_Key(view.GetSceneKey())) return;
    scene::Camera camera;
    scene::PShow_Net_Camera(camera);
    scene::Matrix rotation;
    scene::Compute_Offcenter_Rotation(angles[0], angles[1], angles[2], centre.x, centre.y, centre.z, rotation);
    // The rotation about a centre away from the origin also shifts points, so the origin is
    // carried along; subtracting it afterwards leaves up a pure direction.
    scene::Point points[4] = {camera.position, camera.target, camera.up, {0, 0, 0}};
    scene::Compute_Transformed_Points(points, rotation, points);
    const scene::Vector up = points[2] - points[3];
    scene::Set_Camera_Position(points[0].x, points[0].y, points[0].z);
    scene::Set_Camera_Target(points[1].x, points[1].y, points[1].z);
    scene::Set_Camera_Up_Vector(up.x, up.y, up.z);
    scene::Close_Segment();
}

scene::Point Press(scene::HBaseView& view, const scene::Point& window, const scene::Point& centre,
                   std::string_view system, scene::Point& previous) {
    previous = FromCentre(view, window, centre, system, true);
    return OnVirtualSphere(previous);
}

Angles DragStep(scene::HBaseView& view, const scene::Point& window, const scene::Point& centre, std::string_view system,
                double factor, scene::Point& sphere, scene::Point& previous) {
    view.SetViewMode(scene::HViewUserDefined, false, true);
    const scene::Point pointer = FromCentre(view, window, centre, system, true);
    const scene::Point next = OnVirtualSphere(pointer);
    Angles angles{};
    // Read before TurnCamera, because the axis depends on the camera as it stands. It is zero also
    // for two positions outside the sphere on one ray: (3, 0) and (4, 0) both lift to (1, 0, 0),
    // so nothing turns although the pointer moved.
    scene::Vector axis = SphereStepAxis(view, sphere, next);
    if (scene::Compute_Normalized_Vector(axis, axis)) {
        angles = AxisAngles(axis, std::hypot(pointer.x - previous.x, pointer.y - previous.y) * factor);
        TurnCamera(view, angles, centre);
    }
    view.CameraPositionChanged(false, false);
    sphere = next;
    previous = pointer;
    return angles;
}

}  // namespace orbit_step
