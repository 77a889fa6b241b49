/*
 * Keeps prioritised lists of listeners, one list per listener type, and passes an event down a
 * list until a listener consumes it. HEventManager creates a list when it is first asked for;
 * Dispatch turns the type of the event into a call of the matching On method, and these go through
 * Send. Listeners are held as plain pointers and are not deleted here, so an owner must remove its
 * listener before deleting it. Handlers may add or remove listeners while an event is on its way.
 */
#include "platform/scene/view/event_manager.h"

#include <algorithm>

namespace plat::scene {

// A listener has at most one entry: adding it again replaces its priority and puts it behind
// others of equal priority. With priorities 5, 3, 3 in the list, a new 4 goes after the 5 and a
// new 3 goes to the end.
void HEventListenerManager::Add(HEventListener* listener, int priority) {
    if (!listener) return;
    Remove(listener);
    const Entry entry{listener, priority, nextSerial_++};
    // Highest priority first; among equals, in the order of registration.
    const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.priority < priority; });
    entries_.insert(at, entry);
}

bool HEventListenerManager::Remove(HEventListener* listener) {
    return std::erase_if(entries_, [&](const Entry& e) { return e.listener == listener; }) > 0;
}

bool HEventListenerManager::Contains(const HEventListener* listener) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.listener == listener; });
}

// Calls the handler in priority order and returns the answer of the last listener called, or
// HLISTENER_PASS_EVENT when none was. The loop runs over a copy because a handler may change
// entries_, which would invalidate its iterators; a listener added meanwhile waits for the next
// event.
template <class Handler>
int HEventListenerManager::Send(HEventInfo& event, Handler handler) {
    const std::vector<Entry> snapshot = entries_;
    int answer = HLISTENER_PASS_EVENT;
    for (const Entry& entry : snapshot) {
        // Skip a listener that was unregistered (and perhaps deleted) by an
        // earlier one; the serial tells a new listener at the same address.
        const bool registered = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return e.listener == entry.listener && e.serial == entry.serial;
        });
        if (!registered) continue;
        // The cast comes after the check above, since a listener that is gone may no longer be
        // touched. One that is not an HMouseListener is passed over and leaves the answer as it
        // was.
        auto* mouse = dynamic_cast<HMouseListener*>(entry.listener);
        if (!mouse) continue;
        answer = handler(*mouse, event);
        if (answer == HLISTENER_CONSUME_EVENT) break;
    }
    return answer;
}

int HEventListenerManager::OnLButtonDown(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnLButtonDown(event); });
}
int HEventListenerManager::OnLButtonUp(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnLButtonUp(event); });
}
int HEventListenerManager::OnLButtonDblClk(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnLButtonDblClk(event); });
}
int HEventListenerManager::OnMButtonDown(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnMButtonDown(event); });
}
int HEventListenerManager::OnMButtonUp(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnMButtonUp(event); });
}
int HEventListenerManager::OnMButtonDblClk(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnMButtonDblClk(event); });
}
int HEventListenerManager::OnRButtonDown(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnRButtonDown(event); });
}
int HEventListenerManager::OnRButtonUp(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnRButtonUp(event); });
}
int HEventListenerManager::OnRButtonDblClk(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnRButtonDblClk(event); });
}
int HEventListenerManager::OnMouseMove(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnMouseMove(event); });
}
int HEventListenerManager::OnMouseWheel(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnMouseWheel(event); });
}
int HEventListenerManager::OnKeyDown(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnKeyDown(event); });
}
int HEventListenerManager::OnKeyUp(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnKeyUp(event); });
}
int HEventListenerManager::OnTimer(HEventInfo& e) {
    return Send(e, [](HMouseListener& l, HEventInfo& event) { return l.OnTimer(event); });
}

int HEventListenerManager::Dispatch(HEventInfo& event) {
    switch (event.GetType()) {
    case HE_LButtonDown: return OnLButtonDown(event);
    case HE_LButtonUp: return OnLButtonUp(event);
    case HE_LButtonDblClk: return OnLButtonDblClk(event);
    case HE_MButtonDown: return OnMButtonDown(event);
    case HE_MButtonUp: return OnMButtonUp(event);
    case HE_MButtonDblClk: return OnMButtonDblClk(event);
    case HE_RButtonDown: return OnRButtonDown(event);
    case HE_RButtonUp: return OnRButtonUp(event);
    case HE_RButtonDblClk: return OnRButtonDblClk(event);
    case HE_MouseMove: return OnMouseMove(event);
    case HE_MouseWheel: return OnMouseWheel(event);
    case HE_KeyDown: return OnKeyDown(event);
    case HE_KeyUp: return OnKeyUp(event);
    case HE_Timer: return OnTimer(event);
    // These have no handler method, so no listener hears of them and the event counts as passed.
    case HE_NoEvent:
    case HE_MouseLeave: break;
    }
    return HLISTENER_PASS_EVENT;
}

void HEventManager::RegisterHandler(HEventListener* listener, HEventListenerType type, int priority) {
    GetEventListenerManager(type)->Add(listener, priority);
}

// Looks the type up with find, because GetEventListenerManager would create an empty manager just
// to remove nothing from it.
bool HEventManager::UnRegisterHandler(HEventListener* listener, HEventListenerType type) {
    const auto found = managers_.find(type);
    return found != managers_.end() && found->second->Remove(listener);
}

HEventListenerManager* HEventManager::GetEventListenerManager(HEventListenerType type) {
    // The index operator adds a null entry for a new type, which is filled at once; later calls
    // return the same manager.
    auto& manager = managers_[type];
    if (!manager) manager = std::make_unique<HEventListenerManager>();
    return manager.get();
}

}  // namespace plat::scene
