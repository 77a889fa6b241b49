/*
 * Turns mouse drags, wheel turns and clicks into camera moves and selection changes on a view. The
 * drag operators share one order: the press marks the drag as started and calls
 * PrepareForCameraChange, each move applies the step since the last event and redraws, and the
 * release reports the change as finished. A move or release without a started drag is passed on.
 * The manipulator holds pan, zoom and two orbit operators and drives them through their
 * left-button methods, whichever button is down.
 */
#include "platform/scene/view/camera_operators.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "camera_frame.h"
#include "open_scope.h"
#include "platform/scene/bounds.h"
#include "platform/scene/kit.h"
#include "platform/scene/utility.h"
#include "platform/scene/view/base_view.h"
#include "platform/scene/window_mapping.h"

namespace plat::scene {
namespace {

using detail::CameraFrame;
using detail::FrameOf;

// A window point (z = 0: the plane of the camera target) in world coordinates.
Point WorldOf(HBaseView& view, const Point& window) {
    const Segment* scene = view.GetDatabase().Tree().FindSegment(view.GetSceneKey());
    if (!scene) return {};
    const WindowMapping mapping(NetResolver::ForItem(*scene), {view.GetWindowWidth(), view.GetWindowHeight()});
    return mapping.Convert(CoordinateSystem::Window, {window.x, window.y, 0}, CoordinateSystem::World).value_or(Point{});
}

void Moved(HBaseView& view, bool finished) {
    view.CameraPositionChanged(finished, finished);
    view.Update();
}

// Zero counts as positive, since the result is used as a factor and a 0 would cancel the turn.
float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }

}  // namespace

// ---- Pan ----

HOpCameraPan::HOpCameraPan(HBaseView* view, int doRepeat, int doCapture) : HBaseOperator(view, doRepeat, doCapture) {}

int HOpCameraPan::OnLButtonDown(HEventInfo& event) {
    if (!view_) return HLISTENER_PASS_EVENT;
    SetOperatorStarted(true);
    SetFirstPoint(event.GetMouseWindowPos());
    view_->PrepareForCameraChange();
    return HLISTENER_CONSUME_EVENT;
}

int HOpCameraPan::OnLButtonDownAndMove(HEventInfo& event) {
    if (!view_ || !OperatorStarted()) return HLISTENER_PASS_EVENT;
    // Both points go through the mapping of the same camera, before it moves. Old minus new makes
    // the camera go against the cursor: a drag of 2 world units to the right shifts it 2 to the
    // left, and the grabbed point stays under the cursor.
    const Vector shift = WorldOf(*view_, GetFirstPoint()) - WorldOf(*view_, event.GetMouseWindowPos());
    HCamera camera;
    view_->GetCamera(camera);
    camera.position = camera.position + shift;
    // Position and target take the same shift, so the direction and distance of view do not
    // change.
    camera.target = camera.target + shift;
    view_->SetCamera(camera);
    SetFirstPoint(event.GetMouseWindowPos());
    Moved(*view_, false);
    return HLISTENER_CONSUME_EVENT;
}

int HOpCameraPan::OnLButtonUp(HEventInfo&) {
    if (!view_ || !OperatorStarted()) return HLISTENER_PASS_EVENT;
    SetOperatorStarted(false);
    Moved(*view_, true);
    return HLISTENER_CONSUME_EVENT;
}

// ---- Zoom ----

HOpCameraZoom::HOpCameraZoom(HBaseView* view, int doRepeat, int doCapture) : HBaseOperator(view, doRepeat, doCapture) {}

int HOpCameraZoom::OnLButtonDown(HEventInfo& event) {
    if (!view_) return HLISTENER_PASS_EVENT;
    SetOperatorStarted(true);
    SetFirstPoint(event.GetMouseWindowPos());
    view_->PrepareForCameraChange();
    return HLISTENER_CONSUME_EVENT;
}

int HOpCameraZoom::OnLButtonDownAndMove(HEventInfo& event) {
    if (!view_ || !OperatorStarted()) return HLISTENER_PASS_EVENT;
    // Window y runs from -1 to 1, so dragging up by a quarter of a unit gives the factor 1.25. A
    // single step down by 2 would give -1; the clamp makes that 0.1, so the factor stays positive.
    const double rise = event.GetMouseWindowPos().y - GetFirstPoint().y;
    view_->ZoomCamera(std::clamp(1 + rise, 0.1, 10.0));
    SetFirstPoint(event.GetMouseWindowPos());
    Moved(*view_, false);
    return HLISTENER_CONSUME_EVENT;
}

