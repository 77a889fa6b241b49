#pragma once
// Listeners and their dispatch. A listener registers for a type with a
// priority; an event goes to the listeners of its type from the highest
// priority down (in the order they registered at equal priority) until one
// answers HLISTENER_CONSUME_EVENT. Every other answer (0, 3, ...) passes the
// event on. A listener may unregister itself, or others, while handling an
// event (an operator that ends itself is deleted inside its own handler):
// listeners unregistered meanwhile are not called any more.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/scene/view/event_info.h"

namespace plat::scene {

inline constexpr int HLISTENER_PASS_EVENT = 0;
inline constexpr int HLISTENER_CONSUME_EVENT = 1;

using HEventListenerType = int;

class HEventListener {
public:
    virtual ~HEventListener() = default;
};

// Receives mouse, key and timer events.
class HMouseListener : public HEventListener {
public:
    static HEventListenerType GetType() { return 1; }

    virtual int OnLButtonDown(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnLButtonUp(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnLButtonDblClk(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnMButtonDown(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnMButtonUp(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnMButtonDblClk(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnRButtonDown(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnRButtonUp(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnRButtonDblClk(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnMouseMove(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnMouseWheel(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnKeyDown(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnKeyUp(HEventInfo&) { return HLISTENER_PASS_EVENT; }
    virtual int OnTimer(HEventInfo&) { return HLISTENER_PASS_EVENT; }
};

// The listeners of one type, with the dispatch of mouse-listener events.
class HEventListenerManager {
public:
    void Add(HEventListener* listener, int priority);
    bool Remove(HEventListener* listener);
    bool Contains(const HEventListener* listener) const;
    std::size_t Count() const { return entries_.size(); }

    // Each returns the answer of the listener that consumed the event, else
    // the last answer given (0 without listeners).
    int OnLButtonDown(HEventInfo& event);
    int OnLButtonUp(HEventInfo& event);
    int OnLButtonDblClk(HEventInfo& event);
    int OnMButtonDown(HEventInfo& event);
    int OnMButtonUp(HEventInfo& event);
    int OnMButtonDblClk(HEventInfo& event);
    int OnRButtonDown(HEventInfo& event);
    int OnRButtonUp(HEventInfo& event);
    int OnRButtonDblClk(HEventInfo& event);
    int OnMouseMove(HEventInfo& event);
    int OnMouseWheel(HEventInfo& event);
    int OnKeyDown(HEventInfo& event);
    int OnKeyUp(HEventInfo& event);
    int OnTimer(HEventInfo& event);
    // The handler that the event's type names.
    int Dispatch(HEventInfo& event);

private:
    struct Entry {
        HEventListener* listener;
        int priority;
        std::uint64_t serial;  // tells a new listener from a deleted one at the same address
    };
    template <class Handler>
    int Send(HEventInfo& event, Handler handler);

    std::vector<Entry> entries_;
    std::uint64_t nextSerial_ = 0;
};

class HEventManager {
public:
    // A listener registered again for the same type moves to the new priority.
    void RegisterHandler(HEventListener* listener, HEventListenerType type, int priority);
    bool UnRegisterHandler(HEventListener* listener, HEventListenerType type);
    // Never null: a type without listeners gets an empty manager.
    HEventListenerManager* GetEventListenerManager(HEventListenerType type);

private:
    std::map<HEventListenerType, std::unique_ptr<HEventListenerManager>> managers_;
};

}  // namespace plat::scene
