#pragma once
// The arithmetic of the orbit drags: where the pointer is as seen from the
// centre of the turn, the virtual sphere the pointer is lifted onto, the
// angles of one step and the turn of the camera about the centre.
#include <array>
#include <string_view>

#include "platform/scene/types.h"

namespace plat::scene {
class HBaseView;
}

namespace orbit_step {

using Angles = std::array<float, 3>;  // degrees about x, y and z

// The window position less the centre's window position (both in `system`
// of the view's scene segment: "local window" or "outer window"), z = 0.
// A right-handed view mirrors the pointer's x first when `mirrored` says so.
plat::scene::Point FromCentre(plat::scene::HBaseView& view, plat::scene::Point window, const plat::scene::Point& centre,
                              std::string_view system, bool mirrored);

// The point lifted onto the virtual sphere of radius 2: outside it (x² + y²
// above 4) it is scaled onto the unit circle with z = 0.
plat::scene::Point OnVirtualSphere(plat::scene::Point point);

// The turn angles about x, y and z of one step of size `step` about the unit
// `axis`: for each coordinate the angle between the axis and the axis
// without that coordinate, times step and 3, with the coordinate's sign.
Angles AxisAngles(const plat::scene::Vector& axis, double step);

// The axis the pointer turned about from one sphere point to the other,
// carried from the camera's frame into the world; zero for no turn.
plat::scene::Vector SphereStepAxis(plat::scene::HBaseView& view, const plat::scene::Point& from,
                                   const plat::scene::Point& to);

// Turns the scene's camera (position, target and up vector) by the angles
// about the centre; field and projection stay.
void TurnCamera(plat::scene::HBaseView& view, const Angles& angles, const plat::scene::Point& centre);

// Where a drag about `centre` starts: the pointer's position from the
// centre goes into `previous`, and its sphere point is answered.
plat::scene::Point Press(plat::scene::HBaseView& view, const plat::scene::Point& window,
                         const plat::scene::Point& centre, std::string_view system, plat::scene::Point& previous);

// One drag step about `centre`: the view is put in its free mode and the
// camera turns from the sphere point of the previous step (`sphere`,
// `previous`) to the pointer's, by `factor` per window unit of travel; the
// view hears of the change. Afterwards `sphere` and `previous` are this
// step's. Answers the angles; zero when the pointer stayed where it was.
Angles DragStep(plat::scene::HBaseView& view, const plat::scene::Point& window, const plat::scene::Point& centre,
                std::string_view system, double factor, plat::scene::Point& sphere, plat::scene::Point& previous);

}  // namespace orbit_step