int HOpCameraZoom::OnLButtonUp(HEventInfo&) {
    if (!view_ || !OperatorStarted()) return HLISTENER_PASS_EVENT;
    SetOperatorStarted(false);
    Moved(*view_, true);
    return HLISTENER_CONSUME_EVENT;
}

// ---- Orbit ----

HOpCameraOrbit::HOpCameraOrbit(HBaseView* view, int doRepeat, int doCapture) : HBaseOperator(view, doRepeat, doCapture) {}

// Moves position, target and up as one rigid body about centre, first by yaw about the up axis,
// then by pitch about the right axis. dx and dy are in window units: 1 turns by 90 degrees, so a
// drag across the full width of 2 turns by 180.
void HOpCameraOrbit::Turn(const Point& centre, double dx, double dy) {
    HCamera camera;
    view_->GetCamera(camera);
    const CameraFrame frame = FrameOf(camera, view_->GetHandedness() == HandednessRight);
    Vector position = camera.position - centre, target = camera.target - centre, up = camera.up;
    // Turning about the up vector by a positive angle moves the camera along
    // up x position; the camera goes against the cursor so that the model
    // follows it.
    const float across = Sign(detail::Dot(detail::Cross(frame.up, position), frame.right));
    // For a camera at (0, 0, -5) that looks at the origin with up (0, 1, 0), up x position is (-5,
    // 0, 0). With left handedness right is (1, 0, 0), so across is -1 and dx = 0.5 gives a yaw of
    // +45 degrees; with right handedness right and across change sign and the yaw is -45.
    const double yaw = -across * dx * std::numbers::pi / 2;
    position = detail::Rotate(position, frame.up, yaw);
    target = detail::Rotate(target, frame.up, yaw);
    up = detail::Rotate(up, frame.up, yaw);
    // The pitch axis is the right axis after the yaw, so it has to be turned first; the sign below
    // also uses the position already turned.
    const Vector right = detail::Rotate(frame.right, frame.up, yaw);
    const float rise = Sign(detail::Dot(detail::Cross(right, position), frame.up));
    const double pitch = -rise * dy * std::numbers::pi / 2;
    position = detail::Rotate(position, right, pitch);
    target = detail::Rotate(target, right, pitch);
    // Since up turns with the line of sight, the angle between them is kept and the camera can
    // pass over the top of the model.
    up = detail::Rotate(up, right, pitch);
    angleX_ = static_cast<float>(pitch * 180 / std::numbers::pi);
    angleY_ = static_cast<float>(yaw * 180 / std::numbers::pi);
    angleZ_ = 0;
    camera.position = centre + position;
    camera.target = centre + target;
    camera.up = up;
    view_->SetCamera(camera);
}

int HOpCameraOrbit::OnLButtonDown(HEventInfo& event) {
    if (!view_) return HLISTENER_PASS_EVENT;
    SetOperatorStarted(true);
    previousX_ = event.GetMouseWindowPos().x, previousY_ = event.GetMouseWindowPos().y;
    view_->PrepareForCameraChange();
    return HLISTENER_CONSUME_EVENT;
}

int HOpCameraOrbit::OnLButtonDownAndMove(HEventInfo& event) {
    if (!view_ || !OperatorStarted()) return HLISTENER_PASS_EVENT;
    HCamera camera;
    view_->GetCamera(camera);
    const Point& at = event.GetMouseWindowPos();
    Turn(camera.target, at.x - previousX_, at.y - previousY_);
    previousX_ = at.x, previousY_ = at.y;
    Moved(*view_, false);
    return HLISTENER_CONSUME_EVENT;
}

int HOpCameraOrbit::OnLButtonUp(HEventInfo&) {
    if (!view_ || !OperatorStarted()) return HLISTENER_PASS_EVENT;
    SetOperatorStarted(false);
    Moved(*view_, true);
    return HLISTENER_CONSUME_EVENT;
}

// ---- Orbit about the picked point ----

