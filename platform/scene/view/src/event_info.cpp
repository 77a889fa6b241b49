/*
 * Fills one event record with the type, flags and data of an input event. The setters for events
 * with a position go through Place, which derives the window and world points from the pixel.
 * Fields that a setter does not write keep their earlier values.
 */
#include "platform/scene/view/event_info.h"

#include "platform/scene/net.h"
#include "platform/scene/tree.h"
#include "platform/scene/view/base_view.h"
#include "platform/scene/window_mapping.h"

namespace plat::scene {

void HEventInfo::Place(int x, int y) {
    pixel_ = {static_cast<float>(x), static_cast<float>(y), 0};
    window_ = world_ = {};
    if (!view_) return;
    const double width = view_->GetWindowWidth(), height = view_->GetWindowHeight();
    // The half takes the middle of the pixel, and y is turned round because window y grows
    // upwards: in a window 200 wide, x = 0 gives -0.995 and x = 199 gives 0.995.
    window_ = {static_cast<float>((x + 0.5) / (width / 2) - 1), static_cast<float>(1 - (y + 0.5) / (height / 2)), 0};
    const Segment* scene = view_->GetDatabase().Tree().FindSegment(view_->GetSceneKey());
    if (!scene) return;
    const WindowMapping mapping(NetResolver::ForItem(*scene), {view_->GetWindowWidth(), view_->GetWindowHeight()});
    world_ = mapping.Convert(CoordinateSystem::Window, window_, CoordinateSystem::World).value_or(Point{});
}

void HEventInfo::SetPoint(HEventType type, int x, int y, unsigned int flags) {
    type_ = type;
    flags_ = flags;
    Place(x, y);
}

void HEventInfo::SetKey(HEventType type, unsigned int key, unsigned int repeatCount, unsigned int flags) {
    type_ = type;
    key_ = key;
    repeat_ = repeatCount;
    flags_ = flags;
}

void HEventInfo::SetMouseWheel(int x, int y, int delta, unsigned int flags) {
    type_ = HE_MouseWheel;
    flags_ = flags;
    wheelDelta_ = delta;
    Place(x, y);
}

void HEventInfo::SetTimer(double seconds) {
    type_ = HE_Timer;
    time_ = seconds;
}

}  // namespace plat::scene