HOpCameraRelativeOrbit::HOpCameraRelativeOrbit(HBaseView* view, int doRepeat, int doCapture)
    : HOpCameraOrbit(view, doRepeat, doCapture) {}

int HOpCameraRelativeOrbit::OnLButtonDown(HEventInfo& event) {
    if (!view_) return HLISTENER_PASS_EVENT;
    Database& database = view_->GetDatabase();
    HCamera camera;
    view_->GetCamera(camera);
    // If the pick below hits nothing, the orbit runs about the camera target, as in the plain
    // orbit.
    centre_ = camera.target;
    {
        detail::OpenScope open(database, view_->GetViewKey());
        const Point& at = event.GetMouseWindowPos();
        // Only what lies under overwrite is picked, so the axis triad and the bounding box cannot
        // become the centre.
        if (open && Compute_Selection(".", "./scene/overwrite", "v", at.x, at.y) > 0) {
            float wx, wy, wz;
            Show_Selection_Position(wx, wy, wz, centre_.x, centre_.y, centre_.z);
        }
    }
    if (showBoundingBox_) {
        const Segment* overwrite = database.Tree().FindSegment(view_->GetOverwriteKey());
        const auto box = overwrite ? Circumcuboid(*overwrite) : std::nullopt;
        detail::OpenScope open(database, view_->GetBBoxKey());
        Flush_Contents(".", "everything");
        if (box && open) {
            const Box world = TransformBox(*box, NetResolver::ForItem(*overwrite).ModellingMatrix());
            Set_Visibility("faces=off,edges=on");
            InsertBox(world.min, world.max);
        }
    }
    return HOpCameraOrbit::OnLButtonDown(event);
}

int HOpCameraRelativeOrbit::OnLButtonDownAndMove(HEventInfo& event) {
    if (!view_ || !OperatorStarted()) return HLISTENER_PASS_EVENT;
    const Point& at = event.GetMouseWindowPos();
    // centre_ stays as it was at the press, so the picked point keeps its place on the screen
    // while the rest turns round it.
    Turn(centre_, at.x - previousX_, at.y - previousY_);
    previousX_ = at.x, previousY_ = at.y;
    Moved(*view_, false);
    return HLISTENER_CONSUME_EVENT;
}

int HOpCameraRelativeOrbit::OnLButtonUp(HEventInfo& event) {
    if (view_ && showBoundingBox_) {
        detail::OpenScope open(view_->GetDatabase(), view_->GetBBoxKey());
        if (open) Flush_Contents(".", "everything");
    }
    return HOpCameraOrbit::OnLButtonUp(event);
}

// ---- Manipulator ----

HOpCameraManipulate::HOpCameraManipulate(HBaseView* view, int doRepeat, int doCapture, HBaseOperator* orbit,
                                         HBaseOperator* pan, HBaseOperator* zoom, HBaseOperator* relativeOrbit,
                                         bool relativeOrbitOnLeft)
    : HBaseOperator(view, doRepeat, doCapture), orbit_(orbit ? orbit : new HOpCameraOrbit(view)),
      pan_(pan ? pan : new HOpCameraPan(view)), zoom_(zoom ? zoom : new HOpCameraZoom(view)),
      relativeOrbit_(relativeOrbit ? relativeOrbit : new HOpCameraRelativeOrbit(view)),
      relativeOrbitOnLeft_(relativeOrbitOnLeft) {}

HBaseOperator* HOpCameraManipulate::LeftTarget(const HEventInfo& event) const {
    // Shift is asked first, so with Shift and Control both held the drag pans.
    if (event.Shift()) return pan_.get();
    if (event.Control()) return zoom_.get();
    return relativeOrbitOnLeft_ ? relativeOrbit_.get() : orbit_.get();
}

int HOpCameraManipulate::OnLButtonDown(HEventInfo& event) {
    // The choice is kept for the whole drag, so letting go of Shift halfway does not turn a pan
    // into an orbit.
    leftDrag_ = LeftTarget(event);
    return leftDrag_->OnLButtonDown(event);
}

int HOpCameraManipulate::OnLButtonDownAndMove(HEventInfo& event) {
    return leftDrag_ ? leftDrag_->OnLButtonDownAndMove(event) : HLISTENER_PASS_EVENT;
}

int HOpCameraManipulate::OnLButtonUp(HEventInfo& event) {
    // Cleared before the call, so a move or a release without a new press is passed on.
    HBaseOperator* target = std::exchange(leftDrag_, nullptr);
    return target ? target->OnLButtonUp(event) : HLISTENER_PASS_EVENT;
}

int HOpCameraManipulate::OnMButtonDown(HEventInfo& event) { return pan_->OnLButtonDown(event); }
int HOpCameraManipulate::OnMButtonDownAndMove(HEventInfo& event) { return pan_->OnLButtonDownAndMove(event); }
int HOpCameraManipulate::OnMButtonUp(HEventInfo& event) { return pan_->OnLButtonUp(event); }
int HOpCameraManipulate::OnRButtonDown(HEventInfo& event) { return zoom_->OnLButtonDown(event); }
int HOpCameraManipulate::OnRButtonDownAndMove(HEventInfo& event) { return zoom_->OnLButtonDownAndMove(event); }
int HOpCameraManipulate::OnRButtonUp(HEventInfo& event) { return zoom_->OnLButtonUp(event); }

int HOpCameraManipulate::OnMouseWheel(HEventInfo& event) {
    if (!view_ || event.GetMouseWheelDelta() == 0) return HLISTENER_PASS_EVENT;
    // The kit's own direction: a forward turn (positive delta) moves away
    // from the model; a view set to invert it zooms in on a forward turn.
    double factor = std::pow(1.1, -event.GetMouseWheelDelta() / 120.0);
    // A delta of 120, one wheel notch, has given 1 / 1.1, about 0.91, and -240 gives 1.21. Because
    // the factor is a power, equal turns forward and back cancel out, and the inverse is the same
    // turn the other way.
    if (view_->GetInvertMouseWheelZoom()) factor = 1 / factor;
    view_->ZoomCamera(factor);
    Moved(*view_, true);
    return HLISTENER_CONSUME_EVENT;
}

// ---- Selection by clicking ----

HOpSelectAperture::HOpSelectAperture(HBaseView* view, int doRepeat, int doCapture)
    : HBaseOperator(view, doRepeat, doCapture) {}

int HOpSelectAperture::OnLButtonDown(HEventInfo& event) {
    pressPixel_ = event.GetMousePixelPos();
    return HLISTENER_PASS_EVENT;
}

int HOpSelectAperture::OnLButtonUp(HEventInfo& event) {
    const Point& at = event.GetMousePixelPos();
    // A move of 2 pixels still counts as a click: from x = 100 to 102 selects, to 103 does not.
    if (std::abs(at.x - pressPixel_.x) > 2 || std::abs(at.y - pressPixel_.y) > 2) return HLISTENER_PASS_EVENT;  // a drag
    HandleSelection(event);
    return HLISTENER_PASS_EVENT;
}

// Returns the number of hits. Without Shift or Control a click replaces the selection, or clears
// it when nothing is hit; with one of them it toggles the item hit, and a miss changes nothing.
int HOpSelectAperture::HandleSelection(HEventInfo& event) {
    if (!view_ || !view_->GetSelection()) return 0;
    HSelectionSet& selection = *view_->GetSelection();
    const bool toggle = event.Shift() || event.Control();
    Key key = kNoKey;
    std::vector<Key> includes;
    int hits = 0;
    {
        detail::OpenScope open(view_->GetDatabase(), view_->GetViewKey());
        const Point& at = event.GetMouseWindowPos();
        hits = open ? Compute_Selection(".", "./scene/overwrite", "v", at.x, at.y) : 0;
        std::vector<Key> path;
        int count = 0;
        if (hits > 0 && Show_Selection_Original_Key(key) && Show_Selection_Keys(count, path)) {
            for (const Key k : path) {
                // The same entity can appear through several includes; the include keys on the
                // path tell which appearance was hit.
                if (Show_Key_Type(k) == "include") includes.push_back(k);
            }
        }
    }
    if (hits == 0) {
        if (!toggle) selection.DeSelectAll();
    } else if (toggle && selection.IsSelected(key)) {
        selection.DeSelect(key, false);
    } else {
        if (!toggle) selection.DeSelectAll();
        selection.Select(key, static_cast<int>(includes.size()), includes.data(), false);
    }
    view_->Update();
    return hits;
}

}  // namespace plat::scene
